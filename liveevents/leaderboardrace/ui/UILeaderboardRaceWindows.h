// The leaderboard race's windows and their sections, each opened by the race's window flow under the race's root:
// the prompt (Play while the run waits), the information window, the main window (the board of every player with
// the player's row pinned while scrolled away, the multiplier row, the milestone bar that fills and claims each
// milestone it passes, and the place with Claim or Continue once the run is over), the rewards window and the
// milestone progress window. The flow remembers each window through a handle (a window a scene change destroyed is
// absent, never dangling) and plugs into the race's hooks.
#pragma once

#include "liveevents/leaderboardrace/LeaderboardRaceManager.h"
#include "liveevents/ui/LiveOpsClaimPanel.h"
#include "liveevents/ui/UILiveOpsElement.h"
#include "liveevents/ui/UILiveopsWindow.h"
#include "persistence/claim/UIClaimReward.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/SceneObject.h"
#include "platform/tasks/Cancellation.h"
#include "platform/tasks/RoutineRunner.h"
#include "platform/tasks/Task.h"
#include "shell/screen/IWinRaceSection.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform::render {
class Animator;
}
namespace platform::ui {
class Button;
class RectTransform;
class CanvasGroup;
class Image;
class ScrollRect;
class Text;
} // namespace platform::ui
namespace shell {
class UIAvatarPicture;
}
namespace Kettlevane::Essentials {
class UITooltip;
}

namespace liveevents {

class LeaderboardRaceWindows;

// ---- sections ----

// One tile of the multiplier row: "x5", lit while it is the current multiplier.
class UILeaderboardRaceMultiplierTile : public platform::Component {
public:
    platform::Handle<platform::render::Animator> animator; // may be missing: `activeTransform` is switched then
    std::vector<platform::Handle<platform::ui::Text>> texts;
    platform::Handle<platform::SceneObject> activeTransform;

    void Initialize(int multiplier);
    void ToggleInstant(bool isActive);
    void ToggleActive(int currentMultiplier);
    int Multiplier() const { return _multiplier; }
    std::optional<bool> IsOn() const { return _isOn; }

private:
    void ToggleActiveAnimate(bool isActive);
    int _multiplier = 0;
    std::optional<bool> _isOn;
};

class UILeaderboardRaceMultiplierSection : public platform::Component {
public:
    std::vector<platform::Handle<UILeaderboardRaceMultiplierTile>> multiplierTiles;

    void InitializeAndUpdate(LeaderboardRaceManager* manager);
    void Initialize(LeaderboardRaceManager* manager);
    void ToggleOffAllMultipliers();
    void UpdateMultipliers(int currentMultiplier);
};

// The win panel's race row: the multiplier section while the player is in a run.
class LeaderboardRaceWinSection final : public shell::IWinRaceSection {
public:
    LeaderboardRaceWinSection(platform::Handle<platform::SceneObject> row,
                              platform::Handle<UILeaderboardRaceMultiplierSection> section,
                              std::function<LeaderboardRaceManager*()> race)
        : _row(std::move(row)), _section(std::move(section)), _race(std::move(race)) {}
    void SetSectionActive(bool active) override;
    bool IsRaceJoined() const override;
    void InitializeAndUpdate() override;

private:
    platform::Handle<platform::SceneObject> _row;
    platform::Handle<UILeaderboardRaceMultiplierSection> _section;
    std::function<LeaderboardRaceManager*()> _race;
};

// The reward icons of a place, shown above or below its tile until the next tap.
class UILeaderboardRaceTooltip : public platform::Component {
public:
    platform::Handle<Kettlevane::Essentials::UITooltip> tooltip;
    // The panel the tooltip shows; without a tooltip set, one is made for it on waking (a running tooltip is no
    // part of a template).
    platform::Handle<platform::ui::RectTransform> panel;
    platform::Handle<platform::SceneObject> rewardsContent;
    // Makes one icon under `rewardsContent` (the template's cell).
    std::function<std::shared_ptr<persistence::UIRewardIcon>(platform::SceneObject& content)> makeIcon;

