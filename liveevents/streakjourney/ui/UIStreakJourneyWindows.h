// The streak journey's screens, each opened and held by the journey's manager: the prompt (join, or start the
// next stage), the info and lost pop-ups, the win pop-up that presents a stage's reward, the stage window (a path
// of platforms where a figure jumps one platform per win since the last visit, then into the gate, zooming into
// the card game) and the card game's window; and the main-menu widget with its badge.
#pragma once

#include "liveevents/streakjourney/StreakJourneyManager.h"
#include "liveevents/streakjourney/StreakJourneyMiniGame.h"
#include "liveevents/ui/LiveOpsClaimPanel.h"
#include "liveevents/ui/UILiveOpsElement.h"
#include "liveevents/ui/UILiveOpsMotion.h"
#include "liveevents/ui/UILiveopsWindow.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/SceneObject.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector2.h"
#include "platform/tasks/Cancellation.h"
#include "platform/tasks/Task.h"
#include "platform/tween/Ease.h"
#include "platform/tween/Tween.h"
#include "shell/tutorial/UITutorialSequence.h"
#include "shell/tutorial/UITutorialStep.h"
#include "shell/tutorial/UITutorialTarget.h"

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace platform::render {
class Animator;
}
namespace platform::ui {
class Button;
class Text;
} // namespace platform::ui

namespace liveevents {

class UIStreakJourneyWindow : public UILiveopsWindowOf<StreakJourneyManager> {};

class UIStreakJourneyInfoWindow : public UIStreakJourneyWindow {};

class UIStreakJourneyPromptWindow : public UIStreakJourneyWindow {
public:
    platform::Handle<platform::ui::Button> joinButton;
    std::vector<platform::Handle<platform::SceneObject>> stages;
    platform::Handle<platform::ui::Text> descText;

    void OpenByManager(LiveOpsManager* manager) override;
    void OnJoinClicked();

protected:
    void OnAwake() override;
};

class UIStreakJourneyLostWindow : public UIStreakJourneyWindow {
public:
    platform::Handle<platform::ui::Text> stageText;
    void OpenByManager(LiveOpsManager* manager) override;
    void RefreshUI();
};

class UIStreakJourneyWinWindow : public UIStreakJourneyWindow {
public:
    struct WinSymbol {
        CardSymbol Symbol = CardSymbol::Best;
        platform::Handle<platform::SceneObject> Object;
    };
    std::vector<WinSymbol> winSymbols;
    std::vector<platform::Handle<platform::ui::Text>> rewardTexts; // one per reward shown, in list order
    platform::Handle<platform::ui::Button> claimButton;
    // With a panel set: the rewards as icons, flown to their counters on Claim (its button replaces `claimButton`).
    LiveOpsClaimPanel rewardsPanel;
    LiveOpsClaimPanel::IconFactory makeIcon;
    LiveOpsClaimPanel::DistributorSource distributor;

    // Nothing to present closes the window at once (its on-closed handlers still run).
    void ShowReward(CardSymbol symbol, const std::vector<persistence::RewardMinimal>& rewards);
    void OnClaimed();
    persistence::UIClaimReward* ClaimPanel() const { return _claim.get(); }

protected:
    void OnAwake() override;

private:
    std::shared_ptr<persistence::UIClaimReward> _claim;
    bool _claimed = false;
};

class UIStreakJourneyPlatform : public platform::Component {
public:
    platform::Handle<platform::render::Animator> anim;
    std::vector<platform::Handle<platform::ui::Text>> texts;
    platform::Handle<platform::Transform> playerPoint;
    // Interface rectangles are drawn unturned: this mark rides the platform's rim on the side it faces (its local
    // up), `facingReach` from the centre across and up, so a turn is seen.
    platform::Handle<platform::Transform> facingMark;
    platform::Vector2 facingReach{0, 0};

