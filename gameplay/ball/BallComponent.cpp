#include "gameplay/ball/BallComponent.h"

#include "gameplay/board/BoardLayers.h"
#include "gameplay/dock/DockLoop.h"
#include "gameplay/registry/BallManager.h"
#include "gameplay/render/ItemMaterials.h"
#include "levels/resources/ResourceManager.h"
#include "platform/core/Find.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Outline.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/tween/TweenExtensions.h"
#include "platform/tween/Tweens.h"
#include "platform/time/Time.h"

#include <cmath>

namespace gameplay {

void BallComponent::AddBody(platform::SceneObject& object) {
    if (!object.GetComponent<platform::Rigidbody2D>()) {
        auto* body = object.AddComponent<platform::Rigidbody2D>();
        // The board steers loose balls itself (it has no single downhill direction), so gravity is off; balls
        // never spin (one size and one look whatever they touched).
        body->SetGravityScale(0);
        body->SetFreezeRotation(true);
    }
    if (!object.GetComponentInChildren<platform::CircleCollider2D>(true)) {
        auto* collider = object.AddComponent<platform::CircleCollider2D>();
        collider->SetRadius(Radius);
        // No friction, so contacts never spin a ball.
        collider->SetFriction(0);
        collider->SetBounciness(0);
    }
}

void BallComponent::Awake() {
    if (BallManager* registry = BallManager::Instance()) registry->RegisterBall(this);
    BoardLayers::Configure();
    AddBody(*gameObject());
    rb_ = platform::Handle<platform::Rigidbody2D>(gameObject()->GetComponent<platform::Rigidbody2D>());
    collider_ = platform::Handle<platform::CircleCollider2D>(
        gameObject()->GetComponentInChildren<platform::CircleCollider2D>(true));
    SetLayer(BoardLayers::Ball);
}

void BallComponent::OnDestroy() {
    if (BallManager* registry = BallManager::Instance()) registry->UnregisterBall(this);
    highlightTween_.tween.Kill();
}

platform::SceneObject* BallComponent::Model() const {
    auto* renderer = gameObject()->GetComponentInChildren<platform::render::MeshRenderer>(true);
    return renderer ? renderer->gameObject() : nullptr;
}

platform::render::Outline* BallComponent::HighlightOutline() {
    if (platform::render::Outline* outline = highlight_.Get()) return outline;
    platform::SceneObject* model = Model();
    if (!model) return nullptr;
    auto* outline = model->GetComponent<platform::render::Outline>();
    if (!outline) {
        outline = model->AddComponent<platform::render::Outline>();
        outline->outlineColor = platform::Color::White();
        outline->outlineWidth = 0;
        outline->SetEnabled(false);
    }
    highlight_ = platform::Handle<platform::render::Outline>(outline);
    return outline;
}

void BallComponent::SetHighlightOutlineEnabled(bool enabled, bool tween) {
    highlightTween_.tween.Kill();
    platform::render::Outline* outline = HighlightOutline();
    if (!outline) return;
    if (!tween) {
        outline->outlineWidth = enabled ? HighlightOutlineWidth : 0;
        outline->SetEnabled(enabled);
        return;
    }
    if (enabled) {
        outline->outlineWidth = 0;
        outline->SetEnabled(true);
    }
    // The animation holds the outline through a handle: it stops when the outline (or the ball) goes.
    const platform::Handle<platform::render::Outline> handle = highlight_;
    const float from = outline->outlineWidth;
    highlightTween_.tween = platform::Tweens::To<float>([from]() { return from; },
                                                        [handle](float width) {
                                                            if (platform::render::Outline* o = handle.Get())
                                                                o->outlineWidth = width;
                                                        },
                                                        enabled ? HighlightOutlineWidth : 0.0f,
                                                        std::max(0.0f, HighlightOutlineTweenDuration));
    highlightTween_.tween.SetEase(platform::Ease::OutQuad).SetLink([handle]() { return handle.Alive(); });
    if (!enabled)
        highlightTween_.tween.OnComplete([handle]() {
            if (platform::render::Outline* o = handle.Get()) o->SetEnabled(false);
        });
}

void BallComponent::SetModelAlwaysOnTop(bool alwaysOnTop) {
    platform::SceneObject* model = Model();
    if (!model) return;
    BoardLayers::Configure();
    // Back on the ball's own layer (the model follows the ball's layer, which the dock may have changed meanwhile).
    if (alwaysOnTop)
        model->SetLayerRecursively(BoardLayers::AlwaysOnTop);
    else if (model->layer() == BoardLayers::AlwaysOnTop)
        model->SetLayerRecursively(gameObject()->layer());
}

BallComponent* BallComponent::FromCollider(platform::Collider2D* collider) {
    platform::Rigidbody2D* body = collider ? collider->attachedRigidbody() : nullptr;
    return body ? body->gameObject()->GetComponent<BallComponent>() : nullptr;
}

platform::Rigidbody2D* BallComponent::RB() const {
    return rb_.Get();
}

platform::CircleCollider2D* BallComponent::Collider() const {
    return collider_.Get();
}

bool BallComponent::Kinematic() const {
    platform::Rigidbody2D* body = RB();
    return body && body->isKinematic();
}

void BallComponent::SetKinematic(bool kinematic) {
    if (platform::Rigidbody2D* body = RB()) {
        body->SetIsKinematic(kinematic);
        if (!kinematic) body->SetWakesOnMove(true);
    }
}

void BallComponent::SetRidesLoop(bool riding) {
    // On the loop a ball sits on the dock's own layer, which meets only the default one, where no body moves: it
    // pushes nothing there, so it may sleep while the dock carries it; the dock's queries and trigger areas still
    // find it.
    if (platform::Rigidbody2D* body = RB()) body->SetWakesOnMove(!riding);
}

bool BallComponent::ColliderEnabled() const {
    platform::CircleCollider2D* collider = Collider();
    return collider && collider->enabled();
}

void BallComponent::SetColliderEnabled(bool enabled) {
    if (platform::CircleCollider2D* collider = Collider()) collider->SetEnabled(enabled);
}

void BallComponent::StopBody() {
    if (platform::Rigidbody2D* body = RB()) {
        body->SetVelocity({});
        body->SetAngularVelocity(0);
    }
}

void BallComponent::SetLayer(int layer) {
    gameObject()->SetLayerRecursively(layer);
    // The dock's layer meets only the default one, where nothing moves: a ball there pushes and triggers nothing,
    // so it leaves the physics world (the dock knows where its balls are) and comes back on the board's layer.
    if (platform::Rigidbody2D* body = RB()) body->SetSimulated(layer != BoardLayers::DockBall);
}

void BallComponent::SetWaiting(bool waiting) {
    if (waiting) {
        if (!Kinematic()) SetKinematic(true);
        if (ColliderEnabled()) SetColliderEnabled(false);
        StopBody();
    } else {
        SetKinematic(false);
        SetColliderEnabled(true);
    }
    if (platform::Rigidbody2D* body = RB(); body && body->simulated() == waiting) body->SetSimulated(!waiting);
}

void BallComponent::Init(ItemTypesEnum itemType) {
    ItemType = itemType;
    // Without a resource manager the board view draws the ball from ItemType.
    if (!Dravelin::Common::ResourceManager::Instance()) return;
    auto visuals = ItemMaterials::VisualsOf(itemType);
    if (visuals && visuals->BallMat)
        if (auto* model = gameObject()->GetComponentInChildren<platform::render::MeshRenderer>(true))
            model->SetSharedMaterial(ItemMaterials::ToRender(visuals->BallMat));
    // The ball's outline sprite is the only sprite of the ball template.
    if (auto* outline = gameObject()->GetComponentInChildren<platform::render::SpriteRenderer>(true))
        outline->color = ItemMaterials::OutlineColorOf(visuals.get());
}

void BallComponent::SetToDock(DockLoop* spline, double startingPos) {
    loop_ = platform::Handle<DockLoop>(spline);
    hasLoopPosition_ = spline != nullptr;
    StopBody();
    SetKinematic(true);
    SetRidesLoop(spline != nullptr);
    SetPosition(startingPos);
}

double BallComponent::GetPosition() const {
    return hasLoopPosition_ ? percent_ : 0.0;
}

double BallComponent::GetNextPosition(double speed) const {
    if (!hasLoopPosition_) return 0.0;
    double next = percent_ + speed;
    return next > 1.0 ? next - 1.0 : next;
}

void BallComponent::Move(double speed) {
    if (InCustomer || !hasLoopPosition_) return;
    percent_ = GetNextPosition(speed);
    PlaceOnLoop();
}

void BallComponent::SetPosition(double pos) {
    if (InCustomer || !hasLoopPosition_) return;
    if (!std::isfinite(pos)) pos = 0;
    if (pos < 0 || pos >= 1) pos = std::fmod(pos, 1.0);
    percent_ = pos < 0 ? pos + 1.0 : pos;
    PlaceOnLoop();
}

void BallComponent::PlaceOnLoop() {
    if (DockLoop* loop = loop_.Get()) transform()->SetPosition(loop->PositionAt(percent_));
}

void BallComponent::FlyTo(platform::Vector3 target, float duration, float delay, platform::Ease ease, bool localSpace,
                          std::function<void()> onComplete) {
    // A tweened ball is moved by its transform alone: nothing may push it off its path.
    StopBody();
    SetKinematic(true);
    SetRidesLoop(false);
    flight_.Kill();
    flight_ = localSpace ? platform::TweenExtensions::DOLocalMove(transform(), target, duration)
                         : platform::TweenExtensions::DOMove(transform(), target, duration);
    flight_.SetDelay(delay).SetEase(ease);
    if (onComplete) flight_.OnComplete(std::move(onComplete));
}

void BallComponent::StopMotion() {
    flight_.Kill();
    StopBody();
}

} // namespace gameplay
