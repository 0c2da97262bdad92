// The canvas widgets behind the counters' and the claim panel's small interfaces: a text label showing amounts,
// an image showing a reward's sprite, and the claim button's click.
#pragma once

#include "persistence/claim/UIClaimReward.h"
#include "persistence/inventory/UIInventory.h"
#include "platform/core/Handle.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace persistence {

class UiTextAmount : public IAmountText {
public:
    explicit UiTextAmount(platform::ui::Text* text) : text_(text) {}
    void SetText(const std::string& text) override {
        if (auto* t = text_.Get()) t->SetText(text);
    }

private:
    platform::Handle<platform::ui::Text> text_;
};

class UiRewardImage : public IRewardImage {
public:
    explicit UiRewardImage(platform::ui::Image* image) : image_(image) {}
    void SetSprite(const std::string& sprite) override {
        if (auto* i = image_.Get()) i->sprite.name = sprite;
    }

private:
    platform::Handle<platform::ui::Image> image_;
};

// A press of the button claims; the panel ignores presses while its claim is not armed.
inline platform::EventToken BindClaimButton(UIClaimReward& panel, platform::ui::Button& button) {
    return button.onClick.Subscribe([&panel] { panel.Collect(); });
}

} // namespace persistence