    void InitializeAndOpen(const std::vector<persistence::RewardMinimal>& rewards);
    // Runs once per tooltip: later calls keep the first rewards.
    void Initialize(const std::vector<persistence::RewardMinimal>& rewards);
    const std::vector<std::shared_ptr<persistence::UIRewardIcon>>& Icons() const { return _rewardIcons; }

protected:
    void Awake() override;

private:
    std::vector<std::shared_ptr<persistence::UIRewardIcon>> _rewardIcons;
    bool _isInitialized = false;
};

// One row of the board: place (a medal for the first three), avatar, name and points; the player's row in its own
// colours; a reward badge where the place pays, which opens the place's rewards.
class UILeaderboardRaceBoardTile : public platform::Component {
public:
    platform::Handle<platform::ui::Text> nameText;
    platform::Handle<shell::UIAvatarPicture> userIcon;
    platform::Handle<platform::SceneObject> playerBackgroundObject, backgroundObject, playerPointsBackgroundObject,
        pointsBackgroundObject, firstPlaceObject, secondPlaceObject, thirdPlaceObject, numberObject, playerNumberObject;
    platform::Handle<platform::ui::Text> positionNumberText, playerPositionNumberText, pointsText;
    platform::Handle<UILeaderboardRaceTooltip> bottomTooltip, topTooltip;
    platform::Handle<platform::SceneObject> rewardObject;
    platform::Handle<platform::ui::Button> rewardButton;
    platform::Handle<platform::SceneObject> firstPlaceRewardObject, secondPlaceRewardObject, thirdPlaceRewardObject,
        otherPlaceRewardObject;

    void UpdateTile(const LeaderboardRacePlayerData& player, const LeaderboardRaceConfig* config);
    static std::optional<std::vector<persistence::RewardMinimal>>
    GetRewardForPosition(int position, const LeaderboardRaceConfig* config);
    void OnRewardPressed();
    UILeaderboardRaceTooltip* GetTooltipBasedOnPosition(float thresholdPercent) const;
    const LeaderboardRacePlayerData& Row() const { return _row; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    std::optional<std::vector<persistence::RewardMinimal>> _rewards;
    LeaderboardRacePlayerData _row;
    platform::EventToken _clickToken = 0;
};

// The full board in a scroll view, with the player's row repeated on a pinned tile while it is out of view.
class UILeaderboardRaceLeaderboardSection : public platform::Component {
public:
    platform::Handle<platform::Transform> contentParent;
    std::string tileTemplate, profileTileTemplate; // template names of the plain tile and the tile with the avatar
    // The rows made at once when the board is filled: more than the board shows at any screen size. The rows below
    // them are made over the next frames, kRowsPerFrame a frame, so the first frame of a long board waits only for
    // the rows in view.
    static constexpr int kRowsAtOnce = 12, kRowsPerFrame = 8;

    platform::Handle<platform::ui::ScrollRect> scroll;
    platform::Handle<UILeaderboardRaceBoardTile> pinnedPlayerTile, pinnedUserProfilePlayerTile;

