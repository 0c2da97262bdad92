/*
 * Sets up the bar's label, tint and bend height, moves the bend control towards its target frame
 * by frame, and replaces the bar with pieces when it breaks. SetBendTarget only stores a height;
 * Update does the moving, and without a control there is no bending.
 */
#include "mechanics/movingparts/BendyBar.h"

#include "platform/core/SceneObject.h"
#include "platform/core/Templates.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/TextMesh.h"
#include "platform/time/Time.h"

#include <algorithm>

namespace mechanics::movingparts {

void BendyBar::Start() {
    if (platform::render::TextMesh* text = Text.Get()) text->text = TxtValue;
    if (const platform::Transform* control = BendControl.Get()) originalTarget_ = bendTarget_ = control->position().y;
    if (ColorChange)
        if (platform::render::MeshRenderer* bar = BarMesh.Get(); bar && bar->sharedMaterial())
            bar->sharedMaterial()->SetColor(Color);
}

void BendyBar::Update() {
    platform::Transform* control = BendControl.Get();
    if (!control) return;
    const platform::Vector3 p = control->position();
    if (p.y == bendTarget_) return;
    // The step is a share of the remaining way: a frame of 0.02 s covers a fifth of it. The clamp
    // keeps a frame longer than 0.1 s from overshooting.
    const float k = std::clamp(platform::Time::deltaTime() * 10.0f, 0.0f, 1.0f);
    control->SetPosition({p.x, p.y + (bendTarget_ - p.y) * k, p.z});
}

void BendyBar::Break() {
    if (broken_) return;
    broken_ = true;
    if (UseBreakPieces && BreakPiecesCount > 0 && platform::Templates::Contains(BreakPiecePrefab) && Spline.Count() > 0)
        for (int i = 0; i < BreakPiecesCount; ++i) {
            // With 6 pieces t runs from 0 over 1/6 up to 5/6, so none is laid at the spline's very
            // end.
            const float t = static_cast<float>(i) / static_cast<float>(BreakPiecesCount);
            // The spline is in the bar's own space.
            platform::SceneObject* piece =
                platform::Instantiate(BreakPiecePrefab, transform()->TransformPoint(Spline.EvaluatePosition(t)),
                                      transform()->rotation() * Spline.EvaluateRotation(t));
            if (!piece || !ColorChange) continue;
            if (auto* mesh = piece->GetComponentInChildren<platform::render::MeshRenderer>();
                mesh && mesh->sharedMaterial())
                mesh->sharedMaterial()->SetColor(Color);
        }
    platform::Object::Destroy(gameObject());
}

} // namespace mechanics::movingparts
