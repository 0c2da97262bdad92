// Sections: helpers and the window base; the progress window's pieces (platforms, opponents); the progress window;
// prompt, info, search, lost and win windows and the prize pot; timer and widget.

#include "liveevents/streakquest/ui/UIStreakQuestWindows.h"

#include "foundation/localization/LocalizationExtention.h"
#include "foundation/logging/LoggerUtils.h"
#include "liveevents/ui/UILiveOpsMotion.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Transform.h"
#include "platform/random/Random.h"
#include "platform/render/Animator.h"
#include "platform/tasks/Waits.h"
#include "platform/text/Format.h"
#include "platform/time/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

#include <algorithm>
#include <cmath>

namespace liveevents {

using Kettlevane::Essentials::LocalizationExtention;
using Kettlevane::Essentials::LoggerUtils;
using platform::CancellationToken;
using platform::Handle;
using platform::Task;

namespace {
// Does nothing when the handle is empty, so a window still opens with optional objects left unset.
// SetText below follows the same rule.
void SetActive(const Handle<platform::SceneObject>& object, bool active) {
    if (platform::SceneObject* o = object.Get()) o->SetActive(active);
}
void SetText(const Handle<platform::ui::Text>& text, const std::string& value) {
    if (platform::ui::Text* t = text.Get()) t->SetText(value);
}
// The translated text is a format pattern, and `value` fills its first placeholder.
std::string Translated(const char* key, const std::string& value) {
    return platform::Format(LocalizationExtention::GetTranslation(key), value);
}
} // namespace

// Writes a number with a separator between groups of three digits: 12345 gives "12,345" and
// -1234567 gives "-1,234,567".
std::string StreakQuestNumber(int value) {
    // Widened before the sign is dropped, because the smallest int has no positive counterpart in
    // an int. The minus goes back on at the end, so it doesn't count as a digit in the grouping.
    std::string digits = std::to_string(value < 0 ? -static_cast<long long>(value) : value);
    std::string separator = LocalizationExtention::GetTranslation("NumberGroupSeparator");
    // A translation equal to its own key counts as missing, and the comma takes its place.
    if (separator == "NumberGroupSeparator") separator = ",";
    std::string out;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        // Counts the digits still to be written: in "12345" three are left at index 2, so the
        // separator goes before the 3. The test on `i` keeps one from leading the number.
        if (i > 0 && (digits.size() - i) % 3 == 0) out += separator;
        out += digits[i];
    }
    return value < 0 ? "-" + out : out;
}

// Hands the manager to the timers and prize pots found below the window. Construct comes before
// the first text because both texts are read from the manager.
void UIStreakQuestWindow::OpenByManager(LiveOpsManager* manager) {
    UILiveopsWindowOf::OpenByManager(manager);
    StreakQuestManager* m = TypedManager();
    if (!m) return;
    for (auto* timer : gameObject()->GetComponentsInChildren<UIStreakQuestTimer>(true)) {
        timer->Construct(m);
        timer->RefreshText();
    }
    for (auto* pot : gameObject()->GetComponentsInChildren<UIStreakQuestPrizePot>(true)) {
        pot->Construct(m);
        pot->SetText();
    }
}

// ---- progress window: its pieces ----

platform::Vector3 UIStreakQuestPlatform::PlayerPosition() const {
    if (platform::Transform* point = playerPoint.Get()) return PointOf(point);
    return PointOf(transform());
}

// Empty entries are skipped, so the result can be shorter than the list. Its size limits how many
// figures are seen falling at this platform.
std::vector<platform::Vector3> UIStreakQuestPlatform::BadJumpPoints() const {
    std::vector<platform::Vector3> points;
    for (const auto& p : badJumpPoints)
        if (platform::Transform* t = p.Get()) points.push_back(PointOf(t));
    return points;
}

// Puts the platform straight into its resting pose, without the sinking animation. The index
// counts from 0 and the label from 1, so index 2 reads "3".
void UIStreakQuestPlatform::SetState(int platformIndex, bool hasSunk) {
    SetText(text, platform::Format("{0}", platformIndex + 1));
    PlayState(anim, hasSunk ? "Base Layer.HasSunk" : "Base Layer.Idle");
}

void UIStreakQuestPlatform::Sink() {
    PlayState(anim, "Base Layer.Sink");
}

void UIStreakQuestPlatform::Bounce() {
    PlayState(anim, "Base Layer.Bounce");
}

