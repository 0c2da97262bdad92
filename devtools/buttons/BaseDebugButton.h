// A floating button of the debug layer: tapped, dragged anywhere (growing while held, gliding to the nearer side edge
// when let go, never leaving the layer), and put away by a drop on the hide panel. Shown only while debug access is
// granted and the button's own condition holds. Positions are the layer's local units (the button's anchored
// position from the layer's centre).
#pragma once

#include "devtools/buttons/DebugButtonsLocalSettings.h"
#include "devtools/buttons/OwnedCancellation.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/tasks/Task.h"
#include "platform/ui/EventInterfaces.h"

#include <memory>

namespace platform::ui {
class CanvasGroup;
class RectTransform;
class Text;
} // namespace platform::ui

namespace devtools {

class BaseDebugButton : public platform::Component,
                        public platform::ui::IPointerDownHandler,
                        public platform::ui::IPointerUpHandler,
                        public platform::ui::IBeginDragHandler,
                        public platform::ui::IDragHandler,
                        public platform::ui::IEndDragHandler {
public:
    // The settings in force (set when the layer loads its buttons); none: the defaults.
    static inline std::shared_ptr<const DebugButtonsLocalSettings> Settings;

    platform::Vector3 StartPosition{};
    bool forceUpsideDown = false;
    platform::Handle<platform::ui::CanvasGroup> canvasGroup;
    platform::Handle<platform::ui::RectTransform> parentRT, myRect, hideArea;
    platform::Handle<platform::ui::Text> buttonText;

    void OnPointerDown(platform::ui::PointerEventData& e) override;
    void OnPointerUp(platform::ui::PointerEventData& e) override;
    void OnBeginDrag(platform::ui::PointerEventData& e) override;
    void OnDrag(platform::ui::PointerEventData& e) override;
    void OnEndDrag(platform::ui::PointerEventData& e) override;

    virtual platform::Vector3 GetStartPositionOffset() const { return {}; }
    virtual void Setup() {}
    virtual bool ShouldBeVisible() const { return true; }
    virtual void OnClick() {}

    // Shown when access is granted, `visible` and ShouldBeVisible() all hold; hidden otherwise.
    void SetState(bool visible);
    void ShowButtonUI();
    void HideButtonUI();
    // Run by the loader once the button's size is set.
    void PreSetup();

    bool SetupDone() const { return isSetupDone; }
    bool IsUsable() const { return isUsable; }
    bool IsDragged() const { return isDragged; }
    float MaxSize() const;
    float DistanceHide() const;
    float DurationLerp() const;
    platform::Vector3 EffectiveStartPosition() const;
    // The button's place in the layer.
    platform::Vector3 LocalPosition() const;
    void SetLocalPosition(platform::Vector3 position);

    // The glide to the nearer side edge from the current place, and pulling the button back inside the layer.
    void SetUpLerp();
    void KeepInsideScreen();
    platform::Vector3 LerpStart() const { return startLerpPosition; }
    platform::Vector3 LerpEnd() const { return endLerpPosition; }

    // The geometry alone, on a layer spanning `layer` (local units): the glide's end from `start`, and the place a
    // button `half` wide and high at `at` is pulled back to.
    static platform::Vector3 EdgeGlideEnd(platform::Vector3 start, float xMin, float xMax, float halfWidth);
    static platform::Vector3 KeptInside(platform::Vector3 at, float xMin, float xMax, float yMin, float yMax,
                                        float halfWidth, float halfHeight);

protected:
    void OnEnable() override;
    void Update() override;
    void OnDestroy() override;
    virtual void CleanUp();

    bool isUsable = true;
    bool isDragged = false;
    bool isSetupDone = false;

private:
    const DebugButtonsLocalSettings& Tuning() const;
    void GroupVisibility(bool show);
    void Shrink();
    platform::Vector2 PointerLocal(platform::Vector2 screen) const;
    static platform::Task<void> ShowAsync(platform::Handle<BaseDebugButton> self, platform::CancellationToken token);
    static platform::Task<void> HideAsync(platform::Handle<BaseDebugButton> self, platform::CancellationToken token);
    static platform::Task<void> SettleAsync(platform::Handle<BaseDebugButton> self, platform::CancellationToken token);

    platform::Vector3 startMousePos{}, startPos{};
    float halfWidth = 0, halfHeight = 0;
    platform::Vector3 endLerpPosition{}, startLerpPosition{};
    OwnedCancellation glide_, showHide_;
    bool checkingOrientation_ = false;
    float orientationTimer_ = 0;
};

} // namespace devtools