    void UpdateLeaderboard(const std::vector<LeaderboardRacePlayerData>& players, const LeaderboardRaceConfig* config,
                           bool useUserProfileTile);
    void TryInstantiateTiles(int participantsCount, bool useUserProfileTile);
    void ResolvePinnedTile(bool useUserProfileTile);
    void UpdatePlayerDisplay();
    bool IsPlayerTileVisible() const;
    const std::vector<platform::Handle<UILeaderboardRaceBoardTile>>& Tiles() const { return _activeTiles; }
    UILeaderboardRaceBoardTile* PlayerTile() const { return _playerTile.Get(); }
    UILeaderboardRaceBoardTile* ActivePinnedTile() const { return _activePinnedTile.Get(); }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    platform::Task<void> UpdateNextFrame();
    // Fills the rows from `first` on that exist, with the board last given.
    void UpdateTiles(std::size_t first);
    platform::Routine MakeRemainingTiles();
    std::vector<platform::Handle<UILeaderboardRaceBoardTile>> _activeTiles;
    platform::Handle<UILeaderboardRaceBoardTile> _playerTile, _activePinnedTile;
    platform::EventToken _scrollToken = 0;
    // The board last given, kept for the rows still to make.
    std::vector<LeaderboardRacePlayerData> _players;
    std::optional<LeaderboardRaceConfig> _config;
    bool _useUserProfileTile = false, _hasPlayerRow = false;
    platform::RoutineId _makingTiles = 0;
};

// The leading places on fixed tiles.
class UILeaderboardRaceShortLeaderboardSection : public platform::Component {
public:
    std::vector<platform::Handle<UILeaderboardRaceBoardTile>> _leaderboardTiles, _userProfileLeaderboardTiles;
    void UpdateLeaderboard(const std::vector<LeaderboardRacePlayerData>& players, const LeaderboardRaceConfig* config,
                           bool useUserProfileTile);
};

// The end of a run: the leading places, the player's place and the medal or reward of that place.
class UILeaderboardRaceScreenSection : public platform::Component {
public:
    platform::Handle<UILeaderboardRaceShortLeaderboardSection> shortLeaderboardSection;
    platform::Handle<platform::ui::Text> rankText;
    platform::Handle<platform::SceneObject> firstRewardGO, secondRewardGO, thirdRewardGO, defaultRewardGO;
    void UpdateSection(const std::vector<LeaderboardRacePlayerData>& players, const LeaderboardRaceConfig* config,
                       int playerRank, bool useUserProfileTile);
};

// The milestone bar of the main window: the next milestone's reward, the tokens toward it and the stage; it
// animates from the tokens already accounted up to the total, claiming each milestone it fills.
class UILeaderboardRaceMilestoneProgress : public platform::Component, public Kettlevane::Windows::IWindowChild {
public:
    platform::Handle<platform::ui::Text> globalProgressText, milestoneProgressText;
    platform::Handle<platform::ui::Image> progressSlider;
    float fillDuration = 0.5f;
    platform::Handle<platform::render::Animator> animator;
    std::string multipleRewardIcon = "Reward/Multiple";
    platform::Handle<platform::ui::Image> rewardIcon;
    platform::Handle<platform::ui::Text> rewardAmountText;
    platform::Handle<platform::ui::Button> button;
    // Draws a reward's sprite on an image (the template's look of each sprite name).
    std::function<void(platform::ui::Image& icon, const std::string& sprite)> paintIcon;

    void InitializeAndUpdateProgress(LeaderboardRaceManager* manager);
    void Cancel();
    void SetProgress(std::int32_t points, const LeaderboardRaceMilestone& nextMilestone,
                     std::int32_t previousMilestonePoints, int milestoneCount, int completedMilestones);
    void SetTitle(int completedMilestones, int milestoneCount);
    void SetReward(const LeaderboardRaceMilestone* milestone);
    void SetProgressBar(std::int32_t currentMilestoneProgress, std::int32_t currentMilestoneRequiredPoints);
    bool IsAnimating() const { return _cts != nullptr && _running > 0; }
    const std::string& ShownRewardSprite() const { return _shownSprite; }

    void OnParentWindowEnabled() override {}
    void OnParentWindowDisabled() override { Cancel(); }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    static platform::Task<void> Run(platform::Handle<UILeaderboardRaceMilestoneProgress> self,
                                    LeaderboardRaceManager* manager, platform::CancellationToken ctoken);
    static platform::Task<void> AnimateBar(platform::Handle<UILeaderboardRaceMilestoneProgress> self, float from,
                                           float to, float required, platform::CancellationToken ctoken);
    void ShowStep(LeaderboardRaceManager& manager);

    LeaderboardRaceManager* _manager = nullptr;
    std::shared_ptr<platform::CancellationTokenSource> _cts;
    int _running = 0;
    std::string _shownSprite;
    platform::EventToken _clickToken = 0;
};

// One milestone of the progress window.
class UILeaderboardRaceMilestoneTile : public platform::Component {
public:
    std::vector<platform::Handle<platform::ui::Text>> milestoneTexts;
    platform::Handle<platform::SceneObject> completedState, lockedState, currentState;
    platform::Handle<platform::SceneObject> rewardLayout;
    std::function<std::shared_ptr<persistence::UIRewardIcon>(platform::SceneObject& layout)> makeIcon;
    std::vector<platform::Handle<platform::SceneObject>> progressBars;
    platform::Handle<platform::ui::CanvasGroup> rewardCanvasGroup;

