/*
 * Draws a sagging rope between two transforms as a tube along a spline through three control
 * points. Init stores the base slack and places the rope, and each Update then recomputes the
 * slack, the natural middle point and the spline. Until the activation delay has passed, the
 * middle simply sits at its natural point; afterwards a damped spring pulls it there and movement
 * of the ends kicks it. The end sequence hands the slack over to tweens, which pull the rope
 * straight.
 */
#include "mechanics/scenecomponents/DynamicRope.h"

#include "gameplay/render/ItemMaterials.h"
#include "levels/resources/ResourceManager.h"
#include "platform/core/SceneObject.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/TubeMesh.h"
#include "platform/time/Time.h"
#include "platform/tween/TweenExtensions.h"

#include <cmath>

namespace mechanics::scenecomponents {

using platform::Vector3;

namespace {
Vector3 WithZ(Vector3 v, float z) {
    return {v.x, v.y, z};
}
} // namespace

void DynamicRope::Awake() {
    // A rope whose ends are not both set stays uninitialised until Init is called.
    if (StartPoint.Alive() && EndPoint.Alive())
        Init(StartPoint.Get(), EndPoint.Get(), Dravelin::Common::ItemTypesEnum::Color1_Red);
}

void DynamicRope::OnDestroy() {
    // The tweens' callbacks capture this rope, so they must not outlive it.
    for (auto& t : tweens_)
        t.Kill();
    tweens_.clear();
}

void DynamicRope::Init(platform::Transform* start, platform::Transform* end, Dravelin::Common::ItemTypesEnum type) {
    // Must happen before UpdateRope, which overwrites both slack fields with scaled values; the
    // originals are the base for that scaling and the targets of LoosenRope.
    originalSlackAmount_ = SlackAmount;
    originalSlackHeight_ = SlackHeight;
    StartPoint = platform::Handle<platform::Transform>(start);
    EndPoint = platform::Handle<platform::Transform>(end);
    // If any link in this chain is missing, the tube keeps the material it has.
    if (auto* resources = Dravelin::Common::ResourceManager::Instance())
        if (auto item = resources->GetItemData(type); item && item->ContainerMat)
            if (platform::render::TubeGenerator* tube = TubeGenerator.Get())
                if (auto* renderer = tube->gameObject()->GetComponent<platform::render::MeshRenderer>())
                    renderer->SetSharedMaterial(gameplay::ItemMaterials::ToRender(item->ContainerMat));
    if (start) lastStartPos_ = start->position();
    if (end) lastEndPos_ = end->position();
    physicsActive_ = false;
    activationTimer_ = 0;
    middleVelocity_ = {};
    UpdateRope(0);
    if (platform::Transform* middle = MiddleControlPoint.Get()) middle->SetPosition(naturalMiddlePoint_);
}

void DynamicRope::Update() {
    const float dt = platform::Time::deltaTime();
    if (!physicsActive_) {
        // Counted in Update so that the frame it runs out already moves the rope by physics; a platform delay ends
        // after the updates, a frame later.
        activationTimer_ += dt;
        if (activationTimer_ >= ActivationDelay) physicsActive_ = true;
    }
    UpdateRope(dt);
}

void DynamicRope::UpdateRope(float dt) {
    platform::Transform* start = StartPoint.Get();
    platform::Transform* end = EndPoint.Get();
    // If either end is gone, the rope keeps its last shape.
    if (!start || !end) return;
    const Vector3 a = start->position(), b = end->position();
    // During the end sequence the tweens own the slack, and recomputing it here would undo their
    // progress each frame.
    if (!endSequence_) {
        distance_ = Vector3::Distance(a, b);
        // An empty curve means a factor of 1. The factor scales both amount and height, and the
        // sag multiplies the two, so a factor of 0.5 leaves a quarter of the sag.
        const float c = DistanceBasedSlack.length() > 0 ? DistanceBasedSlack.Evaluate(distance_) : 1.0f;
        SlackAmount = c * originalSlackAmount_;
        SlackHeight = c * originalSlackHeight_;
    }
    if (platform::Transform* s = StartControlPoint.Get()) s->SetPosition(WithZ(a, a.z + ZOffset));
    if (platform::Transform* e = EndControlPoint.Get()) e->SetPosition(WithZ(b, b.z + ZOffset));
    // The sag points down, across the rope.
    const Vector3 along = b - a;
    Vector3 across;
    if (along.SqrMagnitude() > 0) {
        // For a rope running right this gives straight down; one running left gives up and is
        // flipped below. A vertical rope gives a sideways direction with y = 0, which is not
        // flipped. Ends that coincide, or differ only in z, leave a zero vector and so no sag.
        across = Vector3::Cross(along.Normalized(), Vector3::Forward());
        if (across.SqrMagnitude() > 0) across = across.Normalized();
        if (across.y > 0) across = across * -1.0f;
    }
    const float length = along.Magnitude();
    // For a length of 4 with amount and height both 0.5, the middle hangs 4 x 0.25 = 1 unit off
    // the straight line.
    naturalMiddlePoint_ = (a + b) * 0.5f + across * (length * SlackAmount * SlackHeight);
    platform::Transform* middle = MiddleControlPoint.Get();
    if (physicsActive_ && middle) {
        // The spring runs before the impulse, so a kick from this frame's end movement first
        // shifts the middle in the next frame.
        Spring(dt);
        Impulse(a - lastStartPos_, b - lastEndPos_);
    } else {
        if (middle) middle->SetPosition(WithZ(naturalMiddlePoint_, naturalMiddlePoint_.z + ZOffset));
        middleVelocity_ = {};
    }
    // Stored only after Impulse has used the old values to work out how far each end moved.
    lastStartPos_ = a;
    lastEndPos_ = b;
    std::vector<Vector3> points;
    for (const auto& h : {StartControlPoint, MiddleControlPoint, EndControlPoint})
        if (platform::Transform* t = h.Get()) points.push_back(t->position());
    // With fewer than two living control points the previous spline is kept and passed on again.
    if (points.size() >= 2) Spline = platform::Spline(points);
    if (platform::render::TubeGenerator* tube = TubeGenerator.Get()) tube->SetSpline(Spline);
}

float DynamicRope::TubeSize() const {
    const platform::render::TubeGenerator* tube = TubeGenerator.Get();
    return tube ? tube->size : 0.0f;
}

void DynamicRope::Spring(float dt) {
    platform::Transform* middle = MiddleControlPoint.Get();
    platform::Transform* start = StartPoint.Get();
    if (!middle || !start || !EndPoint.Alive()) return;
    const float t = dt * Speed;
    // The limit grows with the distance between the ends. At distance 4 and MaxMovement 0.5 it is
    // 2: the speed is capped at 2 and the middle stays within 1 unit of rest.
    const float limit = Vector3::Distance(start->position(), EndPoint->position()) * MaxMovement;
    // The spring pulls towards the natural middle point in the control points' plane (shifted by ZOffset, as the
    // resting rope puts it), so that a still rope settles instead of pulling against its own z for ever.
    const Vector3 rest = WithZ(naturalMiddlePoint_, start->position().z + ZOffset);
    middleVelocity_ = middleVelocity_ + (rest - middle->position()) * (Stiffness * t);
    // Exponential decay uses the real dt, not the one scaled by Speed, so damping over a given
    // time does not depend on the frame rate.
    middleVelocity_ = middleVelocity_ * std::exp(-Damping * dt);
    if (middleVelocity_.Magnitude() > limit && middleVelocity_.Magnitude() > 0)
        middleVelocity_ = middleVelocity_.Normalized() * limit;
    Vector3 p = middle->position() + middleVelocity_ * t;
    // Fixing z before the offset is measured keeps the clamp below purely in the x-y plane, since
    // the rest point has the same z.
    p.z = start->position().z + ZOffset;
    const Vector3 off = p - rest;
    if (off.Magnitude() > limit * 0.5f && off.Magnitude() > 0) p = rest + off.Normalized() * (limit * 0.5f);
    middle->SetPosition(p);
}

void DynamicRope::Impulse(Vector3 s, Vector3 e) {
    // Movement of either end above the threshold is enough for a kick.
    if (s.Magnitude() <= Threshold && e.Magnitude() <= Threshold) return;
    platform::Transform* middle = MiddleControlPoint.Get();
    // The extra kick opposes the present swing: down when the middle is rising or above its
    // natural point, otherwise up.
    const bool upwards = middleVelocity_.y > 0 || (middle && middle->position().y > naturalMiddlePoint_.y);
    const Vector3 d = upwards ? Vector3::Down() : Vector3::Up();
    // Half of Amount carries the ends' movement over. The extra kick is capped: with Amount 0.2
    // and one end moving 0.1, min(0.5, 0.2) x 0.2 = 0.04 is added.
    middleVelocity_ = middleVelocity_ + (s + e) * (Amount * 0.5f) +
                      d * (std::min((s.Magnitude() + e.Magnitude()) * 5.0f, Amount) * Amount);
}

void DynamicRope::TightenRope(float duration, float delay) {
    // Shared by the tweens below so that they use the same duration and delay and are recorded for
    // OnDestroy to kill.
    auto tween = [this, duration, delay](std::function<float()> get, std::function<void(float)> set, float to) {
        platform::Tween t = platform::TweenExtensions::DOFloat(this, std::move(get), std::move(set), to, duration);
        t.SetDelay(delay);
        tweens_.push_back(t);
    };
    tween([this] { return SlackAmount; }, [this](float v) { SlackAmount = v; }, 0);
    tween([this] { return SlackHeight; }, [this](float v) { SlackHeight = v; }, 0);
    if (platform::render::TubeGenerator* tube = TubeGenerator.Get()) {
        // The tube may be destroyed before its tween ends, so the callbacks reach it through a
        // handle.
        platform::Handle<platform::render::TubeGenerator> handle(tube);
        tween([handle] { return handle.Alive() ? handle->size : 0.0f; },
              [handle](float v) {
                  if (platform::render::TubeGenerator* t = handle.Get()) t->size = v;
              },
              tube->size * 0.75f);
    }
}

// Returns the slack to the values stored by Init; the tube's thickness is not touched.
void DynamicRope::LoosenRope(float duration) {
    tweens_.push_back(platform::TweenExtensions::DOFloat(
        this, [this] { return SlackAmount; }, [this](float v) { SlackAmount = v; }, originalSlackAmount_, duration));
    tweens_.push_back(platform::TweenExtensions::DOFloat(
        this, [this] { return SlackHeight; }, [this](float v) { SlackHeight = v; }, originalSlackHeight_, duration));
}

void DynamicRope::StartEndSequence(float duration, float delay) {
    if (endSequence_) return;
    // Set before the tweens start so that UpdateRope stops rewriting the slack, even during the
    // tweens' delay; it also makes later calls do nothing.
    endSequence_ = true;
    TightenRope(duration, delay);
}

} // namespace mechanics::scenecomponents
