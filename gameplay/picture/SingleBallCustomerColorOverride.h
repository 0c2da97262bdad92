// Gives the customers of a single-ball picture level the picture's colours: each customer is dealt a palette entry
// in turn (from the colours the picture boxes actually carry) and drawn in that entry's exact colour.
#pragma once

#include "levels/picture/LevelFromTexture.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"

#include <map>
#include <memory>
#include <utility>
#include <vector>

namespace platform::render {
class Material;
}

namespace gameplay {

class CustomerComponent;

class SingleBallCustomerColorOverride : public platform::Component {
public:
    platform::Handle<levels::LevelFromTexture> LevelFromTexture;

    // The entry dealt to a customer, if any.
    const levels::ColorData* AssignedEntry(const CustomerComponent* customer) const;

protected:
    void LateUpdate() override;

private:
    using MaterialPair =
        std::pair<std::shared_ptr<platform::render::Material>, std::shared_ptr<platform::render::Material>>;
    void BuildColorPool(const std::vector<levels::ColorData>& palette);
    void ApplyOverride(CustomerComponent* customer, const levels::ColorData& entry);
    bool LooksOverridden(CustomerComponent* customer) const;

    // Keyed by instance id: customers come and go while the scene lives.
    std::map<int, levels::ColorData> _assigned;
    std::map<int, MaterialPair> _cachedMats;
    std::vector<levels::ColorData> _colorPool;
    int _nextColorIndex = 0;
};

} // namespace gameplay
