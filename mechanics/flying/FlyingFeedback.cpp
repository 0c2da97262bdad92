/*
 * Flies its scene object to a point or a moving transform, runs the callbacks and destroys the
 * object. Fly stores the arguments and, after an optional delay, Begin builds a straight or arced
 * tween whose completion calls Arrive. Each Fly raises flight_, and Begin and Arrive compare the
 * number they were given with it, so a late callback of a replaced flight does nothing. reached_
 * decides whether OnDestroy still has to report a failure.
 */
#include "mechanics/flying/FlyingFeedback.h"

#include "foundation/logging/LoggerUtils.h"
#include "platform/random/Random.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/tween/Tweens.h"

#include <exception>

namespace mechanics::flying {

using Kettlevane::Essentials::LoggerUtils;

// Each handler has its own try block, so one that throws is logged and the rest still run. Empty
// functions are skipped, which lets the short Fly overload pass on a callback that was not set.
void FlyingFeedback::InvokeAll(const std::vector<std::function<void()>>& handlers) {
    for (const auto& handler : handlers) {
        if (!handler) continue;
        try {
            handler();
        } catch (...) {
            LoggerUtils::LogException(std::current_exception(), "[FlyingFeedback] a flight callback failed");
        }
    }
}

void FlyingFeedback::StopTween() {
    if (activeTween_.IsActive()) activeTween_.Kill();
    activeTween_ = platform::Tween();
}

void FlyingFeedback::Fly(platform::Vector3 targetPosition, std::function<void()> onReached) {
    FlyArgs args;
    args.TargetPosition = targetPosition;
    args.OnReached.push_back(std::move(onReached));
    Fly(std::move(args));
}

// Starts a flight and replaces one under way. Settings in the arguments win over DefaultSettings;
// with neither, the flight fails at once and the object is destroyed.
void FlyingFeedback::Fly(FlyArgs args) {
    StopTween();
    ++flight_;
    std::shared_ptr<const FlyingFeedbackSettings> settings = args.Settings ? args.Settings : DefaultSettings;
    if (!settings) {
        LoggerUtils::LogError("[FlyingFeedback] No settings provided and no default settings assigned.");
        flying_ = false;
        // The failure is reported here; the removal below must not report it a second time.
        reached_ = true;
        activeArgs_ = FlyArgs{};
        // On this path args has not been moved from, so its failure list is still whole although
        // activeArgs_ was just cleared.
        InvokeAll(args.OnFailed);
        platform::Object::Destroy(gameObject());
        return;
    }
    activeArgs_ = std::move(args);
    // Stores the settings actually chosen, which may be the defaults. Begin copies this pointer
    // for the arrival callback, which dereferences it without a check.
    activeArgs_.Settings = settings;
    reached_ = false;
    flying_ = true;
    const unsigned flight = flight_;
    if (settings->StartDelay > 0) {
        // The object may be destroyed during the delay, so the callback holds a handle and not
        // this. Start and end are read in Begin, so movement during the delay is taken into
        // account.
        platform::Handle<FlyingFeedback> self(this);
        activeTween_ = platform::Tweens::DelayedCall(
            settings->StartDelay,
            [self, settings, flight]() {
                if (FlyingFeedback* f = self.Get()) f->Begin(*settings, flight);
            },
            settings->UseUnscaledTime);
        return;
    }
    Begin(*settings, flight);
}

// A live target transform takes precedence; if it disappears in mid-flight, the fixed
// TargetPosition is used from then on.
platform::Vector3 FlyingFeedback::ResolveEndPosition() const {
    if (const platform::Transform* target = activeArgs_.TargetTransform.Get()) return target->position();
    return activeArgs_.TargetPosition;
}

// Places the control point beside the midpoint, at half the distance times the intensity. From
// (0,0) to (4,0) with Up, intensity 1 and no camera, the bulge is 2 and the control point (2,2).
// The curve rises only half as far, passing (2,1) at t = 0.5. With a camera the sides follow its
// axes, so Left and Right are as seen on screen.
platform::Vector3 FlyingFeedback::ComputeControlPoint(platform::Vector3 start, platform::Vector3 end,
                                                      ArcDirection direction, float intensity) {
    const float bulge = platform::Vector3::Distance(start, end) * 0.5f * intensity;
    platform::Vector3 up = platform::Vector3::Up(), right = platform::Vector3::Right();
    if (platform::render::Camera* camera = platform::render::Camera::Instance()) {
        up = camera->transform()->up();
        right = camera->transform()->right();
    }
    platform::Vector3 axis{};
    switch (direction) {
    case ArcDirection::Up:
        axis = up;
        break;
    case ArcDirection::Down:
        axis = up * -1.0f;
        break;
    case ArcDirection::Left:
        axis = right * -1.0f;
        break;
    case ArcDirection::Right:
        axis = right;
        break;
    }
    return (start + end) * 0.5f + axis * bulge;
}

// The weights add up to 1 for any t; t = 0 gives p0 and t = 1 gives p2, so the flight ends exactly
// on the target.
platform::Vector3 FlyingFeedback::GetQuadraticBezierPoint(platform::Vector3 p0, platform::Vector3 p1,
                                                          platform::Vector3 p2, float t) {
    const float u = 1 - t;
    return p0 * (u * u) + p1 * (2 * u * t) + p2 * (t * t);
}

void FlyingFeedback::Begin(const FlyingFeedbackSettings& settings, unsigned flight) {
    // Must come before anything is read or built, so that a delayed start of a replaced flight
    // leaves the current tween alone.
    if (flight != flight_) return;
    platform::Handle<FlyingFeedback> self(this);
    platform::Handle<platform::Transform> moved(transform());
    auto alive = [moved]() { return moved.Alive(); };
    const platform::Vector3 start = transform()->position();
    const platform::Vector3 end = ResolveEndPosition();
    auto settingsCopy = activeArgs_.Settings;
    auto arrive = [self, settingsCopy, flight]() {
        if (FlyingFeedback* f = self.Get()) f->Arrive(*settingsCopy, flight);
    };
    if (settings.AllowedArcDirections.empty()) {
        // The straight flight keeps the end found at its start; unlike the arc below, it does not
        // follow a target that moves later.
        activeTween_ = platform::Tweens::To<platform::Vector3>(
            [moved]() { return moved.Alive() ? moved->position() : platform::Vector3{}; },
            [moved](platform::Vector3 p) {
                if (platform::Transform* t = moved.Get()) t->SetPosition(p);
            },
            end, settings.Duration);
    } else {
        // One draw of the level's seeded generator per arc flight, even with a single side to choose from.
        const int count = static_cast<int>(settings.AllowedArcDirections.size());
        const ArcDirection side =
            settings.AllowedArcDirections[static_cast<std::size_t>(platform::Random::Range(0, count))];
        const platform::Vector3 control = ComputeControlPoint(start, end, side, settings.ArcIntensity);
        // The getter and the setter are separate closures, so the progress lives in a shared float
        // that both can reach.
        auto t = std::make_shared<float>(0.0f);
        activeTween_ = platform::Tweens::To<float>(
            [t]() { return *t; },
            [t, self, moved, start, control](float value) {
                *t = value;
                FlyingFeedback* f = self.Get();
                platform::Transform* tr = moved.Get();
                // The end is resolved again at each step, so the arc follows a moving target,
                // while the start and the control point stay as they were at the beginning.
                if (f && tr) tr->SetPosition(GetQuadraticBezierPoint(start, control, f->ResolveEndPosition(), value));
            },
            1.0f, settings.Duration);
    }
    activeTween_.SetEase(settings.Ease).SetUpdate(settings.UseUnscaledTime).SetLink(alive).OnComplete(arrive);
}

// Handles one arrival per flight. The flags are set before the callbacks run, so an object
// destroyed from here on is not reported as failed.
void FlyingFeedback::Arrive(const FlyingFeedbackSettings& settings, unsigned flight) {
    if (flight != flight_ || reached_) return;
    reached_ = true;
    flying_ = false;
    activeTween_ = platform::Tween();
    InvokeAll(activeArgs_.OnReached);
    // Hides the object while it waits to be destroyed: through VisualRoot if there is one,
    // otherwise by switching off every mesh renderer beneath it, inactive ones included.
    if (platform::SceneObject* root = VisualRoot.Get())
        root->SetActive(false);
    else
        for (auto* renderer : gameObject()->GetComponentsInChildren<platform::render::MeshRenderer>(true))
            renderer->SetEnabled(false);
    if (settings.DelayBeforeDestroy > 0) {
        platform::Handle<platform::SceneObject> object(gameObject());
        activeTween_ = platform::Tweens::DelayedCall(
            settings.DelayBeforeDestroy,
            [object]() {
                if (platform::SceneObject* o = object.Get()) platform::Object::Destroy(o);
            },
            settings.UseUnscaledTime);
        return;
    }
    platform::Object::Destroy(gameObject());
}

void FlyingFeedback::OnDestroy() {
    // Read before the flag is overwritten. A flight cut short by destruction reports OnFailed,
    // while one that has arrived or failed for lack of settings stays silent.
    const bool failed = !reached_;
    reached_ = true;
    flying_ = false;
    StopTween();
    if (failed) InvokeAll(activeArgs_.OnFailed);
}

} // namespace mechanics::flying