    void Initialize(int index, const std::vector<persistence::RewardMinimal>& rewards, bool isCompleted, bool isCurrent,
                    bool isLastMilestone);

private:
    bool _rewardsInitialized = false;
};

// ---- windows ----

class UILeaderboardRaceWindow : public UILiveopsWindowOf<LeaderboardRaceManager> {
public:
    void SetFlow(std::weak_ptr<LeaderboardRaceWindows> flow) { _flow = std::move(flow); }

protected:
    std::shared_ptr<LeaderboardRaceWindows> Flow() const { return _flow.lock(); }

private:
    std::weak_ptr<LeaderboardRaceWindows> _flow;
};

class UILeaderboardRaceInfoWindow : public UILeaderboardRaceWindow {};

class UILeaderboardRacePromptWindow : public UILeaderboardRaceWindow {
public:
    std::vector<platform::Handle<platform::ui::Button>> playButtons;
    void Play();

protected:
    void OnAwake() override;
};

class UILeaderboardRaceTimer : public UILiveOpRemainingTimer {};

class UILeaderboardRaceMainWindow : public UILeaderboardRaceWindow {
public:
    std::vector<platform::Handle<platform::ui::Button>> infoButtons, continueButton, claimButton;
    platform::Handle<platform::SceneObject> rankSection;
    platform::Handle<UILeaderboardRaceMultiplierSection> multiplierSection;
    platform::Handle<UILeaderboardRaceMilestoneProgress> milestoneProgressSection;
    platform::Handle<UILeaderboardRaceLeaderboardSection> leaderboardSection;
    platform::Handle<platform::SceneObject> regularSection, continueSection, claimRewardsSection;
    platform::Handle<UILeaderboardRaceScreenSection> winSection, loseSection;
    platform::Handle<platform::ui::Text> mainRankText;
    platform::Handle<platform::SceneObject> infoText, claimText, continueText;
    platform::Handle<UILeaderboardRaceTimer> timer;

    void OpenByManager(LiveOpsManager* manager) override;
    void Close() override;
    void Initialize();
    void UpdatePlayers();
    void UpdateButtonSection();
    void UpdateLeaderboardSection();
    void OpenInfo();
    void ContinuePressed();
    void ClaimPressed();
    const std::vector<LeaderboardRacePlayerData>& AllPlayers() const { return _allPlayers; }

protected:
    void OnAwake() override;

private:
    std::vector<LeaderboardRacePlayerData> _allPlayers;
};

class UILeaderboardRaceRewardsWindow : public UILeaderboardRaceWindow {
public:
    static constexpr const char* FirstPlaceKey = "First_Place";
    static constexpr const char* SecondPlaceKey = "Second_Place";
    static constexpr const char* ThirdPlace = "Third_Place";
    static constexpr const char* OtherPlaceST = "Other_Place_ST";
    static constexpr const char* OtherPlaceND = "Other_Place_ND";
    static constexpr const char* OtherPlaceRD = "Other_Place_RD";
    static constexpr const char* OtherPlaceTH = "Other_Place_TH";

    using ClaimPanel = LiveOpsClaimPanel;
    ClaimPanel tournamentPanel, generalPanel;
    std::function<std::shared_ptr<persistence::UIRewardIcon>(platform::SceneObject& grid)> makeIcon;
    // The flights that carry claimed rewards to their counters (none: the panel closes without flights).
    std::function<std::shared_ptr<persistence::Distributor>()> distributor;
    platform::Handle<platform::ui::Text> tournamentPlaceText;
    platform::Handle<platform::SceneObject> rewardImage; // the place's badge: its child named after the sprite shows
    std::vector<std::string> placeSprites;

