/*
 * Turns the live-ops client's features into rows of display text and forces a chosen one to
 * trigger. Refresh takes a snapshot: the texts are fixed when a row is built, so later changes to
 * a feature show only after another Refresh. Each row also shares ownership of its feature, which
 * lets it be opened even after the lists have been rebuilt.
 */
#include "offers/debug/DadoriRoraOffersDebugger.h"

#include "foundation/logging/LoggerUtils.h"
#include "liveops/client/DadoriRora.h"
#include "offers/integration/CustomConditions.h"
#include "platform/text/Strings.h"

#include <algorithm>

namespace offers {

using Kettlevane::Essentials::LoggerUtils;

namespace {

std::string OrDefault(const std::string& text, const char* fallback) {
    return text.empty() ? fallback : text;
}

bool StartsWithIgnoringCase(const std::string& text, std::string_view prefix) {
    // Searching backwards from position 0 can match only at the start, so this tests the prefix
    // without scanning the whole text.
    return platform::Strings::ToLower(text).rfind(platform::Strings::ToLower(prefix), 0) == 0;
}

std::vector<FeatureEntry> EntriesOf(const std::vector<std::shared_ptr<liveops::IFeature>>& features) {
    std::vector<FeatureEntry> entries;
    for (const auto& feature : features)
        if (feature) entries.push_back(FeatureEntry::Of(feature));
    // Rows with equal names keep the client's order. The comparison is case-sensitive, so "Zed"
    // comes before "apple", and nameless features sort under "Unnamed".
    std::stable_sort(entries.begin(), entries.end(),
                     [](const FeatureEntry& a, const FeatureEntry& b) { return a.name < b.name; });
    return entries;
}

} // namespace

std::string OfferSlotIdOf(liveops::IFeature& feature) {
    constexpr std::string_view prefix = "slotId(";
    for (const auto& tag : feature.Tags()) {
        // The prefix has 7 characters, so "slotId()" with 8 holds no value and is passed over.
        // From "slotId(shop)", with 12, the next line takes 12 - 7 - 1 = 4 characters from
        // position 7: "shop". Only the comparison ignores case; the value keeps its own.
        if (tag.size() <= 8 || !StartsWithIgnoringCase(tag, prefix) || tag.back() != ')') continue;
        std::string value = tag.substr(prefix.size(), tag.size() - prefix.size() - 1);
        if (!value.empty()) return value;
    }
    if (const auto& visual = feature.visual(); visual && !visual->offerImage.empty()) return visual->offerImage;
    return feature.type();
}

std::optional<int> OfferPriorityOf(liveops::IFeature& feature) {
    // The first match in operator order wins. An empty pointer casts to null and is passed over.
    for (const auto& op : feature.Operators())
        if (auto* priority = dynamic_cast<PriorityOperator*>(op.get())) return priority->Priority();
    return std::nullopt;
}

std::optional<int> OfferMinLevelOf(liveops::IFeature& feature) {
    for (const auto& op : feature.Operators())
        if (auto* minLevel = dynamic_cast<MinLevelOperator*>(op.get())) return minLevel->MinLevel();
    return std::nullopt;
}

FeatureEntry FeatureEntry::Of(const std::shared_ptr<liveops::IFeature>& feature) {
    FeatureEntry entry;
    // The feature must not be null, since it is dereferenced below without a check; EntriesOf
    // filters out empty pointers first.
    entry.feature = feature;
    entry.name = OrDefault(feature->name(), "Unnamed");
    entry.id = OrDefault(feature->id(), "No ID");
    entry.type = OrDefault(feature->type(), "Unknown");
    entry.status = OrDefault(feature->Status(), "---");
    entry.slotId = OrDefault(OfferSlotIdOf(*feature), "---");
    const auto priority = OfferPriorityOf(*feature);
    // The optional keeps a real 0 apart from a missing operator: priority 0 shows as "0", not
    // "---".
    entry.priority = priority ? std::to_string(*priority) : "---";
    const auto minLevel = OfferMinLevelOf(*feature);
    entry.minLevel = minLevel ? std::to_string(*minLevel) : "---";
    entry.triggers = feature->triggers().empty() ? "None" : platform::Strings::Join(", ", feature->triggers());
    return entry;
}

void DadoriRoraOffersDebugger::Refresh() {
    // Clearing first means the early returns below leave empty lists, not rows of an earlier
    // refresh. References to old rows become invalid here.
    active_.clear();
    invalid_.clear();
    if (!liveops::DadoriRora::IsInitialized()) {
        LoggerUtils::LogWarning(std::string(LogTag) + " DadoriRora is not initialized");
        return;
    }
    auto client = liveops::DadoriRora::GetFeatureClient();
    if (!client) return;
    active_ = EntriesOf(client->GetActiveFeatures());
    invalid_ = EntriesOf(client->GetInvalidFeatures());
}

bool DadoriRoraOffersDebugger::TryOpenFeature(const FeatureEntry& entry) {
    // Caught here because the row still has a name for the warning; the other overload could only
    // report a feature that does not exist.
    if (!entry.feature) {
        LoggerUtils::LogWarning(std::string(LogTag) + " Cannot open feature '" + entry.name + "': Feature is null");
        return false;
    }
    return TryOpenFeature(entry.feature, entry.name);
}

bool DadoriRoraOffersDebugger::TryOpenFeature(const std::shared_ptr<liveops::IFeature>& feature,
                                              std::string displayName) {
    if (!feature) {
        LoggerUtils::LogWarning(std::string(LogTag) + " Cannot open a feature that does not exist");
        return false;
    }
    if (!liveops::DadoriRora::IsInitialized()) {
        LoggerUtils::LogWarning(std::string(LogTag) + " DadoriRora is not initialized");
        return false;
    }
    // The name serves only the warning below; an empty one is replaced by the feature's own.
    if (displayName.empty()) displayName = OrDefault(feature->name(), "Unnamed");
    const bool opened = feature->TryTrigger("debug", true);
    if (!opened) LoggerUtils::LogWarning(std::string(LogTag) + " Failed to open feature: " + displayName);
    return opened;
}

} // namespace offers
