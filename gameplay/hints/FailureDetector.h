// The booster hint watcher: from the thirteenth level on it watches for a level about to be lost (the dock nearly
// full, nothing on it for a front customer, and with some room left no playable box for one either) and then shows
// the pointing hands of the booster buttons after a short delay; it hides them as soon as the danger is gone, a
// booster is activated or the level ends.
#pragma once

#include "foundation/messaging/GameEvents.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/runtime/ComponentRoutines.h"

#include <vector>

namespace gameplay {

class BallComponent;
class BoosterHintTarget;
class BoxComponent;
class CustomerManager;
class DockHandler;
class LevelHandler;

class FailureDetector : public platform::Component {
public:
    // The saved level index above which the watcher works.
    static constexpr int FirstWatchedLevelAfter = 11;
    static constexpr float FirstCheckSeconds = 1, CheckIntervalSeconds = 0.5f;
    static constexpr float QuietAfterBoosterSeconds = 5;

    void DetectIfFailureIsComing();
    bool HasCustomerMatches(const std::vector<BallComponent*>& balls) const;
    bool HasMatchingBox() const;
    void ShowBoosterArrows(float delay);
    void HideBoosterArrows();
    void CacheBalls();
    bool Enabled() const { return _enabled; }
    // Whether any pointing hand is shown now.
    bool ArrowsShown() const;

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void OnLevelInit(const Kettlevane::Essentials::GameEvents::LevelInitialized&);
    void OnBoxOpened(const Kettlevane::Essentials::GameEvents::BoxOpened&);
    void OnPowerUpActivated(const Kettlevane::Essentials::GameEvents::PowerUpActivated&);
    void OnFailed(const Kettlevane::Essentials::GameEvents::Failed&);
    void OnCustomerCompleted(const Kettlevane::Essentials::GameEvents::CustomerCompleted&);
    void OnCompleted(const Kettlevane::Essentials::GameEvents::Completed&);
    void SetHands(bool shown);
    platform::Routine ShowAfter(float delay);

    bool _levelInitDone = false;
    platform::Handle<LevelHandler> _lh;
    platform::Handle<DockHandler> _dh;
    platform::Handle<CustomerManager> _cm;
    platform::Handle<BoosterHintTarget> _powerUpMagnet, _powerUpShuffle, _powerUpCannon;
    double _lastBoosterActivation = 0;
    std::vector<platform::Handle<BoxComponent>> _cachedBoxes;
    std::vector<platform::Handle<BallComponent>> _cachecdBalls;
    float _checkTimer = 9999;
    bool _enabled = false;
    platform::RoutineId _showArrowsCO = 0;
};

} // namespace gameplay
