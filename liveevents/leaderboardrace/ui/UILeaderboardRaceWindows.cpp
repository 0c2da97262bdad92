// Sections: helpers; the multiplier row (tiles, section, win section); the board (tooltip, tiles, leaderboard, short
// leaderboard and screen sections); the milestone bar; the windows (prompt, main, rewards, milestone progress); the
// flow (LeaderboardRaceWindows).

#include "liveevents/leaderboardrace/ui/UILeaderboardRaceWindows.h"

#include "foundation/localization/LocalizationExtention.h"
#include "foundation/logging/LoggerUtils.h"
#include "foundation/widgets/UITooltip.h"
#include "liveevents/leaderboardrace/LeaderboardRacePlaces.h"
#include "liveevents/ui/LiveOpsEvents.h"
#include "persistence/claim/RewardVisualsSO.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Templates.h"
#include "platform/core/Transform.h"
#include "platform/render/Animator.h"
#include "platform/render/Screen.h"
#include "platform/runtime/ComponentRoutines.h"
#include "platform/tasks/Waits.h"
#include "platform/text/Format.h"
#include "platform/tween/Ease.h"
#include "platform/tween/TweenExtensions.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutRebuilder.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"
#include "shell/profile/UserProfileService.h"
#include "shell/profile/UserProfileWindows.h"

#include <algorithm>
#include <map>

