/*
 * Shows the ads-consent switch and keeps the choice in key-value storage. RestoreSavedConsent
 * reads the same key that the switch writes, so both must agree on its meaning: 0 is refused,
 * anything else granted. The open panel reaches privacy and storage only through a weak pointer to
 * the presenter's Target.
 */
#include "platform/sdk/desktop/DesktopPrivacyPresenter.h"

#include "platform/sdk/desktop/detail/DesktopPanel.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Toggle.h"

namespace platform::sdk {

namespace {
ui::Image* AddImage(SceneObject* o, Color c, ui::SpriteShape shape) {
    auto* image = o->AddComponent<ui::Image>();
    image->color = c;
    image->sprite = ui::Sprite::Shape(shape);
    return image;
}

// A row with the label on the left and a check box on the right; the whole row flips the switch.
ui::Toggle* AddSwitch(SceneObject* box, const std::string& name, const std::string& label, float top) {
    SceneObject* row = panel::AddRow(box, name, top, 120);
    AddImage(row, {0.88f, 0.89f, 0.93f, 1}, ui::SpriteShape::RoundedRect);
    auto* toggle = row->AddComponent<ui::Toggle>();
    SceneObject* text = ui::CreateUiObject("Label", row);
    auto* trt = text->GetComponent<ui::RectTransform>();
    trt->StretchToParent();
    trt->SetOffsetMin({36, 0});
    // Leaves 140 units free on the right: the check box takes 84 plus a margin of 24, which is
    // 108, so the text stops 32 units before it.
    trt->SetOffsetMax({-140, 0});
    panel::AddText(text, label, 46, panel::kInk)->SetAlignment(ui::TextAnchor::MiddleLeft);
    SceneObject* check = ui::CreateUiObject("Box", row);
    auto* crt = check->GetComponent<ui::RectTransform>();
    crt->SetAnchors({1, 0.5f}, {1, 0.5f});
    crt->SetPivot({1, 0.5f});
    crt->SetAnchoredPosition({-24, 0});
    crt->SetSizeDelta({84, 84});
    // The box and its mark ignore pointers so that a tap on them reaches the row, which carries
    // the toggle.
    AddImage(check, Color::White(), ui::SpriteShape::RoundedRect)->raycastTarget = false;
    SceneObject* mark = ui::CreateUiObject("Check", check);
    mark->GetComponent<ui::RectTransform>()->StretchToParent();
    ui::Image* markImage = AddImage(mark, panel::kAccent, ui::SpriteShape::Check);
    markImage->raycastTarget = false;
    // The mark is the toggle's graphic, so it shows the on state while the box around it stays
    // visible.
    toggle->SetGraphic(markImage);
    return toggle;
}
} // namespace

DesktopPrivacyPresenter::DesktopPrivacyPresenter(Privacy& privacy, device::IKeyValueStorage& storage)
    : target_(std::make_shared<Target>(Target{&privacy, &storage})) {}

void DesktopPrivacyPresenter::RestoreSavedConsent(Privacy& privacy, const device::IKeyValueStorage& storage) {
    // With nothing saved, the consent state is left untouched rather than set to refused.
    if (auto saved = storage.GetInt(AdsConsentKey)) privacy.SetAdsConsentGranted(*saved != 0);
}

void DesktopPrivacyPresenter::ShowPrivacySettings() {
    // A panel already marked destroyed may still be found by name; it does not count as open, so a
    // new one can be built.
    if (SceneObject* open = SceneObject::Find(kCanvas); open && !open->IsDestroyed()) return;
    SceneObject* canvas = panel::CreateCanvas(kCanvas);
    SceneObject* box = panel::CreateBox(canvas, 860, 560);
    panel::AddText(panel::AddRow(box, "Title", 50, 100), "Privacy settings", 60, panel::kInk, true);

    ui::Toggle* consent = AddSwitch(box, "AdsConsent", "Ads consent", 190);
    // Set silently and before the handler is attached, so merely opening the panel saves nothing.
    consent->SetIsOnWithoutNotify(target_->privacy->AdsConsentGranted());
    // The presenter holds the only lasting reference to Target, so once it is destroyed lock()
    // gives null and the switch changes nothing.
    std::weak_ptr<Target> weak = target_;
    consent->onValueChanged.Subscribe([weak](bool on) {
        auto target = weak.lock();
        if (!target) return;
        target->privacy->SetAdsConsentGranted(on);
        target->storage->SetInt(AdsConsentKey, on ? 1 : 0);
        target->storage->Save();
    });
    Handle<SceneObject> root(canvas);
    panel::AddButton(box, "CloseButton", "Close", 0, 60, 420)->onClick.Subscribe([root] {
        Object::Destroy(root.Get());
    });
}

} // namespace platform::sdk
