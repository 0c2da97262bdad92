/*
 * Shows one tutorial layer and lends it interface elements for as long as the step lasts. Run
 * waits out the delay, shows the layer, brings the targets forward and then polls the ongoing
 * flag, which CompleteStep clears. Hiding goes through SetGroupActive(false), which first calls
 * ClearForeground to destroy the copies and return the moved elements to their saved parents. The
 * two foreground lists are the record of what must be undone, so whatever is put into the
 * foreground has to be entered there.
 */
#include "shell/tutorial/UITutorialStep.h"

#include "foundation/pooling/FindableService.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Templates.h"
#include "platform/tasks/Waits.h"
#include "platform/ui/RectTransform.h"

#include <algorithm>

namespace Kettlevane::UITutorial {

using platform::Handle;
using platform::SceneObject;
using platform::Transform;
using platform::Vector2;
using platform::ui::RectTransform;

namespace {

// After a change of parent, gives an interface element the screen rectangle it had before (its layout lives in its
// anchors, not in the transform's pose).
void KeepScreenRect(RectTransform& rt, const platform::ui::Rect& before) {
    // Sizes are set in local units, so the screen size is divided by the element's new world
    // scale: 200 wide on screen at scale 2 becomes 100. A zero scale leaves that axis alone
    // instead of dividing by it.
    const Vector2 scale = rt.worldScale();
    if (scale.x != 0) rt.SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, before.width / scale.x);
    if (scale.y != 0) rt.SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, before.height / scale.y);
    // The pivot is the point that gets matched. With a left edge at 300, a width of 200 and a
    // pivot of 0.5, it belongs at 400; if it now sits at 340 the shift is 60, which under a parent
    // of scale 2 adds 30 to the anchored position. It is measured after the resize, so any
    // movement the resize caused is corrected too.
    const Vector2 wanted = before.min() + Vector2::Scale(rt.pivot(), before.size());
    const Vector2 shift = wanted - rt.worldPivot();
    const RectTransform* parent = rt.parentRect();
    const Vector2 parentScale = parent ? parent->worldScale() : Vector2::One();
    Vector2 offset = rt.anchoredPosition();
    if (parentScale.x != 0) offset.x += shift.x / parentScale.x;
    if (parentScale.y != 0) offset.y += shift.y / parentScale.y;
    rt.SetAnchoredPosition(offset);
}

} // namespace

void UITutorialStep::Awake() {
    // The callback holds a handle rather than a raw pointer, so a tap that arrives after the step
    // is gone does nothing.
    if (platform::ui::Button* button = tapToContinueBtn.Get())
        _clickToken = button->onClick.Subscribe([self = Handle<UITutorialStep>(this)] {
            if (UITutorialStep* step = self.Get()) step->CompleteStep();
        });
    if (Transform* group = tutorialGroup.Get()) group->gameObject()->SetActive(false);
}

void UITutorialStep::OnDestroy() {
    onStepStarted.Stop();
    onStepFinished.Stop();
    if (platform::ui::Button* button = tapToContinueBtn.Get()) button->onClick.Unsubscribe(_clickToken);
    // Moved elements go home rather than away with the layer.
    ClearForeground();
}

platform::Task<void> UITutorialStep::StartStep(platform::CancellationToken cancellation) {
    return Run(Handle<UITutorialStep>(this), cancellation);
}

platform::Task<void> UITutorialStep::Run(Handle<UITutorialStep> self, platform::CancellationToken cancellation) {
    self->_isOngoing = true;
    // Sends home whatever an earlier run may have left in front before this run records its own
    // elements.
    self->ClearForeground();
    try {
        // A negative delay counts as zero.
        co_await platform::Delay(std::max(0.0f, self->delay), cancellation);
        if (!self) co_return;
        self->onStepStarted.Invoke();
        self->SetGroupActive(true);
        self->PutTargetsToForeground();
        if (platform::ui::Button* button = self->tapToContinueBtn.Get()) button->gameObject()->SetActive(true);
        // The wait also ends when the step itself is destroyed; without that test the predicate
        // would read a dead object.
        co_await platform::WaitUntil([self] { return !self || !self->_isOngoing; }, cancellation);
    } catch (...) {
        // The layer is hidden before the exception travels on. Rethrowing matters:
        // UITutorialSequence::Run leaves its loop on it, so the steps that follow do not start.
        if (UITutorialStep* step = self.Get()) step->SetGroupActive(false);
        throw;
    }
    if (UITutorialStep* step = self.Get()) step->SetGroupActive(false);
}

void UITutorialStep::CompleteStep() {
    // Clearing the flag lets Run finish at its next check, but the layer is hidden within this
    // call rather than then. Run's own hide afterwards finds both lists empty.
    _isOngoing = false;
    onStepFinished.Invoke();
    SetGroupActive(false);
}

void UITutorialStep::SetGroupActive(bool active) {
    // Elements leave before the layer is switched off, so a borrowed button is not deactivated
    // along with it. Showing the layer moves nothing.
    if (!active) ClearForeground();
    if (Transform* group = tutorialGroup.Get()) group->gameObject()->SetActive(active);
}