namespace liveevents {

using Kettlevane::Essentials::LocalizationExtention;
using Kettlevane::Essentials::LoggerUtils;
using platform::CancellationToken;
using platform::Handle;
using platform::SceneObject;
using platform::Task;

namespace {
// This helper and SetText skip an empty handle, so the windows can leave optional parts unwired
// without a check at the call.
void SetActive(const Handle<SceneObject>& object, bool active) {
    if (SceneObject* o = object.Get()) o->SetActive(active);
}
void SetText(const Handle<platform::ui::Text>& text, const std::string& value) {
    if (platform::ui::Text* t = text.Get()) t->SetText(value);
}
// Starts the state from its beginning on layer 0. A state the animator doesn't have is skipped, so
// differing prefabs can share the calling code.
void Play(const Handle<platform::render::Animator>& animator, const char* state) {
    platform::render::Animator* a = animator.Get();
    if (!a) return;
    const int hash = platform::render::Animator::StringToHash(state);
    if (a->HasState(0, hash)) a->Play(hash, 0, 0.0f);
}
// The subscription tokens are dropped, so these listeners can't be removed one by one. Call it
// once per set of buttons, as the OnAwake methods do, and let the action hold a handle rather than
// a bare pointer.
void OnClicks(const std::vector<Handle<platform::ui::Button>>& buttons, const std::function<void()>& action) {
    for (const auto& handle : buttons)
        if (platform::ui::Button* b = handle.Get()) b->onClick.Subscribe(action);
}
void DestroyChildren(SceneObject* parent) {
    if (!parent) return;
    for (platform::Transform* child : parent->transform()->children())
        SceneObject::Destroy(child->gameObject());
}
// Finds a race's flow by the race's address. The values are weak, so this map doesn't keep a flow
// alive, and a reader has to lock the entry and expect null.
std::map<const LeaderboardRaceManager*, std::weak_ptr<LeaderboardRaceWindows>>& Flows() {
    // Never destroyed: a race torn down at exit may still look its flow up.
    static auto* flows = new std::map<const LeaderboardRaceManager*, std::weak_ptr<LeaderboardRaceWindows>>();
    return *flows;
}
} // namespace

// ---- multiplier row ----

void UILeaderboardRaceMultiplierTile::Initialize(int multiplier) {
    _multiplier = multiplier;
    for (const auto& text : texts)
        SetText(text, "x" + std::to_string(multiplier));
}

// Applies the state even when the tile already has it, unlike ToggleActive. That makes it the way
// to bring a tile to a known state before an animated change.
void UILeaderboardRaceMultiplierTile::ToggleInstant(bool isActive) {
    _isOn = isActive;
    if (animator.Get())
        Play(animator, isActive ? "Base Layer.OnInstant" : "Base Layer.OffInstant");
    else
        SetActive(activeTransform, isActive);
}

void UILeaderboardRaceMultiplierTile::ToggleActive(int currentMultiplier) {
    const bool isActive = currentMultiplier == _multiplier;
    // An unchanged tile is left alone, so repeated updates with the same multiplier don't restart
    // its animation.
    if (_isOn == isActive) return;
    ToggleActiveAnimate(isActive);
}

void UILeaderboardRaceMultiplierTile::ToggleActiveAnimate(bool isActive) {
    // The new state is recorded before the animation has played, so an update that comes in the
    // meantime compares with the target state.
    _isOn = isActive;
    if (animator.Get())
        Play(animator, isActive ? "Base Layer.ON" : "Base Layer.OFF");
    else
        SetActive(activeTransform, isActive);
}

void UILeaderboardRaceMultiplierSection::InitializeAndUpdate(LeaderboardRaceManager* manager) {
    Initialize(manager);
    // The tiles are switched off at once so that the update below sees a change on the matching
    // tile and animates it. With tiles x1, x2 and x4 and a current multiplier of 2, all three go
    // dark and then x2 alone plays its ON state. Without this step a tile that was already lit
    // would stay still.
    ToggleOffAllMultipliers();
    // Without a live race the row falls back to x1.
    UpdateMultipliers(manager && manager->IsAlive() ? manager->CalculateCurrentMultiplier() : 1);
}

void UILeaderboardRaceMultiplierSection::Initialize(LeaderboardRaceManager* manager) {
    if (!manager || !manager->Config()) {
        LoggerUtils::LogException(
            platform::Exception("UILeaderboardRaceMultiplierSection: manager or config null on Initialize"), "");
        return;
    }
    const auto& progression = manager->Config()->MultiplierProgression;
    // A row without tiles is accepted silently; an empty progression is logged just when there are
    // tiles to fill.
    if (multiplierTiles.empty()) return;
    if (progression.empty()) {
        LoggerUtils::LogException(
            platform::Exception("UILeaderboardRaceMultiplierSection: config.MultiplierProgression is null or empty"),
            "");
        return;
    }
    for (std::size_t i = 0; i < multiplierTiles.size(); ++i) {
        UILeaderboardRaceMultiplierTile* tile = multiplierTiles[i].Get();
        if (!tile) continue;
        // Tiles beyond the end of the progression keep the text and multiplier they had.
        if (i >= progression.size()) break;
        tile->Initialize(progression[i]);
    }
}

void UILeaderboardRaceMultiplierSection::ToggleOffAllMultipliers() {
    for (const auto& tile : multiplierTiles)
        if (auto* t = tile.Get()) t->ToggleInstant(false);
}

void UILeaderboardRaceMultiplierSection::UpdateMultipliers(int currentMultiplier) {
    for (const auto& tile : multiplierTiles)
        if (auto* t = tile.Get()) t->ToggleActive(currentMultiplier);
}

void LeaderboardRaceWinSection::SetSectionActive(bool active) {
    SetActive(_row, active);
}

// The race is resolved anew at each call, and an unset resolver counts as no race. Waiting and
// expired races both answer false, since Joined is the sole status accepted.
bool LeaderboardRaceWinSection::IsRaceJoined() const {
    const LeaderboardRaceManager* race = _race ? _race() : nullptr;
    return race && race->IsAlive() && race->Status() == LiveOpsStatus::Joined;
}

void LeaderboardRaceWinSection::InitializeAndUpdate() {
    if (auto* section = _section.Get())
        if (LeaderboardRaceManager* race = _race ? _race() : nullptr) section->InitializeAndUpdate(race);
}

// ---- board ----

void UILeaderboardRaceTooltip::Awake() {
    // A tooltip that is already wired wins. One is added here just when there is a panel for it to
    // open, and it gets that panel before Initialize or Open is called on it.
    if (tooltip.Get() || !panel.Get()) return;
    auto* made = gameObject()->AddComponent<Kettlevane::Essentials::UITooltip>();
    made->parentObj = panel;
    tooltip = Handle<Kettlevane::Essentials::UITooltip>(made);
}

void UILeaderboardRaceTooltip::InitializeAndOpen(const std::vector<persistence::RewardMinimal>& rewards) {
    Initialize(rewards);
    if (auto* t = tooltip.Get()) t->Open();
}

// The icons are built on the first call and kept; later calls return at once, so reopening costs
// nothing. Children already in the content are destroyed first so they don't mix with the new
// icons.
void UILeaderboardRaceTooltip::Initialize(const std::vector<persistence::RewardMinimal>& rewards) {
    if (_isInitialized) return;
    SceneObject* content = rewardsContent.Get();
    DestroyChildren(content);
    _rewardIcons.clear();
    if (content && makeIcon)
        for (const auto& reward : rewards)
            if (auto icon = makeIcon(*content)) {
                icon->Initialize(reward);
                _rewardIcons.push_back(std::move(icon));
            }
    if (auto* t = tooltip.Get()) t->Initialize();
    _isInitialized = true;
}

// Pairs with OnDisable: the click is joined on enable and left on disable, so a tile that is
// switched off and on again still answers a press once.
void UILeaderboardRaceBoardTile::OnEnable() {
    if (platform::ui::Button* b = rewardButton.Get())
        _clickToken = b->onClick.Subscribe([handle = Handle<UILeaderboardRaceBoardTile>(this)] {
            if (auto* tile = handle.Get()) tile->OnRewardPressed();
        });
}

void UILeaderboardRaceBoardTile::OnDisable() {
    if (platform::ui::Button* b = rewardButton.Get(); b && _clickToken) b->onClick.Unsubscribe(_clickToken);
    _clickToken = 0;
}

// Empty covers both a missing config and a position without a reward. The rewards are returned as
// a copy, so the tile can keep them after the config pointer has gone.
std::optional<std::vector<persistence::RewardMinimal>>
UILeaderboardRaceBoardTile::GetRewardForPosition(int position, const LeaderboardRaceConfig* config) {
    if (!config) return std::nullopt;
    if (const auto* reward = config->TournamentRewardAt(position)) return reward->Rewards;
    return std::nullopt;
}

void UILeaderboardRaceBoardTile::UpdateTile(const LeaderboardRacePlayerData& player,
                                            const LeaderboardRaceConfig* config) {
    _row = player;
    _rewards = GetRewardForPosition(player.Position, config);
    SetText(nameText, player.Name);
    SetText(pointsText, std::to_string(player.Points));
    if (auto* icon = userIcon.Get())
        if (const auto* profile = shell::UserProfileService::Instance(); profile && !player.AvatarId.empty())
            icon->Show(&profile->GetAvatarSpriteById(player.AvatarId));
    // A tile is reused for other rows and positions, so the place and reward parts are switched
    // off first and the branches below turn on just what this row needs. A row that drops from 2nd
    // to 5th would otherwise keep its second place art.
    for (const auto* object :
         {&firstPlaceObject, &secondPlaceObject, &thirdPlaceObject, &numberObject, &playerNumberObject, &rewardObject,
          &firstPlaceRewardObject, &secondPlaceRewardObject, &thirdPlaceRewardObject, &otherPlaceRewardObject})
        SetActive(*object, false);
    SetActive(playerBackgroundObject, player.IsPlayer);
    SetActive(playerPointsBackgroundObject, player.IsPlayer);
    SetActive(backgroundObject, !player.IsPlayer);
    SetActive(pointsBackgroundObject, !player.IsPlayer);
    // The top three take their own place and reward art and return before the number is set. The
    // bounds also keep Position - 1 within the three-entry arrays: position 1 reads entry 0,
    // position 3 reads entry 2.
    if (player.Position >= 1 && player.Position <= 3) {
        const Handle<SceneObject>* places[] = {&firstPlaceObject, &secondPlaceObject, &thirdPlaceObject};
        const Handle<SceneObject>* rewards[] = {&firstPlaceRewardObject, &secondPlaceRewardObject,
                                                &thirdPlaceRewardObject};
        SetActive(*places[player.Position - 1], true);
        SetActive(*rewards[player.Position - 1], true);
        SetActive(rewardObject, true);
        return;
    }
    SetText(positionNumberText, std::to_string(player.Position));
    SetText(playerPositionNumberText, std::to_string(player.Position));
    SetActive(numberObject, !player.IsPlayer);
    SetActive(playerNumberObject, player.IsPlayer);
    // From fourth place on, the reward art needs a reward with content, so the button isn't
    // offered where a press would have nothing to show.
    const bool paid = _rewards && !_rewards->empty();
    SetActive(rewardObject, paid);
    SetActive(otherPlaceRewardObject, paid);
}

void UILeaderboardRaceBoardTile::OnRewardPressed() {
    if (!_rewards || _rewards->empty()) return;
    // The tooltip is chosen at the press and not when the row is filled, because scrolling moves
    // the row over the screen in between.
    if (UILeaderboardRaceTooltip* t = GetTooltipBasedOnPosition(0.3f)) t->InitializeAndOpen(*_rewards);
}

// Picks the tooltip by the row's height on the screen. With a height of 1000 and a threshold of
// 0.3 the border is 300: a row at 500 gets bottomTooltip, and a row at 200, or at exactly 300,
// gets topTooltip. A tile without a RectTransform is measured by its transform's position.
UILeaderboardRaceTooltip* UILeaderboardRaceBoardTile::GetTooltipBasedOnPosition(float thresholdPercent) const {
    const auto* rect = gameObject()->GetComponent<platform::ui::RectTransform>();
    const float y = rect ? rect->worldPivot().y : transform()->position().y;
    return y > static_cast<float>(platform::render::Screen::height()) * thresholdPercent ? bottomTooltip.Get()
                                                                                         : topTooltip.Get();
}

void UILeaderboardRaceLeaderboardSection::Awake() {
    // Scrolling moves the player's row in and out of view, so each change of the scroll value
    // decides anew whether the pinned copy is shown. The listener stays from Awake to OnDestroy,
    // also while the board is disabled.
    if (platform::ui::ScrollRect* s = scroll.Get())
        _scrollToken = s->onValueChanged.Subscribe(
            [handle = Handle<UILeaderboardRaceLeaderboardSection>(this)](platform::Vector2) {
                if (auto* section = handle.Get()) section->UpdatePlayerDisplay();
            });
}

void UILeaderboardRaceLeaderboardSection::OnEnable() {
    // Vertical position 1 is the top of the list, so the board opens at first place again after
    // having been hidden.
    if (platform::ui::ScrollRect* s = scroll.Get()) s->SetNormalizedPosition({0, 1});
}

void UILeaderboardRaceLeaderboardSection::OnDestroy() {
    if (platform::ui::ScrollRect* s = scroll.Get(); s && _scrollToken) s->onValueChanged.Unsubscribe(_scrollToken);
    _scrollToken = 0;
}

// Fills the board in two stages: the first rows are made and filled in this call, and a routine
// adds the rest over the next frames so that a long list doesn't stall the opening. The pinned
// copy of the player's row is filled here too, so it can stand in while the real row has yet to be
// made.
void UILeaderboardRaceLeaderboardSection::UpdateLeaderboard(const std::vector<LeaderboardRacePlayerData>& players,
                                                            const LeaderboardRaceConfig* config,
                                                            bool useUserProfileTile) {
    // Players and config are copied because the routine reads them on later frames, when the
    // caller's objects may be gone.
    _players = players;
    _config = config ? std::optional<LeaderboardRaceConfig>(*config) : std::nullopt;
    _useUserProfileTile = useUserProfileTile;
    const int count = static_cast<int>(players.size());
    // A board not on screen (its routines would not run) is made whole at once.
    const bool shown = isActiveAndEnabled();
    // At least kRowsAtOnce rows are asked for, capped by the player count. Rows from an earlier
    // call raise the target to their own number, so they are refilled in this call and not left
    // for the routine.
    TryInstantiateTiles(shown ? std::min(count, std::max(kRowsAtOnce, static_cast<int>(_activeTiles.size()))) : count,
                        useUserProfileTile);
    ResolvePinnedTile(useUserProfileTile);
    // Forgotten before the refill, since the player may now be in another row. UpdateTiles sets it
    // again when it meets the player.
    _playerTile = nullptr;
    const auto player = std::find_if(players.begin(), players.end(), [](const auto& p) { return p.IsPlayer; });
    _hasPlayerRow = player != players.end();
    if (auto* pinned = _activePinnedTile.Get(); pinned && _hasPlayerRow) pinned->UpdateTile(*player, config);
    UpdateTiles(0);
    // A routine that is still running is not started twice. It reads _players on each pass, so it
    // carries on to the new count by itself.
    if (static_cast<int>(_activeTiles.size()) < count && !platform::IsRoutineRunning(this, _makingTiles))
        _makingTiles = platform::StartRoutine(this, MakeRemainingTiles());
    UpdateNextFrame().Forget();
}

// Fills the rows from first up to the shorter of the two lists, so it can be called while some
// rows are still missing. The routine passes the old row count to fill just the rows it has added.
void UILeaderboardRaceLeaderboardSection::UpdateTiles(std::size_t first) {
    const LeaderboardRaceConfig* config = _config ? &*_config : nullptr;
    for (std::size_t i = first; i < _players.size() && i < _activeTiles.size(); ++i) {
        UILeaderboardRaceBoardTile* tile = _activeTiles[i].Get();
        if (!tile) continue;
        tile->UpdateTile(_players[i], config);
        if (_players[i].IsPlayer) _playerTile = Handle<UILeaderboardRaceBoardTile>(tile);
    }
}

// Each pass waits a frame, adds up to kRowsPerFrame rows, fills them and checks the pinned copy
// again, since one of the new rows may be the player's. With 20 rows made and 50 players, the next
// target is the smaller of 50 and 20 + kRowsPerFrame.
platform::Routine UILeaderboardRaceLeaderboardSection::MakeRemainingTiles() {
    while (_activeTiles.size() < _players.size()) {
        co_yield platform::RoutineWait::NextFrame();
        const std::size_t made = _activeTiles.size();
        TryInstantiateTiles(static_cast<int>(std::min(_players.size(), made + kRowsPerFrame)), _useUserProfileTile);
        if (_activeTiles.size() == made) break; // the template gives no tile
        UpdateTiles(made);
        UpdatePlayerDisplay();
    }
}

// Grows the list to the wanted total and doesn't shrink it: participantsCount is a target, not a
// number to add. Calling it again with the same count makes nothing.
void UILeaderboardRaceLeaderboardSection::TryInstantiateTiles(int participantsCount, bool useUserProfileTile) {
    platform::Transform* parent = contentParent.Get();
    // The profile template is used just when it is asked for and named; otherwise the plain one
    // serves.
    const std::string& name = useUserProfileTile && !profileTileTemplate.empty() ? profileTileTemplate : tileTemplate;
    while (parent && static_cast<int>(_activeTiles.size()) < participantsCount) {
        SceneObject* made = platform::Instantiate(name, parent);
        auto* tile = made ? made->GetComponent<UILeaderboardRaceBoardTile>() : nullptr;
        // Stopping here prevents an endless loop, as the list wouldn't grow with a template that
        // lacks the tile component.
        if (!tile) break;
        made->SetName("Tile" + std::to_string(_activeTiles.size() + 1));
        _activeTiles.emplace_back(tile);
    }
}

// Chooses which pinned tile stands for the player and hides the other, so that two copies can't
// show at once. Without a wired profile tile the plain one is used even when profiles are on. It
// has to run before the pinned tile is filled or shown.
void UILeaderboardRaceLeaderboardSection::ResolvePinnedTile(bool useUserProfileTile) {
    _activePinnedTile =
        useUserProfileTile && pinnedUserProfilePlayerTile.Get() ? pinnedUserProfilePlayerTile : pinnedPlayerTile;
    for (const auto* pinned : {&pinnedPlayerTile, &pinnedUserProfilePlayerTile})
        if (auto* tile = pinned->Get(); tile && tile != _activePinnedTile.Get()) tile->gameObject()->SetActive(false);
}

// Decides on the pinned tile at once and again a frame later, when the layout of freshly made rows
// may have changed. The component is reached through a handle after the wait because the window
// can be destroyed during that frame.
Task<void> UILeaderboardRaceLeaderboardSection::UpdateNextFrame() {
    const auto self = Handle<UILeaderboardRaceLeaderboardSection>(this);
    UpdatePlayerDisplay();
    try {
        co_await platform::NextFrame();
    } catch (const platform::OperationCanceledException&) {
        co_return;
    }
    if (auto* section = self.Get()) section->UpdatePlayerDisplay();
}

// Shows the pinned copy when the player is on the board but the real row is out of view, and hides
// it otherwise, so the player's row doesn't appear twice. A board without the player keeps it
// hidden.
void UILeaderboardRaceLeaderboardSection::UpdatePlayerDisplay() {
    UILeaderboardRaceBoardTile* pinned = _activePinnedTile.Get();
    if (!pinned) return;
    // The player's row not made yet is further down the board than the rows in view.
    pinned->gameObject()->SetActive(_hasPlayerRow && (!_playerTile.Get() || !IsPlayerTileVisible()));
}

bool UILeaderboardRaceLeaderboardSection::IsPlayerTileVisible() const {
    UILeaderboardRaceBoardTile* tile = _playerTile.Get();
    platform::ui::ScrollRect* s = scroll.Get();
    if (!tile || !s) return false;
    auto* tileRect = tile->gameObject()->GetComponent<platform::ui::RectTransform>();
    auto* scrollRect = s->gameObject()->GetComponent<platform::ui::RectTransform>();
    if (!tileRect || !scrollRect) return false;
    // Layouts are brought up to date first; otherwise the corners of rows just added or moved
    // could be stale.
    platform::ui::UiSystem::RebuildLayouts();
    platform::Vector3 playerCorners[4], scrollCorners[4];
    tileRect->GetWorldCorners(playerCorners);
    scrollRect->GetWorldCorners(scrollCorners);
    // The lower limit is the view's bottom edge plus one row height, so a row cut off at the
    // bottom counts as hidden while one cut off at the top still counts as visible. For a view
    // from 100 to 900 and rows 100 high the limit is 200: a row at 50 to 150 is hidden, one at 150
    // to 250 is visible, and so is one at 850 to 950.
    const float limit = scrollCorners[0].y + (playerCorners[1].y - playerCorners[0].y);
    for (const auto& corner : playerCorners)
        if (corner.y >= limit && corner.y <= scrollCorners[2].y) return true;
    return false;
}

void UILeaderboardRaceShortLeaderboardSection::UpdateLeaderboard(const std::vector<LeaderboardRacePlayerData>& players,
                                                                 const LeaderboardRaceConfig* config,
                                                                 bool useUserProfileTile) {
    // The profile tiles are used just when there are some; otherwise the plain set is shown even
    // with profiles enabled.
    const bool profile = useUserProfileTile && !_userProfileLeaderboardTiles.empty();
    const auto& used = profile ? _userProfileLeaderboardTiles : _leaderboardTiles;
    const auto& other = profile ? _leaderboardTiles : _userProfileLeaderboardTiles;
    for (const auto& tile : other)
        if (auto* t = tile.Get()) t->gameObject()->SetActive(false);
    for (const auto& tile : used)
        if (auto* t = tile.Get()) t->gameObject()->SetActive(true);
    // The tiles take the players from the front of the list, so the caller's order decides who
    // appears here. Players beyond the last tile are left out.
    for (std::size_t i = 0; i < used.size() && i < players.size(); ++i)
        if (auto* t = used[i].Get()) t->UpdateTile(players[i], config);
}

void UILeaderboardRaceScreenSection::UpdateSection(const std::vector<LeaderboardRacePlayerData>& players,
                                                   const LeaderboardRaceConfig* config, int playerRank,
                                                   bool useUserProfileTile) {
    if (auto* board = shortLeaderboardSection.Get()) board->UpdateLeaderboard(players, config, useUserProfileTile);
    SetText(rankText, std::to_string(playerRank));
    // At most one of the four reward objects is lit: rank 2 lights the second, rank 7 the default
    // one, and a rank of 0 or below none.
    SetActive(firstRewardGO, playerRank == 1);
    SetActive(secondRewardGO, playerRank == 2);
    SetActive(thirdRewardGO, playerRank == 3);
    SetActive(defaultRewardGO, playerRank > 3);
}

// ---- milestone bar ----

void UILeaderboardRaceMilestoneProgress::OnEnable() {
    if (platform::ui::Button* b = button.Get())
        _clickToken = b->onClick.Subscribe([handle = Handle<UILeaderboardRaceMilestoneProgress>(this)] {
            // The race is looked up at the click and not at the subscription, since _manager is
            // set later by InitializeAndUpdateProgress. A click before that does nothing.
            auto* bar = handle.Get();
            if (!bar || !bar->_manager) return;
            if (auto flow = LeaderboardRaceWindowsOf(*bar->_manager)) flow->OpenProgressWindow();
        });
}

void UILeaderboardRaceMilestoneProgress::OnDisable() {
    if (platform::ui::Button* b = button.Get(); b && _clickToken) b->onClick.Unsubscribe(_clickToken);
    _clickToken = 0;
    // Hiding the bar stops the running chain of fills, so steps aren't applied behind a closed
    // window.
    Cancel();
}

// Does nothing when no chain has been started or it was cancelled before, so it can be called at
// any moment. The source is dropped afterwards because a cancelled one can't serve the next chain.
void UILeaderboardRaceMilestoneProgress::Cancel() {
    if (!_cts) return;
    _cts->Cancel();
    _cts->Dispose();
    _cts.reset();
}

void UILeaderboardRaceMilestoneProgress::InitializeAndUpdateProgress(LeaderboardRaceManager* manager) {
    _manager = manager;
    // The earlier chain is cancelled before a new one begins. Two chains side by side would ask
    // the race for steps and apply them in turn.
    Cancel();
    _cts = std::make_shared<platform::CancellationTokenSource>();
    Play(animator, "Base Layer.Spawn");
    try {
        Run(Handle<UILeaderboardRaceMilestoneProgress>(this), manager, _cts->Token()).Forget();
    } catch (const platform::OperationCanceledException&) {
    } catch (...) {
        LoggerUtils::LogException(std::current_exception(), "leaderboard_race");
    }
}

void UILeaderboardRaceMilestoneProgress::ShowStep(LeaderboardRaceManager& manager) {
    const int count = manager.GetMilestoneCount();
    const std::int32_t previous = manager.GetPreviousMilestonePoints();
    if (manager.HasCompletedAllMilestones()) {
        if (const auto* last = manager.GetLastMilestone())
            SetProgress(last->RequiredTokens, *last, previous, count, count);
        return;
    }
    // The index of the next milestone doubles as the number of those completed: index 2 means that
    // 0 and 1 are done.
    if (const auto* next = manager.GetNextMilestone())
        SetProgress(manager.State()->TotalProcessedTokens, *next, previous, count, manager.GetNextMilestoneIndex());
}

// The chain of fills: each fill that reaches its milestone claims it, waits half a second and moves the bar to
// the next milestone; the last fill stops short at the total. Every step checks that the bar and the race are
// still there (a window closed or destroyed mid-way leaves the rest for its next opening).
Task<void> UILeaderboardRaceMilestoneProgress::Run(Handle<UILeaderboardRaceMilestoneProgress> self,
                                                   LeaderboardRaceManager* manager, CancellationToken ctoken) {
    // A counter rather than a flag, because a cancelled chain may still be winding down when the
    // next one starts. The matching decrement comes after the catch blocks, so it is reached after
    // a cancellation or an error as well.
    if (auto* bar = self.Get()) ++bar->_running;
    try {
        while (true) {
            UILeaderboardRaceMilestoneProgress* bar = self.Get();
            if (!bar || !manager || !manager->IsAlive() || ctoken.IsCancellationRequested()) break;
            bar->ShowStep(*manager);
            // Gives up control briefly between drawing the state and asking for the step. Bar and
            // race are checked again because either may have gone in that time.
            co_await platform::DelayMs(1, ctoken);
            if (!self.Get() || !manager->IsAlive()) break;
            const auto step = manager->NextBarStep();
            if (!step) break;
            co_await AnimateBar(self, static_cast<float>(step->from), static_cast<float>(step->to),
                                static_cast<float>(step->required), ctoken);
            bar = self.Get();
            if (!bar || !manager->IsAlive()) break;
            if (step->completes)
                if (auto* a = bar->animator.Get()) a->SetTrigger(platform::render::Animator::StringToHash("Claim"));
            // The step is applied just after its fill has played to the end. A cancellation during
            // AnimateBar jumps past this line, so the race still has the step to offer at the next
            // opening.
            manager->ApplyBarStep(*step);
            // A step that falls short of its milestone is the last one. For example, 30 of 50 ends
            // the chain, while 50 of 50 goes round again for the next milestone.
            if (!step->completes) break;
            co_await platform::Delay(0.5, ctoken);
            if (auto* again = self.Get()) Play(again->animator, "Base Layer.Spawn");
        }
    } catch (const platform::OperationCanceledException&) {
    } catch (...) {
        LoggerUtils::LogException(std::current_exception(), "leaderboard_race");
    }
    if (auto* bar = self.Get()) --bar->_running;
}

Task<void> UILeaderboardRaceMilestoneProgress::AnimateBar(Handle<UILeaderboardRaceMilestoneProgress> self, float from,
                                                          float to, float required, CancellationToken ctoken) {
    // Guards the divisions below against a requirement of zero or less. The text still shows the
    // real requirement.
    const float safeRequired = required > 0 ? required : 1;
    UILeaderboardRaceMilestoneProgress* bar = self.Get();
    if (!bar) co_return;
    // The bar is set to its starting fill and held for half a second before it moves. Going from
    // 20 to 50 with 50 required, it starts at 0.4 and ends at 1.
    if (auto* slider = bar->progressSlider.Get()) slider->SetFillAmount(std::clamp(from / safeRequired, 0.0f, 1.0f));
    co_await platform::Delay(0.5, ctoken);
    bar = self.Get();
    if (!bar) co_return;
    const float duration = bar->fillDuration;
    // Shared by the two lambdas of the tween, so the value doesn't depend on this coroutine's
    // frame.
    auto current = std::make_shared<float>(from);
    const int shownRequired = static_cast<int>(required);
    auto tween = platform::TweenExtensions::DOFloat(
        bar, [current] { return *current; },
        [self, current, safeRequired, shownRequired](float value) {
            *current = value;
            UILeaderboardRaceMilestoneProgress* b = self.Get();
            if (!b) return;
            platform::ui::Image* slider = b->progressSlider.Get();
            platform::ui::Text* text = b->milestoneProgressText.Get();
            if (!slider || !text) return;
            slider->SetFillAmount(std::clamp(value / safeRequired, 0.0f, 1.0f));
            // The cast drops the fraction, so 12.9 shows as 12 and a number isn't shown before it
            // has been reached.
            text->SetText(platform::Format("{0}/{1}", static_cast<int>(value), shownRequired));
        },
        to, duration);
    tween.SetEase(platform::Ease::OutQuad);
    // Waits for the same duration as the tween, so the caller goes on to the claim once the fill
    // has had its time.
    co_await platform::Delay(duration, ctoken);
}

void UILeaderboardRaceMilestoneProgress::SetProgress(std::int32_t points, const LeaderboardRaceMilestone& nextMilestone,
                                                     std::int32_t previousMilestonePoints, int milestoneCount,
                                                     int completedMilestones) {
    SetTitle(completedMilestones, milestoneCount);
    SetReward(&nextMilestone);
    // The bar counts within the current milestone, so the points of the earlier ones are taken off
    // and the result is kept from going below zero. With 130 points, 100 of them from before, and
    // 50 required, it shows 30/50 and a fill of 0.6.
    SetProgressBar(std::max(0, points - previousMilestonePoints), nextMilestone.RequiredTokens);
}

// Shows the stage being worked on, which is one more than those completed: 2 of 5 done shows stage
// 3. The cap keeps 5 of 5 at stage 5 and not 6.
void UILeaderboardRaceMilestoneProgress::SetTitle(int completedMilestones, int milestoneCount) {
    SetText(globalProgressText, platform::Format(LocalizationExtention::GetTranslation("LR_PersonalRewardsStage"),
                                                 std::min(completedMilestones + 1, milestoneCount), milestoneCount));
}

void UILeaderboardRaceMilestoneProgress::SetReward(const LeaderboardRaceMilestone* milestone) {
    // A milestone without rewards leaves the icon and amount as they were.
    if (!milestone || milestone->Rewards.empty()) return;
    std::string sprite;
    // Several rewards share one common icon, and the amount is hidden because a single number
    // couldn't describe them. A lone reward shows its own icon and amount, and has to switch the
    // amount back on in case the milestone before it had several.
    if (milestone->Rewards.size() >= 2) {
        sprite = multipleRewardIcon;
        if (auto* amount = rewardAmountText.Get()) amount->gameObject()->SetActive(false);
    } else {
        const auto& reward = milestone->Rewards.front();
        sprite = persistence::RewardVisualExtension::GetIcon(reward.Type, reward.Amount);
        if (auto* amount = rewardAmountText.Get()) {
            amount->gameObject()->SetActive(true);
            amount->SetText(persistence::RewardVisualExtension::GetAmountText(reward.Type, reward.Amount));
        }
    }
    _shownSprite = sprite;
    if (auto* icon = rewardIcon.Get()) {
        icon->sprite.name = sprite;
        if (paintIcon) paintIcon(*icon, sprite);
    }
}

void UILeaderboardRaceMilestoneProgress::SetProgressBar(std::int32_t currentMilestoneProgress,
                                                        std::int32_t currentMilestoneRequiredPoints) {
    SetText(milestoneProgressText,
            platform::Format("{0}/{1}", currentMilestoneProgress, currentMilestoneRequiredPoints));
    // A requirement of zero or less counts as already met and fills the bar, which also avoids the
    // division.
    if (auto* slider = progressSlider.Get())
        slider->SetFillAmount(currentMilestoneRequiredPoints <= 0
                                  ? 1.0f
                                  : std::clamp(static_cast<float>(currentMilestoneProgress) /
                                                   static_cast<float>(currentMilestoneRequiredPoints),
                                               0.0f, 1.0f));
}

// Completed wins over current: a finished tile shows neither the lock nor the current mark, while
// the current one shows both. The states are refreshed at each call, so the tile can be reused at
// every opening of the window.
void UILeaderboardRaceMilestoneTile::Initialize(int index, const std::vector<persistence::RewardMinimal>& rewards,
                                                bool isCompleted, bool isCurrent, bool isLastMilestone) {
    SetActive(completedState, isCompleted);
    SetActive(lockedState, !isCompleted);
    SetActive(currentState, !isCompleted && isCurrent);
    if (auto* group = rewardCanvasGroup.Get()) group->alpha = isCompleted ? 0.4f : 1.0f;
    for (const auto& text : milestoneTexts)
        SetText(text, platform::Format("{0}", index + 1));
    // The bars are hidden on the last tile, as no milestone follows it.
    for (const auto& bar : progressBars)
        SetActive(bar, !isLastMilestone);
    SceneObject* layout = rewardLayout.Get();
    // The reward icons are made once per tile. The flag is set just when there is a layout, so a
    // call without one doesn't use up the chance to build them.
    if (_rewardsInitialized || !layout) return;
    _rewardsInitialized = true;
    DestroyChildren(layout);
    if (makeIcon)
        for (const auto& reward : rewards)
            if (auto icon = makeIcon(*layout)) icon->Initialize(reward);
}

// ---- windows ----

void UILeaderboardRacePromptWindow::OnAwake() {
    UILeaderboardRaceWindow::OnAwake();
    OnClicks(playButtons, [handle = Handle<UILeaderboardRacePromptWindow>(this)] {
        if (auto* w = handle.Get()) w->Play();
    });
}

void UILeaderboardRacePromptWindow::Play() {
    // The prompt is told to close before the event is raised, so a listener that leaves the menu
    // or opens something else doesn't have to deal with it.
    Close();
    LiveOpsEvents::OnPlayPressed.Raise();
}

void UILeaderboardRaceMainWindow::OnAwake() {
    UILeaderboardRaceWindow::OnAwake();
    // The buttons hold a handle and not the window, so a click that arrives after the window has
    // been destroyed finds nothing and is dropped.
    const auto self = Handle<UILeaderboardRaceMainWindow>(this);
    OnClicks(infoButtons, [self] {
        if (auto* w = self.Get()) w->OpenInfo();
    });
    OnClicks(continueButton, [self] {
        if (auto* w = self.Get()) w->ContinuePressed();
    });
    OnClicks(claimButton, [self] {
        if (auto* w = self.Get()) w->ClaimPressed();
    });
    // The multiplier row starts hidden. Initialize shows it once there is a live race to fill it
    // from, and Close hides it again.
    if (auto* section = multiplierSection.Get()) section->gameObject()->SetActive(false);
}

void UILeaderboardRaceMainWindow::OpenByManager(LiveOpsManager* manager) {
    UILeaderboardRaceWindow::OpenByManager(manager);
    if (auto* t = timer.Get()) {
        // The timer gets its race before it is told that the window is up.
        t->Construct(TypedManager());
        t->OnParentWindowEnabled();
    }
    Initialize();
}

// Fills the window from the race's present state. The order matters: the rows are fetched first
// because both the win or lose section and the leaderboard draw from them.
void UILeaderboardRaceMainWindow::Initialize() {
    LeaderboardRaceManager* race = TypedManager();
    if (!IsAlive() || !race) return;
    // Leftovers from an earlier visit are dropped, so the rewards shown when this window closes
    // belong to this visit alone.
    race->ClearMilestonesToBeRewarded();
    UpdatePlayers();
    UpdateButtonSection();
    if (auto* section = multiplierSection.Get()) {
        section->gameObject()->SetActive(true);
        section->InitializeAndUpdate(race);
    }
    // An expired race doesn't run the chain of fills, so no milestone is claimed by the bar after
    // the end.
    if (race->Status() != LiveOpsStatus::Expired)
        if (auto* bar = milestoneProgressSection.Get()) bar->InitializeAndUpdateProgress(race);
    UpdateLeaderboardSection();
}

void UILeaderboardRaceMainWindow::UpdatePlayers() {
    LeaderboardRaceManager* race = TypedManager();
    _allPlayers = race ? race->GetBoardRows() : std::vector<LeaderboardRacePlayerData>();
}

void UILeaderboardRaceMainWindow::UpdateButtonSection() {
    LeaderboardRaceManager* race = TypedManager();
    if (!race || !race->State()) return;
    const int playerRank = race->State()->CurrentPosition;
    SetText(mainRankText, platform::Format("{0}", playerRank));
    // While the race isn't over, just the regular section and the info text are shown, and the
    // result parts are switched off in case an earlier opening had lit them.
    if (race->Status() != LiveOpsStatus::Expired) {
        SetActive(regularSection, true);
        for (const auto* hidden : {&continueSection, &claimRewardsSection, &claimText, &continueText, &rankSection})
            SetActive(*hidden, false);
        SetActive(infoText, true);
        return;
    }
    const bool profile = race->IsUserProfileEnabled();
    const LeaderboardRaceConfig* config = race->Config().get();
    SetActive(regularSection, false);
    const bool paid = race->GetTournamentReward(playerRank) != nullptr;
    // A reward can be claimed once. A rank with a reward still unclaimed fills the win section; a
    // rank without one, or with one already claimed, fills the lose section and gets the continue
    // button.
    const bool claimable = paid && !race->State()->HasClaimedTournamentReward;
    if (auto* section = (claimable ? winSection : loseSection).Get())
        section->UpdateSection(_allPlayers, config, playerRank, profile);
    SetActive(continueSection, !claimable);
    SetActive(claimRewardsSection, claimable);
    SetActive(infoText, false);
    SetActive(claimText, paid);
    SetActive(continueText, !paid);
    SetActive(rankSection, true);
}

void UILeaderboardRaceMainWindow::UpdateLeaderboardSection() {
    LeaderboardRaceManager* race = TypedManager();
    if (auto* section = leaderboardSection.Get(); section && race)
        section->UpdateLeaderboard(_allPlayers, race->Config().get(), race->IsUserProfileEnabled());
}

void UILeaderboardRaceMainWindow::OpenInfo() {
    if (auto flow = Flow()) flow->OpenInfoWindow({});
}

void UILeaderboardRaceMainWindow::ContinuePressed() {
    // The tournament is finished while this window is still open. If that brings up the tournament
    // rewards, TryOpenRewardsWindowForTournament first removes this window's close handler, so the
    // Close below doesn't open the milestone rewards as well.
    if (LeaderboardRaceManager* race = TypedManager()) race->FinishTournament();
    Close();
}

void UILeaderboardRaceMainWindow::ClaimPressed() {
    // Claiming and continuing take the same path; whether there is anything to present is settled
    // when the tournament is finished.
    ContinuePressed();
}

void UILeaderboardRaceMainWindow::Close() {
    if (auto* section = multiplierSection.Get()) section->gameObject()->SetActive(false);
    UILeaderboardRaceWindow::Close();
}

void UILeaderboardRaceRewardsWindow::OnAwake() {
    UILeaderboardRaceWindow::OnAwake();
    // The two panels are made once for the window's life. The Show methods switch one off and the
    // other on, so a reused window doesn't show both.
    _tournamentRewards = tournamentPanel.Make(makeIcon, distributor);
    _generalRewards = generalPanel.Make(makeIcon, distributor);
}

void UILeaderboardRaceRewardsWindow::ShowGeneralRewards(
    const std::vector<const LeaderboardRaceMilestone*>& milestonesToBeRewarded) {
    if (!IsAlive()) return;
    // With nothing to present the window closes itself, as there would be no claim to close it
    // later.
    if (milestonesToBeRewarded.empty()) {
        Close();
        return;
    }
    std::vector<persistence::RewardMinimal> rewards;
    // The rewards of several milestones are joined into one list, so the player claims them in a
    // single go. Two milestones with 1 and 2 rewards give 3 entries; null entries are skipped.
    for (const auto* milestone : milestonesToBeRewarded)
        if (milestone) rewards.insert(rewards.end(), milestone->Rewards.begin(), milestone->Rewards.end());
    if (_tournamentRewards) _tournamentRewards->ParentActivation(false);
    if (!_generalRewards) return;
    _generalRewards->ParentActivation(true);
    _generalRewards->ShowRewards(rewards, ClaimedHandler(), {});
}

void UILeaderboardRaceRewardsWindow::ShowTournamentRewards(
    const LeaderboardRaceTournamentReward* tournamentRewarded,
    const std::vector<persistence::RewardMinimal>& unclaimedMilestoneRewards, int place) {
    if (!IsAlive()) return;
    if (!tournamentRewarded) {
        Close();
        return;
    }
    SetupPlaceText(place);
    // Works on a copy, so the milestone rewards are added to this presentation and not to the
    // reward held by the caller. The tournament's own rewards come first.
    std::vector<persistence::RewardMinimal> rewards = tournamentRewarded->Rewards;
    rewards.insert(rewards.end(), unclaimedMilestoneRewards.begin(), unclaimedMilestoneRewards.end());
    if (_generalRewards) _generalRewards->ParentActivation(false);
    if (!_tournamentRewards) return;
    _tournamentRewards->ParentActivation(true);
    _tournamentRewards->ShowRewards(rewards, ClaimedHandler(), {});
}

void UILeaderboardRaceRewardsWindow::SetupPlaceText(int place) {
    SetText(tournamentPlaceText, GetPlaceText(place));
    const auto sprite = GetPlaceSprite(place);
    SceneObject* image = rewardImage.Get();
    if (!sprite || !image) return;
    // Each badge is a child named after its sprite. Just the children whose names are in
    // placeSprites are switched, so other decoration under the image is left alone. With three
    // badges and place 2, the second is lit and the other two go dark.
    for (platform::Transform* child : image->transform()->children()) {
        const std::string& name = child->gameObject()->name();
        if (std::find(placeSprites.begin(), placeSprites.end(), name) != placeSprites.end())
            child->gameObject()->SetActive(name == *sprite);
    }
}

std::string UILeaderboardRaceRewardsWindow::GetPlaceText(int place) {
    return LeaderboardRacePlaceText(place);
}

std::optional<std::string> UILeaderboardRaceRewardsWindow::GetPlaceSprite(int place) const {
    const auto index = LeaderboardRacePlaceSpriteIndex(place, static_cast<int>(placeSprites.size()));
    if (!index) return std::nullopt;
    // The index is in range here: LeaderboardRacePlaceSpriteIndex clamps it to the list and gives
    // none for an empty one.
    return placeSprites[static_cast<std::size_t>(*index)];
}

// The window goes once the claimed rewards have landed (the claim panel lives in the window until then).
std::function<void()> UILeaderboardRaceRewardsWindow::ClaimedHandler() {
    return [self = Handle<UILeaderboardRaceRewardsWindow>(this)] {
        if (auto* w = self.Get()) w->OnClaimed();
    };
}

void UILeaderboardRaceRewardsWindow::OnClaimed() {
    // The claim may finish after the window was closed another way; the check keeps it from being
    // closed twice.
    if (State() != Kettlevane::Windows::WindowState::Closed) Close();
}

void UILeaderboardRaceMilestoneProgressWindow::OpenByManager(LiveOpsManager* manager) {
    UILeaderboardRaceInfoWindow::OpenByManager(manager);
    Initialize(Handle<UILeaderboardRaceMilestoneProgressWindow>(this)).Forget();
}

void UILeaderboardRaceMilestoneProgressWindow::TryInstantiateTiles(int count) {
    platform::Transform* parent = milestoneTileParent.Get();
    if (!parent) return;
    // Children that came with the prefab are removed once, before the first own tile is made.
    // Doing it at each opening would destroy the tiles that _milestoneTiles keeps for reuse.
    if (!_hasInstantiated) {
        DestroyChildren(parent->gameObject());
        _hasInstantiated = true;
    }
    while (static_cast<int>(_milestoneTiles.size()) < count) {
        SceneObject* made = platform::Instantiate(tileTemplate, parent);
        auto* tile = made ? made->GetComponent<UILeaderboardRaceMilestoneTile>() : nullptr;
        if (!tile) break;
        made->SetName("Milestone" + std::to_string(_milestoneTiles.size() + 1));
        _milestoneTiles.emplace_back(tile);
    }
}

// Fills the tiles at once, then waits a frame and scrolls to the current milestone. It is given a
// handle rather than using the window directly, since the window may be gone after the wait.
// Without a live race or any milestones it leaves the window as it is.
Task<void> UILeaderboardRaceMilestoneProgressWindow::Initialize(Handle<UILeaderboardRaceMilestoneProgressWindow> self) {
    UILeaderboardRaceMilestoneProgressWindow* window = self.Get();
    LeaderboardRaceManager* race = window ? window->TypedManager() : nullptr;
    if (!window || !window->IsAlive() || !race || !race->Config() || race->Config()->Milestones.empty()) co_return;
    const auto& milestones = race->Config()->Milestones;
    const int count = static_cast<int>(milestones.size());
    window->TryInstantiateTiles(count);
    // The last tile is the fallback, so with every milestone done, when no index equals next, the
    // list scrolls to the end of the track.
    UILeaderboardRaceMilestoneTile* current =
        window->_milestoneTiles.empty() ? nullptr : window->_milestoneTiles.back().Get();
    const int next = race->GetNextMilestoneIndex();
    for (int i = 0; i < count && i < static_cast<int>(window->_milestoneTiles.size()); ++i) {
        UILeaderboardRaceMilestoneTile* tile = window->_milestoneTiles[static_cast<std::size_t>(i)].Get();
        if (!tile) continue;
        tile->Initialize(i, milestones[static_cast<std::size_t>(i)].Rewards, i < next, i == next, i == count - 1);
        if (i == next) current = tile;
    }
    // Kept as a handle over the wait, because the tile can be destroyed along with the window.
    const auto currentHandle = Handle<UILeaderboardRaceMilestoneTile>(current);
    try {
        // The scroll position depends on sizes that new tiles may not have until the layout has
        // run, so the measuring waits for the next frame.
        co_await platform::NextFrame();
    } catch (const platform::OperationCanceledException&) {
        co_return;
    }
    window = self.Get();
    if (!window) co_return;
    platform::ui::ScrollRect* s = window->scroll.Get();
    if (!s || !s->content()) co_return;
    s->SetVerticalNormalizedPosition(window->GetCurrentHandlePos(currentHandle.Get(), 0.35f));
    platform::ui::LayoutRebuilder::ForceRebuildLayoutImmediate(s->content());
}

// Gives the scroll value that puts the item at the offset's share of the view's height, measured
// from its bottom edge. For content 2000 high, a view of 800, an item at 880 and an offset of
// 0.35: 880 - 280 = 600, over a scrollable 1200, gives 0.5. An item at 100 would come out negative
// and is held at 0, the bottom. Missing parts also give 0.
float UILeaderboardRaceMilestoneProgressWindow::GetCurrentHandlePos(UILeaderboardRaceMilestoneTile* currentItem,
                                                                    float offset) const {
    platform::ui::ScrollRect* s = scroll.Get();
    if (_milestoneTiles.empty() || !currentItem || !s || !s->content() || !s->viewport()) return 0;
    auto* itemRect = currentItem->gameObject()->GetComponent<platform::ui::RectTransform>();
    if (!itemRect) return 0;
    platform::ui::RectTransform* content = s->content();
    // The item's height above the content's bottom edge, in the content's units.
    const float y = content->ScreenToLocalPoint(itemRect->worldPivot()).y - content->rect().yMin();
    const float viewportHeight = s->viewport()->rect().height;
    const float scrollable = content->rect().height - viewportHeight;
    // Content that fits into the view can't scroll; the top position is returned and a division by
    // zero or less is avoided.
    if (scrollable <= 0) return 1;
    return std::clamp(std::clamp(y - viewportHeight * offset, 0.0f, scrollable) / scrollable, 0.0f, 1.0f);
}

// ---- the flow ----

std::shared_ptr<LeaderboardRaceWindows> LeaderboardRaceWindows::Install(LeaderboardRaceManager& race) {
    auto flow = std::make_shared<LeaderboardRaceWindows>(race);
    race.WindowOpener = [flow](LeaderboardRaceManager&, CancellationToken ctoken) {
        flow->TryOpenWindows(std::move(ctoken));
    };
    race.TournamentRewardsPresenter = [flow](LeaderboardRaceManager&, const LeaderboardRaceTournamentReward* reward,
                                             const std::vector<persistence::RewardMinimal>& unclaimed, int place) {
        flow->TryOpenRewardsWindowForTournament(reward, unclaimed, place);
    };
    race.AnyWindowOpen = [weak = std::weak_ptr<LeaderboardRaceWindows>(flow)] {
        auto f = weak.lock();
        return f && !f->AllWindowsAreClosed();
    };
    Flows()[&race] = flow;
    return flow;
}

// Null comes back both for a race without a flow and for one whose flow has gone, so callers check
// the result before using it.
std::shared_ptr<LeaderboardRaceWindows> LeaderboardRaceWindowsOf(const LeaderboardRaceManager& race) {
    const auto found = Flows().find(&race);
    return found == Flows().end() ? nullptr : found->second.lock();
}

// Opens a window of type T and gives the callback the job of remembering it and linking it to this
// flow. The handle is captured by reference and has to outlive the callback; the callers pass the
// flow's own fields. The result can be null.
template <typename T> T* LeaderboardRaceWindows::Open(Handle<T>& remembered, CancellationToken ctoken) {
    return _race.OpenWindow<T>(
        [&remembered, weak = weak_from_this()](T* window) {
            remembered = Handle<T>(window);
            window->SetFlow(weak);
        },
        std::move(ctoken));
}

void LeaderboardRaceWindows::TryOpenWindows(CancellationToken ctoken) {
    // A race that is still waiting to be joined gets the prompt; other statuses go to the main
    // window, which may put the info window first.
    if (_race.Status() == LiveOpsStatus::Waiting)
        Open(_promptWindow, std::move(ctoken));
    else
        OpenMainWindow(std::move(ctoken));
}

void LeaderboardRaceWindows::OpenMainWindow(CancellationToken ctoken) {
    if (!_race.IsAlive()) return;
    // On the first visit the info window takes this one's place. OpenInfoWindow marks it as seen
    // and returns here when it closes, so the second pass goes on to the main window.
    if (!_race.State()->HasSeenInfoWindow) {
        OpenInfoWindow(std::move(ctoken));
        return;
    }
    // Old close handlers are removed before opening. A handler left on the info window would open
    // the main window once more, and one left on the main window could run the closing steps for
    // the earlier opening.
    if (auto* info = _infoWindow.Get()) info->NullifyOnClosedHandler();
    if (auto* main = _mainWindow.Get()) main->NullifyOnClosedHandler();
    if (auto* main = Open(_mainWindow, ctoken))
        main->SetOnClosedHandler([weak = weak_from_this(), ctoken] {
            if (auto flow = weak.lock()) flow->OnMainWindowClosedResolver(ctoken);
        });
}

void LeaderboardRaceWindows::OpenInfoWindow(CancellationToken ctoken) {
    bool mainToFollow = false;
    if (_race.State() && !_race.State()->HasSeenInfoWindow) {
        // Marked and saved before the window opens, so the follow-up call to OpenMainWindow
        // doesn't come back here and the info isn't forced on the player again after a restart.
        _race.State()->HasSeenInfoWindow = true;
        _race.SaveState();
        mainToFollow = true;
    }
    if (auto* info = _infoWindow.Get()) info->NullifyOnClosedHandler();
    auto* info = Open(_infoWindow, ctoken);
    // Just the first showing leads on to the main window. When the info is opened from the main
    // window's button the flag is already set, and closing it changes nothing else.
    if (info && mainToFollow)
        info->SetOnClosedHandler([weak = weak_from_this(), ctoken] {
            if (auto flow = weak.lock()) flow->OpenMainWindow(ctoken);
        });
}

void LeaderboardRaceWindows::OpenProgressWindow() {
    if (_race.IsAlive()) Open(_progressWindow, {});
}

// Runs when the main window closes: the widget is refreshed first, then the milestones collected
// during the visit are presented. The handler is removed at once so that it runs once per opening.
void LeaderboardRaceWindows::OnMainWindowClosedResolver(CancellationToken ctoken) {
    if (auto* main = _mainWindow.Get()) main->NullifyOnClosedHandler();
    if (!_race.IsAlive()) return;
    // A failing listener is logged and doesn't keep the player from seeing the rewards.
    try {
        _race.OnRefreshWidget.Raise();
    } catch (...) {
        LoggerUtils::LogException(std::current_exception(), "OnRefreshWidget");
    }
    if (_race.MilestonesToBeRewarded().empty()) return;
    // A copy is taken because opening a window runs other code, which could change the race's own
    // list before it is shown.
    const auto milestones = _race.MilestonesToBeRewarded();
    if (auto* rewards = Open(_rewardsWindow, std::move(ctoken))) rewards->ShowGeneralRewards(milestones);
    _race.ClearMilestonesToBeRewarded();
}

void LeaderboardRaceWindows::TryOpenRewardsWindowForTournament(
    const LeaderboardRaceTournamentReward* tournamentReward,
    const std::vector<persistence::RewardMinimal>& unclaimedMilestoneRewards, int place) {
    // The tournament presentation replaces the one for milestones: the handler that would open the
    // same rewards window at the close is removed, and the pending list is emptied. The unclaimed
    // milestone rewards come in through the parameter instead.
    if (auto* main = _mainWindow.Get()) main->NullifyOnClosedHandler();
    _race.ClearMilestonesToBeRewarded();
    if (auto* rewards = Open(_rewardsWindow, {}))
        rewards->ShowTournamentRewards(tournamentReward, unclaimedMilestoneRewards, place);
}

bool LeaderboardRaceWindows::AllWindowsAreClosed() const {
    // A window still being opened has no handle here yet, so it has to be counted through the
    // race's tasks. Otherwise the flow would report all closed while one is on its way.
    if (_race.OpeningWindowTasks() > 0) return false;
    const Kettlevane::Windows::Window* windows[] = {_infoWindow.Get(), _promptWindow.Get(), _mainWindow.Get(),
                                                    _progressWindow.Get(), _rewardsWindow.Get()};
    // A window that was not opened or has been destroyed counts as closed, as does one in the
    // Closed state; one in any other state makes the answer false.
    for (const auto* window : windows)
        if (window && window->State() != Kettlevane::Windows::WindowState::Closed) return false;
    return true;
}

} // namespace liveevents
