// The shop panel as the shell reaches it: the live panel of the scene publishes itself while it exists, and the
// screens that send a player to the shop (out of coins, the in-game button) go through this.
#pragma once

#include "foundation/messaging/GameEvents.h"

#include <string>

namespace shell {

using ShopLocation = Kettlevane::Essentials::GameEvents::OpenLocationEnum;

class IShopPanel {
public:
    virtual ~IShopPanel() = default;
    // The full shop.
    virtual void ShowShop(ShopLocation location, const std::string& analyticsPlacement) = 0;
    // The shop filtered to the out-of-coins products ("mini").
    virtual void ShowMiniShop(const std::string& placement, ShopLocation location) = 0;
    virtual void OpenShopInGame(const std::string& analyticsPlacement) = 0;
    virtual void HideShop(ShopLocation location) = 0;
    virtual bool IsShown() const = 0;

    // The live panel, or none.
    static IShopPanel* Instance() { return instance_; }
    static void Publish(IShopPanel* panel) { instance_ = panel; }
    // Only the published panel withdraws itself.
    static void Withdraw(IShopPanel* panel) {
        if (instance_ == panel) instance_ = nullptr;
    }

private:
    static inline IShopPanel* instance_ = nullptr;
};

} // namespace shell