// Remembers where an opponent stands relative to the player, so that the group keeps its formation
// on every platform. Taken once: a later capture would measure from places the figures have since
// been moved to.
void UIStreakQuestOpponent::TryCaptureOffset(platform::Transform* playerTransform) {
    if (isPlayer || _hasCapturedOffset || !playerTransform) return;
    _offset = PointOf(transform()) - PointOf(playerTransform);
    _hasCapturedOffset = true;
}

// Brings a figure back after an earlier SetLost or JumpLose, so the window can be opened again
// with the same characters.
void UIStreakQuestOpponent::RefreshActivation() {
    _lost = false;
    Activation(true);
    PlayState(animator, "Base Layer.Idle");
}

// The player stands exactly on the spot and an opponent beside it by its captured offset, so
// TryCaptureOffset has to run first.
void UIStreakQuestOpponent::PlaceAt(platform::Vector3 position) {
    MoveTo(transform(), isPlayer ? position : position + _offset);
}

// Removes the figure at once, for opponents already out when the window opens. JumpLose sets the
// same mark but leaves the figure visible for its fall.
void UIStreakQuestOpponent::SetLost() {
    _lost = true;
    Activation(false);
}

void UIStreakQuestOpponent::Jump() {
    PlayState(animator, "Base Layer.Jump");
}

// The mark is set as the fall begins, so the next step neither picks this figure as a loser again
// nor makes it jump on.
void UIStreakQuestOpponent::JumpLose() {
    _lost = true;
    PlayState(animator, "Base Layer.JumpLose");
}

// ---- progress window ----

void UIStreakQuestMainWindow::OnAwake() {
    UIStreakQuestWindow::OnAwake();
    for (const auto& b : infoButtons)
        if (platform::ui::Button* button = b.Get()) button->onClick.Subscribe([this] { OpenInfo(); });
}

// The base call comes first because Initialize reads the manager through the window. The task is
// not awaited; it logs its own errors.
void UIStreakQuestMainWindow::OpenByManager(LiveOpsManager* manager) {
    UIStreakQuestWindow::OpenByManager(manager);
    if (!IsAlive()) return;
    Initialize(Handle<UIStreakQuestMainWindow>(this)).Forget();
}

// Input stays blocked from here until OnRewardFinished lifts the blocker and closes the window.
void UIStreakQuestMainWindow::OnRewardStarted() {
    Blocker(true);
    TapToContinue(false);
    PlayState(prizeBoxAnimator, "Base Layer.Open");
}

void UIStreakQuestMainWindow::OnRewardFinished() {
    Blocker(false);
    Close();
}

void UIStreakQuestMainWindow::Blocker(bool block) {
    SetActive(blocker, block);
}

void UIStreakQuestMainWindow::TapToContinue(bool active) {
    SetActive(tapToContinue, active);
}

void UIStreakQuestMainWindow::ActiveableItems(bool active) {
    for (const auto& item : activeableItems)
        SetActive(item, active);
}

// Shows the processed streak, not the current one, so the counter climbs along with the animation.
// With 2 of 7 milestones processed it reads "2/7", even if the player has already won a third
// level.
void UIStreakQuestMainWindow::RefreshProgress() {
    StreakQuestManager* m = TypedManager();
    if (!m || !m->State) return;
    SetText(streakText, platform::Format("{0}/{1}", m->State->ProcessedStreak, m->TotalMilestones()));
    SetText(remainingPlayersText, StreakQuestNumber(m->State->RemainingPlayers));
}

void UIStreakQuestMainWindow::OpenInfo() {
    if (StreakQuestManager* m = TypedManager()) m->OpenInfoWindow({}, false);
}

UIStreakQuestLayout* UIStreakQuestMainWindow::GetLayout(int platformCount) const {
    return PickLayout(layouts, platformCount);
}

// Maps a streak, counted from 1, to the platform it lands on. With 7 milestones, streak 3 gives
// platforms[2] and streak 7 the end platform. Streak 0 has none, as the player is still at the
// start, and a streak past the list gets its last entry.
UIStreakQuestPlatform*
UIStreakQuestMainWindow::GetPlatformForStreak(int streak, const std::vector<UIStreakQuestPlatform*>& platforms) const {
    if (streak <= 0) return nullptr;
    const StreakQuestManager* m = TypedManager();
    if (m && streak >= m->TotalMilestones() && endPlatform.Get()) return endPlatform.Get();
    if (platforms.empty()) return nullptr;
    return platforms[static_cast<std::size_t>(std::min<int>(streak - 1, static_cast<int>(platforms.size()) - 1))];
}

