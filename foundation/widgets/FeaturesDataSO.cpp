/*
 * Looks a feature up by scanning the list in order; the returned pointer aims into Features and
 * goes stale when that vector reallocates.
 */
#include "foundation/widgets/FeaturesDataSO.h"

namespace Kettlevane::Essentials {

const FeatureData* FeaturesDataSO::GetFeatureData(Feature feature) const {
    for (const FeatureData& data : Features)
        if (data.Feature == feature) return &data;
    return nullptr;
}

} // namespace Kettlevane::Essentials
