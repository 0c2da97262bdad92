// The streak quest's screens, each opened and held by the quest's manager: the progress window (a path of
// platforms where the player and a crowd of opponents jump one platform per milestone won since the last visit,
// the opponents the milestone eliminates falling, the platform left behind sinking and the counters dropping),
// the prompt, the rules, the player search, the lost and the win windows; the prize-pot label, the timer and the
// main-menu widget.
#pragma once

#include "liveevents/streakquest/StreakQuestManager.h"
#include "liveevents/ui/UILiveOpsElement.h"
#include "liveevents/ui/UILiveopsWindow.h"
#include "persistence/claim/UIClaimReward.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/SceneObject.h"
#include "platform/tasks/Cancellation.h"
#include "platform/tasks/Task.h"
#include "platform/tween/Tween.h"

#include <functional>
#include <memory>
#include <set>
#include <vector>

namespace platform::render {
class Animator;
}
namespace platform::ui {
class Button;
class Text;
} // namespace platform::ui

namespace liveevents {

// Every quest window: it finds the quest's timers and prize-pot labels among its children and binds them to the
// manager that opens it.
class UIStreakQuestWindow : public UILiveopsWindowOf<StreakQuestManager> {
public:
    void OpenByManager(LiveOpsManager* manager) override;
};

// ---- progress window ----

class UIStreakQuestPlatform : public platform::Component {
public:
    platform::Handle<platform::render::Animator> anim;
    platform::Handle<platform::ui::Text> text;
    platform::Handle<platform::Transform> playerPoint;
    std::vector<platform::Handle<platform::Transform>> badJumpPoints;

    platform::Vector3 PlayerPosition() const;
    // The bad jump points that are set.
    std::vector<platform::Vector3> BadJumpPoints() const;
    void SetState(int platformIndex, bool hasSunk);
    void Sink();
    void Bounce();
};

class UIStreakQuestLayout : public platform::Component {
public:
    std::vector<platform::Handle<UIStreakQuestPlatform>> _platforms;
    int PlatformsCount() const { return static_cast<int>(_platforms.size()); }
    void Activate() { gameObject()->SetActive(true); }
    void Deactivate() { gameObject()->SetActive(false); }
};

class UIStreakQuestOpponent : public platform::Component {
public:
    bool isPlayer = false;
    platform::Handle<platform::render::Animator> animator;

    bool IsPlayer() const { return isPlayer; }
    bool HasLost() const { return _lost; }
    platform::Vector3 GetOffset() const { return _offset; }
    void Activation(bool active) { gameObject()->SetActive(active); }
    void TryCaptureOffset(platform::Transform* player);
    void RefreshActivation();
    void PlaceAt(platform::Vector3 position);
    void SetLost();
    void Jump();
    void JumpLose();

private:
    platform::Vector3 _offset{};
    bool _hasCapturedOffset = false;
    bool _lost = false;
};

class UIStreakQuestMainWindow : public UIStreakQuestWindow {
public:
    platform::Handle<platform::ui::Text> streakText;
    platform::Handle<platform::ui::Text> remainingPlayersText;
    platform::Handle<platform::Transform> startPlatformPlayerPoint;
    std::vector<platform::Handle<UIStreakQuestLayout>> layouts;
    platform::Handle<UIStreakQuestPlatform> endPlatform;
    platform::Handle<UIStreakQuestOpponent> player;
    std::vector<platform::Handle<UIStreakQuestOpponent>> characters;
    float delayBeforeStart = 0.25f;
    float jumpAnimationDelay = 0.25f;
    float jumpDuration = 1.0f;
    float delayBetweenSteps = 0.1f;
    std::vector<platform::Handle<platform::ui::Button>> infoButtons;
    platform::Handle<platform::SceneObject> blocker;
    platform::Handle<platform::SceneObject> tapToContinue;
    std::vector<platform::Handle<platform::SceneObject>> activeableItems;
    platform::Handle<platform::render::Animator> prizeBoxAnimator;

    void OpenByManager(LiveOpsManager* manager) override;
    void OnRewardStarted();
    void OnRewardFinished();
    void Blocker(bool block);
    void TapToContinue(bool active);
    void ActiveableItems(bool active);
    void RefreshProgress();
    void OpenInfo();
    UIStreakQuestLayout* GetLayout(int platformCount) const;
    UIStreakQuestPlatform* GetPlatformForStreak(int streak, const std::vector<UIStreakQuestPlatform*>& platforms) const;
    platform::Vector3 GetStreakPosition(int streak, const std::vector<UIStreakQuestPlatform*>& platforms) const;
    // Draws from the shared generator.
    std::set<int> PickRandomLoserIndices(int failCount) const;
    void CancelAnimation();
    bool IsAnimating() const { return _animating; }

protected:
    void OnAwake() override;
    void BeforeClosing() override;
    void OnWindowDestroyed() override;

private:
    static platform::Task<void> Initialize(platform::Handle<UIStreakQuestMainWindow> self);
    static platform::Task<void> AnimateProgressAsync(platform::Handle<UIStreakQuestMainWindow> self,
                                                     std::vector<UIStreakQuestPlatform*> platforms, int fromStep,
                                                     int toStep, platform::CancellationToken ctoken);
    static platform::Task<void> JumpTo(platform::Handle<UIStreakQuestMainWindow> self,
                                       platform::Handle<UIStreakQuestOpponent> character,
                                       platform::Handle<UIStreakQuestPlatform> platform, platform::Vector3 target,
                                       bool lose, platform::CancellationToken ctoken);
    void StartJump(UIStreakQuestOpponent* character, UIStreakQuestPlatform* platform, platform::Vector3 target,
                   bool lose, platform::CancellationToken ctoken);

