// The live-operations client's sample scene (`--demo liveops`), sharing no state with the game: the sample bridge
// over an inventory in a settings store of its own, plain operator and decorator factories, the sample pop-ups per
// offer type (single, set, steps, the wheel of fortune), the badges, the sample shop, the sample purchase delegate
// and the client's debugger page.
// Paths: "LiveOpsDemo/Panel/<Title|Inventory|Status|Buttons/<name>|Badges/<offer id>>",
// "LiveOpsDemo/Shop/<Title|Close|View/Content/<section name|product id/<Name|Rewards|Badge|Buy>>>" and, while an offer shows,
// "LiveOpsDemo/Popup/<Title|Price|Buy|Buy0..|BuyAll|Spin|Claim|Wheel|Result|Close>".
#pragma once

#include "liveops/client/IDadoriRoraBridge.h"
#include "liveops/demo/DemoSamples.h"
#include "platform/core/SceneObject.h"
#include "platform/storage/SettingsStore.h"

#include <memory>
#include <string>

namespace content::liveopsdemo {

inline constexpr const char* Root = "LiveOpsDemo";

struct LiveOpsDemo {
    std::unique_ptr<platform::storage::SettingsStore> store;
    std::shared_ptr<liveops::demo::SampleInventory> inventory;
    platform::SceneObject* canvas = nullptr;
};

// Builds the scene in the active scene, opens the demo's own store in `folder` and starts the client.
std::shared_ptr<LiveOpsDemo> BuildLiveOpsDemo(const std::string& folder);

// Opens the sample pop-up of the feature's type; any other type is logged.
class SampleUIFactory final : public liveops::IUIFactory {
public:
    void ShowFeature(const std::shared_ptr<liveops::IFeature>& feature) override;
};

} // namespace content::liveopsdemo
