// The shop as a player sees it: the item templates (store item, bundle, free video item, section header), and the
// shop panel with its scrolling content, built into the main menu's shop screen and over the gameplay scene.
#pragma once

#include <string>

namespace platform {
class SceneObject;
}
namespace offers {
class UIShop;
}

namespace content::shell {

struct ShopTemplates {
    static constexpr const char* Single = "UI/ShopItemSingle";
    static constexpr const char* Bundle = "UI/ShopItemBundle";
    static constexpr const char* Video = "UI/ShopItemVideo";
    static constexpr const char* Header = "UI/ShopHeader";
    static constexpr const char* RewardCell = "UI/ShopRewardCell";
};

void RegisterShopTemplates();
// The shop panel under `parent` (hidden until opened), `topInset` below the parent's top so the coin counter above
// stays in view. In game the panel has a close button; in the menu the tab bar closes it.
offers::UIShop* BuildShopPanel(platform::SceneObject* parent, bool inGame, float topInset);
// The gameplay scene's shop: its own canvas over the game screen, the shop button beside the coins, and the
// boosters' purchase pop-ups the booster buttons open at an empty stock.
offers::UIShop* BuildGameplayShop();

} // namespace content::shell
