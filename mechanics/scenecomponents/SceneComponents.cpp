/*
 * Runs a background switch, two ball forces, a delayed sound and a mirroring pass, which share no
 * state with one another. The pusher splits its work: Update samples a circle on a timer and
 * stores how many colliders it found, and the trigger callback pushes balls only while that stored
 * count is zero. The centring field works straight from each contact, with no timer. The sounds go
 * through the sound manager found at the moment of playing, and stay silent without one.
 */
#include "mechanics/scenecomponents/SceneComponents.h"

#include "gameplay/ball/BallComponent.h"
#include "gameplay/feedback/SoundManager.h"
#include "levels/board/LevelHandlerBase.h"
#include "levels/walls/WallPlacer.h"
#include "platform/core/SceneObject.h"
#include "platform/log/Log.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/MeshRenderer.h"
#include "platform/time/Time.h"

#include <span>

namespace mechanics::scenecomponents {

using platform::Vector2;

void BackgroundRoot::ShowHideBackground(bool show) {
    for (auto* r : gameObject()->GetComponentsInChildren<platform::render::MeshRenderer>(true))
        r->SetEnabled(show);
}

void BallPusher::Update() {
    // The timer starts at 0, so the first Update checks at once. The frame that makes a check
    // subtracts nothing, so checks lie at least 0.1 s apart, rounded up to whole frames.
    if (_timer > 0) {
        _timer -= platform::Time::deltaTime();
        return;
    }
    _timer = CheckEverySeconds;
    const platform::Transform* point = CheckPoint.Get();
    const Vector2 at = point ? point->position().xy() : transform()->position().xy();
    // The push asks only whether this count is zero, so the limit of 16 result slots does not
    // affect it.
    _hits = platform::Physics2D::OverlapCircleNonAlloc(at, CheckRadius, std::span<platform::Collider2D*>(_checkRes),
                                                       CheckLayer);
}

void BallPusher::OnTriggerStay2D(platform::Collider2D* other) {
    // The count can be one interval old: a ball entering the circle may not stop the push until
    // the next check.
    if (_hits != 0 || !other) return;
    platform::Rigidbody2D* body = other->attachedRigidbody();
    if (!body || !body->gameObject()->GetComponent<gameplay::BallComponent>()) return;
    body->AddForce(PushForce);
}

void MoveBallsToCenter::OnCollisionStay2D(const platform::Collision2D& collision) {
    platform::Rigidbody2D* body = collision.rigidbody;
    if (!body || !collision.collider) return;
    // A ball is a "Ball"-tagged object or, as the board makes them, one carrying a ball.
    platform::SceneObject* touched = collision.collider->gameObject();
    if (!touched->CompareTag("Ball") && !body->gameObject()->GetComponent<gameplay::BallComponent>()) return;
    // The collider's x sets the force and the body receives it: at x = 2 it is (-6, -1), at x =
    // -0.5 it is (1.5, -1), and at x = 0 only the downward part is left.
    body->AddForce(ForceAt(collision.collider->transform()->position().x));
}

void PlaySound::Start() {
    delays_.Schedule(StartDelay, [this] {
        if (gameplay::SoundManager* sound = gameplay::SoundManager::Instance(); sound && !Audio.empty())
            sound->PlayCustomSound(gameplay::SoundManager::BuiltInClip(Audio), Volume, ClipInterval);
    });
}

void PlaySound::PlaySecondaryAudio() {
    if (gameplay::SoundManager* sound = gameplay::SoundManager::Instance(); sound && !SecondaryAudio.empty())
        sound->PlayCustomSound(gameplay::SoundManager::BuiltInClip(SecondaryAudio), Volume, ClipInterval);
}

int MirrorLevels::MirrorAll() {
    // This list holds wall placers, so the first log line can show a higher number than the levels
    // marked below.
    const auto placers = gameObject()->GetComponentsInChildren<levels::WallPlacer>(true);
    platform::Log::Info("Mirrored levels: " + std::to_string(placers.size()));
    int marked = 0;
    for (levels::WallPlacer* placer : placers) {
        auto* level = placer->gameObject()->GetComponentInParent<levels::board::LevelHandlerBase>();
        platform::Transform* boxes = level ? level->BoxesParent.Get() : nullptr;
        // Placers of one level share a boxes parent, and the marker already on it keeps that level
        // from being counted twice. For the same reason a second run over unchanged levels returns
        // 0.
        if (!boxes || boxes->gameObject()->GetComponent<MirrorBoxes>()) continue;
        boxes->gameObject()->AddComponent<MirrorBoxes>();
        platform::Log::Info("Mirrored level: " + level->gameObject()->name());
        ++marked;
    }
    return marked;
}

} // namespace mechanics::scenecomponents
