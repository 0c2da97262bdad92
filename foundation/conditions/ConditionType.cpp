/*
 * Holds one constant table that gives each obstacle kind its name and four traits, and answers all
 * lookups from it. ToString and the HasTag specializations go through Find, while
 * AllConditionTypes lists the table's kinds in row order. ConditionTypeTagRegistry walks that list
 * and asks HasTag about each kind, so row order also becomes the order of its tagged lists. A kind
 * without a row would have no name and no traits, and would be missing from those lists.
 */
#include "foundation/conditions/ConditionType.h"

namespace Kettlevane::Essentials {

namespace {

struct Traits {
    ConditionType type;
    const char* name;
    // The rows fill these by position, so reordering them changes the meaning of every row. Lock's
    // true, true, false, false blocks reveal and play but neither hides markers nor covers
    // totally.
    bool preventsReveal, locksPlay, hidesMarkers, totalCover;
};

// The trait table, ascending by value.
constexpr Traits kTraits[] = {
    {ConditionType::None, "None", false, false, false, false},
    {ConditionType::IceBox, "IceBox", true, true, true, false},
    {ConditionType::ConnectedSlots, "ConnectedSlots", false, false, false, false},
    {ConditionType::Lock, "Lock", true, true, false, false},
    {ConditionType::Gate, "Gate", false, false, false, false},
    {ConditionType::Panel, "Panel", true, true, true, true},
    {ConditionType::Arrows, "Arrows", false, false, false, false},
    {ConditionType::MysterySlot, "MysterySlot", false, false, false, false},
    {ConditionType::HiddenBox, "HiddenBox", false, false, false, false},
    {ConditionType::GiftBox, "GiftBox", false, false, false, false},
    {ConditionType::Pin, "Pin", true, true, true, false},
    {ConditionType::LockedCustomer, "LockedCustomer", false, false, false, false},
    {ConditionType::Crate, "Crate", true, true, true, true},
    {ConditionType::Tunnel, "Tunnel", false, false, false, false},
    {ConditionType::Elevator, "Elevator", false, false, false, false},
    {ConditionType::BlockerBalls, "BlockerBalls", false, false, false, false},
    {ConditionType::IceCustomer, "IceCustomer", false, false, false, false},
    {ConditionType::CratedCustomer, "CratedCustomer", false, false, false, false},
    {ConditionType::ThreeColorBox, "ThreeColorBox", false, false, false, false},
    {ConditionType::RemovablePillar, "RemovablePillar", true, true, true, true},
    {ConditionType::ColorPanel, "ColorPanel", true, true, true, true},
    {ConditionType::ToggleBox, "ToggleBox", false, false, false, false},
    {ConditionType::CustomerKey, "CustomerKey", false, false, false, false},
    {ConditionType::ChainKey, "ChainKey", false, false, false, false},
};

// Returns null for a value without a row, such as 30; callers turn that into "" or false.
const Traits* Find(ConditionType type) {
    for (const auto& t : kTraits)
        if (t.type == type) return &t;
    return nullptr;
}

} // namespace

const std::vector<ConditionType>& AllConditionTypes() {
    // Built on the first call and kept for the program's life, so the returned reference stays
    // valid. None is included, as it has a row too.
    static const std::vector<ConditionType> all = [] {
        std::vector<ConditionType> types;
        for (const auto& t : kTraits)
            types.push_back(t.type);
        return types;
    }();
    return all;
}

const char* ToString(ConditionType type) {
    auto* t = Find(type);
    // Never null, so callers can build a std::string from the result directly.
    return t ? t->name : "";
}

// The primary template has no definition, so each tag kind needs its own specialization like these
// four.
template <> bool HasTag<PreventsBoxRevealAttribute>(ConditionType type) {
    auto* t = Find(type);
    return t && t->preventsReveal;
}
template <> bool HasTag<LocksBoxPlayAttribute>(ConditionType type) {
    auto* t = Find(type);
    return t && t->locksPlay;
}
template <> bool HasTag<HidesBoxMarkersAttribute>(ConditionType type) {
    auto* t = Find(type);
    return t && t->hidesMarkers;
}
// True for Panel, Crate, RemovablePillar and ColorPanel; IceBox and Pin carry the other three
// traits but not this one.
template <> bool HasTag<GridTotalCoverAttribute>(ConditionType type) {
    auto* t = Find(type);
    return t && t->totalCover;
}

} // namespace Kettlevane::Essentials
