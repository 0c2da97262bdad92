/*
 * Runs a floating button through its life: set-up, showing, dragging, gliding to a side edge,
 * hiding and recall. PreSetup has to come first, since it measures the button and lets Update
 * begin its recall checks. Pointer events move the button directly, while showing, hiding and the
 * glide after a drop run as coroutines that reach it through a handle and stop through a token.
 * Showing and hiding share one cancellation source and the glide has another. The recall acts only
 * on a button whose isUsable is false.
 */
#include "devtools/buttons/BaseDebugButton.h"

#include "devtools/buttons/GameDebugAccess.h"
#include "devtools/buttons/GameDebugHidePanel.h"
#include "foundation/logging/LoggerUtils.h"
#include "platform/core/SceneObject.h"
#include "platform/tasks/Waits.h"
#include "platform/time/Time.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"

#include <algorithm>

namespace devtools {

using platform::Vector2;
using platform::Vector3;

namespace {
const DebugButtonsLocalSettings& Defaults() {
    static const DebugButtonsLocalSettings defaults;
    return defaults;
}
} // namespace

const DebugButtonsLocalSettings& BaseDebugButton::Tuning() const {
    return Settings ? *Settings : Defaults();
}

// Without settings these three getters fall back to the numbers written here and do not go through
// Tuning().
float BaseDebugButton::MaxSize() const {
    return Settings ? Settings->MaxDragScale : 1.5f;
}
float BaseDebugButton::DistanceHide() const {
    return Settings ? Settings->HideDistanceY : -1200.0f;
}
float BaseDebugButton::DurationLerp() const {
    return Settings ? Settings->LerpDuration : 0.1f;
}
Vector3 BaseDebugButton::EffectiveStartPosition() const {
    return (Settings ? Settings->DefaultButtonPosition : StartPosition) + GetStartPositionOffset();
}

Vector3 BaseDebugButton::LocalPosition() const {
    const auto* rect = myRect.Get();
    const Vector2 p = rect ? rect->anchoredPosition() : Vector2{};
    return {p.x, p.y, 0};
}

void BaseDebugButton::SetLocalPosition(Vector3 position) {
    if (auto* rect = myRect.Get()) rect->SetAnchoredPosition({position.x, position.y});
}

Vector2 BaseDebugButton::PointerLocal(Vector2 screen) const {
    const auto* layer = parentRT.Get();
    return layer ? layer->ScreenToLocalPoint(screen) : screen;
}

void BaseDebugButton::SetState(bool visible) {
    if (GameDebugAccess::HasAccess() && visible && ShouldBeVisible())
        ShowButtonUI();
    else
        HideButtonUI();
}

// Only the group changes and the object stays active, so Update keeps running on a hidden button
// and can recall it.
void BaseDebugButton::GroupVisibility(bool show) {
    auto* group = canvasGroup.Get();
    if (!group) return;
    group->interactable = show;
    // A hidden button never takes a tap meant for the game under it.
    group->blocksRaycasts = show;
    group->alpha = show ? 1.0f : 0.0f;
}

void BaseDebugButton::PreSetup() {
    if (!platform::ui::EventSystem::current())
        Kettlevane::Essentials::LoggerUtils::LogWarning("BaseDebugButton: the scene has no input event system.");
    auto* rect = myRect.Get();
    if (!rect) return;
    // The sizes are read before the button is placed, because the glide's end and the clamping
    // depend on them. Setup() runs before the start position is worked out, so it can prepare what
    // GetStartPositionOffset() returns. Without a rect the set-up never completes.
    halfWidth = rect->rect().width / 2;
    halfHeight = rect->rect().height / 2;
    GroupVisibility(false);
    Setup();
    SetLocalPosition(EffectiveStartPosition());
    isSetupDone = true;
}

// --- Showing and hiding -------------------------------------------------------------------------------------------

void BaseDebugButton::ShowButtonUI() {
    ShowAsync(platform::Handle<BaseDebugButton>(this), showHide_.Restart()).Forget();
}

void BaseDebugButton::HideButtonUI() {
    HideAsync(platform::Handle<BaseDebugButton>(this), showHide_.Restart()).Forget();
}

// Takes a handle and not `this`, because the button may be destroyed during the wait; it is looked
// up again afterwards.
platform::Task<void> BaseDebugButton::ShowAsync(platform::Handle<BaseDebugButton> self,
                                                platform::CancellationToken token) {
    BaseDebugButton* b = self.Get();
    if (!b) co_return;
    b->GroupVisibility(true);
    // SetUpLerp measures from the current place, so the start position goes in first; the button
    // then jumps straight to the side edge without a glide.
    b->SetLocalPosition(b->EffectiveStartPosition());
    b->SetUpLerp();
    b->SetLocalPosition(b->endLerpPosition);
    const double delay = b->Tuning().ShowInteractiveDelayMs / 1000.0;
    try {
        co_await platform::DelayUnscaled(delay, token);
    } catch (const platform::OperationCanceledException&) {
        co_return;
    }
    if (auto* live = self.Get(); live && !token.IsCancellationRequested()) live->isUsable = true;
}

platform::Task<void> BaseDebugButton::HideAsync(platform::Handle<BaseDebugButton> self,
                                                platform::CancellationToken token) {
    BaseDebugButton* b = self.Get();
    if (!b) co_return;
    b->isUsable = false;
    if (!b->myRect.Alive()) co_return;
    try {
        // Sinks by HideSpeedPerFrame on each pass until it reaches the hide line. With a line of
        // -1200 and a step of 50, a button at y 0 needs 24 passes.
        while ((b = self.Get()) && !token.IsCancellationRequested() && b->LocalPosition().y > b->DistanceHide()) {
            Vector3 p = b->LocalPosition();
            p.y -= b->Tuning().HideSpeedPerFrame;
            b->SetLocalPosition(p);
            co_await platform::DelayUnscaled(b->Tuning().HideStepDelayMs / 1000.0, token);
        }
    } catch (const platform::OperationCanceledException&) {
        // A cancelled hide leaves position and visibility alone, so it cannot blank a button that
        // a new show has just brought out.
        co_return;
    }
    b = self.Get();
    if (!b || token.IsCancellationRequested()) co_return;
    b->SetLocalPosition({0, b->DistanceHide(), 0});
    b->GroupVisibility(false);
}

// --- Geometry ------------------------------------------------------------------------------------------------------

Vector3 BaseDebugButton::EdgeGlideEnd(Vector3 start, float xMin, float xMax, float halfWidth) {
    // The exact middle goes left. On a layer from -540 to 540 with a half width of 60, x 0 ends at
    // -480 and x 100 at 480.
    const float x = start.x <= (xMin + xMax) / 2 ? xMin + halfWidth : xMax - halfWidth;
    return {x, start.y, start.z};
}

Vector3 BaseDebugButton::KeptInside(Vector3 at, float xMin, float xMax, float yMin, float yMax, float halfWidth,
                                    float halfHeight) {
    // One unit of slack sideways, none up and down.
    if (at.x < xMin + halfWidth - 1 || at.x > xMax - halfWidth + 1) {
        // The sign of x picks the side, which relies on 0 lying inside the layer's range. With
        // limits of -480 and 480, x 481 is within the slack and stays, while 500 returns to 480.
        at.x = at.x < 0 ? xMin + halfWidth : xMax - halfWidth;
        at.z = 0;
    }
    if (at.y < yMin + halfHeight || at.y > yMax - halfHeight) {
        at.y = at.y < 0 ? yMin + halfHeight : yMax - halfHeight;
        at.z = 0;
    }
    return at;
}

void BaseDebugButton::SetUpLerp() {
    startLerpPosition = LocalPosition();
    const auto* layer = parentRT.Get();
    if (!layer) {
        endLerpPosition = startLerpPosition;
        return;
    }
    const platform::ui::Rect r = layer->rect();
    endLerpPosition = EdgeGlideEnd(startLerpPosition, r.xMin(), r.xMax(), halfWidth);
}

void BaseDebugButton::KeepInsideScreen() {
    const auto* layer = parentRT.Get();
    if (!layer) return;
    const platform::ui::Rect r = layer->rect();
    SetLocalPosition(KeptInside(LocalPosition(), r.xMin(), r.xMax(), r.yMin(), r.yMax(), halfWidth, halfHeight));
}

// --- Input ---------------------------------------------------------------------------------------------------------

void BaseDebugButton::OnPointerDown(platform::ui::PointerEventData& e) {
    // Button and pointer are both recorded in layer units, so OnDrag can add the pointer's total
    // travel to the starting place and the button keeps its offset from the finger.
    startPos = LocalPosition();
    const Vector2 pointer = PointerLocal(e.position);
    startMousePos = {pointer.x, pointer.y, 0};
    GameDebugHidePanel::HideChangeState.Raise(true);
}

void BaseDebugButton::OnBeginDrag(platform::ui::PointerEventData&) {
    glide_.Cancel();
    isDragged = true;
}

void BaseDebugButton::OnDrag(platform::ui::PointerEventData& e) {
    const float step = Tuning().ScaleStepDrag;
    Vector3 scale = transform()->localScale();
    if (scale.x < MaxSize())
        scale = {scale.x + step, scale.y + step, scale.z + step};
    else
        scale = {MaxSize(), MaxSize(), MaxSize()};
    transform()->SetLocalScale(scale);
    const Vector2 pointer = PointerLocal(e.position);
    SetLocalPosition({startPos.x + pointer.x - startMousePos.x, startPos.y + pointer.y - startMousePos.y, startPos.z});
    KeepInsideScreen();
}

void BaseDebugButton::OnPointerUp(platform::ui::PointerEventData& e) {
    // Relies on the release coming before the end of the drag: isDragged is still true then, so a
    // drop is not taken for a tap, and SetUpLerp has the glide's ends ready when OnEndDrag starts
    // SettleAsync.
    if (!isDragged) OnClick();
    SetUpLerp();
    if (const auto* area = hideArea.Get(); area && area->ContainsScreenPoint(e.position)) HideButtonUI();
    GameDebugHidePanel::HideChangeState.Raise(false);
}

void BaseDebugButton::OnEndDrag(platform::ui::PointerEventData&) {
    isDragged = false;
    SettleAsync(platform::Handle<BaseDebugButton>(this), glide_.Restart()).Forget();
}

void BaseDebugButton::Shrink() {
    const float step = Tuning().ScaleStepDrag;
    Vector3 scale = transform()->localScale();
    if (scale.x > 1)
        scale = {scale.x - step, scale.y - step, scale.z - step};
    else
        scale = {1, 1, 1};
    transform()->SetLocalScale(scale);
}

// The glide to the edge after a drop, on unscaled time: the game's speed (which these buttons change, and which a
// pause sets to 0) never slows or freezes the tool itself.
platform::Task<void> BaseDebugButton::SettleAsync(platform::Handle<BaseDebugButton> self,
                                                  platform::CancellationToken token) {
    double elapsed = 0;
    bool arrived = false;
    for (;;) {
        BaseDebugButton* b = self.Get();
        if (!b) co_return;
        // Reached on the pass after arrival, or after a cancel, which the catch below swallows so
        // that the button is still pulled inside before the glide ends.
        if (arrived || token.IsCancellationRequested()) {
            b->KeepInsideScreen();
            co_return;
        }
        b->Shrink();
        const double duration = b->DurationLerp();
        // With a duration of 0.1 s and 0.04 s added per pass, t runs 0, 0.4, 0.8 and the fourth
        // pass sets the exact end. A duration of 0 skips the division and goes straight there.
        if (elapsed < duration) {
            const float t = static_cast<float>(std::clamp(elapsed / duration, 0.0, 1.0));
            b->SetLocalPosition(b->startLerpPosition + (b->endLerpPosition - b->startLerpPosition) * t);
            elapsed += platform::Time::unscaledDeltaTime();
        } else {
            b->SetLocalPosition(b->endLerpPosition);
            arrived = true;
        }
        try {
            co_await platform::DelayUnscaled(0.001, token);
        } catch (const platform::OperationCanceledException&) {}
    }
}

// --- Life ------------------------------------------------------------------------------------------------------------

void BaseDebugButton::OnEnable() {
    // The first enabling of a new button comes before its set-up and starts no check.
    checkingOrientation_ = isSetupDone;
    orientationTimer_ = 0;
}

// The recall: a button put away comes back when the device is held upside down (desktop: when forced).
void BaseDebugButton::Update() {
    if (!checkingOrientation_) {
        checkingOrientation_ = isSetupDone;
        return;
    }
    orientationTimer_ -= platform::Time::unscaledDeltaTime();
    if (orientationTimer_ > 0) return;
    orientationTimer_ = Tuning().OrientationCheckIntervalSeconds;
    // The flag is spent only when the button is brought back; if another condition fails, it stays
    // set for the next check.
    if (!isUsable && ShouldBeVisible() && GameDebugAccess::HasAccess() && forceUpsideDown) {
        forceUpsideDown = false;
        ShowButtonUI();
    }
}

void BaseDebugButton::CleanUp() {
    // An override has to call this version, or the running coroutines are not cancelled on
    // destruction.
    glide_.Cancel();
    showHide_.Cancel();
}

void BaseDebugButton::OnDestroy() {
    CleanUp();
}

} // namespace devtools
