// A small scene object that flies from where it stands to a target, straight or along a curved arc, tells its
// caller whether it arrived, then hides and removes itself. A new flight replaces the running one without calling
// its callbacks; an object destroyed before it arrives reports the flight as failed.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/SceneObject.h"
#include "platform/math/Vector3.h"
#include "platform/tween/Ease.h"
#include "platform/tween/Tween.h"

#include <functional>
#include <memory>
#include <vector>

namespace mechanics::flying {

enum class ArcDirection { Up = 0, Down = 1, Left = 2, Right = 3 };

struct FlyingFeedbackSettings {
    float Duration = 0.5f;
    platform::Ease Ease = platform::Ease::InOutCubic;
    // The movement and the waits ignore the game's time scale.
    bool UseUnscaledTime = false;
    // Arc sides to choose from; empty: a straight flight.
    std::vector<ArcDirection> AllowedArcDirections;
    float ArcIntensity = 1;
    float StartDelay = 0;
    float DelayBeforeDestroy = 0;
};

struct FlyArgs {
    platform::Vector3 TargetPosition{};
    // When set, it wins over TargetPosition.
    platform::Handle<platform::Transform> TargetTransform;
    std::shared_ptr<const FlyingFeedbackSettings> Settings;
    // Called handler by handler; one that throws is reported and the others still run.
    std::vector<std::function<void()>> OnReached;
    std::vector<std::function<void()>> OnFailed;
};

class FlyingFeedback : public platform::Component {
public:
    std::shared_ptr<const FlyingFeedbackSettings> DefaultSettings;
    // The visuals hidden on arrival; without it every renderer of the object is disabled.
    platform::Handle<platform::SceneObject> VisualRoot;

    void Fly(FlyArgs args);
    // Flies to a position with the default settings.
    void Fly(platform::Vector3 targetPosition, std::function<void()> onReached);
    platform::Vector3 ResolveEndPosition() const;
    // The arc's control point: the midpoint pushed sideways by half the distance times the intensity.
    static platform::Vector3 ComputeControlPoint(platform::Vector3 start, platform::Vector3 end, ArcDirection direction,
                                                 float intensity);
    static platform::Vector3 GetQuadraticBezierPoint(platform::Vector3 p0, platform::Vector3 p1, platform::Vector3 p2,
                                                     float t);
    bool Reached() const { return reached_; }
    bool Flying() const { return flying_; }

protected:
    void OnDestroy() override;

private:
    void Begin(const FlyingFeedbackSettings& settings, unsigned flight);
    void Arrive(const FlyingFeedbackSettings& settings, unsigned flight);
    void StopTween();
    static void InvokeAll(const std::vector<std::function<void()>>& handlers);

    FlyArgs activeArgs_;
    platform::Tween activeTween_;
    unsigned flight_ = 0;
    bool reached_ = false;
    bool flying_ = false;
};

} // namespace mechanics::flying
