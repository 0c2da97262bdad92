// A rope hanging between two objects: a spline through three control points (start, a sagging middle, end) that the
// rope's tube is drawn along. Its slack follows its length; after a short settling time the middle point is a damped
// spring that the ends' movements kick. The rope can tighten (slack to nothing, tube thinner), loosen back, and end
// tight for good.
#pragma once

#include "foundation/kinds/ItemTypesEnum.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Transform.h"
#include "platform/math/AnimationCurve.h"
#include "platform/math/Spline.h"
#include "platform/math/Vector3.h"
#include "platform/tween/Tween.h"

#include <vector>

namespace platform::render {
class TubeGenerator;
}

namespace mechanics::scenecomponents {

class DynamicRope : public platform::Component {
public:
    platform::Spline Spline;
    // Draws the rope along the spline; its renderer takes the item's container material and its size shrinks as
    // the rope tightens.
    platform::Handle<platform::render::TubeGenerator> TubeGenerator;
    platform::Handle<platform::Transform> StartControlPoint, MiddleControlPoint, EndControlPoint;
    platform::Handle<platform::Transform> StartPoint, EndPoint;
    float ZOffset = -1;
    float SlackAmount = 0.19f;
    float SlackHeight = 0.6f;
    // Factor of both slack values by rope length (1 everywhere when it has no keys).
    platform::AnimationCurve DistanceBasedSlack;
    float Stiffness = 25;
    float Damping = 0.8f;
    float Amount = 0.25f;
    float Speed = 2.5f;

    static constexpr float Threshold = 0.005f;
    static constexpr float ActivationDelay = 0.5f;
    static constexpr float MaxMovement = 0.3f;

    void Init(platform::Transform* start, platform::Transform* end, Dravelin::Common::ItemTypesEnum itemType);
    void TightenRope(float duration, float delay);
    void LoosenRope(float duration);
    void StartEndSequence(float duration, float delay);

    bool PhysicsActive() const { return physicsActive_; }
    platform::Vector3 NaturalMiddlePoint() const { return naturalMiddlePoint_; }
    platform::Vector3 MiddleVelocity() const { return middleVelocity_; }
    float Distance() const { return distance_; }
    // The tube's size, or 0 without a tube.
    float TubeSize() const;

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    void UpdateRope(float dt);
    void Spring(float dt);
    void Impulse(platform::Vector3 startMove, platform::Vector3 endMove);

    float originalSlackAmount_ = 0, originalSlackHeight_ = 0;
    float distance_ = 0;
    bool endSequence_ = false;
    platform::Vector3 middleVelocity_, lastStartPos_, lastEndPos_, naturalMiddlePoint_;
    bool physicsActive_ = false;
    float activationTimer_ = 0;
    std::vector<platform::Tween> tweens_;
};

} // namespace mechanics::scenecomponents
