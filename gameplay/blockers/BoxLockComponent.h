// The one entry point through which the board reaches a group blocker (key lock or locked chain, pin, panel, crate).
// When the blocker's object carries the controller of its kind, the component forwards to it; otherwise it runs the
// built-in path, which counts customers or crate planks itself and unlocks its authored boxes.
//
// On the built-in path the component locks its boxes itself after the board is built and unlocks only the boxes it
// locked, so a box's lock count never drops below what other blockers hold on it. When the built-in colour check
// finds no box outside the lock, the required colour stays as set (every colour when none) and the level data error
// is reported.
#pragma once

#include "foundation/contracts/IPostBuildInitializable.h"
#include "foundation/kinds/ItemTypesEnum.h"
#include "gameplay/blockers/IBlockerController.h"
#include "gameplay/core/DelayList.h"
#include "levels/board/BoardComponents.h"
#include "platform/core/Handle.h"

#include <cstdint>
#include <string>
#include <vector>

namespace platform {
class SceneObject;
namespace render {
class MeshRenderer;
}
} // namespace platform

namespace Kettlevane::Essentials::GameEvents {
struct CustomerCompleted;
struct BoxActivated;
} // namespace Kettlevane::Essentials::GameEvents

namespace gameplay {

class BoxComponent;

class BoxLockComponent : public levels::board::BoxLockComponentBase,
                         public Kettlevane::Essentials::IPostBuildInitializable {
public:
    platform::Handle<platform::SceneObject> LockBlockVisual, LockModel;
    platform::Handle<platform::SceneObject> Key;
    std::int32_t CustomerCount = 3;
    Dravelin::Common::ItemTypesEnum RequiredType = Dravelin::Common::ItemTypesEnum::Empty;
    std::vector<platform::Handle<platform::render::MeshRenderer>> VisualRenderers;
    // The text element showing the remaining customer count (its string, until a text view reads it).
    std::string CounterTxt;
    std::vector<platform::Handle<platform::SceneObject>> Planks;
    std::vector<platform::Handle<BoxComponent>> Boxes;
    platform::Handle<platform::SceneObject> DestroyFX;
    float DestroyFXDelay = 0.33f;

    BoxLockComponent() { PlanksCount = 1; }

    // True when one of the kind flags has its controller on this object; read anew at every use.
    bool HasNewSystem() const;
    bool Opened() const { return opened_; }
    void Open() override;
    void PostBuildInitialize() override;

    // The built-in path.
    void SetCounter();
    void OnCustomerFilled(const Kettlevane::Essentials::GameEvents::CustomerCompleted& message);
    void OnBoxActivated(const Kettlevane::Essentials::GameEvents::BoxActivated& message);
    void RemovePlank();
    void RemoveLock();
    // The boxes this component itself locked on the built-in path (each once).
    const std::vector<platform::Handle<BoxComponent>>& LockedByThis() const { return lockedByThis_; }

    // The controller of a kind found on this object when it was created, or null.
    IBlockerController* Controller(IBlockerController::Kind kind) const;

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void FirstFrameColourCheck();
    void ReleaseBox(BoxComponent& box);

    bool opened_ = false;
    bool handlersBound_ = false;
    std::vector<platform::Handle<platform::Component>> controllers_;
    std::vector<platform::Handle<BoxComponent>> lockedByThis_;
    DelayList delays_;
};

} // namespace gameplay