// Follows the same mapping as GetPlatformForStreak but gives a position for streak 0 too: the
// start point or, if that is unset, the first platform. With no platforms, or an empty entry, it
// returns a default vector.
platform::Vector3
UIStreakQuestMainWindow::GetStreakPosition(int streak, const std::vector<UIStreakQuestPlatform*>& platforms) const {
    if (streak < 1 && startPlatformPlayerPoint.Get()) return PointOf(startPlatformPlayerPoint.Get());
    const StreakQuestManager* m = TypedManager();
    if (m && streak >= m->TotalMilestones() && endPlatform.Get()) return endPlatform->PlayerPosition();
    if (platforms.empty()) return {};
    const int index = std::clamp(streak - 1, 0, static_cast<int>(platforms.size()) - 1);
    UIStreakQuestPlatform* p = platforms[static_cast<std::size_t>(index)];
    return p ? p->PlayerPosition() : platform::Vector3{};
}

// Picks up to `failCount` different opponents to fall, as indices into `characters`. The player
// and figures already lost are left out.
std::set<int> UIStreakQuestMainWindow::PickRandomLoserIndices(int failCount) const {
    std::set<int> losers;
    if (failCount <= 0 || characters.empty()) return losers;
    std::vector<int> candidates;
    for (std::size_t i = 0; i < characters.size(); ++i)
        if (const UIStreakQuestOpponent* c = characters[i].Get(); c && !c->IsPlayer() && !c->HasLost())
            candidates.push_back(static_cast<int>(i));
    // Shuffles the candidates from the back, so that taking the first few gives each the same
    // chance. The bound i + 1 keeps `i` itself in the draw, so an entry may also stay where it is.
    for (int i = static_cast<int>(candidates.size()) - 1; i >= 1; --i)
        std::swap(candidates[static_cast<std::size_t>(i)],
                  candidates[static_cast<std::size_t>(platform::Random::Range(0, i + 1))]);
    // Fewer figures may be left on screen than have to fall; then all of them are taken.
    const int take = std::min(failCount, static_cast<int>(candidates.size()));
    for (int i = 0; i < take; ++i)
        losers.insert(candidates[static_cast<std::size_t>(i)]);
    return losers;
}

// Called when Initialize starts, before closing and on destruction, so that pending steps and
// moves don't go on working on a window that is being reset or is going away.
void UIStreakQuestMainWindow::CancelAnimation() {
    StopAnimation(_animCts, _activeTweens);
}

// The animation stops before the characters are hidden, so a pending step doesn't start further
// jumps on them.
void UIStreakQuestMainWindow::BeforeClosing() {
    CancelAnimation();
    PlayState(prizeBoxAnimator, "Base Layer.Idle");
    for (const auto& c : characters)
        if (UIStreakQuestOpponent* character = c.Get()) character->Activation(false);
    ActiveableItems(false);
    UIStreakQuestWindow::BeforeClosing();
}

void UIStreakQuestMainWindow::OnWindowDestroyed() {
    CancelAnimation();
    UIStreakQuestWindow::OnWindowDestroyed();
}