    // Shared pointers keep the window copyable as a template; a template never runs an animation.
    std::shared_ptr<platform::CancellationTokenSource> _animCts;
    std::vector<platform::Tween> _activeTweens;
    bool _animating = false;
};

// ---- pop-ups ----

class UIStreakQuestPromptWindow : public UIStreakQuestWindow {
public:
    platform::Handle<platform::ui::Button> joinButton;
    platform::Handle<platform::SceneObject> cooldownContent;
    platform::Handle<platform::SceneObject> joinContent;
    platform::Handle<platform::ui::Text> beatLevelText;

    void OpenByManager(LiveOpsManager* manager) override;
    void OnJoinClicked();

protected:
    void OnAwake() override;
};

class UIStreakQuestInfoWindow : public UIStreakQuestWindow {
public:
    platform::Handle<platform::ui::Text> opponentsText;
    platform::Handle<platform::ui::Text> shareText;
    platform::Handle<platform::ui::Text> beatLevelText;

    void OpenByManager(LiveOpsManager* manager) override;
};

class UIStreakQuestFindPlayersWindow : public UIStreakQuestWindow {
public:
    std::vector<platform::Handle<platform::SceneObject>> opponents;
    platform::Handle<platform::ui::Text> countText;
    // Shown once the field is full, with the window's "Ready" state.
    platform::Handle<platform::SceneObject> readyContent;
    // Progress of the counter over the search's time, both 0..1 (eases in and out by default).
    std::function<float(float)> searchCurve = [](float t) { return t * t * (3.0f - 2.0f * t); };
    float delayBeforeSearch = 0.5f;
    float searchDurationSeconds = 2.0f;
    float readySeconds = 10.0f;

    void OpenByManager(LiveOpsManager* manager) override;
    void Cancel();
    // The counter as it stands ("1 / 100" at the start).
    int CurrentCount() const { return _current; }

protected:
    void BeforeClosing() override;
    void OnWindowDestroyed() override;

private:
    static platform::Task<void> SimulateSearch(platform::Handle<UIStreakQuestFindPlayersWindow> self,
                                               platform::CancellationToken token);
    void ShowCount(int current, int total);

    std::shared_ptr<platform::CancellationTokenSource> _cts;
    int _current = 0;
};

class UIStreakQuestLostWindow : public UIStreakQuestWindow {
public:
    platform::Handle<platform::ui::Text> streakReachedText;
    platform::Handle<platform::SceneObject> hasCooldownTransform;
    platform::Handle<platform::SceneObject> noCooldownTransform;

    void OpenByManager(LiveOpsManager* manager) override;
};

class UIStreakQuestWinWindow : public UIStreakQuestWindow {
public:
    platform::Handle<platform::ui::Text> winnersText;
    std::shared_ptr<persistence::UIClaimReward> claimRewards;
    std::vector<platform::Handle<platform::SceneObject>> opponents;
    platform::Handle<platform::ui::Button> claimButton;
    // The claim panel's parts, wired when the window wakes.
    platform::Handle<platform::Transform> rewardsParent;
    platform::Handle<platform::Transform> claimButtonParent;
    platform::Handle<platform::SceneObject> grid;
    std::function<std::shared_ptr<persistence::UIRewardIcon>(platform::SceneObject& grid)> makeIcon;
    // The coin flight to the counter, when the scene has one.
    std::function<std::shared_ptr<persistence::Distributor>()> distributor;

    void OpenByManager(LiveOpsManager* manager) override;
    void ShowReward(const std::vector<persistence::RewardMinimal>& rewards, int remainingPlayers);
    void OnClaimed();

protected:
    void OnAwake() override;
};

// The pot of the quest ("5,000").
class UIStreakQuestPrizePot : public platform::Component {
public:
    platform::Handle<platform::ui::Text> prizeText;
    void Construct(StreakQuestManager* manager) { _manager = manager; }
    void SetText();

protected:
    void OnEnable() override { SetText(); }

private:
    StreakQuestManager* _manager = nullptr;
};

class UIStreakQuestTimer : public UILiveOpRemainingTimer {
public:
    bool showCooldownTimer = false;
    bool mainWindowTimer = false;

    void OnParentWindowEnabled() override;
    void RefreshText() override;
    bool TrySetCooldownText();

private:
    bool _stickToClaim = false;
};

class UIStreakQuestWidgetButton : public UILiveOpsWidgetButton {
public:
    bool TrySetCooldownText();

protected:
    void RefreshText() override;
    void RefreshNotification() override;
    void UpdateText() override;

private:
    bool _wasInCooldown = false;
};

// The counters' text in the current language's digit grouping ("5,000", "5 000", "5.000").
std::string StreakQuestNumber(int value);

} // namespace liveevents
