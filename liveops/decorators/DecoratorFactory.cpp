/*
 * Runs a feature through the combined common action first and then through its own type's action,
 * so the second can build on or overwrite what the first wrote.
 */
#include "liveops/decorators/DecoratorFactory.h"

namespace liveops {

void DecoratorFactory::Register(const std::string& featureType, FeatureAction action) {
    if (!action || _personas.contains(featureType)) return;
    _personas.emplace(featureType, std::move(action));
}

void DecoratorFactory::AddCommon(FeatureAction action) {
    if (!action) return;
    if (!_commons) {
        _commons = std::move(action);
        return;
    }
    // Moving the old chain inside a new closure keeps the order: adding A, B and C nests as ((A,
    // B), C) and runs A, B, C.
    _commons = [first = std::move(_commons), second = std::move(action)](IFeature& feature) {
        first(feature);
        second(feature);
    };
}

void DecoratorFactory::AttachDecorators(const std::shared_ptr<IFeature>& feature) {
    if (!feature) return;
    if (_commons) _commons(*feature);
    if (auto it = _personas.find(feature->type()); it != _personas.end()) it->second(*feature);
}

void DecoratorFactory::AttachDecorators(const std::vector<std::shared_ptr<IFeature>>& features) {
    for (const auto& feature : features)
        AttachDecorators(feature);
}

} // namespace liveops