// Rebuilds the scene for the milestones already shown, then plays those won since. It holds a
// handle rather than `this`, because the window can be destroyed during an await; the pointer is
// read again after the animation for that reason.
Task<void> UIStreakQuestMainWindow::Initialize(Handle<UIStreakQuestMainWindow> self) {
    UIStreakQuestMainWindow* w = self.Get();
    if (!w) co_return;
    try {
        w->CancelAnimation();
        w->Blocker(false);
        w->TapToContinue(false);
        w->RefreshProgress();
        w->ActiveableItems(true);
        StreakQuestManager* m = w->TypedManager();
        if (!m || !m->State) co_return;
        const int milestones = m->TotalMilestones();
        // The last milestone has its own end platform, so a layout needs one platform fewer: 7
        // milestones ask for a layout of 6.
        UIStreakQuestLayout* layout = w->GetLayout(milestones - 1);
        // Clears away the layout of an earlier opening before the chosen one is activated.
        for (const auto& l : w->layouts)
            if (UIStreakQuestLayout* other = l.Get()) other->Deactivate();
        PlayState(w->prizeBoxAnimator, "Base Layer.Idle");
        if (!layout) {
            LoggerUtils::LogException(
                platform::InvalidOperationException(platform::Format(
                    "[StreakQuest]:UIStreakQuestMainWindow no suitable layout found for [{0}] platforms "
                    "(milestones={1})",
                    milestones - 1, milestones)),
                "");
            co_return;
        }
        layout->Activate();
        // Both values are read before the animation, which has the manager process further
        // milestones. The gap between them is what remains to be played.
        const int current = m->State->CurrentStreak;
        const int processed = m->State->ProcessedStreak;
        std::vector<UIStreakQuestPlatform*> platforms;
        for (const auto& p : layout->_platforms)
            platforms.push_back(p.Get());
        // The player stands on platform `processed` - 1, and those before it have sunk. With 3
        // processed, platforms 0 and 1 are down and platform 2 still floats.
        for (int i = 0; i < static_cast<int>(platforms.size()); ++i)
            if (platforms[static_cast<std::size_t>(i)])
                platforms[static_cast<std::size_t>(i)]->SetState(i, i + 1 < processed);
        if (UIStreakQuestPlatform* end = w->endPlatform.Get()) end->SetState(milestones - 1, false);
        if (!w->characters.empty()) {
            // Offsets are captured in a loop of their own, before any figure is placed; once the
            // player had moved, the distances to it would be wrong.
            platform::Transform* playerTransform = w->player.Get() ? w->player->transform() : nullptr;
            for (const auto& c : w->characters)
                if (UIStreakQuestOpponent* character = c.Get()) character->TryCaptureOffset(playerTransform);
            const platform::Vector3 position = w->GetStreakPosition(processed, platforms);
            // RemainingPlayers includes the player, hence the minus one. With 4 left, the first
            // three opponents are shown and the others marked lost; with 50 left and 10 opponent
            // figures, all 10 are shown.
            int visible = std::max(m->State->RemainingPlayers - 1, 0);
            for (const auto& c : w->characters) {
                UIStreakQuestOpponent* character = c.Get();
                if (!character) continue;
                if (character->IsPlayer() || visible > 0) {
                    if (!character->IsPlayer()) --visible;
                    character->RefreshActivation();
                    character->PlaceAt(position);
                } else {
                    character->SetLost();
                }
            }
        }
        // Skipped when every win has been shown already; the window then goes straight to its tap
        // prompt.
        if (processed < current) {
            w->Blocker(true);
            w->_animCts = std::make_shared<platform::CancellationTokenSource>();
            w->_animating = true;
            try {
                co_await AnimateProgressAsync(self, platforms, processed, current, w->_animCts->Token());
            } catch (const platform::OperationCanceledException&) {
            } catch (...) {
                LoggerUtils::LogException(std::current_exception(), "UIStreakQuestMainWindow.AnimateProgressAsync");
            }
            // Reached after success, cancellation or an error alike, so the blocker is lifted
            // whenever the window still exists.
            if (!(w = self.Get())) co_return;
            w->_animating = false;
            w->Blocker(false);
        }
        w->TapToContinue(true);
        // Tells the manager that the progress has been shown, also when there was nothing to
        // animate.
        if ((m = w->TypedManager())) m->OnFinishedProgress(w);
    } catch (const platform::OperationCanceledException&) {
    } catch (...) {
        LoggerUtils::LogException(std::current_exception(), "UIStreakQuestMainWindow.Initialize");
    }
}

