/*
 * Picks a listener class for each feature by its runtime type and owns the listeners until
 * disposal.
 */
#include "liveops/analytics/FeatureTracker.h"

#include "liveops/features/NPO.h"
#include "liveops/features/Spin.h"

#include <algorithm>

namespace liveops {

void FeatureTracker::Initialize(const std::vector<std::shared_ptr<IFeature>>& features) {
    for (const auto& feature : features) {
        // The first match wins, so a feature gets at most one listener.
        if (auto offer = std::dynamic_pointer_cast<NPO>(feature))
            listeners_.push_back(std::make_unique<NPOListener>(offer));
        else if (auto spin = std::dynamic_pointer_cast<Spin>(feature))
            listeners_.push_back(std::make_unique<SpinListener>(spin));
        else if (auto single = std::dynamic_pointer_cast<Offer>(feature))
            listeners_.push_back(std::make_unique<OfferListener>(single));
    }
}

void FeatureTracker::Dispose() {
    // Needed before the clear, because a listener's destructor leaves its SDK handlers subscribed.
    for (const auto& listener : listeners_)
        listener->Dispose();
    listeners_.clear();
}

// A listener that disposed itself on InvalidData stays in the vector but is not counted.
std::size_t FeatureTracker::Tracked() const {
    return static_cast<std::size_t>(
        std::count_if(listeners_.begin(), listeners_.end(), [](const auto& l) { return l->IsListening(); }));
}

} // namespace liveops
