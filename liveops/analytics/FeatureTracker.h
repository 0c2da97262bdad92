// The offer analytics of a running client: one listener per offer, spin and multi-step offer (spin sets get none).
#pragma once

#include "liveops/analytics/FeatureListeners.h"

#include <memory>
#include <vector>

namespace liveops {

class FeatureTracker {
public:
    void Initialize(const std::vector<std::shared_ptr<IFeature>>& features);
    void Dispose();
    // Listeners still following their feature.
    std::size_t Tracked() const;

private:
    std::vector<std::unique_ptr<FeatureListener>> listeners_;
};

} // namespace liveops