// Plays one jump per milestone from `fromStep` to `toStep`. With a jump of 0.6 s and some losers,
// the player starts at 0, the survivors at 0.3, the losers at 0.6, the platform left behind sinks
// at 0.8 and the step ends at 1.2. The pointer is read again after the waits inside a step, as the
// window may be gone by then.
Task<void> UIStreakQuestMainWindow::AnimateProgressAsync(Handle<UIStreakQuestMainWindow> self,
                                                         std::vector<UIStreakQuestPlatform*> platforms, int fromStep,
                                                         int toStep, CancellationToken ctoken) {
    UIStreakQuestMainWindow* w = self.Get();
    if (!w || !w->IsAlive()) co_return;
    // Keeps a streak above the number of milestones from asking for steps that don't exist.
    toStep = std::min(toStep, w->TypedManager()->TotalMilestones());
    co_await platform::Delay(w->delayBeforeStart, ctoken);
    for (int step = fromStep; step < toStep; ++step) {
        ctoken.ThrowIfCancellationRequested();
        if (!(w = self.Get()) || !w->IsAlive()) co_return;
        StreakQuestManager* m = w->TypedManager();
        const platform::Vector3 target = w->GetStreakPosition(step + 1, platforms);
        // Eliminates the bots of this milestone in the manager's state. The texts follow later, at
        // RefreshProgress, when the jumps are under way.
        const int eliminated = m->SimulateBotElimination(step + 1);
        UIStreakQuestPlatform* targetPlatform = w->GetPlatformForStreak(step + 1, platforms);
        const std::vector<platform::Vector3> badPoints =
            targetPlatform ? targetPlatform->BadJumpPoints() : std::vector<platform::Vector3>{};
        // Each falling figure needs a landing point of its own. If 30 players are out and the
        // platform has 4 points, at most 4 figures fall; the other 26 just lower the count.
        const int failCount = std::min(eliminated, static_cast<int>(badPoints.size()));
        w->_activeTweens.clear();
        if (UIStreakQuestOpponent* p = w->player.Get()) w->StartJump(p, targetPlatform, target, false, ctoken);
        if (!w->characters.empty()) {
            // Half a jump of delay lets the player lead and the group follow.
            co_await platform::Delay(w->jumpDuration / 2, ctoken);
            if (!(w = self.Get())) co_return;
            // Losers are drawn before the survivors jump, since the loop below must leave them
            // standing for their later fall.
            const std::set<int> losers = w->PickRandomLoserIndices(failCount);
            for (std::size_t i = 0; i < w->characters.size(); ++i) {
                UIStreakQuestOpponent* c = w->characters[i].Get();
                if (c && !c->IsPlayer() && !c->HasLost() && !losers.count(static_cast<int>(i)))
                    w->StartJump(c, targetPlatform, target, false, ctoken);
            }
            if (failCount > 0) {
                co_await platform::Delay(w->jumpDuration / 2, ctoken);
                if (!(w = self.Get())) co_return;
                // `losers` holds at most `failCount` entries, and that is no more than the number
                // of points, so the index stays in range.
                std::size_t point = 0;
                for (int index : losers)
                    if (UIStreakQuestOpponent* c = w->characters[static_cast<std::size_t>(index)].Get())
                        w->StartJump(c, nullptr, badPoints[point++], true, ctoken);
            }
        }
        co_await platform::Delay(w->jumpDuration / 3, ctoken);
        if (!(w = self.Get())) co_return;
        // Sinks the platform just left: step 2 jumps from platforms[1] to platforms[2] and sinks
        // platforms[1]. Step 0 leaves the start, which doesn't sink. This matches the poses
        // Initialize sets on the next opening.
        if (step - 1 >= 0 && step - 1 < static_cast<int>(platforms.size()))
            if (UIStreakQuestPlatform* behind = platforms[static_cast<std::size_t>(step - 1)]) behind->Sink();
        w->RefreshProgress();
        co_await platform::Delay(w->jumpDuration * 0.6666667f, ctoken);
        if (!(w = self.Get())) co_return;
        // No pause follows the last step, so the tap prompt isn't held back.
        if (step + 1 < toStep) co_await platform::Delay(w->delayBetweenSteps, ctoken);
    }
    if ((w = self.Get())) {
        w->_activeTweens.clear();
        w->RefreshProgress();
    }
}

// Starts a jump without waiting for it, so that several figures move at once. Handles replace the
// raw pointers because the jump goes on after this call returns.
void UIStreakQuestMainWindow::StartJump(UIStreakQuestOpponent* character, UIStreakQuestPlatform* platformTarget,
                                        platform::Vector3 target, bool lose, CancellationToken ctoken) {
    JumpTo(Handle<UIStreakQuestMainWindow>(this), Handle<UIStreakQuestOpponent>(character),
           Handle<UIStreakQuestPlatform>(platformTarget), target, lose, ctoken)
        .Forget();
}

// Plays the jump animation, waits for its take-off delay, then moves the figure. Window and
// character are both looked up again after that wait.
Task<void> UIStreakQuestMainWindow::JumpTo(Handle<UIStreakQuestMainWindow> self,
                                           Handle<UIStreakQuestOpponent> character,
                                           Handle<UIStreakQuestPlatform> platformTarget, platform::Vector3 target,
                                           bool lose, CancellationToken ctoken) {
    try {
        if (UIStreakQuestOpponent* c = character.Get()) lose ? c->JumpLose() : c->Jump();
        UIStreakQuestMainWindow* w = self.Get();
        if (!w) co_return;
        co_await platform::Delay(w->jumpAnimationDelay, ctoken);
        UIStreakQuestOpponent* c = character.Get();
        if (!(w = self.Get()) || !c) co_return;
        // A loser goes exactly to its own point. A surviving opponent adds its offset to keep the
        // formation, and for the player the factor 0 cancels it.
        const platform::Vector3 destination = lose ? target : target + c->GetOffset() * (c->IsPlayer() ? 0.0f : 1.0f);
        platform::Tween move = MoveTween(c->transform(), destination, w->jumpDuration);
        move.SetEase(platform::Ease::Linear);
        // Kept with the window so that CancelAnimation can stop a move in mid-air.
        w->_activeTweens.push_back(std::move(move));
        // A loser gets no platform, so there is no landing to wait for.
        if (lose || !platformTarget.Get()) co_return;
        co_await platform::Delay(w->jumpDuration, ctoken);
        // Runs for each figure that lands, so the platform bounces once with the player and again
        // as the group arrives.
        if (UIStreakQuestPlatform* p = platformTarget.Get()) p->Bounce();
    } catch (const platform::OperationCanceledException&) {}
}

