#include "gameplay/board/BoardLayers.h"

#include "platform/core/LayerMask.h"
#include "platform/physics/Physics2D.h"

namespace gameplay {

void BoardLayers::Configure() {
    using platform::Physics2D;
    platform::LayerMask::SetLayerName(Ball, "Ball");
    platform::LayerMask::SetLayerName(DockBall, "DockBall");
    platform::LayerMask::SetLayerName(BoardCollider, "BoardCollider");
    platform::LayerMask::SetLayerName(DockEntry, "DockEntry");
    platform::LayerMask::SetLayerName(GhostBall, "GhostBall");
    for (int layer = 0; layer < platform::physics::MaxLayers; ++layer) {
        Physics2D::IgnoreLayerCollision(GhostBall, layer, layer != DockEntry);
        Physics2D::IgnoreLayerCollision(DockBall, layer, layer != Default);
        Physics2D::IgnoreLayerCollision(DockEntry, layer, layer != Ball && layer != GhostBall);
    }
}

} // namespace gameplay
