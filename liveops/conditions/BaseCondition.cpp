/*
 * Derives the storage key prefix from the kind of owner, and maps a condition object to its flag
 * bit, which callers use to ignore or reset kinds of conditions.
 */
#include "liveops/conditions/Conditions.h"

namespace liveops {

BaseCondition::BaseCondition(liveops::EntityType entity) : prefix_(PrefixOf(entity)), entity_(entity) {}

void BaseCondition::SetEntityType(liveops::EntityType entity) {
    entity_ = entity;
    // Keys already built keep the old prefix: FrequencyConditions composes its keys in LinkToId,
    // so the entity type has to be set before that call.
    prefix_ = PrefixOf(entity);
}

std::string BaseCondition::PrefixOf(liveops::EntityType entity) {
    switch (entity) {
    case liveops::EntityType::Feature:
        return "Feature.";
    case liveops::EntityType::Campaign:
        return "Campaign.";
    default:
        return "";
    }
}

ConditionFlags ConditionExtensions::GetFlag(const ICondition& condition) {
    // dynamic_cast also matches subclasses, and the first match decides.
    if (dynamic_cast<const FrequencyConditions*>(&condition)) return ConditionFlags::Frequency;
    if (dynamic_cast<const PurchaseConditions*>(&condition)) return ConditionFlags::Purchase;
    if (dynamic_cast<const TimeConditions*>(&condition)) return ConditionFlags::Time;
    if (dynamic_cast<const CustomConditions*>(&condition)) return ConditionFlags::Custom;
    if (dynamic_cast<const SpinConditions*>(&condition)) return ConditionFlags::Spin;
    if (dynamic_cast<const NonConsumableCondition*>(&condition)) return ConditionFlags::NonConsumable;
    return ConditionFlags::None;
}

} // namespace liveops
