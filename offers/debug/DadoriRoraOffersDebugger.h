// The data behind the developer debugger's offers list: the client's active and invalid offers as display rows, with
// the values that decide their selection (slot, priority, minimum level, triggers), and forcing one open.
#pragma once

#include "liveops/features/IFeature.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace offers {

struct FeatureEntry {
    std::string name;     // or "Unnamed"
    std::string id;       // or "No ID"
    std::string type;     // or "Unknown"
    std::string status;   // or "---"
    std::string slotId;   // or "---"
    std::string priority; // or "---" without a priority operator
    std::string minLevel; // or "---"
    std::string triggers; // joined by ", ", or "None"
    std::shared_ptr<liveops::IFeature> feature;

    static FeatureEntry Of(const std::shared_ptr<liveops::IFeature>& feature);
};

class DadoriRoraOffersDebugger {
public:
    static constexpr const char* LogTag = "[DadoriRoraOffersDebugger]";

    // Rebuilds both lists (by name); both stay empty before the client is initialised.
    void Refresh();
    const std::vector<FeatureEntry>& ActiveFeatureEntries() const { return active_; }
    const std::vector<FeatureEntry>& InvalidFeatureEntries() const { return invalid_; }

    // Forces the feature to show (its trigger and conditions unchecked); false, warned, when it cannot.
    bool TryOpenFeature(const FeatureEntry& entry);
    bool TryOpenFeature(const std::shared_ptr<liveops::IFeature>& feature, std::string displayName = {});

private:
    std::vector<FeatureEntry> active_;
    std::vector<FeatureEntry> invalid_;
};

// The selection values the list shows: the first non-empty "slotId(...)" tag, else the offer image, else the type;
// the first priority operator's value (nothing without one); the first minimum-level operator's level.
std::string OfferSlotIdOf(liveops::IFeature& feature);
std::optional<int> OfferPriorityOf(liveops::IFeature& feature);
std::optional<int> OfferMinLevelOf(liveops::IFeature& feature);

} // namespace offers
