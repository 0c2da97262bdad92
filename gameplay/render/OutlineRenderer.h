// The coloured outline of a box or a customer: a fixed set of shell renderers shown with one outline material
// while the outline is on and hidden while it is off.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Handle.h"

#include <memory>
#include <vector>

namespace platform::render {
class Material;
class MeshRenderer;
} // namespace platform::render

namespace gameplay {

class OutlineRenderer : public platform::Component {
public:
    std::vector<platform::Handle<platform::render::MeshRenderer>> renderers;

    void SetMaterial(std::shared_ptr<platform::render::Material> material);
    void SetEnabled(bool isEnabled);
    bool IsShowing() const { return isShowing_; }
    const std::shared_ptr<platform::render::Material>& OutlineMaterial() const { return outlineMaterial_; }
    // Shells given their material and shown or hidden (a change of state refreshes once).
    int Refreshes() const { return refreshes_; }

protected:
    void OnDisable() override;

private:
    void Refresh();

    std::shared_ptr<platform::render::Material> outlineMaterial_;
    bool isShowing_ = false;
    int refreshes_ = 0;
};

} // namespace gameplay
