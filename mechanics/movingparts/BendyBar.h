// A bar shaped by a spline with a label; its bend control eases towards a wanted height, and it can break (once)
// into pieces laid along its spline. Nothing in the game bends or breaks it yet: it stays as placed.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Transform.h"
#include "platform/math/Color.h"
#include "platform/math/Spline.h"

#include <string>

namespace platform::render {
class MeshRenderer;
class TextMesh;
} // namespace platform::render

namespace mechanics::movingparts {

class BendyBar : public platform::Component {
public:
    platform::Spline Spline;
    int BreakAmount = 30;
    platform::Handle<platform::render::TextMesh> Text;
    std::string TxtValue = "1000";
    platform::Handle<platform::Transform> BendControl;
    float BendAmountPerBall = 0.1f;
    bool ColorChange = false;
    platform::Handle<platform::render::MeshRenderer> BarMesh;
    // The tint: the colour gradient's colour at its start.
    platform::Color Color = platform::Color::White();
    bool UseBreakPieces = false;
    std::string BreakPiecePrefab;
    int BreakPiecesCount = 6;

    float BendTarget() const { return bendTarget_; }
    void SetBendTarget(float y) { bendTarget_ = y; }
    bool Broken() const { return broken_; }
    // Breaks the bar once: its pieces along the spline, then the bar's object goes.
    void Break();

protected:
    void Start() override;
    void Update() override;

private:
    float originalTarget_ = 0, bendTarget_ = 0;
    bool broken_ = false;
};

} // namespace mechanics::movingparts
