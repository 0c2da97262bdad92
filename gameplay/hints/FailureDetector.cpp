/*
 * Bus messages feed this watcher, and a timer drives it. Level initialisation looks up the
 * handlers and hint targets and starts the countdown, and an opened box fills the box list,
 * without which no check gets past its first test. Update then runs the check at intervals, and
 * each run ends by either starting a delayed show or hiding the hands. The objects are held
 * through handles, which are resolved and tested again at each use.
 */
#include "gameplay/hints/FailureDetector.h"

#include "foundation/messaging/MessageBusStatic.h"
#include "gameplay/ball/BallComponent.h"
#include "gameplay/box/BoxComponent.h"
#include "gameplay/customers/CustomerComponent.h"
#include "gameplay/customers/CustomerManager.h"
#include "gameplay/dock/DockHandler.h"
#include "gameplay/hints/BoosterHintTarget.h"
#include "gameplay/level/LevelHandler.h"
#include "persistence/settings/Progression.h"
#include "platform/core/Find.h"
#include "platform/core/SceneObject.h"
#include "platform/time/Time.h"

#include <algorithm>

namespace gameplay {

using namespace Kettlevane::Essentials;
namespace ge = Kettlevane::Essentials::GameEvents;
using Dravelin::Common::PowerUpTypeEnum;

void FailureDetector::Awake() {
    // Also read here: the level may be announced before this component's first frame.
    Start();
    auto& bus = MessageBusStatic::Bus();
    bus.Bind<ge::LevelInitialized>(this, &FailureDetector::OnLevelInit);
    bus.Bind<ge::BoxOpened>(this, &FailureDetector::OnBoxOpened);
    bus.Bind<ge::PowerUpActivated>(this, &FailureDetector::OnPowerUpActivated);
    bus.Bind<ge::Failed>(this, &FailureDetector::OnFailed);
    bus.Bind<ge::CustomerCompleted>(this, &FailureDetector::OnCustomerCompleted);
    bus.Bind<ge::Completed>(this, &FailureDetector::OnCompleted);
}

// Each binding made in Awake has its counterpart here, so the two lists must change together.
void FailureDetector::OnDestroy() {
    auto& bus = MessageBusStatic::Bus();
    bus.UnBind<ge::LevelInitialized>(this, &FailureDetector::OnLevelInit);
    bus.UnBind<ge::BoxOpened>(this, &FailureDetector::OnBoxOpened);
    bus.UnBind<ge::PowerUpActivated>(this, &FailureDetector::OnPowerUpActivated);
    bus.UnBind<ge::Failed>(this, &FailureDetector::OnFailed);
    bus.UnBind<ge::CustomerCompleted>(this, &FailureDetector::OnCustomerCompleted);
    bus.UnBind<ge::Completed>(this, &FailureDetector::OnCompleted);
}

void FailureDetector::Start() {
    // The comparison is strict: a saved level of 11 leaves the watcher off and 12 turns it on.
    // Running this twice is harmless, as it only reads the saved value again.
    _enabled = persistence::Progression::Load()->CurrentLevel > FirstWatchedLevelAfter;
}

void FailureDetector::OnLevelInit(const ge::LevelInitialized&) {
    if (!_enabled) return;
    _levelInitDone = true;
    _lh = platform::Handle<LevelHandler>(LevelHandler::Instance());
    _dh = platform::Handle<DockHandler>(platform::FindObjectOfType<DockHandler>());
    _cm = platform::Handle<CustomerManager>(platform::FindObjectOfType<CustomerManager>());
    for (BoosterHintTarget* target : platform::FindObjectsOfType<BoosterHintTarget>(true)) {
        // If two targets share a type, the later one in the search result replaces the earlier.
        switch (target->PowerUpType) {
        case PowerUpTypeEnum::Cannon:
            _powerUpCannon = platform::Handle<BoosterHintTarget>(target);
            break;
        case PowerUpTypeEnum::Magnet:
            _powerUpMagnet = platform::Handle<BoosterHintTarget>(target);
            break;
        case PowerUpTypeEnum::Shuffle:
            _powerUpShuffle = platform::Handle<BoosterHintTarget>(target);
            break;
        }
    }
    // The timer starts at 9999, so this assignment is what really gets the checks going.
    _checkTimer = FirstCheckSeconds;
}

void FailureDetector::OnBoxOpened(const ge::BoxOpened&) {
    if (!_enabled || !_levelInitDone) return;
    _cachedBoxes.clear();
    for (BoxComponent* box : platform::FindObjectsOfType<BoxComponent>())
        _cachedBoxes.emplace_back(box);
    CacheBalls();
}

void FailureDetector::OnCustomerCompleted(const ge::CustomerCompleted&) {
    // _levelInitDone is set only after OnLevelInit has passed its _enabled test, so it is enough
    // on its own here.
    if (_levelInitDone) CacheBalls();
}

void FailureDetector::CacheBalls() {
    _cachecdBalls.clear();
    if (LevelHandler* level = _lh.Get())
        for (BallComponent* ball : level->GetBalls())
            _cachecdBalls.emplace_back(ball);
}

void FailureDetector::OnPowerUpActivated(const ge::PowerUpActivated&) {
    if (!_levelInitDone) return;
    HideBoosterArrows();
    // The activation time opens a quiet period in which checks only hide the hands: a booster used
    // at 40 s holds hints back until 45 s.
    _lastBoosterActivation = platform::Time::timeSinceLevelLoad();
}

void FailureDetector::OnFailed(const ge::Failed&) {
    if (_enabled) HideBoosterArrows();
}

void FailureDetector::OnCompleted(const ge::Completed&) {
    if (_enabled) HideBoosterArrows();
}

void FailureDetector::Update() {
    if (!_enabled) return;
    _checkTimer -= platform::Time::deltaTime();
    if (_checkTimer > 0) return;
    // The timer is set afresh rather than topped up, so a long frame leads to one check, not
    // several in a row.
    _checkTimer = CheckIntervalSeconds;
    DetectIfFailureIsComing();
}

void FailureDetector::DetectIfFailureIsComing() {
    DockHandler* dock = _dh.Get();
    // The last activation starts at 0, so the first five seconds after the level load count as
    // quiet too.
    if (platform::Time::timeSinceLevelLoad() - _lastBoosterActivation < QuietAfterBoosterSeconds ||
        _cachedBoxes.empty() || !dock) {
        HideBoosterArrows();
        return;
    }
    const int cap = dock->MaxBallsInDock, n = dock->GetBallsCount(), free = cap - n;
    // With a capacity of 30, fewer than 21 balls is no danger yet, and 30 leaves no room, so both
    // hide the hands. From 21 to 26 balls the boxes are considered as well; from 27 to 29 only the
    // balls on the dock count.
    if (n < cap - 9 || free <= 0) {
        HideBoosterArrows();
        return;
    }
    // The count is compared with the dock's just below, so the list is refreshed first.
    CacheBalls();
    // A ball still on its way to the dock may yet change the picture.
    if (static_cast<int>(_cachecdBalls.size()) > n) {
        HideBoosterArrows();
        return;
    }
    const auto dockBalls = dock->GetBalls();
    if (free <= 3) {
        if (!HasCustomerMatches(dockBalls))
            ShowBoosterArrows(1);
        else
            HideBoosterArrows();
        return;
    }
    if (!HasCustomerMatches(dockBalls) && !HasMatchingBox())
        ShowBoosterArrows(0.5f);
    else
        HideBoosterArrows();
}

// One ball matching one unlocked front customer is enough. Without a manager the answer is false,
// which the caller takes as no match.
bool FailureDetector::HasCustomerMatches(const std::vector<BallComponent*>& balls) const {
    CustomerManager* manager = _cm.Get();
    if (!manager) return false;
    const auto front = manager->GetFirstCustomers();
    for (BallComponent* ball : balls)
        for (CustomerComponent* c : front)
            if (ball && c && !c->IsLocked && ball->ItemType == c->ItemType) return true;
    return false;
}

bool FailureDetector::HasMatchingBox() const {
    CustomerManager* manager = _cm.Get();
    if (!manager) return false;
    const auto front = manager->GetFirstCustomers();
    for (const auto& h : _cachedBoxes) {
        BoxComponent* box = h.Get();
        // The list dates from the last opened box, so each entry is tested again before it counts
        // as playable.
        if (!box || box->IsDestroyed() || !box->CanClick) continue;
        for (CustomerComponent* c : front)
            if (c && !c->IsLocked && c->ItemType == box->ItemType) return true;
    }
    return false;
}

// Nothing is shown until the wait is over, so a routine stopped before then leaves the hands as
// they were.
platform::Routine FailureDetector::ShowAfter(float delay) {
    co_yield platform::RoutineWait::Seconds(delay);
    SetHands(true);
}

void FailureDetector::ShowBoosterArrows(float delay) {
    // A routine started by an earlier check keeps running; only the newest is remembered.
    _showArrowsCO = platform::StartRoutine(this, ShowAfter(delay));
}

void FailureDetector::HideBoosterArrows() {
    if (_showArrowsCO != 0) {
        platform::StopRoutine(this, _showArrowsCO);
        _showArrowsCO = 0;
    }
    // This runs even when no routine is remembered, since hands already shown must still be put
    // away.
    SetHands(false);
}

void FailureDetector::SetHands(bool shown) {
    for (const auto* target : {&_powerUpCannon, &_powerUpShuffle, &_powerUpMagnet})
        if (BoosterHintTarget* t = target->Get())
            if (platform::SceneObject* hand = t->PointingHand.Get(); hand && hand->activeSelf() != shown)
                hand->SetActive(shown);
}

bool FailureDetector::ArrowsShown() const {
    for (const auto* target : {&_powerUpCannon, &_powerUpShuffle, &_powerUpMagnet})
        if (BoosterHintTarget* t = target->Get())
            if (platform::SceneObject* hand = t->PointingHand.Get(); hand && hand->activeSelf()) return true;
    return false;
}

} // namespace gameplay
