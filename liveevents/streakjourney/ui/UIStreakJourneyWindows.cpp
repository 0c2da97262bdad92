// Sections: helpers; pop-ups (prompt, lost, win, widget button); the stage path (platforms, player, gates, stage
// window); the card game (cards, tutorial target, progress, mini-game window).

#include "liveevents/streakjourney/ui/UIStreakJourneyWindows.h"

#include "liveevents/ui/UILiveOpsMotion.h"

#include "foundation/localization/LocalizationExtention.h"
#include "foundation/logging/LoggerUtils.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Transform.h"
#include "platform/math/Mathf.h"
#include "platform/render/Animator.h"
#include "platform/tasks/Waits.h"
#include "platform/text/Format.h"
#include "platform/tween/TweenExtensions.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "shell/tutorial/UITutorialSequence.h"

#include <algorithm>
#include <cmath>

namespace liveevents {

using Kettlevane::Essentials::LocalizationExtention;
using Kettlevane::Essentials::LoggerUtils;
using platform::CancellationToken;
using platform::Handle;
using platform::Task;

namespace {
// Does nothing when the handle yields no object, so callers pass optional parts unchecked.
void SetActive(const Handle<platform::SceneObject>& object, bool active) {
    if (platform::SceneObject* o = object.Get()) o->SetActive(active);
}
// A first-time tutorial: a short pause behind the blocker, the sequence to its end, another pause.
Task<void> RunTutorial(Handle<platform::SceneObject> blocker,
                       Handle<Kettlevane::UITutorial::UITutorialSequence> tutorials, CancellationToken token) {
    // The blocker holds off taps only during the first pause; it has to be down before the
    // sequence starts, whose steps may wait for the player's taps. Without a sequence the two
    // pauses still run, one second in all.
    SetActive(blocker, true);
    co_await platform::Delay(0.5, token);
    SetActive(blocker, false);
    if (auto* t = tutorials.Get()) {
        t->gameObject()->SetActive(true);
        co_await t->StartSequence(token);
    }
    co_await platform::Delay(0.5, token);
}
// Five is only the fallback for texts shown without a stage configuration; the stage window itself
// stops when it has none.
int MilestonesOfCurrentStage(const StreakJourneyManager* manager) {
    const StreakJourneyStageConfig* stage = manager ? manager->CurrentStageConfig() : nullptr;
    return stage ? stage->MilestonesCount : 5;
}
} // namespace

// ---- pop-ups ----

void UIStreakJourneyPromptWindow::OnAwake() {
    UIStreakJourneyWindow::OnAwake();
    if (platform::ui::Button* b = joinButton.Get()) b->onClick.Subscribe([this] { OnJoinClicked(); });
}

void UIStreakJourneyPromptWindow::OpenByManager(LiveOpsManager* manager) {
    UIStreakJourneyWindow::OpenByManager(manager);
    StreakJourneyManager* m = TypedManager();
    if (!IsAlive() || !m) return;
    // One picture per stage, by index: at CurrentStage 2 the third is shown and the others are
    // hidden. A stage past the list shows none.
    for (std::size_t i = 0; i < stages.size(); ++i)
        SetActive(stages[i], static_cast<int>(i) == m->State->CurrentStage);
    if (platform::ui::Text* text = descText.Get())
        text->SetText(platform::Format(LocalizationExtention::GetTranslation("SJ_startyouradventure"),
                                       MilestonesOfCurrentStage(m)));
}

void UIStreakJourneyPromptWindow::OnJoinClicked() {
    if (StreakJourneyManager* m = TypedManager()) m->OnJoinClicked();
    Close();
}

void UIStreakJourneyLostWindow::OpenByManager(LiveOpsManager* manager) {
    UIStreakJourneyWindow::OpenByManager(manager);
    RefreshUI();
}

void UIStreakJourneyLostWindow::RefreshUI() {
    StreakJourneyManager* m = TypedManager();
    platform::ui::Text* text = stageText.Get();
    if (!IsAlive() || !m || !text) return;
    // Stages are counted from 0 in the state and from 1 for the player, so stage 0 reads "Stage
    // 1".
    text->SetText(platform::Format("Stage {0}", m->State->CurrentStage + 1));
}

void UIStreakJourneyWinWindow::OnAwake() {
    UIStreakJourneyWindow::OnAwake();
    // The window is claimed either through the rewards panel or through the button. With a panel
    // the button gets no handler, so a claim has a single source.
    if (rewardsPanel.parent.Get()) {
        _claim = rewardsPanel.Make(makeIcon, distributor);
        return;
    }
    if (platform::ui::Button* b = claimButton.Get()) b->onClick.Subscribe([this] { OnClaimed(); });
}

void UIStreakJourneyWinWindow::ShowReward(CardSymbol symbol, const std::vector<persistence::RewardMinimal>& rewards) {
    if (rewards.empty()) {
        Close();
        return;
    }
    for (const WinSymbol& entry : winSymbols)
        SetActive(entry.Object, entry.Symbol == symbol);
    // The rewards are in the inventory already: the panel flies them to their counters, then the window goes.
    // The window goes once they have landed (the claim panel lives in the window until then).
    _claimed = false;
    if (_claim) {
        // The panel calls back after its animation, when the window may be gone, so the callback
        // holds a handle and not the bare window.
        auto claimed = [self = Handle<UIStreakJourneyWinWindow>(this)] {
            if (auto* w = self.Get()) w->OnClaimed();
        };
        _claim->ShowRewards(rewards, claimed, {});
    }
    // With three text rows and two rewards, the first two rows are filled and the third is hidden.
    // Rewards past the last row are not listed.
    for (std::size_t i = 0; i < rewardTexts.size(); ++i) {
        platform::ui::Text* text = rewardTexts[i].Get();
        if (!text) continue;
        text->gameObject()->SetActive(i < rewards.size());
        if (i < rewards.size())
            text->SetText(platform::Format("{0} x{1}", persistence::ToString(rewards[i].Type), rewards[i].Amount));
    }
}

void UIStreakJourneyWinWindow::OnClaimed() {
    // Makes a repeated claim harmless: the card game's windows are closed once per shown reward,
    // and ShowReward arms the flag again.
    if (_claimed) return;
    _claimed = true;
    // The rewards are already in the inventory: the card game goes as they are collected.
    if (StreakJourneyManager* m = TypedManager(); m && IsAlive()) m->CloseMinigameWindows();
    Close();
}

void UIStreakJourneyWidgetButton::RefreshNotification() {
    auto* m = dynamic_cast<StreakJourneyManager*>(Manager());
    if (IsAlive() && m) {
        SetNotification(m->HasStageCompletedRaw());
        return;
    }
    UILiveOpsWidgetButton::RefreshNotification();
}

// ---- stage path ----

void UIStreakJourneyPlatform::Setup(int platformIndex, bool done, bool current) {
    for (const auto& t : texts)
        if (platform::ui::Text* text = t.Get()) {
            text->SetText(std::to_string(platformIndex + 1));
            text->transform()->SetRotation(platform::Quaternion::Identity());
        }
    // Being current wins over being done. With two wins shown, platforms 0 and 1 are inactive, 2
    // is gold and those from 3 on are active.
    PlayState(anim, current ? "Base Layer.Gold_Idle" : done ? "Base Layer.Inactive_Idle" : "Base Layer.Active_Idle");
    // The rest rotation is taken on the first setup only, before this platform has been turned.
    // Taking it on each setup could store a turned pose as the rest pose when the window is used
    // again.
    if (!_rotationCached) {
        _initialRotation = transform()->localRotation();
        _rotationCached = true;
    }
    ResetRotation();
}

void UIStreakJourneyPlatform::JumpedFrom() {
    PlayState(anim, "Base Layer.Jump");
}

void UIStreakJourneyPlatform::Gold() {
    PlayState(anim, "Base Layer.Gold");
}

// Gives the local rotation that points the platform's up axis at the target. The 90 degrees come
// off because atan2 measures from the x axis: a target straight above gives 90 - 90 = 0, one to
// the right gives -90. Only the z part of the difference is put on the rest rotation: from a rest
// of 30 degrees to an angle of 90 it is 60, and 30 + 60 gives 90.
platform::Quaternion UIStreakJourneyPlatform::RotationTowards(platform::Vector3 target) const {
    const platform::Vector3 from = PointOf(transform());
    const float angle = std::atan2(target.y - from.y, target.x - from.x) * platform::Mathf::Rad2Deg - 90.0f;
    const platform::Quaternion delta =
        platform::Quaternion::Euler(0, 0, angle) * platform::Quaternion::Inverse(_initialRotation);
    return _initialRotation * platform::Quaternion::Euler(0, 0, delta.EulerAngles().z);
}

void UIStreakJourneyPlatform::TryRotateTowardsNext(platform::Vector3 target) {
    if (_rotationCached) transform()->SetLocalRotation(RotationTowards(target));
}

// The caller has to keep the returned tween and stop it with the window's others. Before the first
// Setup there is no rest rotation to turn from, so none is returned.
std::optional<platform::Tween> UIStreakJourneyPlatform::RotateTowards(platform::Vector3 target, float duration,
                                                                      platform::Ease ease) {
    if (!_rotationCached) return std::nullopt;
    platform::Tween turn =
        platform::TweenExtensions::DOLocalRotateQuaternion(transform(), RotationTowards(target), duration);
    turn.SetEase(ease);
    return turn;
}

void UIStreakJourneyPlatform::ResetRotation() {
    if (_rotationCached) transform()->SetLocalRotation(_initialRotation);
}

void UIStreakJourneyPlatform::LateUpdate() {
    auto* mark =
        facingMark.Get() ? facingMark.Get()->gameObject()->GetComponent<platform::ui::RectTransform>() : nullptr;
    if (!mark) return;
    // The mark sits on an ellipse around the platform, on the side its up axis points to.
    // Unturned, up is (0, 1) and the mark is at (0, facingReach.y); turned by 90 degrees, up is
    // (-1, 0) and it is at (-facingReach.x, 0). Reading the live rotation lets it follow a running
    // turn.
    const platform::Vector3 up = transform()->localRotation() * platform::Vector3{0, 1, 0};
    mark->SetAnchoredPosition({up.x * facingReach.x, up.y * facingReach.y});
}

platform::Vector3 UIStreakJourneyPlatform::PlayerPosition() const {
    return PointOf(PlayerAnchor());
}

platform::Transform* UIStreakJourneyPlatform::PlayerAnchor() const {
    if (platform::Transform* point = playerPoint.Get()) return point;
    return transform();
}

// Letting go of the anchor is what makes a move possible: while one is set, LateUpdate puts the
// player back on it and would undo the move tween's steps.
void UIStreakJourneyPlayer::PlaceAt(platform::Vector3 position) {
    _standOn = nullptr;
    MoveTo(transform(), position);
}

platform::Vector3 UIStreakJourneyPlayer::Position() const {
    return PointOf(transform());
}

// The player is not reparented but placed on the anchor again in each LateUpdate, so it keeps its
// footing while the platform turns or moves. A null anchor only lets go.
void UIStreakJourneyPlayer::StandOn(platform::Transform* anchor) {
    _standOn = anchor;
    if (anchor) MoveTo(transform(), PointOf(anchor));
}

void UIStreakJourneyPlayer::LateUpdate() {
    if (platform::Transform* anchor = _standOn.Get()) MoveTo(transform(), PointOf(anchor));
}

platform::Vector3 UIStreakJourneyGate::PlayerPosition() const {
    if (platform::Transform* point = playerPoint.Get()) return PointOf(point);
    return PointOf(transform());
}

void UIStreakJourneyGate::ResetGate() {
    if (platform::Transform* area = miniGameContent.Get()) area->SetLocalScale({1, 1, 1});
    PlayState(animtor, "Closed");
}

void UIStreakJourneyGate::TransitionGate() {
    if (platform::render::Animator* a = animtor.Get()) a->SetTrigger("Transition");
}

void UIStreakJourneyLocalizationHelper::TutorialBeatLevels() {
    platform::ui::Text* label = text.Get();
    if (!label || !_manager || !_manager->IsAlive()) return;
    label->SetText(
        platform::Format(LocalizationExtention::GetTranslation("SJ_Tutorial1_1"), MilestonesOfCurrentStage(_manager)));
}

void UIStreakJourneyStageWindow::OnAwake() {
    UIStreakJourneyWindow::OnAwake();
    // A tutorial is built only when the window has none yet. It has to exist before Run looks for
    // it, or the first-time sequence is passed over.
    if (buildTutorial && !tutorials.Get()) buildTutorial(*this);
    for (const auto& b : infoButtons)
        if (platform::ui::Button* button = b.Get())
            button->onClick.Subscribe([this] {
                if (StreakJourneyManager* m = TypedManager()) m->OpenInfoWindow();
            });
}

void UIStreakJourneyStageWindow::OnWindowDestroyed() {
    CancelAnimation();
    UIStreakJourneyWindow::OnWindowDestroyed();
}

void UIStreakJourneyStageWindow::BeforeClosing() {
    CancelAnimation();
    // Run switches these items on again, so a window that is reused after closing gets them back.
    for (const auto& item : activeableItems)
        SetActive(item, false);
    UIStreakJourneyWindow::BeforeClosing();
}

void UIStreakJourneyStageWindow::CancelAnimation() {
    StopAnimation(_animCts, _activeTweens);
}

void UIStreakJourneyStageWindow::Blocker(bool on) {
    SetActive(blocker, on);
}

// The turn is tracked with the window's other tweens so that closing the window can stop it too. A
// missing platform is skipped.
void UIStreakJourneyStageWindow::TurnTowards(UIStreakJourneyPlatform* platform, platform::Vector3 target) {
    if (!platform) return;
    if (auto turn = platform->RotateTowards(target, platformRotateDuration, platformRotationEase))
        Track(std::move(*turn));
}

// A layout needs one platform for the start and one per win: a stage of 5 wins asks for 6
// platforms.
UIStreakJourneyLayout* UIStreakJourneyStageWindow::GetLayout(int milestones) const {
    return PickLayout(layouts, milestones + 1);
}

// Replaces a running animation: the old run is cancelled before the new one gets its own token
// source, so the two do not share a token.
Task<void> UIStreakJourneyStageWindow::Initialize(StreakJourneyManager* manager, int stageIndex) {
    CancelAnimation();
    // A cancelled run leaves through an exception and skips its own unblocking, so the blocker is
    // taken down here.
    Blocker(false);
    _stageIndex = stageIndex;
    if (!manager || !manager->IsAlive()) return platform::CompletedTask();
    _animCts = std::make_shared<platform::CancellationTokenSource>();
    return Run(Handle<UIStreakJourneyStageWindow>(this), manager, stageIndex, _animCts->Token());
}

// Static and started with a handle because the window can be destroyed during any wait. After each
// co_await the window is fetched again through the handle, and a null ends the run; new steps must
// keep to this.
Task<void> UIStreakJourneyStageWindow::Run(Handle<UIStreakJourneyStageWindow> self, StreakJourneyManager* manager,
                                           int stageIndex, CancellationToken token) {
    UIStreakJourneyStageWindow* w = self.Get();
    if (!w) co_return;
    w->_animating = true;
    try {
        if (!w->Manager()) w->OpenByManager(manager);
        if (platform::Transform* c = w->content.Get()) {
            c->SetLocalScale({1, 1, 1});
            c->SetLocalPosition({0, 0, 0});
        }
        if (UIStreakJourneyGate* g = w->gate.Get()) g->ResetGate();
        SetActive(w->tapToContinue, false);
        for (const auto& item : w->activeableItems)
            SetActive(item, true);
        const StreakJourneyStageConfig* stage = manager->GetStageConfigClamped(stageIndex);
        if (!stage) {
            // These early exits skip the reset at the end of the function, so they clear the flag
            // themselves.
            w->_animating = false;
            co_return;
        }
        const int milestones = stage->MilestonesCount;
        UIStreakJourneyLayout* layout = w->GetLayout(milestones);
        // All layouts go off before the chosen one goes on, so a layout left from an earlier stage
        // does not show through.
        for (const auto& l : w->layouts)
            if (UIStreakJourneyLayout* other = l.Get()) other->Deactivate();
        if (!layout) {
            LoggerUtils::LogException(platform::InvalidOperationException(platform::Format(
                                          "[StreakJourney]:UIStreakJourneyStageWindow no suitable layout found for "
                                          "[{0}] platforms",
                                          milestones)),
                                      "");
            w->_animating = false;
            co_return;
        }
        layout->Activate();
        PlayState(w->stageAnimator, "Base Layer.Idle");
        std::vector<UIStreakJourneyPlatform*> platforms;
        for (const auto& p : layout->_platforms)
            platforms.push_back(p.Get());
        // Both counts are copied before the first wait. The animation reports its steps to the
        // manager as it goes, and the rest of the run must work from the numbers it started with;
        // the manager pointer is not used here after a wait.
        const int current = manager->State->CurrentMilestoneInStage;
        const int processed = manager->State->ProcessedMilestoneInStage;
        const int count = static_cast<int>(platforms.size());
        for (int i = 0; i < count; ++i) {
            UIStreakJourneyPlatform* platform = platforms[static_cast<std::size_t>(i)];
            if (!platform) continue;
            platform->ResetRotation();
            platform->Setup(i, i < processed, i == processed);
            // Platforms already passed face the next one, as their jumps left them; the current
            // one and those ahead keep their rest rotation.
            if (i < processed && i + 1 < count && platforms[static_cast<std::size_t>(i + 1)])
                platform->TryRotateTowardsNext(platforms[static_cast<std::size_t>(i + 1)]->PlayerPosition());
        }
        // A processed count past the layout stands the player on the last platform: with 6
        // platforms, 7 becomes index 5.
        const int standOn = std::clamp(processed, 0, static_cast<int>(platforms.size()) - 1);
        if (UIStreakJourneyPlayer* p = w->player.Get(); p && platforms[static_cast<std::size_t>(standOn)]) {
            p->StandOn(platforms[static_cast<std::size_t>(standOn)]->PlayerAnchor());
            p->RefreshActivation();
        }
        const bool stageCompleted = current >= milestones;
        if (!manager->State->HasDoneStageTutorial && w->tutorials.Get()) {
            // Marked before the first wait, so a tutorial cut short by closing the window is not
            // shown again.
            manager->SetStagesTutorialDone();
            co_await RunTutorial(w->blocker, w->tutorials, token);
            if (!(w = self.Get())) co_return;
        }
        // Only wins not yet shown are played: with 2 processed and 4 counted, the player makes two
        // jumps, from platform 2 to 3 and from 3 to 4.
        if (processed < current) {
            w->Blocker(true);
            co_await w->AnimateProgress(platforms, milestones, processed, current, token);
            if (!(w = self.Get())) co_return;
            w->Blocker(false);
        }
        // This also holds when all wins were shown earlier, so reopening a completed stage goes
        // straight to the gate. A stage without a gate waits for a tap instead.
        if (stageCompleted && w->gate.Get()) {
            w->Blocker(true);
            co_await w->JumpToGate(platforms, token);
            if (!(w = self.Get())) co_return;
            co_await w->TransitionToMinigame(token);
            if (!(w = self.Get())) co_return;
            w->Blocker(false);
        } else {
            SetActive(w->tapToContinue, true);
        }
    } catch (const platform::OperationCanceledException&) {
    } catch (...) {
        LoggerUtils::LogException(std::current_exception(), "UIStreakJourneyStageWindow.Initialize");
    }
    if ((w = self.Get())) w->_animating = false;
}

Task<void> UIStreakJourneyStageWindow::AnimateProgress(std::vector<UIStreakJourneyPlatform*> platforms, int milestones,
                                                       int from, int to, CancellationToken token) {
    Handle<UIStreakJourneyStageWindow> self(this);
    // Wins beyond the stage's goal are not animated: a count of 6 in a stage of 5 stops at 5.
    to = std::min(to, milestones);
    co_await platform::Delay(delayBeforeStart, token);
    for (int step = from; step < to; ++step) {
        UIStreakJourneyStageWindow* w = self.Get();
        if (!w || !w->IsAlive()) co_return;
        const int count = static_cast<int>(platforms.size());
        // The target is capped at the last platform, so a layout with too few platforms repeats
        // its last one instead of reading past the list.
        UIStreakJourneyPlatform* target =
            count ? platforms[static_cast<std::size_t>(std::min(step + 1, count - 1))] : nullptr;
        UIStreakJourneyPlatform* origin = step < count ? platforms[static_cast<std::size_t>(step)] : nullptr;
        w->_activeTweens.clear();
        if (UIStreakJourneyPlayer* p = w->player.Get()) {
            const platform::Vector3 to3 = target ? target->PlayerPosition() : platform::Vector3{};
            w->TurnTowards(origin, to3);
            p->Jump();
            co_await platform::Delay(w->jumpAnimationDelay, token);
            if (!(w = self.Get())) co_return;
            if (origin) origin->JumpedFrom();
            PlayState(w->stageAnimator, "Base Layer.OneWin");
            if ((p = w->player.Get())) {
                // Stays in place but lets go of the platform; otherwise the player would be held
                // on it during the move.
                p->PlaceAt(p->Position());
                platform::Tween move = MoveTween(p->transform(), to3, w->jumpDuration);
                move.SetEase(platform::Ease::Linear);
                w->Track(std::move(move));
            }
        }
        // The landing starts at three quarters of the jump and the last quarter is waited out
        // separately. For a jump of 0.4 seconds that is 0.3 and then 0.1, so the move has had its
        // full time before the platform turns gold and the player is tied to it.
        co_await platform::Delay(0.75 * w->jumpDuration, token);
        if (!(w = self.Get())) co_return;
        if (UIStreakJourneyPlayer* p = w->player.Get()) p->Arrived();
        co_await platform::Delay(0.25 * w->jumpDuration, token);
        if (!(w = self.Get())) co_return;
        if (target) target->Gold();
        if (UIStreakJourneyPlayer* p = w->player.Get(); p && target) p->StandOn(target->PlayerAnchor());
        // Reported after each landing and not once at the end. If the window closes during the
        // second jump from 2 to 4, the first is already processed as 3, and the next opening plays
        // only the jump from 3 to 4.
        if (StreakJourneyManager* m = w->TypedManager()) m->ProcessMilestone(step + 1);
        if (step + 1 < to) co_await platform::Delay(w->delayBetweenSteps, token);
    }
    if (UIStreakJourneyStageWindow* w = self.Get()) w->_activeTweens.clear();
}

// The final jump, from the last platform into the gate. It reports no milestone, because the
// stage's wins have been processed by the steps before it. The player stays untied afterwards, as
// the gate is no platform to stand on.
Task<void> UIStreakJourneyStageWindow::JumpToGate(std::vector<UIStreakJourneyPlatform*> platforms,
                                                  CancellationToken token) {
    Handle<UIStreakJourneyStageWindow> self(this);
    if (!IsAlive() || !player.Get() || !gate.Get()) co_return;
    // The gate starts opening before the wait, which gives it twice the usual starting delay
    // before the player jumps.
    gate.Get()->OpenGate();
    co_await platform::Delay(2.0 * delayBeforeStart, token);
    UIStreakJourneyStageWindow* w = self.Get();
    if (!w || !w->gate.Get() || !w->player.Get()) co_return;
    const platform::Vector3 gatePosition = w->gate.Get()->PlayerPosition();
    w->TurnTowards(platforms.empty() ? nullptr : platforms.back(), gatePosition);
    // Unties the player from the last platform without moving it, so that neither the platform's
    // turn nor LateUpdate interferes with the jump.
    w->player.Get()->PlaceAt(w->player.Get()->Position());
    w->player.Get()->Jump();
    co_await platform::Delay(w->jumpAnimationDelay, token);
    if (!(w = self.Get()) || !w->player.Get()) co_return;
    if (!platforms.empty() && platforms.back()) platforms.back()->JumpedFrom();
    PlayState(w->stageAnimator, "Base Layer.FinalWin");
    platform::Tween move = MoveTween(w->player.Get()->transform(), gatePosition, w->jumpDuration);
    move.SetEase(platform::Ease::Linear);
    w->Track(std::move(move));
    co_await platform::Delay(0.75 * w->jumpDuration, token);
    if (!(w = self.Get())) co_return;
    if (UIStreakJourneyPlayer* p = w->player.Get()) p->ArrivedGate();
    co_await platform::Delay(0.25 * w->jumpDuration, token);
    if ((w = self.Get())) w->_activeTweens.clear();
}

// The stage zooms into the gate while the card game, opened above it, grows from the gate's size to its own; at
// the end the stage window closes beneath it. The card game's content never leaves its own window.
Task<void> UIStreakJourneyStageWindow::TransitionToMinigame(CancellationToken token) {
    Handle<UIStreakJourneyStageWindow> self(this);
    if (!IsAlive() || !gate.Get() || !content.Get()) co_return;
    co_await platform::Delay(delayBeforeTransition, token);
    UIStreakJourneyStageWindow* w = self.Get();
    StreakJourneyManager* m = w ? w->TypedManager() : nullptr;
    if (!w || !m) co_return;
    // Opened before the zoom starts, since both windows have to be on screen while one grows and
    // the other zooms in.
    UIStreakJourneyMiniGameWindow* opened = m->OpenMiniGameWindow(w->_stageIndex, token);
    if (!opened) {
        LoggerUtils::LogException(
            platform::InvalidOperationException("UIStreakJourneyStageWindow.OpenMinigame couldnt open Minigame"), "");
        co_return;
    }
    // The card game's window can be closed during the waits below, so it is kept as a handle and
    // fetched again at the end.
    Handle<UIStreakJourneyMiniGameWindow> miniGame(opened);
    opened->Initialize(m, m->GetStageConfigClamped(w->_stageIndex));
    platform::Transform* stageContent = w->content.Get();
    platform::Transform* gateTransform = w->gate.Get()->transform();
    if (platform::Transform* mc = opened->content.Get()) {
        mc->SetLocalScale({w->scaleInit, w->scaleInit, 1});
        Track(platform::TweenExtensions::DOScale(mc, 1.0f, w->transitionDuration));
        // Track has just put this tween at the end of the list, so back() is the one to ease.
        w->_activeTweens.back().SetEase(platform::Ease::InOutCubic);
    }
    const platform::Vector3 s = PointOf(stageContent);
    const platform::Vector3 p = PointOf(gateTransform);
    const float zoom = 1.0f / w->scaleInit;
    platform::Tween scale = platform::TweenExtensions::DOScale(stageContent, zoom, w->transitionDuration);
    scale.SetEase(platform::Ease::InOutCubic);
    w->Track(std::move(scale));
    // Moves the content so that the gate ends where the content's origin was. With scaleInit 0.25
    // the zoom is 4; for s at (0, 0) and the gate at (10, 20) the content goes to (-40, -80), and
    // the gate, now (40, 80) away from it, lands on (0, 0). scaleInit must not be zero.
    platform::Tween move = MoveTween(stageContent, s - (p - s) * zoom, w->transitionDuration);
    move.SetEase(platform::Ease::InOutCubic);
    w->Track(std::move(move));
    co_await platform::Delay(w->gateTransitionTrigger, token);
    if (!(w = self.Get())) co_return;
    if (UIStreakJourneyGate* g = w->gate.Get()) g->TransitionGate();
    // Waits out what is left of the zoom: 0.6 seconds for a transition of 1.0 with the trigger at
    // 0.4. A trigger later than the transition leaves no wait rather than a negative one.
    co_await platform::Delay(std::max(0.0f, w->transitionDuration - w->gateTransitionTrigger), token);
    if (!(w = self.Get())) co_return;
    w->_activeTweens.clear();
    if (UIStreakJourneyMiniGameWindow* mg = miniGame.Get()) {
        // The card game's content is put at its exact rest size and place before the game is told
        // that opening is over. That call must not be left out: it starts the tutorial or lifts
        // the blocker that Initialize may have raised.
        mg->ResetMinigame();
        mg->OnFinishedOpening();
    }
    if (platform::Transform* c = w->content.Get()) {
        // Undoes the zoom before closing, so the stage does not come back enlarged if the window
        // is used again.
        c->SetLocalScale({1, 1, 1});
        c->SetLocalPosition({0, 0, 0});
    }
    w->Close();
}

// ---- card game ----

void UIStreakJourneyMiniGameCard::ShowFace(std::optional<CardSymbol> symbol, const char* state) {
    for (const CardType& type : types) {
        const bool on = symbol && type.Symbol == *symbol;
        SetActive(type.Face, on);
        if (on) PlayState(type.Animator, state);
    }
    SetActive(back, !symbol);
}

void UIStreakJourneyMiniGameCard::Initialize(int index, std::optional<CardSymbol> symbol,
                                             std::function<void(int)> onClicked) {
    _index = index;
    // Clicked drops the handlers, so each new game has to supply them again; clearing first keeps
    // a handler of the last game from staying on.
    _onClicked.clear();
    if (onClicked) _onClicked.push_back(std::move(onClicked));
    PlayState(buttonAnimator, "Base Layer.Idle");
    _hasFlipped = symbol.has_value();
    ShowFace(symbol, "Base Layer.Idle");
    SetActive(highlight, false);
    // The button is subscribed once in the card's life. Doing it at each Initialize would raise
    // Clicked several times for one tap.
    if (!_buttonSetup) {
        if (platform::ui::Button* b = button.Get()) b->onClick.Subscribe([this] { Clicked(); });
        _buttonSetup = true;
    }
    // Has to come after the handler list is refilled: SetCard appends the tutorial's handler to
    // it, and the clear above would drop it.
    if (UIStreakJourneyTutorialTargetCard* target = tutorialTargetCard.Get()) target->SetCard(this, index);
    SetInteractability(!_hasFlipped);
}

void UIStreakJourneyTutorialTargetCard::SetCard(UIStreakJourneyMiniGameCard* card, int index) {
    _card = card;
    SetEnabled(index == TargetIndex);
    if (index == TargetIndex && card)
        card->AppendOnClicked([self = Handle<UIStreakJourneyTutorialTargetCard>(this)](int i) {
            if (auto* target = self.Get()) target->OnClicked(i);
        });
}

void UIStreakJourneyTutorialTargetCard::OnMoved(Kettlevane::UITutorial::UITutorialStep& step) {
    _step = &step;
    // The card may have been turned before the tutorial reached this step. Its handlers are gone
    // by then, so no tap would ever complete the step, and it is completed here.
    if (UIStreakJourneyMiniGameCard* card = _card.Get(); card && card->HasFlipped()) OnClicked(card->Index());
}

void UIStreakJourneyTutorialTargetCard::OnClicked(int) {
    Kettlevane::UITutorial::UITutorialStep* step = _step.Get();
    // The step is forgotten before it is completed, so a call that comes back here while it
    // completes cannot complete it twice. With no step under way a tap does nothing.
    _step = nullptr;
    if (step) step->CompleteStep();
}

void UIStreakJourneyMiniGameCard::Clicked() {
    // One tap per card: the handlers are dropped once raised.
    auto handlers = std::move(_onClicked);
    // The handlers run from the local list, so one that initializes the card again fills a fresh
    // list and does not disturb this loop.
    _onClicked.clear();
    for (auto& handler : handlers) {
        // Each handler is guarded by itself: if the game's handler throws, the tutorial's handler
        // after it is still called.
        try {
            if (handler) handler(_index);
        } catch (...) {
            LoggerUtils::LogException(std::current_exception(), "StreakJourney:Minigame:CardClicked");
        }
    }
}

Task<void> UIStreakJourneyMiniGameCard::Flip(CardSymbol symbol, CancellationToken token, bool flipAll) {
    if (_hasFlipped) co_return;
    Handle<UIStreakJourneyMiniGameCard> self(this);
    // Set before the wait, so a second call during the press animation returns at once. This also
    // lets the closing reveal call Flip on each card and turn only those still hidden.
    _hasFlipped = true;
    SetInteractability(false);
    // Without a button animator there is nothing to wait for and the face is shown at once. If the
    // token is cancelled during the wait, the face is not shown.
    if (buttonAnimator.Get()) {
        PlayState(buttonAnimator, "Base Layer.Pressed");
        co_await platform::Delay(FlipDuration, token);
    }
    if (UIStreakJourneyMiniGameCard* c = self.Get())
        c->ShowFace(symbol, flipAll ? "Base Layer.ActivateFlipAll" : "Base Layer.Activate");
}

void UIStreakJourneyMiniGameCard::OnHighlighted() {
    SetActive(highlight, true);
}

void UIStreakJourneyMiniGameCard::SetInteractability(bool interactable) {
    if (platform::ui::Button* b = button.Get()) b->SetInteractable(interactable);
}

void UIStreakJourneyMiniGameProgress::Initialize(const std::vector<persistence::RewardMinimal>* rewards,
                                                 int collectedCount) {
    _collectedCount = collectedCount;
    // Only the first reward's amount is shown. Without rewards the text keeps what it had.
    if (rewards && !rewards->empty())
        if (platform::ui::Text* t = rewardText.Get()) t->SetText(std::to_string(rewards->front().Amount));
    // Shows a resumed game's progress at once: a count of 2 lights the marks 0 and 1.
    for (std::size_t i = 0; i < actives.size(); ++i)
        SetActive(actives[i], static_cast<int>(i) < collectedCount);
}

Task<void> UIStreakJourneyMiniGameProgress::Progress(CancellationToken token) {
    // The count goes up before the wait and its value is kept locally, so two quick turns of one
    // symbol light two marks: the first gets n = 1 and lights mark 0, the second n = 2 and mark 1.
    const int n = ++_collectedCount;
    if (actives.empty()) co_return;
    Handle<UIStreakJourneyMiniGameProgress> self(this);
    co_await platform::Delay(0.15, token);
    UIStreakJourneyMiniGameProgress* p = self.Get();
    if (p && n - 1 < static_cast<int>(p->actives.size())) SetActive(p->actives[static_cast<std::size_t>(n - 1)], true);
}

void UIStreakJourneyMiniGameWindow::ResetMinigame() {
    platform::Transform* c = content.Get();
    if (!c) return;
    // Reparenting keeps the local values, and scale and position are set afterwards, so the result
    // is the same wherever the content was before.
    if (c->parent() != transform()) c->SetParent(transform(), false);
    c->SetSiblingIndex(0);
    c->SetLocalScale({1, 1, 1});
    c->SetLocalPosition({0, 0, 0});
}

void UIStreakJourneyMiniGameWindow::Blocker(bool block) {
    SetActive(blocker, block);
}

void UIStreakJourneyMiniGameWindow::CardsInteractability(bool interactable) {
    for (const auto& c : cards)
        if (UIStreakJourneyMiniGameCard* card = c.Get()) card->SetInteractability(interactable);
}

// The source is made on first use, so a window that was cancelled gets a fresh one with its next
// game.
CancellationToken UIStreakJourneyMiniGameWindow::Token() {
    if (!_cts) _cts = std::make_shared<platform::CancellationTokenSource>();
    return _cts->Token();
}

void UIStreakJourneyMiniGameWindow::Cancel() {
    if (!_cts) return;
    _cts->Cancel();
    _cts->Dispose();
    // Dropped after disposal so that Token() makes a new source instead of handing out a token of
    // a finished one.
    _cts.reset();
}

void UIStreakJourneyMiniGameWindow::OnAwake() {
    UIStreakJourneyWindow::OnAwake();
    if (buildTutorial && !tutorials.Get()) buildTutorial(*this);
}

void UIStreakJourneyMiniGameWindow::BeforeClosing() {
    // Ends the tutorial and the closing show, whose waits take this token, before the window goes.
    Cancel();
    UIStreakJourneyWindow::BeforeClosing();
}

void UIStreakJourneyMiniGameWindow::Initialize(StreakJourneyManager* manager,
                                               const StreakJourneyStageConfig* stageConfig, MiniGameRandom random) {
    ResetMinigame();
    Blocker(false);
    _finishing = false;
    if (!manager || !manager->IsAlive()) return;
    if (!Manager()) OpenByManager(manager);
    StreakJourneyManager* m = TypedManager();
    if (!m) return;
    if (!m->State->HasDoneMinigameTutorial && tutorials.Get()) {
        Blocker(true);
        // The cached cards must go before the game is built, because its constructor reads them.
        // The tutorial then starts with every card face down, including the one it asks the player
        // to tap.
        m->State->ResetMinigame();
    }
    _miniGame = std::make_shared<StreakJourneyMiniGame>(m, std::move(random));
    // Cards and progress rows are filled from the game after it has restored the cached turns, so
    // a resumed game opens with its turned cards face up and its counts lit.
    for (std::size_t i = 0; i < cards.size(); ++i)
        if (UIStreakJourneyMiniGameCard* card = cards[i].Get())
            card->Initialize(static_cast<int>(i), _miniGame->GetCardSymbol(static_cast<int>(i)),
                             [this](int index) { OnClicked(index); });
    for (const auto& h : progresses)
        if (UIStreakJourneyMiniGameProgress* row = h.Get()) {
            std::vector<persistence::RewardMinimal> rewards;
            if (stageConfig) rewards = stageConfig->GetRewards(row->symbol);
            // The list lives only for this call, so the row may use the pointer while initializing
            // but must not keep it.
            row->Initialize(stageConfig ? &rewards : nullptr, _miniGame->GetFlippedCardCount(row->symbol));
        }
}

void UIStreakJourneyMiniGameWindow::OnFinishedOpening() {
    if (!IsAlive()) return;
    // Nobody waits for this task, so TryTutorials deals with its own exceptions.
    TryTutorials(Handle<UIStreakJourneyMiniGameWindow>(this)).Forget();
}

Task<void> UIStreakJourneyMiniGameWindow::TryTutorials(Handle<UIStreakJourneyMiniGameWindow> self) {
    UIStreakJourneyMiniGameWindow* w = self.Get();
    StreakJourneyManager* m = w ? w->TypedManager() : nullptr;
    if (!w || !m) co_return;
    if (m->State->HasDoneMinigameTutorial || !w->tutorials.Get()) {
        // With no tutorial to run, nothing else would lift a blocker still up from the opening.
        w->Blocker(false);
        co_return;
    }
    const CancellationToken token = w->Token();
    // Marked at once: an interrupted tutorial is not shown again.
    m->SetMinigamesTutorialDone();
    try {
        co_await RunTutorial(w->blocker, w->tutorials, token);
    } catch (const platform::OperationCanceledException&) {
    } catch (...) {
        LoggerUtils::LogException(std::current_exception(), "StreakJourney:Minigame:Tutorial");
    }
}

void UIStreakJourneyMiniGameWindow::OnClicked(int index) {
    OnClickedAsync(Handle<UIStreakJourneyMiniGameWindow>(this), index, Token()).Forget();
}

Task<void> UIStreakJourneyMiniGameWindow::OnClickedAsync(Handle<UIStreakJourneyMiniGameWindow> self, int index,
                                                         CancellationToken token) {
    UIStreakJourneyMiniGameWindow* w = self.Get();
    if (!w || !w->IsAlive() || !w->_miniGame || w->_miniGame->IsCompleted() || index < 0 ||
        index >= static_cast<int>(w->cards.size()))
        co_return;
    // The game decides and stores the turn before anything is animated; on the winning turn the
    // rewards come back within this call. What follows only shows the result, so closing the
    // window midway does not undo it.
    const std::optional<CardSymbol> symbol = w->_miniGame->FlipCard(index);
    if (!symbol) co_return;
    // Read right after this tap's own turn. If another tap wins while an earlier one is still
    // waiting, the earlier one keeps false, and the closing show runs once, for the winning tap.
    const bool finishing = w->_miniGame->IsCompleted();
    if (finishing) {
        w->_finishing = true;
        w->Blocker(true);
        w->CardsInteractability(false);
    }
    // The flip runs beside this function, and the wait below lasts as long as the card's press, so
    // the progress row reacts as the face appears. That wait takes no token; a window destroyed
    // meanwhile is caught by the handle.
    if (UIStreakJourneyMiniGameCard* card = w->cards[static_cast<std::size_t>(index)].Get())
        card->Flip(*symbol, token, false).Forget();
    co_await platform::Delay(UIStreakJourneyMiniGameCard::FlipDuration);
    if (!(w = self.Get())) co_return;
    for (const auto& h : w->progresses)
        if (UIStreakJourneyMiniGameProgress* row = h.Get(); row && row->symbol == *symbol) {
            row->Progress(token).Forget();
            break;
        }
    if (finishing) {
        try {
            co_await OnCompleted(self, token);
        } catch (const platform::OperationCanceledException&) {}
    }
}

Task<void> UIStreakJourneyMiniGameWindow::OnCompleted(Handle<UIStreakJourneyMiniGameWindow> self,
                                                      CancellationToken token) {
    UIStreakJourneyMiniGameWindow* w = self.Get();
    if (!w || !w->IsAlive() || !w->_miniGame) co_return;
    w->Blocker(true);
    // Copied before the first wait. The value is present because the caller only comes here after
    // IsCompleted, which requires a matched symbol.
    const CardSymbol matched = *w->_miniGame->GetMatchedSymbol();
    co_await platform::Delay(0.45, token);
    if (!(w = self.Get())) co_return;
    if (const auto& cardsMatched = w->_miniGame->GetMatchedCards())
        for (const auto& [index, s] : *cardsMatched) {
            // The game's deck may be larger than the set of cards this window has, so indices past
            // it are skipped.
            if (index >= static_cast<int>(w->cards.size())) continue;
            if (UIStreakJourneyMiniGameCard* card = w->cards[static_cast<std::size_t>(index)].Get())
                card->OnHighlighted();
            co_await platform::Delay(0.05, token);
            if (!(w = self.Get())) co_return;
        }
    co_await platform::Delay(0.35, token);
    if (!(w = self.Get())) co_return;
    for (std::size_t i = 0; i < w->cards.size(); ++i) {
        UIStreakJourneyMiniGameCard* card = w->cards[i].Get();
        const auto symbol = w->_miniGame->GetCardSymbol(static_cast<int>(i));
        // The other cards turn together, unawaited; those already turned return at once from Flip.
        // Up to the reward window the show takes 0.45 + 3 × 0.05 + 0.35 + 0.85 = 1.8 seconds when
        // the three matched cards are in the window.
        if (card && symbol) card->Flip(*symbol, token, true).Forget();
    }
    co_await platform::Delay(0.85, token);
    if (!(w = self.Get())) co_return;
    if (StreakJourneyManager* m = w->TypedManager(); m && w->IsAlive()) {
        const auto& rewards = w->_miniGame->GetRewards();
        m->ShowRewards(matched, rewards ? *rewards : std::vector<persistence::RewardMinimal>{});
    }
    // Showing the rewards runs the manager's window code, so the window is fetched again before
    // its blocker is touched.
    if ((w = self.Get())) w->Blocker(false);
}

} // namespace liveevents
