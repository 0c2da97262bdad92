// The shuffle booster: in every lane whose front customer may be moved, the front customer swaps places with one of
// the (at most four) customers queued behind it, preferring colours plentiful on the dock. The swapped customers
// gather in a stack at ShufflePos and then go to their new places; the new front customer opens on arrival. While it
// runs, the lane triggers take no ball and the loss test waits.
#pragma once

#include "foundation/conditions/ConditionType.h"
#include "foundation/kinds/ItemTypesEnum.h"
#include "foundation/messaging/GameEvents.h"
#include "gameplay/boosters/BoosterServices.h"
#include "gameplay/controls/Controls.h"
#include "gameplay/level/IBoosterState.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Transform.h"
#include "platform/runtime/ComponentRoutines.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace gameplay {

using Dravelin::Common::ItemTypesEnum;
class CustomerComponent;
class CustomerManager;
class DockHandler;
class LevelHandler;

class PowerUpShuffle : public platform::Component, public IBoosterState {
public:
    std::vector<Kettlevane::Essentials::ConditionType> ConditionsThatBlockShuffle{
        Kettlevane::Essentials::ConditionType::CratedCustomer, Kettlevane::Essentials::ConditionType::IceCustomer};
    platform::Handle<platform::Transform> ShufflePos;

    bool PowerUpInUse() const override { return powerUpInUse_; }
    std::string BoosterName() const override { return "Shuffle"; }

    // Reorders the lanes at once and starts the moving routine; tells whether a run started (not while one is under
    // way, nor without a dock, a customer manager or controls).
    bool Launch();
    bool ExcludedCustomer(const CustomerComponent* customer) const;
    // The colour weights of the last run as they stood after the lanes were shuffled.
    const std::map<ItemTypesEnum, int>& Weights() const { return weights_; }

    struct Move {
        platform::Handle<CustomerComponent> Customer;
        bool NewFront = false;
        platform::Vector3 Target;
    };

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void OnLevelInitialized(const Kettlevane::Essentials::GameEvents::LevelInitialized&);
    void BuildWeights();
    std::vector<Move> ShuffleLanes();
    platform::Routine ShuffleBoxes(std::vector<Move> boxPositions);

    // The controls, the dock and the customer manager.
    BoosterServices services_;
    platform::Handle<LevelHandler> _levelHandler;
    bool powerUpInUse_ = false;
    ControlsDisableToken disable_;
    std::map<ItemTypesEnum, int> weights_;
};

} // namespace gameplay