    // Numbers upright, the animator's state for the platform's place on the path, the first rotation kept and put
    // back.
    void Setup(int platformIndex, bool done, bool current);
    void JumpedFrom();
    void Gold();
    platform::Vector3 PlayerPosition() const;
    platform::Transform* PlayerAnchor() const;
    // The rotation that turns the platform's up towards `target` from its first rotation.
    platform::Quaternion RotationTowards(platform::Vector3 target) const;
    // Turns at once towards the point (once the first rotation is kept).
    void TryRotateTowardsNext(platform::Vector3 target);
    // A turn over `duration`; none before the first rotation is kept.
    std::optional<platform::Tween> RotateTowards(platform::Vector3 target, float duration, platform::Ease ease);
    void ResetRotation();
    bool HasInitialRotation() const { return _rotationCached; }

protected:
    void LateUpdate() override;

private:
    platform::Quaternion _initialRotation;
    bool _rotationCached = false;
};

class UIStreakJourneyLayout : public platform::Component {
public:
    std::vector<platform::Handle<UIStreakJourneyPlatform>> _platforms;
    int PlatformsCount() const { return static_cast<int>(_platforms.size()); }
    void Activate() { gameObject()->SetActive(true); }
    void Deactivate() { gameObject()->SetActive(false); }
};

class UIStreakJourneyPlayer : public platform::Component {
public:
    platform::Handle<platform::render::Animator> animator;
    void PlaceAt(platform::Vector3 position);
    platform::Vector3 Position() const;
    // Stands on the anchor (kept there while the screen lays itself out) until the next jump.
    void StandOn(platform::Transform* anchor);
    void RefreshActivation() { PlayState(animator, "Base Layer.Idle"); }
    void Jump() { PlayState(animator, "Base Layer.Jump"); }
    void Arrived() { PlayState(animator, "Base Layer.Arrive"); }
    void ArrivedGate() { PlayState(animator, "Base Layer.ArriveGate"); }

protected:
    void LateUpdate() override;

private:
    platform::Handle<platform::Transform> _standOn;
};

class UIStreakJourneyGate : public platform::Component {
public:
    platform::Handle<platform::Transform> miniGameContent;
    platform::Handle<platform::render::Animator> animtor;
    platform::Handle<platform::Transform> playerPoint;

    platform::Vector3 PlayerPosition() const;
    void ResetGate();
    void OpenGate() { PlayState(animtor, "Open"); }
    void TransitionGate();
};

class UIStreakJourneyStageWindow : public UIStreakJourneyWindow {
public:
    platform::Handle<platform::render::Animator> stageAnimator;
    platform::Handle<platform::Transform> content;
    platform::Handle<Kettlevane::UITutorial::UITutorialSequence> tutorials;
    std::vector<platform::Handle<platform::ui::Button>> infoButtons;
    platform::Handle<UIStreakJourneyPlayer> player;
    std::vector<platform::Handle<UIStreakJourneyLayout>> layouts;
    platform::Handle<UIStreakJourneyGate> gate;
    platform::Handle<platform::SceneObject> blocker;
    platform::Handle<platform::SceneObject> tapToContinue;
    std::vector<platform::Handle<platform::SceneObject>> activeableItems;
    // Sets up `tutorials` on the window made from the template when it wakes (see the card game's window).
    std::function<void(UIStreakJourneyStageWindow&)> buildTutorial;

    float delayBeforeStart = 0.25f;
    float jumpAnimationDelay = 0.25f;
    float jumpDuration = 1.0f;
    float delayBetweenSteps = 0.1f;
    float platformRotateDuration = 0.3f;
    platform::Ease platformRotationEase = platform::Ease::OutBack;
    float scaleInit = 0.15f;
    float delayBeforeTransition = 1.0f;
    float transitionDuration = 1.5f;
    float gateTransitionTrigger = 0.75f;

    // The stage's sequence: setup, first-time tutorial, the jumps still to show, then tap-to-continue or the jump
    // into the gate and the hand-over to the card game. Completes normally; a new call or closing cancels it.
    platform::Task<void> Initialize(StreakJourneyManager* manager, int stageIndex);
    // The layout of milestones + 1 platforms; else the smallest larger one; else the largest (earliest of equals).
    UIStreakJourneyLayout* GetLayout(int milestones) const;
    void CancelAnimation();
    bool IsAnimating() const { return _animating; }

protected:
    void OnAwake() override;
    void OnWindowDestroyed() override;
    void BeforeClosing() override;

private:
    static platform::Task<void> Run(platform::Handle<UIStreakJourneyStageWindow> self, StreakJourneyManager* manager,
                                    int stageIndex, platform::CancellationToken token);
    platform::Task<void> AnimateProgress(std::vector<UIStreakJourneyPlatform*> platforms, int milestones, int from,
                                         int to, platform::CancellationToken token);
    platform::Task<void> JumpToGate(std::vector<UIStreakJourneyPlatform*> platforms, platform::CancellationToken token);
    platform::Task<void> TransitionToMinigame(platform::CancellationToken token);
    void Blocker(bool on);
    void Track(platform::Tween tween) { _activeTweens.push_back(std::move(tween)); }
    // A finished platform turns towards where the figure jumps next (the turn is recorded with the jump's tweens).
    void TurnTowards(UIStreakJourneyPlatform* platform, platform::Vector3 target);