// ---- prompt, info, search, lost and win ----

void UIStreakQuestPromptWindow::OnAwake() {
    UIStreakQuestWindow::OnAwake();
    if (platform::ui::Button* b = joinButton.Get()) b->onClick.Subscribe([this] { OnJoinClicked(); });
}

void UIStreakQuestPromptWindow::OpenByManager(LiveOpsManager* manager) {
    UIStreakQuestWindow::OpenByManager(manager);
    StreakQuestManager* m = TypedManager();
    if (!IsAlive() || !m) return;
    // CanBeJoined also recomputes the cooldown end. Exactly one of the two contents is shown,
    // depending on its answer.
    const bool canJoin = m->CanBeJoined();
    SetText(beatLevelText, Translated("SQ_beatlevelstocomplete", std::to_string(m->TotalMilestones())));
    SetActive(cooldownContent, !canJoin);
    SetActive(joinContent, canJoin);
}

void UIStreakQuestPromptWindow::OnJoinClicked() {
    if (StreakQuestManager* m = TypedManager()) m->OnJoinClicked();
    // The prompt closes whether or not the manager was there to take the join.
    Close();
}

void UIStreakQuestInfoWindow::OpenByManager(LiveOpsManager* manager) {
    UIStreakQuestWindow::OpenByManager(manager);
    StreakQuestManager* m = TypedManager();
    if (!IsAlive() || !m) return;
    SetText(opponentsText, Translated("SQ_InfoOpponents", StreakQuestNumber(m->Config->TotalParticipants)));
    SetText(shareText, Translated("SQ_InfoShare", StreakQuestNumber(m->Config->RewardAmount)));
    SetText(beatLevelText, Translated("SQ_InfoBeatLevels", std::to_string(m->TotalMilestones())));
}

void UIStreakQuestFindPlayersWindow::OpenByManager(LiveOpsManager* manager) {
    UIStreakQuestWindow::OpenByManager(manager);
    if (!IsAlive()) return;
    // Ends a search still running from an earlier opening; otherwise two tasks would write to the
    // same counter.
    Cancel();
    _cts = std::make_shared<platform::CancellationTokenSource>();
    SimulateSearch(Handle<UIStreakQuestFindPlayersWindow>(this), _cts->Token()).Forget();
}

// Dropping the source makes a second call harmless, which matters because closing and destruction
// both come through here.
void UIStreakQuestFindPlayersWindow::Cancel() {
    if (!_cts) return;
    _cts->Cancel();
    _cts->Dispose();
    _cts.reset();
}

void UIStreakQuestFindPlayersWindow::BeforeClosing() {
    UIStreakQuestWindow::BeforeClosing();
    Cancel();
}

void UIStreakQuestFindPlayersWindow::OnWindowDestroyed() {
    Cancel();
    UIStreakQuestWindow::OnWindowDestroyed();
}

void UIStreakQuestFindPlayersWindow::ShowCount(int current, int total) {
    _current = current;
    SetText(countText, StreakQuestNumber(current) + " / " + StreakQuestNumber(total));
}

