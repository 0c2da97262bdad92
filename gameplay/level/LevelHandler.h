// The per-level controller, one per level on the built level's root: it fixes the seed, colours the boxes that have
// no colour, deals the customers to the lanes, starts the dock, keeps the move, revive and booster counters, tests
// every frame whether the level is lost, and is the box event source of the events bridge.
#pragma once

#include "foundation/conditions/ICondition.h"
#include "foundation/kinds/ItemTypesEnum.h"
#include "foundation/messaging/GameEvents.h"
#include "gameplay/level/IBoxEventSource.h"
#include "gameplay/level/SeedStrategyType.h"
#include "levels/board/LevelHandlerBase.h"
#include "levels/loader/LevelLoader.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/core/SingleInstance.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace gameplay {

using Dravelin::Common::ItemTypesEnum;
class BallComponent;
class BlockerBallsController;
class BoxComponent;
class Controls;
class CustomerComponent;
class CustomerManager;
class DockHandler;
class EmptyGridSlot;

using CustomerLaneData = levels::board::LevelHandlerBase::CustomerLaneData;

// The fields the level builder configures (dock, colours, seed, lanes, counters) live in the level layer's base.
class LevelHandler : public levels::board::LevelHandlerBase,
                     public Kettlevane::Essentials::IConditionCollection,
                     public IBoxEventSource,
                     public platform::SingleInstance<LevelHandler> {
    using Current = platform::SingleInstance<LevelHandler>;

public:
    static constexpr int DefaultFreeBallMaxCount = 50;
    static constexpr float FailDelaySeconds = 1.5f;
    // A board on which nothing can move is lost once it has stood still this long (with room on the dock).
    static constexpr float StillDelaySeconds = 3.0f;
    // A loose ball slower than this (world units per second) lies still.
    static constexpr float StillBallSpeed = 0.05f;

    using Current::Instance;
    // Makes a customer held by an obstacle of the kind (crate or ice) from its template's settings; set by the board
    // mechanics that build those obstacles. Unset: held customers are dealt as plain ones.
    static inline std::function<void(CustomerComponent*, Kettlevane::Essentials::ConditionType)>
        CustomerObstacleBuilder;
    // Placeholder tiles of the current board; emptied when the next level handler is created.
    static inline std::vector<platform::Handle<EmptyGridSlot>> EmptyTiles;
    // How many times a box's colours go into the customer deal (the multiplier gates set it); once when unset.
    static inline std::function<int(const BoxComponent&)> CustomerDealCount;

    LevelHandler();
    ~LevelHandler() override;

    std::string LevelName;
    // From the neighbouring services: the saved level index (progression), whether the level is played from the
    // looping part of the funnel (the loader), the life amount (inventory, read when the handler is created).
    int SavedLevel = 0;
    bool Looping = false;
    int LifeAmount = 5;
    // A seed applied by hand through ApplySeedOverride wins over every other seed (tools and tests).
    const std::optional<Kettlevane::Tessaloop::SeedSystem::SeedOverrideEntry>& AppliedSeedOverride() const {
        return appliedSeedOverride_;
    }
    // Where a box's balls appear relative to their slot: the loader's gameplay settings, else zero.
    platform::Vector3 BallSpawnOffset() const;

    // Counters.
    int MaxBalls = DefaultFreeBallMaxCount;
    int RvRevivesUsed = 0, SoftCurrencyUsed = 0;
    int Booster1Used = 0, Booster2Used = 0, Booster3Used = 0;

    // Range-checked remote limit; out of range keeps the default and warns.
    void ApplyFreeBallMaxCount(long long value);
    // Range-checked remote seed; out of range is ignored with a warning.
    void ApplySeedOverride(long long seed, bool disableColorsOnLoop);

    void Initialize() override;
    std::vector<Kettlevane::Essentials::ICondition*>& Conditions() override { return conditions_; }
    platform::Event<BoxComponent*>& OnBoxInteracted() override { return onBoxInteracted_; }
    platform::Event<BoxComponent*>& OnBoxFinishedSending() override { return onBoxFinishedSending_; }
    void RegisterListener(Kettlevane::Essentials::IListener* listener) override;
    void UnregisterListener(Kettlevane::Essentials::IListener* listener) override;

    // The level set's settings of a condition kind (the loader's conditions settings container); none without a
    // loader or container.
    template <typename T> std::shared_ptr<T> GetConditionSettings() const {
        const levels::LevelLoader* loader = LevelLoader.Get();
        return loader && loader->ConditionsSettingsContainer
                   ? loader->ConditionsSettingsContainer->GetConditionSettings<T>()
                   : nullptr;
    }
    // The level-wide blocker-balls condition, made (and added to the handler's conditions) on the first call; the
    // box is registered with it. A registered box's customers take two colours' worth of balls.
    // A box with `ballsAmount` blocker balls: counted by the level's blocker-balls condition (made on first use).
    void RegisterBlockerBallsCondition(BoxComponent* blockerBallsBox, int ballsAmount = 0);
    bool BoxHasBlockerBalls(const BoxComponent* box) const;
    BlockerBallsController* CurrentBlockerBallsController() const { return blockerBalls_.get(); }

    void RemoveBox(BoxComponent* box);
    const std::vector<ItemTypesEnum>& GetBoxes() const { return boxes_; }
    int GetBoxesCount() const { return static_cast<int>(boxes_.size()); }
    std::vector<BoxComponent*> GetActualBoxes() const;
    std::vector<BallComponent*> GetBalls() const;
    int GetBallsInPlay() const;
    bool Failed() const { return failed_; }
    float FailTimer() const { return failTimer_; }
    float StillTimer() const { return stillTimer_; }
    bool Initialised() const { return firstFrameDone_; }

    // Seeded colours and lanes.
    void SetUpRandomBoxes();
    void SnapshotCustomerSlotTypesBeforeSwaps();
    // Boxes with a swap partner take the colour of the box standing on the partner's colour slot.
    void ApplyColorSwaps();
    void SetUpLanes();
    void SetCustomerMechanics(int custLaneCount);
    static void ShuffleList(std::vector<ItemTypesEnum>& list);
    static void EnsureEachPaletteColorAtLeastOnce(std::vector<ItemTypesEnum>& colorPool,
                                                  const std::vector<ItemTypesEnum>& palette);
    static int FindReplaceIndexForPaletteCoverage(const std::vector<ItemTypesEnum>& colorPool,
                                                  const std::vector<ItemTypesEnum>& paletteTypes);
    std::vector<ItemTypesEnum> Palette() const;

    void Revive(int cost);
    void PowerupInUse(const std::string& powerupName);
    bool HandlePrePlacedBallBoxes();
    // The first frame's seed: the level number for that strategy, then a remote override.
    void ResolveSeed();

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    std::optional<Kettlevane::Tessaloop::SeedSystem::SeedOverrideEntry> appliedSeedOverride_;

    std::vector<ItemTypesEnum> CustomerColoursOf(const BoxComponent* box) const;
    void LossTest();
    bool DockMatchesFrontCustomers();
    bool BoardIsStill();
    bool WaitForBooster();
    void SendFailed();
    void OnRevive(const Kettlevane::Essentials::GameEvents::Revive&);
    void OnFailed(const Kettlevane::Essentials::GameEvents::Failed&);
    void OnPowerUpPurchased(const Kettlevane::Essentials::GameEvents::PowerUpPurchased&);
    void OnPowerUpUsed(const Kettlevane::Essentials::GameEvents::PowerUpUsed&);

    platform::Event<BoxComponent*> onBoxInteracted_, onBoxFinishedSending_;
    struct ListenerBinding {
        Kettlevane::Essentials::IListener* listener;
        platform::EventToken interacted, finished;
    };
    std::vector<ListenerBinding> listeners_;
    std::vector<Kettlevane::Essentials::ICondition*> conditions_;
    std::unique_ptr<BlockerBallsController> blockerBalls_;
    std::vector<ItemTypesEnum> boxes_;
    std::optional<std::map<const BoxComponent*, std::vector<ItemTypesEnum>>> preSwapCustomerSlotTypes_;
    std::set<ItemTypesEnum> levelColorPaletteTypes_;
    platform::Handle<DockHandler> dock_;
    platform::Handle<CustomerManager> custMan_;
    // The boosters of the scene (magnet, shuffle, cannon), found on the first frame.
    std::vector<platform::Handle<platform::Component>> boosters_;
    bool failed_ = false;
    bool isSource_ = false;
    bool messagesBound_ = false;
    bool firstFrameDone_ = false;
    float failTimer_ = 0;
    float stillTimer_ = 0;
    std::uint64_t stillSignature_ = 0;
    platform::Handle<Controls> controls_;
};

} // namespace gameplay