    int _stageIndex = 0;
    bool _animating = false;
    // Shared pointers keep the window copyable as a template; a template never runs a sequence.
    std::shared_ptr<platform::CancellationTokenSource> _animCts;
    std::vector<platform::Tween> _activeTweens;
};

// A text of the journey's tutorial, filled from the running journey.
class UIStreakJourneyLocalizationHelper : public platform::Component {
public:
    platform::Handle<platform::ui::Text> text;
    void Construct(StreakJourneyManager* manager) { _manager = manager; }
    // "SJ_Tutorial1_1" with the milestones of the current stage (5 without one).
    void TutorialBeatLevels();

private:
    StreakJourneyManager* _manager = nullptr;
};

class UIStreakJourneyMiniGameCard;

// The tutorial's target on a card: only card 7 is one. The step that names it brings the card forward; the
// player's tap turns it through the window as usual and ends the step.
class UIStreakJourneyTutorialTargetCard : public Kettlevane::UITutorial::UITutorialTarget {
public:
    static constexpr int TargetIndex = 7;
    void SetCard(UIStreakJourneyMiniGameCard* card, int index);
    void OnMoved(Kettlevane::UITutorial::UITutorialStep& step) override;
    void OnClicked(int index);

private:
    platform::Handle<Kettlevane::UITutorial::UITutorialStep> _step;
    platform::Handle<UIStreakJourneyMiniGameCard> _card;
};

class UIStreakJourneyMiniGameCard : public platform::Component {
public:
    struct CardType {
        CardSymbol Symbol = CardSymbol::Best;
        platform::Handle<platform::SceneObject> Face;
        platform::Handle<platform::render::Animator> Animator;
    };
    std::vector<CardType> types;
    platform::Handle<platform::ui::Button> button;
    platform::Handle<platform::render::Animator> buttonAnimator; // the card's back
    platform::Handle<platform::SceneObject> back;
    platform::Handle<platform::SceneObject> highlight;
    platform::Handle<UIStreakJourneyTutorialTargetCard> tutorialTargetCard;
    static constexpr float FlipDuration = 0.15f;

    void Initialize(int index, std::optional<CardSymbol> symbol, std::function<void(int)> onClicked);
    // Appended after the window's handler (the tutorial's target on card 7).
    void AppendOnClicked(std::function<void(int)> handler) { _onClicked.push_back(std::move(handler)); }
    platform::Task<void> Flip(CardSymbol symbol, platform::CancellationToken token, bool flipAll);
    void OnHighlighted();
    void SetInteractability(bool interactable);
    bool HasFlipped() const { return _hasFlipped; }
    int Index() const { return _index; }

private:
    void ShowFace(std::optional<CardSymbol> symbol, const char* state);
    void Clicked();

    int _index = -1;
    std::vector<std::function<void(int)>> _onClicked;
    bool _hasFlipped = false;
    bool _buttonSetup = false;
};

class UIStreakJourneyMiniGameProgress : public platform::Component {
public:
    CardSymbol symbol = CardSymbol::Best;
    platform::Handle<platform::ui::Text> rewardText;
    std::vector<platform::Handle<platform::SceneObject>> actives;

    void Initialize(const std::vector<persistence::RewardMinimal>* rewards, int collectedCount);
    platform::Task<void> Progress(platform::CancellationToken token);
    int CollectedCount() const { return _collectedCount; }

private:
    int _collectedCount = 0;
};

class UIStreakJourneyMiniGameWindow : public UIStreakJourneyWindow {
public:
    static constexpr int TutorialTargetIndex = 7;

    platform::Handle<platform::Transform> content;
    std::vector<platform::Handle<UIStreakJourneyMiniGameCard>> cards;
    std::vector<platform::Handle<UIStreakJourneyMiniGameProgress>> progresses;
    platform::Handle<Kettlevane::UITutorial::UITutorialSequence> tutorials;
    platform::Handle<platform::SceneObject> blocker;
    // Sets up `tutorials` on the window made from the template when it wakes (a running sequence is no part of a
    // template, so the template carries how to build it).
    std::function<void(UIStreakJourneyMiniGameWindow&)> buildTutorial;

    void Initialize(StreakJourneyManager* manager, const StreakJourneyStageConfig* stageConfig,
                    MiniGameRandom random = MiniGameRandom::Shared());
    void OnFinishedOpening();
    // The content back under the window, at scale 1 and in place.
    void ResetMinigame();
    void OnClicked(int index);
    StreakJourneyMiniGame* MiniGame() const { return _miniGame.get(); }
    bool IsFinishing() const { return _finishing; }

protected:
    void OnAwake() override;
    void BeforeClosing() override;

private:
    static platform::Task<void> OnClickedAsync(platform::Handle<UIStreakJourneyMiniGameWindow> self, int index,
                                               platform::CancellationToken token);
    static platform::Task<void> OnCompleted(platform::Handle<UIStreakJourneyMiniGameWindow> self,
                                            platform::CancellationToken token);
    static platform::Task<void> TryTutorials(platform::Handle<UIStreakJourneyMiniGameWindow> self);
    void CardsInteractability(bool interactable);
    void Blocker(bool block);
    platform::CancellationToken Token();
    void Cancel();

    std::shared_ptr<StreakJourneyMiniGame> _miniGame;
    std::shared_ptr<platform::CancellationTokenSource> _cts;
    bool _finishing = false;
};

class UIStreakJourneyWidgetButton : public UILiveOpsWidgetButton {
protected:
    void RefreshNotification() override;
};

} // namespace liveevents