// Counts from 1, the player, up to all participants while the opponent figures appear, shows the
// ready state for a while and then closes the window itself.
Task<void> UIStreakQuestFindPlayersWindow::SimulateSearch(Handle<UIStreakQuestFindPlayersWindow> self,
                                                          CancellationToken token) {
    try {
        UIStreakQuestFindPlayersWindow* w = self.Get();
        if (!w || !w->TypedManager()) co_return;
        // At least 1, so the count never runs below the player.
        const int total = std::max(1, w->TypedManager()->Config->TotalParticipants);
        w->ShowCount(1, total);
        SetActive(w->readyContent, false);
        // A reversed copy of the handles: the figures appear from the end of the list to its
        // front.
        std::vector<Handle<platform::SceneObject>> reversed(w->opponents.rbegin(), w->opponents.rend());
        for (const auto& o : reversed)
            SetActive(o, false);
        co_await platform::Delay(w->delayBeforeSearch, token);
        float elapsed = 0;
        int current = 1;
        const int count = static_cast<int>(reversed.size());
        // With a duration of 0 the loop is skipped, so the divisions by it below aren't reached
        // and the full count shows at once.
        while ((w = self.Get()) && elapsed < w->searchDurationSeconds) {
            // Without a curve the progress is linear. The clamp stops a curve that overshoots from
            // showing more players than there are.
            const float p = std::clamp(w->searchCurve ? w->searchCurve(elapsed / w->searchDurationSeconds)
                                                      : elapsed / w->searchDurationSeconds,
                                       0.0f, 1.0f);
            // Progress 0 gives 1 and progress 1 gives the total. With 100 players, halfway gives
            // 0.5 * 99 + 1 = 50.5, so 50.
            const int n = static_cast<int>(std::floor(p * static_cast<float>(total - 1) + 1));
            if (n != current) {
                current = n;
                w->ShowCount(current, total);
                // Figures appear in proportion to the count: at 50 of 100 with 10 figures, 49 * 10
                // / 99 gives 4. The test on `total` keeps the divisor above 0.
                const int shown = total > 1 ? (current - 1) * count / (total - 1) : count;
                for (int i = 0; i < count; ++i)
                    SetActive(reversed[static_cast<std::size_t>(i)], i < shown);
            }
            elapsed += platform::Time::deltaTime();
            co_await platform::NextFrame(token);
        }
        if (!(w = self.Get())) co_return;
        // The last frame of the loop may stop short of the end, so the full count and all figures
        // are set here.
        w->ShowCount(total, total);
        for (const auto& o : reversed)
            SetActive(o, true);
        SetActive(w->readyContent, true);
        PlayState(w->animator, "Ready");
        co_await platform::Delay(w->readySeconds, token);
        if ((w = self.Get())) w->Close();
    } catch (const platform::OperationCanceledException&) {
    } catch (...) {
        LoggerUtils::LogException(std::current_exception(), "UIStreakQuestFindPlayersWindow::SimulateSearch");
    }
}

void UIStreakQuestLostWindow::OpenByManager(LiveOpsManager* manager) {
    UIStreakQuestWindow::OpenByManager(manager);
    StreakQuestManager* m = TypedManager();
    if (!IsAlive() || !m) return;
    // The run is already reset when the window opens: the streak it reached is kept aside for this.
    SetText(streakReachedText, std::to_string(m->State->LastRunStreak));
    // A cooldown end date decides which of the two panels is shown.
    const bool cooldown = m->CooldownEndDate().has_value();
    SetActive(hasCooldownTransform, cooldown);
    SetActive(noCooldownTransform, !cooldown);
}

void UIStreakQuestWinWindow::OnAwake() {
    UIStreakQuestWindow::OnAwake();
    claimRewards = persistence::UIClaimReward::OverGrid(rewardsParent, claimButtonParent, grid, makeIcon);
    // The distributor is optional and may return nothing; rewards are then shown without being
    // given any flights.
    if (distributor)
        if (auto flights = distributor()) claimRewards->Construct(std::move(flights));
    // The click holds a handle instead of `this`, so a click after the window is gone does
    // nothing.
    if (platform::ui::Button* b = claimButton.Get())
        b->onClick.Subscribe([self = Handle<UIStreakQuestWinWindow>(this)] {
            if (UIStreakQuestWinWindow* w = self.Get(); w && w->claimRewards) w->claimRewards->Collect();
        });
}

void UIStreakQuestWinWindow::OpenByManager(LiveOpsManager* manager) {
    if (claimRewards) claimRewards->ParentActivation(true);
    UIStreakQuestWindow::OpenByManager(manager);
}

// Fills the window for a won run; the window closes once the claim is reported as done. With no
// rewards there is nothing to claim, so it closes at once.
void UIStreakQuestWinWindow::ShowReward(const std::vector<persistence::RewardMinimal>& rewards, int remainingPlayers) {
    if (rewards.empty()) {
        Close();
        return;
    }
    // `remainingPlayers` counts the player too: with 5 left, the first four opponents are shown
    // and the text names 4 to share with.
    for (std::size_t i = 0; i < opponents.size(); ++i)
        SetActive(opponents[i], static_cast<int>(i) < remainingPlayers - 1);
    SetText(winnersText, Translated("SQ_Youaresharing", StreakQuestNumber(std::max(0, remainingPlayers - 1))));
    if (!claimRewards) return;
    claimRewards->ShowRewards(rewards,
                              [self = Handle<UIStreakQuestWinWindow>(this)] {
                                  if (UIStreakQuestWinWindow* w = self.Get()) w->OnClaimed();
                              },
                              {});
}

