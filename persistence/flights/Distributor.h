// Shows granted items travelling on screen: each item's picture is copied into an overlay window and flies to the
// counter or button standing for it; items without a target shrink away where they are; coins burst through the
// coin burster. One distribution runs at a time; every running one is cancelled when a scene unloads.
#pragma once

#include "persistence/flights/CoinBurster.h"
#include "persistence/flights/FlightWindows.h"
#include "persistence/flights/UIDistributableTarget.h"
#include "platform/di/Lifecycle.h"

#include <memory>
#include <string>
#include <vector>

namespace persistence {

class Distributor : public platform::di::IDisposable {
public:
    // How items of one reward type fly.
    struct Lookup {
        persistence::RewardType RewardType = persistence::RewardType::Coins;
        float Delay = 0.1f;    // stagger between items
        float EndScale = 1.0f; // the uniform scale the picture reaches on arrival
        std::shared_ptr<const Courier::Params> CourierParams = std::make_shared<Courier::Params>();
    };

    Distributor(std::shared_ptr<IWindowOpener<class UIDistributorWindow>> windowManager,
                std::shared_ptr<CoinBurster> coinBurster);
    ~Distributor() override;

    std::string ToString() const { return "Distributor"; }
    // Completes normally also when it was cancelled or failed.
    platform::Task<void> DistributeAsync(struct DistributionArgs args, platform::CancellationToken ctoken);
    void Dispose() override;

    bool IsBusy() const { return _isBusy; }
    std::size_t CopyCount() const { return _instantiatedObjs.size(); }

private:
    struct Run;
    platform::Task<void> DistributeBusy(std::shared_ptr<Run> run);
    void HandleItem(const std::shared_ptr<Run>& run, std::size_t index);
    platform::Transform* CopyPicture(const std::shared_ptr<Run>& run, platform::Transform* picture,
                                     platform::Vector3 at);
    void EndSteps(const std::shared_ptr<Run>& run);
    void Clear();
    void OnSceneUnloaded();

    std::shared_ptr<IWindowOpener<UIDistributorWindow>> _windowManager;
    std::shared_ptr<CoinBurster> _coinBurster;
    std::vector<platform::Handle<platform::Transform>> _instantiatedObjs;
    std::shared_ptr<UIDistributorWindow> _window;
    platform::Handle<platform::Transform> _rootTransform;
    bool _isBusy = false;
    std::unique_ptr<platform::CancellationTokenSource> _sceneCts;
    platform::EventToken _unloadToken = 0;
};

struct DistributionArgs {
    std::vector<std::shared_ptr<IDistributionItemArgs>> Items;
    float SourceCanvasScaleFactor = 1; // the scale factor of the canvas the pictures are drawn on
    bool BringTargetsToFront = false;
    float EndDelay = 0;
};

// The distributor's overlay window and its authored lookups.
class UIDistributorWindow : public FlightWindow {
public:
    std::vector<Distributor::Lookup> lookup;
    Distributor::Lookup defLookup;

    // The lookup of the item's reward type (Coins for items without a reward), else the default one.
    Distributor::Lookup GetLookup(const IDistributionItemArgs& args) const;
};

} // namespace persistence