    void ShowGeneralRewards(const std::vector<const LeaderboardRaceMilestone*>& milestonesToBeRewarded);
    void ShowTournamentRewards(const LeaderboardRaceTournamentReward* tournamentRewarded,
                               const std::vector<persistence::RewardMinimal>& unclaimedMilestoneRewards, int place);
    void SetupPlaceText(int place);
    static std::string GetPlaceText(int place);
    std::optional<std::string> GetPlaceSprite(int place) const;
    void OnClaimed();
    persistence::UIClaimReward* TournamentRewards() const { return _tournamentRewards.get(); }
    persistence::UIClaimReward* GeneralRewards() const { return _generalRewards.get(); }

protected:
    void OnAwake() override;

private:
    std::function<void()> ClaimedHandler();
    std::shared_ptr<persistence::UIClaimReward> _tournamentRewards, _generalRewards;
};

class UILeaderboardRaceMilestoneProgressWindow : public UILeaderboardRaceInfoWindow {
public:
    platform::Handle<platform::Transform> milestoneTileParent;
    std::string tileTemplate;
    platform::Handle<platform::ui::ScrollRect> scroll;

    void OpenByManager(LiveOpsManager* manager) override;
    void TryInstantiateTiles(int count);
    const std::vector<platform::Handle<UILeaderboardRaceMilestoneTile>>& Tiles() const { return _milestoneTiles; }

private:
    static platform::Task<void> Initialize(platform::Handle<UILeaderboardRaceMilestoneProgressWindow> self);
    float GetCurrentHandlePos(UILeaderboardRaceMilestoneTile* currentItem, float offset) const;
    std::vector<platform::Handle<UILeaderboardRaceMilestoneTile>> _milestoneTiles;
    bool _hasInstantiated = false;
};

// ---- the flow ----

// Which window opens when, for one race: it is installed into the race's hooks and lives as long as the race.
class LeaderboardRaceWindows : public std::enable_shared_from_this<LeaderboardRaceWindows> {
public:
    explicit LeaderboardRaceWindows(LeaderboardRaceManager& race) : _race(race) {}
    // Sets the race's window opener, rewards presenter and open-window test to a new flow of its own.
    static std::shared_ptr<LeaderboardRaceWindows> Install(LeaderboardRaceManager& race);

    void TryOpenWindows(platform::CancellationToken ctoken);
    void OpenMainWindow(platform::CancellationToken ctoken);
    void OpenInfoWindow(platform::CancellationToken ctoken);
    void OpenProgressWindow();
    void TryOpenRewardsWindowForTournament(const LeaderboardRaceTournamentReward* tournamentReward,
                                           const std::vector<persistence::RewardMinimal>& unclaimedMilestoneRewards,
                                           int place);
    bool AllWindowsAreClosed() const;

    UILeaderboardRacePromptWindow* PromptWindow() const { return _promptWindow.Get(); }
    UILeaderboardRaceInfoWindow* InfoWindow() const { return _infoWindow.Get(); }
    UILeaderboardRaceMainWindow* MainWindow() const { return _mainWindow.Get(); }
    UILeaderboardRaceMilestoneProgressWindow* ProgressWindow() const { return _progressWindow.Get(); }
    UILeaderboardRaceRewardsWindow* RewardsWindow() const { return _rewardsWindow.Get(); }

private:
    void OnMainWindowClosedResolver(platform::CancellationToken ctoken);
    template <typename T> T* Open(platform::Handle<T>& remembered, platform::CancellationToken ctoken);

    LeaderboardRaceManager& _race;
    platform::Handle<UILeaderboardRacePromptWindow> _promptWindow;
    platform::Handle<UILeaderboardRaceInfoWindow> _infoWindow;
    platform::Handle<UILeaderboardRaceMainWindow> _mainWindow;
    platform::Handle<UILeaderboardRaceMilestoneProgressWindow> _progressWindow;
    platform::Handle<UILeaderboardRaceRewardsWindow> _rewardsWindow;
};

// The flow of the race, when one is installed.
std::shared_ptr<LeaderboardRaceWindows> LeaderboardRaceWindowsOf(const LeaderboardRaceManager& race);

} // namespace liveevents