void UIStreakQuestWinWindow::OnClaimed() {
    Close();
}

void UIStreakQuestPrizePot::SetText() {
    // The manager's IsAlive includes a check that Config is set, so the reward can be read without
    // another one.
    if (prizeText.Get() && _manager && _manager->IsAlive())
        prizeText->SetText(StreakQuestNumber(_manager->Config->RewardAmount));
}

// ---- timer and widget ----

void UIStreakQuestTimer::OnParentWindowEnabled() {
    // Each opening decides afresh; otherwise "Claim" from an earlier opening would stay on the
    // timer.
    _stickToClaim = false;
    UILiveOpRemainingTimer::OnParentWindowEnabled();
}

void UIStreakQuestTimer::RefreshText() {
    if (!IsAlive()) return;
    // Once the main window's timer has shown "Claim" it keeps it while the window stays open, even
    // after the reward is claimed and the status would give another text.
    if (_stickToClaim) {
        SetTexts(LocalizationExtention::Claim());
        return;
    }
    auto* m = dynamic_cast<StreakQuestManager*>(Manager());
    if (m->Status() != LiveOpsStatus::Expired) {
        // Timers without the cooldown option, and those with no cooldown running, fall through to
        // the usual remaining time.
        if (showCooldownTimer && TrySetCooldownText()) return;
        UILiveOpRemainingTimer::RefreshText();
        return;
    }
    if (m->HasUnclaimedRewards()) {
        if (mainWindowTimer) _stickToClaim = true;
        SetTexts(LocalizationExtention::Claim());
        return;
    }
    UILiveOpRemainingTimer::RefreshText();
}

// Writes the cooldown text only while the event is waiting and an end date is set. False tells the
// caller that nothing was written and it must draw its own text.
bool UIStreakQuestTimer::TrySetCooldownText() {
    auto* m = dynamic_cast<StreakQuestManager*>(Manager());
    if (!m || m->Status() != LiveOpsStatus::Waiting || !m->CooldownEndDate()) return false;
    SetTexts(m->GetCooldownTimeStr());
    return true;
}

bool UIStreakQuestWidgetButton::TrySetCooldownText() {
    auto* m = dynamic_cast<StreakQuestManager*>(Manager());
    if (!m || m->Status() != LiveOpsStatus::Waiting || !m->CooldownEndDate()) return false;
    // Remembered so that UpdateText can notice the moment the cooldown is over.
    _wasInCooldown = true;
    SetTexts(m->GetCooldownTimeStr());
    return true;
}

// The first matching state wins: locked, then expired with or without a reward to claim, then
// cooldown, then the usual text.
void UIStreakQuestWidgetButton::RefreshText() {
    if (!IsAlive()) return;
    auto* m = dynamic_cast<StreakQuestManager*>(Manager());
    if (!m->IsUnlocked()) {
        SetLockedText();
        return;
    }
    if (m->Status() == LiveOpsStatus::Expired) {
        SetTexts(m->HasUnclaimedRewards() ? LocalizationExtention::Claim() : LocalizationExtention::Finished());
        return;
    }
    if (!TrySetCooldownText()) UILiveOpsWidgetButton::RefreshText();
}

void UIStreakQuestWidgetButton::UpdateText() {
    if (TrySetCooldownText()) return;
    // First update after a cooldown: the text is worked out in full once, since any state may
    // follow. The flag is cleared before that, so later updates take the ordinary path.
    if (_wasInCooldown) {
        _wasInCooldown = false;
        RefreshText();
        return;
    }
    UILiveOpsWidgetButton::UpdateText();
}

// Marks the widget just while a won reward waits to be claimed after the event has expired.
// Without a living manager the base class decides.
void UIStreakQuestWidgetButton::RefreshNotification() {
    auto* m = dynamic_cast<StreakQuestManager*>(Manager());
    if (!IsAlive() || !m) {
        UILiveOpsWidgetButton::RefreshNotification();
        return;
    }
    SetNotification(m->Status() == LiveOpsStatus::Expired && m->HasUnclaimedRewards());
}

} // namespace liveevents