void UITutorialStep::PutTargetsToForeground() {
    if (targetRules.empty()) return;
    Transform* foreground = tutorialForeground.Get();
    if (!foreground) return;
    // Matches are gathered in full before anything is moved, and held as handles, because a hook
    // run for one target could destroy another.
    std::vector<Handle<UITutorialTarget>> targets;
    for (const auto& rule : targetRules) {
        if (!rule) continue;
        const auto found = Essentials::FindableService<UITutorialTarget>::TryFindAll(
            [&rule](UITutorialTarget* t) { return t->IsTarget(rule.get()); });
        if (!found) continue;
        for (UITutorialTarget* t : *found) {
            // A target named by two rules comes forward once: moving it twice would remember the foreground as
            // its home.
            if (std::none_of(targets.begin(), targets.end(), [t](const auto& h) { return h.Get() == t; }))
                targets.emplace_back(t);
        }
    }
    if (targets.empty()) return;

    std::vector<std::pair<Handle<Transform>, int>> ordered;
    for (const auto& handle : targets) {
        UITutorialTarget* target = handle.Get();
        if (!target) continue;
        Transform* item = target->transform();
        if (target->GetForegroundType() == ForegroundType::Move) {
            MovedItem moved;
            moved.Item = Handle<Transform>(item);
            moved.Parent = Handle<Transform>(item->parent());
            moved.SiblingIndex = item->GetSiblingIndex();
            // Two placements are read before the parent changes: the local one, which
            // ClearForeground puts back, and the screen rectangle, which KeepScreenRect needs to
            // hold the element still on screen.
            auto* rt = target->gameObject()->GetComponent<RectTransform>();
            platform::ui::Rect before;
            if (rt) {
                moved.HasRect = true;
                moved.AnchorMin = rt->anchorMin();
                moved.AnchorMax = rt->anchorMax();
                moved.Pivot = rt->pivot();
                moved.AnchoredPosition = rt->anchoredPosition();
                moved.SizeDelta = rt->sizeDelta();
                before = rt->screenRect();
            }
            item->SetParent(foreground, true);
            if (rt) KeepScreenRect(*rt, before);
            // Remembered before its hook runs, so a failing hook still leaves a way home.
            _foregroundMoved.push_back(moved);
            target->OnMoved(*this);
            if (target->SiblingIndex() >= 0) ordered.emplace_back(Handle<Transform>(item), target->SiblingIndex());
        } else {
            SceneObject* copy = platform::Instantiate(target->gameObject(), foreground, false);
            if (!copy) continue;
            copy->transform()->SetPositionAndRotation(item->position(), item->rotation());
            auto* rt = target->gameObject()->GetComponent<RectTransform>();
            if (auto* copyRect = copy->GetComponent<RectTransform>(); rt && copyRect)
                KeepScreenRect(*copyRect, rt->screenRect());
            if (auto* copyTarget = copy->GetComponent<UITutorialTarget>()) copyTarget->OnDuplicated(*this, *target);
            _foregroundDuplicated.emplace_back(copy->transform());
            if (target->SiblingIndex() >= 0)
                ordered.emplace_back(Handle<Transform>(copy->transform()), target->SiblingIndex());
        }
    }
    // Requested indices give only a relative order and are packed from 0. Targets asking for 5, 2
    // and 2 end up at positions 2, 0 and 1, the equal ones keeping the order in which they were
    // found. Targets with a negative index are not in this list and get pushed behind it.
    std::stable_sort(ordered.begin(), ordered.end(), [](const auto& a, const auto& b) { return a.second < b.second; });
    int position = 0;
    for (const auto& [item, index] : ordered)
        if (Transform* t = item.Get()) t->SetSiblingIndex(position++);
}

void UITutorialStep::ClearForeground() {
    for (auto it = _foregroundDuplicated.rbegin(); it != _foregroundDuplicated.rend(); ++it) {
        if (Transform* copy = it->Get()) {
            // Gone from view and from the registry now; freed at the end of the frame.
            copy->gameObject()->SetActive(false);
            platform::Object::Destroy(copy->gameObject());
        }
    }
    _foregroundDuplicated.clear();
    // The list is emptied before any element is reparented, so a nested or repeated call finds
    // nothing left to restore.
    const std::vector<MovedItem> moved = std::move(_foregroundMoved);
    _foregroundMoved.clear();
    for (const MovedItem& m : moved) {
        Transform* item = m.Item.Get();
        if (!item) continue;
        item->SetParent(m.Parent.Get(), true);
        if (m.HasRect)
            if (auto* rt = item->gameObject()->GetComponent<RectTransform>()) {
                // Anchors and pivot go first, since the anchored position and size delta are
                // measured against them.
                rt->SetAnchors(m.AnchorMin, m.AnchorMax);
                rt->SetPivot(m.Pivot);
                rt->SetAnchoredPosition(m.AnchoredPosition);
                rt->SetSizeDelta(m.SizeDelta);
            }
    }
    for (const MovedItem& m : moved)
        if (Transform* item = m.Item.Get()) item->SetSiblingIndex(m.SiblingIndex);
}

} // namespace Kettlevane::UITutorial
