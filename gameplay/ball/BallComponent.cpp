#include "gameplay/ball/BallComponent.h"

#include "gameplay/dock/DockHandler.h"
#include "gameplay/dock/DockLoop.h"
#include "gameplay/registry/BallManager.h"
#include "gameplay/render/ItemMaterials.h"
#include "levels/resources/ResourceManager.h"
#include "platform/core/Find.h"
#include "platform/core/SceneObject.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/time/Time.h"

#include <cmath>

namespace gameplay {

void BallComponent::Awake() {
    if (BallManager* registry = BallManager::Instance()) registry->RegisterBall(this);
}

void BallComponent::Start() {
    // Balls that nobody placed roll to the dock entry, as the board's slope would carry them.
    if (InDock || InCustomer || ComingFromMagnet || rolling_ || flight_.Active()) return;
    DockHandler* dock = DockHandler::Current();
    if (!dock) return;
    platform::Handle<DockHandler> dockHandle(dock);
    RollTo(dock->EntryPosition(), [dockHandle](BallComponent* ball) {
        if (DockHandler* d = dockHandle.Get()) d->AddToDock(ball);
    });
}

void BallComponent::OnDestroy() {
    if (BallManager* registry = BallManager::Instance()) registry->UnregisterBall(this);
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
    rolling_ = false;
    Kinematic = true;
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
    pos = std::fmod(pos, 1.0);
    percent_ = pos < 0 ? pos + 1.0 : pos;
    PlaceOnLoop();
}

void BallComponent::PlaceOnLoop() {
    if (DockLoop* loop = loop_.Get()) transform()->SetPosition(loop->PositionAt(percent_));
}

void BallComponent::RollTo(platform::Vector3 target, std::function<void(BallComponent*)> arrived) {
    rolling_ = true;
    rollTarget_ = target;
    arrived_ = std::move(arrived);
}

void BallComponent::FlyTo(platform::Vector3 target, float duration, float delay, MotionEase ease, bool localSpace,
                          std::function<void()> onComplete) {
    rolling_ = false;
    flightLocal_ = localSpace;
    platform::Vector3 from = localSpace ? transform()->localPosition() : transform()->position();
    flight_.Start(from, target, duration, delay, ease, std::move(onComplete));
}

void BallComponent::StopMotion() {
    rolling_ = false;
    flight_.Kill();
}

void BallComponent::Update() {
    float dt = platform::Time::deltaTime();
    if (flight_.Active()) {
        platform::Handle<BallComponent> self(this);
        platform::Vector3 p = flight_.Advance(dt);
        if (!self.Alive()) return;
        if (flightLocal_)
            transform()->SetLocalPosition(p);
        else
            transform()->SetPosition(p);
        return;
    }
    if (!rolling_ || InDock || InCustomer) return;
    platform::Vector3 pos = transform()->position();
    platform::Vector3 to = rollTarget_ - pos;
    float distance = to.Magnitude();
    float step = RollSpeed * dt;
    if (distance <= step || distance < 1e-4f) {
        transform()->SetPosition(rollTarget_);
        rolling_ = false;
        auto arrived = std::move(arrived_);
        if (arrived) arrived(this);
        return;
    }
    transform()->SetPosition(pos + to * (step / distance));
}

} // namespace gameplay
