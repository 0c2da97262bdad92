/*
 * Builds a playable demo screen around the live-offers client: buttons, an inventory line, a row
 * of offer badges, offer pop-ups and a shop. BuildLiveOpsDemo creates the canvas, starts the
 * client with SampleUIFactory as its view, and adds the badges and the purchase delegate once
 * initialization has finished. Purchases come back through SamplePurchaseDelegate, and status
 * changes update or close what is on screen. The parts find each other by object path below Root,
 * so object names are part of the contract. Callbacks hold weak pointers or handles, because they
 * can outlast the objects they serve.
 */
#include "content/liveops_demo/LiveOpsDemo.h"

#include "content/demo_ui/DemoUiScreen.h"

#include "liveops/client/DadoriRora.h"
#include "liveops/features/FeatureSet.h"
#include "liveops/features/FeatureStatus.h"
#include "liveops/features/NPO.h"
#include "liveops/features/Spin.h"
#include "liveops/analytics/AnalyticsTracker.h"
#include "liveops/client/ShopManager.h"
#include "liveops/transactions/NonConsumablesHelper.h"
#include "liveops/transactions/TransactionRegistry.h"
#include "platform/debugger/DebuggerRegistry.h"
#include "platform/log/Log.h"
#include "platform/random/Random.h"
#include "platform/sdk/TolmicBrask.h"
#include "platform/text/Format.h"
#include "platform/text/Strings.h"
#include "platform/time/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Image.h"
#include "platform/ui/Mask.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiQuery.h"

#include <cmath>
#include <set>

namespace content::liveopsdemo {

using namespace platform;
using namespace platform::ui;

namespace {

const Color kBackground{0.10f, 0.11f, 0.16f, 1};
const Color kPanel{0.18f, 0.20f, 0.28f, 1};
const Color kAccent{0.98f, 0.75f, 0.18f, 1};
const Color kButton{0.26f, 0.55f, 0.90f, 1};
const Color kPopup{0.27f, 0.22f, 0.40f, 1};
const Color kShade{0, 0, 0, 0.55f};
const Color kSlice{0.95f, 0.95f, 0.98f, 1};

RectTransform* Place(SceneObject* o, float top, float height, float left = 40, float right = 40) {
    return content::demo::PlaceFromTop(o, top, height, left, right);
}

Image* AddImage(SceneObject* o, Color c, SpriteShape shape = SpriteShape::RoundedRect) {
    auto* img = o->AddComponent<Image>();
    img->color = c;
    img->sprite = Sprite::Shape(shape);
    return img;
}

// The name is the last part of the path under which SetText can find the text again: "Status"
// below the panel becomes Root + "/Panel/Status". It takes no raycasts, so a text lying over a
// button does not swallow the tap.
Text* AddText(SceneObject* parent, const std::string& name, const std::string& text, float top, float height,
              float size = 40) {
    SceneObject* o = CreateUiObject(name, parent);
    Place(o, top, height);
    auto* t = o->AddComponent<Text>();
    t->SetText(text);
    t->SetFontSize(size);
    t->SetAlignment(TextAnchor::MiddleCenter);
    t->raycastTarget = false;
    return t;
}

// A centred "Label" text over the whole of `o`.
Text* AddLabel(SceneObject* o, const std::string& label, float size) {
    SceneObject* text = CreateUiObject("Label", o);
    text->GetComponent<RectTransform>()->StretchToParent();
    auto* t = text->AddComponent<Text>();
    t->SetText(label);
    t->SetFontSize(size);
    t->SetAlignment(TextAnchor::MiddleCenter);
    t->raycastTarget = false;
    return t;
}

// The image is what receives the tap, since the label on it is no raycast target. The callback
// stays subscribed as long as the button lives, so it should capture weak references to anything
// with a shorter life.
Button* AddButton(SceneObject* parent, const std::string& name, const std::string& label, float top,
                  std::function<void()> onClick, float height = 90) {
    SceneObject* o = CreateUiObject(name, parent);
    Place(o, top, height, 80, 80);
    AddImage(o, kButton);
    auto* button = o->AddComponent<Button>();
    AddLabel(o, label, 38);
    button->onClick.Subscribe(std::move(onClick));
    return button;
}

// Does nothing when no text is at the path. Callbacks may therefore report after their pop-up has
// been closed.
void SetText(const std::string& path, const std::string& text) {
    if (auto* t = UiQuery::Find<Text>(path)) t->SetText(text);
}

void SetStatus(const std::string& text) {
    SetText(std::string(Root) + "/Panel/Status", text);
}

std::string InventoryText(const liveops::demo::SampleInventory& inventory) {
    std::string text;
    // An empty text marks the first entry, which gets no comma before it. Two items give
    // "Inventory: a 5, b 2", and none gives "Inventory: empty".
    for (const auto& [name, amount] : inventory.Items())
        text += (text.empty() ? "" : ", ") + name + " " + std::to_string(amount);
    return "Inventory: " + (text.empty() ? std::string("empty") : text);
}

// How a price reads on its button.
std::string PriceText(const std::shared_ptr<liveops::IPrice>& price) {
    // The kind of price is found by trying the casts in turn. No price at all and a kind that none
    // of the casts matches both read "FREE".
    if (!price) return "FREE";
    if (auto* real = dynamic_cast<liveops::RealCurrencyPrice*>(price.get())) {
        // The store's localized price if it knows the product; until then the product's id stands
        // on the button.
        if (auto product = sdk::TolmicBrask::Backend().GetStore().FindProduct(real->productId))
            return product->LocalizedPrice;
        return real->productId;
    }
    if (auto* soft = dynamic_cast<liveops::VirtualCurrencyPrice*>(price.get()))
        return std::to_string(soft->amount) + " " + soft->currencyType;
    if (dynamic_cast<liveops::RewardedVideoPrice*>(price.get())) return "Watch video";
    return "FREE";
}

// The sample purchase delegate: restorations first, then the transaction of the product validated.
class SamplePurchaseDelegate final : public sdk::IPurchaseDelegate {
public:
    explicit SamplePurchaseDelegate(std::weak_ptr<liveops::demo::SampleInventory> inventory)
        : inventory_(std::move(inventory)) {}
    // Returns whether the purchase was dealt with. A restoration that finds nothing to restore
    // falls through to the normal path, and an unset restoration flag counts as false. A product
    // with a registered transaction belongs to an offer; one without is looked up in the shop.
    bool OnPurchaseComplete(const sdk::ProductReceivedInfo& product,
                            const sdk::PurchaseValidation& validation) override {
        if (validation.isRestorationPurchase.value_or(false) &&
            liveops::NonConsumablesHelper::TryRestore(product.ProductId))
            return true;
        auto transaction = liveops::TransactionRegistry::GetTransactionBySKU(product.ProductId);
        if (!transaction) return RewardShopProduct(product.ProductId);
        // The result must be read after the validation, which is what settles the transaction.
        transaction->ValidatePayment();
        return transaction->IsSuccess();
    }
    void OnPurchaseFailure(sdk::PurchaseFailureReason, const sdk::ProductReceivedInfo& product,
                           const std::string&) override {
        // Only offers have a transaction to fail. For a product without one there is no state to
        // undo, and nothing happens.
        if (auto transaction = liveops::TransactionRegistry::GetTransactionBySKU(product.ProductId))
            transaction->Fail();
    }
    void OnInitializeSuccess() override {}
    void OnInitializeFailure(const std::string&) override {}

private:
    // A shop product bought in the store (no offer behind it): its items go to the inventory.
    bool RewardShopProduct(const std::string& productId) {
        auto manager = liveops::DadoriRora::ShopManager();
        auto bought = manager ? manager->GetProductByIapId(productId) : nullptr;
        auto inventory = inventory_.lock();
        // Both the product and the inventory are checked before the first item is added, so a
        // reward is never given in part. False tells the caller that the product was not handled.
        if (!bought || !inventory) return false;
        for (const auto& item : bought->reward.items)
            inventory->Add(item.name, item.quantity);
        bought->CompletePurchase();
        return true;
    }

    // Weak, so that the delegate, which is handed over to the store layer, does not keep the
    // demo's inventory alive.
    std::weak_ptr<liveops::demo::SampleInventory> inventory_;
};

// Turns the wheel to its final angle along a decelerating curve, then calls back once.
class WheelSpinner final : public Component {
public:
    // The target is in degrees and includes the whole turns; elapsed is in seconds. Both must be
    // set before running is, as the spin button does.
    double target = 0, elapsed = 0;
    bool running = false;
    std::function<void()> done;
    void Update() override {
        if (!running) return;
        elapsed += Time::deltaTime();
        // Capped at 1, so a long last frame still ends on the final angle and not past it.
        const double t = std::min(1.0, elapsed / liveops::demo::WheelOfFortune::SpinSeconds);
        const double angle = target * liveops::demo::WheelOfFortune::Ease(t);
        // Whole turns drop out here but still count for the speed: a target of 2970 is 8 turns and
        // 90 degrees, and the wheel comes to rest at -90.
        transform()->SetLocalEulerAngles({0, 0, static_cast<float>(-std::fmod(angle, 360.0))});
        if (t < 1) return;
        // The running flag is cleared and the callback taken out before it is called. A callback
        // that starts another spin can then set both again without having them overwritten here.
        running = false;
        if (auto call = std::move(done)) call();
    }
};

// Closes the pop-up even when its offer no longer exists; only a living offer is told. The status
// "Closed" is not among those on which ShowFeature's listener closes the pop-up, so reporting it
// does not lead back here.
void ClosePopup(const std::weak_ptr<liveops::IFeature>& feature) {
    if (auto* popup = SceneObject::Find(std::string(Root) + "/Popup")) SceneObject::Destroy(popup);
    if (auto alive = feature.lock()) alive->SetStatus(liveops::ToString(liveops::FeatureStatus::Closed));
}

// Puts the quantity first, as in "100 a, 5 b". A line whose item is not resolved shows the item's
// id, and a missing reward gives an empty text.
std::string RewardText(const std::shared_ptr<liveops::Reward>& reward) {
    std::string text;
    if (reward)
        for (const auto& line : reward->items)
            text += (text.empty() ? "" : ", ") + std::to_string(line.quantity) + " " +
                    (line.item ? line.item->name : line.itemId);
    return text;
}

// The step pop-up's cards: one per step from the current one (an endless offer continues from its first step), only
// the first unlocked. A bought card shrinks away (an endless offer's moves to the bottom) while the others slide up;
// the pop-up closes once its last card is gone.
class StepCards final : public Component {
public:
    // The distance from one card's top to the next. Cards are 20 shorter than this, which leaves
    // the gap between them.
    static constexpr float Slot = 230;
    static constexpr double ShrinkSeconds = 0.3;

    std::weak_ptr<liveops::NPO> npo;
    bool endless = false;
    // In display order: index 0 is the top card and the one that can be bought. Update derives
    // each card's place from its index, so changing the order is enough to make the cards move.
    std::vector<Handle<RectTransform>> cards;

    // "Buy" and "Locked" occupy the same place on a card, and exactly one of them is shown. They
    // are found by the names that BuildStepCards gives them. It has to run again after every
    // change to the order of the cards.
    void Relock() {
        for (std::size_t i = 0; i < cards.size(); ++i) {
            auto* card = cards[i].Get();
            if (!card) continue;
            if (auto* buy = card->transform()->Find("Buy")) buy->gameObject()->SetActive(i == 0);
            if (auto* lock = card->transform()->Find("Locked")) lock->gameObject()->SetActive(i != 0);
        }
    }
    // Takes the top card off and unlocks the next one. With cards 0, 1, 2 an endless offer goes on
    // with 1, 2, 0, while any other keeps 1, 2 and lets card 0 shrink away in leaving_. A purchase
    // reported when no card is left is ignored.
    void OnStepBought() {
        if (cards.empty()) return;
        Handle<RectTransform> bought = cards.front();
        cards.erase(cards.begin());
        if (endless) {
            cards.push_back(bought);
        } else {
            leaving_.push_back({bought, 0});
        }
        Relock();
    }
    void Update() override {
        const float dt = static_cast<float>(Time::deltaTime());
        for (std::size_t i = 0; i < cards.size(); ++i) {
            auto* card = cards[i].Get();
            if (!card) continue;
            const Vector2 at = card->anchoredPosition();
            const float target = -Slot * static_cast<float>(i);
            // The share of the remaining way covered in this frame. At 0.02 seconds it is 0.24, so
            // a card 230 away moves 55. The limit of 1 keeps a slow frame from carrying the card
            // past its place.
            const float step = std::min(1.0f, dt * 12.0f);
            // Closing in by a share would never quite arrive, so the last half unit is taken in
            // one go.
            const float y = std::abs(target - at.y) < 0.5f ? target : at.y + (target - at.y) * step;
            card->SetAnchoredPosition({at.x, y});
        }
        // The iterator moves on only when the card stays; erase already returns the next one.
        for (auto it = leaving_.begin(); it != leaving_.end();) {
            it->elapsed += dt;
            auto* card = it->card.Get();
            // Falls from 1 to 0 over ShrinkSeconds: 0.5 after 0.15 seconds, 0 from 0.3 on. The
            // card is destroyed at 0, and an entry whose card has gone in some other way is
            // dropped at once.
            const double left = std::max(0.0, 1.0 - it->elapsed / ShrinkSeconds);
            if (card) card->transform()->SetLocalScale({1, static_cast<float>(left), 1});
            if (left > 0 && card) {
                ++it;
                continue;
            }
            if (card) SceneObject::Destroy(card->gameObject());
            it = leaving_.erase(it);
        }
        // Waits for the last card to finish shrinking. An endless offer puts each bought card back
        // and so does not get here by buying. The flag keeps a further Update from closing a
        // second time.
        if (cards.empty() && leaving_.empty() && !closed_) {
            closed_ = true;
            std::weak_ptr<liveops::IFeature> feature = npo.lock();
            ClosePopup(feature);
        }
    }

private:
    struct Leaving {
        Handle<RectTransform> card;
        double elapsed = 0;
    };
    std::vector<Leaving> leaving_;
    bool closed_ = false;
};

// Needs an offer with at least one step, which ShowFeature checks: with none, the clamp's upper
// limit would be -1 and the modulo below would divide by zero.
void BuildStepCards(SceneObject* popup, const std::shared_ptr<liveops::NPO>& npo) {
    SceneObject* steps = CreateUiObject("Steps", popup);
    Place(steps, 340, StepCards::Slot * 5, 0, 0);
    auto* cards = steps->AddComponent<StepCards>();
    cards->npo = npo;
    cards->endless = npo->isEndless;
    const int count = static_cast<int>(npo->Features().size());
    const int current = std::clamp(npo->CurrentStep(), 0, count - 1);
    // With 5 steps and step 2 current, a normal offer shows 2, 3 and 4, while an endless one shows
    // all five as 2, 3, 4, 0, 1. The modulo in the loop does the wrapping.
    const int shown = npo->isEndless ? count : count - current;
    std::weak_ptr<liveops::NPO> weak = npo;
    for (int k = 0; k < shown; ++k) {
        const int step = (current + k) % count;
        const auto& sub = npo->Features()[static_cast<std::size_t>(step)];
        SceneObject* card = CreateUiObject("Step" + std::to_string(step), steps);
        auto* rt = card->GetComponent<RectTransform>();
        rt->SetAnchors({0, 1}, {1, 1});
        rt->SetPivot({0.5f, 1});
        // The offsets set the width, 90 in from either side. The size is set after them and takes
        // its x back unchanged, so that only the height is fixed.
        rt->SetOffsetMin({90, 0});
        rt->SetOffsetMax({-90, 0});
        rt->SetSizeDelta({rt->sizeDelta().x, StepCards::Slot - 20});
        rt->SetAnchoredPosition({0, -StepCards::Slot * static_cast<float>(k)});
        AddImage(card, kPanel);
        AddText(card, "Step", "Step " + std::to_string(step + 1) + " / " + std::to_string(count), 10, 50, 30)->color =
            kAccent;
        AddText(card, "Rewards", RewardText(sub->GetReward()), 60, 50, 32);
        // The button buys from the offer as a whole and does not name its step. That works because
        // Relock leaves only the front card's button active, and the front card is the current
        // step.
        AddButton(
            card, "Buy", PriceText(sub->GetPrice()), 120,
            [weak] {
                if (auto n = weak.lock()) n->Purchase();
            },
            70);
        AddText(card, "Locked", "Locked", 120, 70, 32)->color = kSlice;
        cards->cards.emplace_back(rt);
    }
    // Both the button and the lock text are created active, so this call is needed before the
    // cards are first seen.
    cards->Relock();
    // The subscription sits in the offer and can outlast the pop-up. The handle then yields null
    // and the purchase is passed over.
    const Handle<StepCards> handle(cards);
    npo->statusChanged().Subscribe([handle](const std::string& status, liveops::IFeature&) {
        if (status != liveops::ToString(liveops::FeatureSetStatus::SubFeaturePurchaseSuccess)) return;
        if (auto* c = handle.Get()) c->OnStepBought();
    });
}

void BuildWheel(SceneObject* popup, const std::shared_ptr<liveops::Spin>& spin) {
    std::weak_ptr<liveops::Spin> weak = spin;
    const int slices = static_cast<int>(spin->rewards.size());
    // The pointer at the top; the wheel turns under it, each slice's reward written at its angle.
    constexpr float size = 400;
    // The wheel's centre is 520 below the top edge: 320 to its rim plus half its size. The labels
    // are its children and turn with it.
    SceneObject* wheel = CreateUiObject("Wheel", popup);
    auto* wrt = wheel->GetComponent<RectTransform>();
    wrt->SetAnchors({0.5f, 1}, {0.5f, 1});
    wrt->SetPivot({0.5f, 0.5f});
    wrt->SetAnchoredPosition({0, -320 - size / 2});
    wrt->SetSizeDelta({size, size});
    AddImage(wheel, kAccent, SpriteShape::Circle);
    for (int i = 0; i < slices; ++i) {
        SceneObject* label = CreateUiObject("Slice" + std::to_string(i), wheel);
        auto* lrt = label->GetComponent<RectTransform>();
        lrt->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
        // Slices run clockwise from the top, hence sine for x and cosine for y. With 8 slices,
        // index 2 is at 90 degrees, which puts its label 120 to the right of the centre.
        // FinalAngle is given the same index and slice count, so the order of the labels must stay
        // that of the rewards.
        const double radians = (360.0 / slices * i) * 3.14159265358979 / 180.0;
        lrt->SetAnchoredPosition(
            {static_cast<float>(std::sin(radians) * size * 0.3), static_cast<float>(std::cos(radians) * size * 0.3)});
        lrt->SetSizeDelta({180, 50});
        auto* t = label->AddComponent<Text>();
        t->SetText(RewardText(spin->rewards[static_cast<std::size_t>(i)]));
        t->SetFontSize(26);
        t->SetAlignment(TextAnchor::MiddleCenter);
        t->color = kBackground;
        t->raycastTarget = false;
    }
    // A sibling of the wheel, so it stands still while the wheel turns, and created after it, so
    // it is drawn over the rim. It spans 300 to 350 below the top and so reaches 30 into the
    // wheel.
    SceneObject* pointer = CreateUiObject("Pointer", popup);
    auto* prt = pointer->GetComponent<RectTransform>();
    prt->SetAnchors({0.5f, 1}, {0.5f, 1});
    prt->SetPivot({0.5f, 1});
    prt->SetAnchoredPosition({0, -300});
    prt->SetSizeDelta({30, 50});
    AddImage(pointer, kSlice, SpriteShape::Rect);
    auto* spinner = wheel->AddComponent<WheelSpinner>();
    if (spin->spinType == liveops::SpinType::PAY_FIRST)
        AddText(popup, "Offer", "Get your spin for only " + PriceText(spin->GetPrice()), 740, 60, 34);
    AddText(popup, "Result", "", 940, 80, 36);
    const Handle<WheelSpinner> handle(spinner);
    AddButton(popup, "Spin", "SPIN", 820, [weak, handle, slices] {
        auto s = weak.lock();
        auto* w = handle.Get();
        // A tap during a spin is ignored; otherwise it would draw a second reward and restart the
        // wheel.
        if (!s || !w || w->running) return;
        // The reward is drawn before the wheel moves, and the index is valid only after this call.
        // The animation merely leads to a result that is already settled.
        s->SpinWheel();
        const int slice = s->RewardIndex();
        const int turns = 8 + Random::Range(0, 2);
        w->target = liveops::demo::WheelOfFortune::FinalAngle(slice, slices, Random::Range(-1.0f, 1.0f), turns);
        w->elapsed = 0;
        w->running = true;
        // Runs when the wheel stops, so the result is not given away early. It names the first
        // item of the reward only and leaves the text empty if there is none. The offer is looked
        // up again, since it may be gone by then.
        w->done = [weak] {
            auto s2 = weak.lock();
            if (!s2) return;
            auto reward = s2->RewardObtained();
            SetText(
                std::string(Root) + "/Popup/Result",
                reward && !reward->items.empty()
                    ? platform::Format("You've got {0} {1}!", reward->items[0].quantity,
                                       reward->items[0].item ? reward->items[0].item->name : reward->items[0].itemId)
                    : std::string());
            // A spin drawn first is then paid for (a free spin at once).
            if (s2->spinType == liveops::SpinType::SPIN_FIRST) s2->Purchase();
        };
    });
}

// The badges row: one per active offer that may show a badge; a tap force-triggers it.
std::string BadgePath(const std::string& id) {
    return std::string(Root) + "/Panel/Badges/" + id;
}

// Hides the badge without closing the gap. The places are worked out anew when BuildBadges builds
// the whole row again.
void HideBadge(const std::string& id) {
    if (auto* badge = SceneObject::Find(BadgePath(id))) badge->SetActive(false);
}

// Replaces the row of badges with one for the offers that are active now. Without a panel or a
// client it leaves everything as it is.
void BuildBadges() {
    auto* panel = SceneObject::Find(std::string(Root) + "/Panel");
    auto client = liveops::DadoriRora::GetFeatureClient();
    if (!panel || !client) return;
    if (auto* earlier = SceneObject::Find(std::string(Root) + "/Panel/Badges")) SceneObject::Destroy(earlier);
    SceneObject* row = CreateUiObject("Badges", panel);
    Place(row, 1420, 150, 40, 40);
    std::vector<std::shared_ptr<liveops::IFeature>> badged;
    for (const auto& feature : client->GetActiveFeatures())
        if (feature && client->ShouldDisplayBadge(*feature)) badged.push_back(feature);
    // As many as there are share the row's width.
    constexpr float rowWidth = 920, gap = 20;
    // Two badges would get (920 - 20) / 2 = 450 and are held to 300; four get 215; five get 168,
    // where the label switches to the smaller font. The empty case has to be caught first, because
    // size() - 1 would wrap around and the division would be by zero.
    const float width = badged.empty() ? 0
                                       : std::min(300.0f, (rowWidth - gap * static_cast<float>(badged.size() - 1)) /
                                                              static_cast<float>(badged.size()));
    float left = 0;
    for (const auto& feature : badged) {
        // Copied, because the callbacks below need them after the loop has ended. The id also
        // serves as the badge's object name, which is how HideBadge finds it.
        const std::string id = feature->id(), name = feature->name(), type = feature->type();
        SceneObject* badge = CreateUiObject(id, row);
        auto* rt = badge->GetComponent<RectTransform>();
        rt->SetAnchors({0, 0}, {0, 1});
        rt->SetPivot({0, 0.5f});
        rt->SetAnchoredPosition({left, 0});
        rt->SetSizeDelta({width, 0});
        left += width + gap;
        AddImage(badge, kAccent, SpriteShape::RoundedRect);
        auto* button = badge->AddComponent<Button>();
        AddLabel(badge, name, width < 200 ? 24.0f : 32.0f)->color = kBackground;
        std::weak_ptr<liveops::IFeature> weak = feature;
        button->onClick.Subscribe([weak, id, name] {
            liveops::AnalyticsTracker::TrackOfferBadgeClicked(id, name);
            if (auto f = weak.lock()) f->TryTrigger("", true); // a forced trigger without text is a badge opening
        });
        liveops::AnalyticsTracker::TrackOfferBadgeShown(id, name);
        // Receives the offer as an argument instead of capturing it, so the offer does not hold
        // itself alive through its own listener. It can hide the badge but never shows it again.
        feature->statusChanged().Subscribe([id, type](const std::string& status, liveops::IFeature& f) {
            // A reward paid out ends a single offer but not one with several steps, which is over
            // when it reports completion. Apart from these statuses, the badge also goes when the
            // client is gone or no longer wants it shown.
            const bool gone = status == liveops::ToString(liveops::FeatureStatus::InvalidData) ||
                              ((type == "1PO" || type == "ONE_PO") &&
                               status == liveops::ToString(liveops::FeatureStatus::PurchaseRewarded)) ||
                              status == liveops::ToString(liveops::NPOStatus::NPOCompleted);
            auto c = liveops::DadoriRora::GetFeatureClient();
            if (gone || !c || !c->ShouldDisplayBadge(f)) HideBadge(id);
        });
    }
}

// Sends the product-shown analytics once per card that enters the scroll view's visible rectangle.
class ShopCardWatcher final : public Component {
public:
    Handle<RectTransform> viewport;
    // Shared pointers, so a product stays valid here even if the catalogue lets go of it while the
    // shop is open.
    std::vector<std::pair<Handle<RectTransform>, std::shared_ptr<liveops::shop::Product>>> cards;
    void LateUpdate() override {
        auto* view = viewport.Get();
        auto manager = liveops::DadoriRora::ShopManager();
        if (!view || !manager) return;
        const Rect visible = view->screenRect();
        for (auto& [handle, product] : cards) {
            auto* card = handle.Get();
            // Skips cards that are destroyed, hidden or already reported. The check is by product
            // id, so a product listed in two sections is reported once.
            if (!card || !card->gameObject()->activeInHierarchy() || shown_.count(product->id)) continue;
            const Rect overlap = Rect::Intersect(visible, card->screenRect());
            // Touching edges do not count as visible, but the smallest real overlap does.
            if (overlap.width <= 0 || overlap.height <= 0) continue;
            shown_.insert(product->id);
            liveops::AnalyticsTracker::TrackShopProductShown(&manager->GameShop(), product.get());
        }
    }

private:
    // Lives and dies with the shop window, so opening the shop again reports the products anew.
    std::set<std::string> shown_;
};

std::string ShopRewardText(const liveops::shop::Product& product) {
    // A small product shows its first item alone, as "100 a". Others list all items, as "a x100  b
    // x5". A small one without items falls through to the loop, which then gives an empty text.
    if (product.size == liveops::shop::Product::Size::SMALL && !product.reward.items.empty())
        return std::to_string(product.reward.items[0].quantity) + " " + product.reward.items[0].name;
    std::string text;
    for (const auto& item : product.reward.items)
        text += (text.empty() ? "" : "  ") + item.name + " " + platform::Format("x{0}", item.quantity);
    return text;
}

// The sample shop over the client's catalogue: a card per product that may be used now, under its section.
void OpenShop(const std::string& sourceId, const std::string& sourceName) {
    auto* canvas = SceneObject::Find(Root);
    auto manager = liveops::DadoriRora::ShopManager();
    if (!canvas) return;
    // Checked before the old shop is removed, so a call without a catalogue changes nothing on
    // screen.
    if (!manager || manager->GameShop().sections.empty()) {
        platform::Log::Warning("No shop sections found");
        return;
    }
    auto& gameShop = manager->GameShop();
    // The source is set before the opening is tracked, because the event is given this same shop
    // object.
    gameShop.SetSource(sourceId, sourceName);
    liveops::AnalyticsTracker::TrackShopOpened(gameShop);
    if (auto* earlier = SceneObject::Find(std::string(Root) + "/Shop")) SceneObject::Destroy(earlier);
    SceneObject* shopRoot = CreateUiObject("Shop", canvas);
    shopRoot->GetComponent<RectTransform>()->StretchToParent();
    AddImage(shopRoot, kBackground, SpriteShape::Rect);
    AddText(shopRoot, "Title", "Shop", 60, 100, 60)->color = kAccent;
    SceneObject* view = CreateUiObject("View", shopRoot);
    auto* viewRect = view->GetComponent<RectTransform>();
    viewRect->StretchToParent();
    // Leaves 200 free at the bottom for the close button and 180 at the top for the title.
    viewRect->SetOffsetMin({40, 200});
    viewRect->SetOffsetMax({-40, -180});
    AddImage(view, kPanel, SpriteShape::Rect);
    view->AddComponent<RectMask2D>();
    auto* scroll = view->AddComponent<ScrollRect>();
    SceneObject* content = CreateUiObject("Content", view);
    auto* contentRect = content->GetComponent<RectTransform>();
    scroll->SetContent(contentRect);
    scroll->SetViewport(viewRect);
    auto* watcher = shopRoot->AddComponent<ShopCardWatcher>();
    watcher->viewport = Handle<RectTransform>(viewRect);
    // The distance from the top of the content to the next free place. A heading takes 80, and a
    // card takes 220 including a gap of 20. One section with two cards ends at 20 + 80 + 440 =
    // 540, which becomes the height of the scrolled content.
    float top = 20;
    for (const auto& section : gameShop.sections) {
        AddText(content, section.name, section.name, top, 70, 44)->color = kAccent;
        top += 80;
        for (const auto& product : section.products) {
            // Missing products and those that may not be used now take up no room. The heading of
            // their section is still shown.
            if (!product || !product->CanUse(liveops::ConditionFlags::None)) continue;
            SceneObject* card = CreateUiObject(product->id, content);
            auto* cardRect = Place(card, top, 200, 20, 20);
            AddImage(card, kPopup);
            AddText(card, "Name", product->name, 10, 60, 36);
            AddText(card, "Rewards", ShopRewardText(*product), 70, 50, 30);
            if (!product->tags.empty()) {
                SceneObject* tag = CreateUiObject("Badge", card);
                auto* trt = tag->GetComponent<RectTransform>();
                trt->SetAnchors({0, 1}, {0, 1});
                trt->SetPivot({0, 1});
                trt->SetAnchoredPosition({10, -10});
                trt->SetSizeDelta({220, 40});
                AddImage(tag, kAccent);
                AddLabel(tag, product->tags.front(), 22)->color = kBackground;
            }
            // Compared in lower case, so the spelling in the catalogue does not matter. A type
            // that matches none of the three leaves the label empty, and the card then gets no
            // button.
            const std::string type = platform::Strings::ToLower(product->price.type);
            std::string label;
            std::function<void()> onClick = [] {};
            if (type == "iap") {
                const std::string iapId = product->price.GetProductIAPId();
                auto storeProduct = sdk::TolmicBrask::Backend().GetStore().FindProduct(iapId);
                label = storeProduct ? storeProduct->LocalizedPrice : iapId;
                // Captures the id by value, as the callback outlives this loop. The bought product
                // returns to SamplePurchaseDelegate, which finds it in the shop by the same id.
                onClick = [iapId] { sdk::TolmicBrask::Purchase(iapId); };
            } else if (type == "ads") {
                label = "Watch Ad";
            } else if (type == "soft") {
                label = "SOFT";
            }
            if (!label.empty()) {
                auto* buyRect = AddButton(card, "Buy", label, 125, std::move(onClick), 65)
                                    ->gameObject()
                                    ->GetComponent<RectTransform>();
                // Moves the left edge to 500, which puts the button on the right of the card. The
                // vertical offset is read back and kept.
                buyRect->SetOffsetMin({500, buyRect->offsetMin().y});
            }
            watcher->cards.emplace_back(Handle<RectTransform>(cardRect), product);
            top += 220;
        }
    }
    // The height is known only after the loop. The cards hang from the content's top edge, so
    // setting it now does not disturb them.
    contentRect->SetAnchors({0, 1}, {1, 1});
    contentRect->SetPivot({0.5f, 1});
    contentRect->SetAnchoredPosition({0, 0});
    contentRect->SetSizeDelta({0, top});
    std::weak_ptr<liveops::ShopManager> weakManager = manager;
    AddButton(
        shopRoot, "Close", "Close", 1760,
        [weakManager] {
            // Tracked before the window goes. The window is removed even if the manager no longer
            // exists.
            if (auto m = weakManager.lock()) liveops::AnalyticsTracker::TrackShopClosed(m->GameShop());
            if (auto* s = SceneObject::Find(std::string(Root) + "/Shop")) SceneObject::Destroy(s);
        },
        90);
}

} // namespace

// Shows one offer as a pop-up, replacing an earlier one. The type string chooses the layout: a
// wheel, a list of separate offers, step cards, or a plain card with one price. An unknown type is
// refused before anything on screen is touched.
void SampleUIFactory::ShowFeature(const std::shared_ptr<liveops::IFeature>& feature) {
    if (!feature) return;
    const std::string type = feature->type();
    const bool single = type == "1PO" || type == "ONE_PO";
    const bool set = type == "2PO" || type == "3PO";
    if (!single && !set && type != "NPO" && type != "SPIN") {
        platform::Log::Warning("Feature type not recognized: " + type);
        return;
    }
    auto* canvas = SceneObject::Find(Root);
    if (!canvas) return;
    if (auto* earlier = SceneObject::Find(std::string(Root) + "/Popup")) SceneObject::Destroy(earlier);
    SceneObject* popup = CreateUiObject("Popup", canvas);
    popup->GetComponent<RectTransform>()->StretchToParent();
    AddImage(popup, kShade, SpriteShape::Rect);
    SceneObject* card = CreateUiObject("Card", popup);
    auto* rt = card->GetComponent<RectTransform>();
    rt->StretchToParent();
    rt->SetOffsetMin({50, 160});
    rt->SetOffsetMax({-50, -160});
    AddImage(card, kPopup);
    std::weak_ptr<liveops::IFeature> weak = feature;
    AddText(popup, "Title", feature->name(), 180, 90, 56)->color = kAccent;
    if (feature->visual() && !feature->visual()->highlightTexts.empty())
        AddText(popup, "Highlight", "Discount", 260, 50, 32);

    if (type == "SPIN") {
        // The type string alone does not prove the class, so the cast is checked and a message
        // takes the wheel's place if it fails.
        if (auto spin = std::dynamic_pointer_cast<liveops::Spin>(feature)) {
            BuildWheel(popup, spin);
        } else {
            AddText(popup, "Result", "Feature is null or not a Spin feature", 400, 80, 34);
        }
    } else if (set) {
        auto featureSet = std::dynamic_pointer_cast<liveops::FeatureSet>(feature);
        // Each row takes 170: the reward text at the top, then a 90 high button starting 55 below
        // it. The row for buying everything follows at wherever the loop has stopped.
        float top = 340;
        for (std::size_t i = 0; featureSet && i < featureSet->Features().size(); ++i) {
            auto sub = featureSet->Features()[i];
            AddText(popup, "Rewards" + std::to_string(i), RewardText(sub->GetReward()), top, 50, 30);
            std::weak_ptr<liveops::FeatureSet> weakSet = featureSet;
            std::weak_ptr<liveops::IFeature> weakSub = sub;
            AddButton(popup, "Buy" + std::to_string(i), PriceText(sub->GetPrice()), top + 55, [weakSet, weakSub] {
                auto s = weakSet.lock();
                if (!s) return;
                // The set buys whichever offer is selected, so the choice has to be made before
                // Purchase.
                s->SetSelectedFeature(weakSub.lock());
                s->Purchase();
            });
            top += 170;
        }
        if (featureSet && featureSet->IsBuyAllPriceValid()) {
            std::weak_ptr<liveops::FeatureSet> weakSet = featureSet;
            AddText(popup, "RewardsAll", RewardText(featureSet->CombineFeaturesRewards()), top, 50, 30);
            AddButton(popup, "BuyAll", "All for " + PriceText(featureSet->buyAllPrice), top + 55, [weakSet] {
                if (auto s = weakSet.lock()) s->PurchaseAllFeatures();
            });
        }
    } else {
        auto npo = std::dynamic_pointer_cast<liveops::NPO>(feature);
        // Single offers come through here too; for them the cast gives null and the plain card is
        // used. The same goes for a step offer without steps, which BuildStepCards could not
        // handle.
        if (npo && !npo->Features().empty()) {
            BuildStepCards(popup, npo);
        } else {
            AddText(popup, "Rewards", RewardText(feature->GetReward()), 360, 60, 34);
            AddText(popup, "Price", PriceText(feature->GetPrice()), 440, 60, 34);
            AddButton(popup, "Buy", "BUY", 540, [weak] {
                if (auto f = weak.lock()) f->Purchase();
            });
        }
    }
    AddButton(
        popup, "Close", "Close", 1580, [weak] { ClosePopup(weak); }, 80);
    // Bought, failed or completed: the loading state ends; a single offer or a finished set closes.
    feature->statusChanged().Subscribe([weak, single, set, type](const std::string& status, liveops::IFeature&) {
        SetStatus(status);
        // Each type closes on its own status. A single offer closes on its reward and a set on the
        // first successful purchase. A completed step offer is left out on purpose of this list:
        // StepCards closes that pop-up after its last card has shrunk away. Invalid data closes
        // any of them.
        const bool finished =
            (single && status == liveops::ToString(liveops::FeatureStatus::PurchaseRewarded)) ||
            (set && status == liveops::ToString(liveops::FeatureSetStatus::SubFeaturePurchaseSuccess)) ||
            (type != "NPO" && status == liveops::ToString(liveops::NPOStatus::NPOCompleted)) ||
            status == liveops::ToString(liveops::FeatureStatus::InvalidData);
        if (finished) ClosePopup(weak);
    });
}

std::shared_ptr<LiveOpsDemo> BuildLiveOpsDemo(const std::string& folder) {
    auto demo = std::make_shared<LiveOpsDemo>();
    // The store comes before the inventory, which is constructed on it. The demo object owns both,
    // so the caller has to keep the returned pointer for as long as the screen is in use.
    demo->store = std::make_unique<storage::SettingsStore>(folder);
    demo->inventory = std::make_shared<liveops::demo::SampleInventory>(*demo->store);

    // Root is the first part of every path used in this code. Renaming the canvas or the "Panel"
    // below it would leave the texts, badges and pop-ups without their targets.
    SceneObject* canvas = SceneObject::Create(Root);
    canvas->AddComponent<Canvas>();
    canvas->AddComponent<CanvasScaler>();
    demo->canvas = canvas;
    SceneObject* background = CreateUiObject("Background", canvas);
    background->GetComponent<RectTransform>()->StretchToParent();
    AddImage(background, kBackground);
    SceneObject* panel = CreateUiObject("Panel", canvas);
    auto* prt = panel->GetComponent<RectTransform>();
    prt->StretchToParent();
    prt->SetOffsetMin({40, 40});
    prt->SetOffsetMax({-40, -40});
    AddImage(panel, kPanel);
    AddText(panel, "Title", "<b>DadoriRora Demo</b>", 30, 110, 64)->color = kAccent;
    AddText(panel, "Inventory", InventoryText(*demo->inventory), 150, 120, 34);
    AddText(panel, "Status", "Starting...", 1600, 100, 36);
    SceneObject* buttons = CreateUiObject("Buttons", panel);
    Place(buttons, 300, 1200, 0, 0);
    std::weak_ptr<liveops::demo::SampleInventory> inventory = demo->inventory;
    // The subscription sits in the inventory itself, so a shared pointer in it would keep the
    // inventory alive forever.
    demo->inventory->changed.Subscribe([inventory](const std::string&, int) {
        if (auto i = inventory.lock()) SetText(std::string(Root) + "/Panel/Inventory", InventoryText(*i));
    });
    AddButton(buttons, "ClientDebugger", "DadoriRora debugger", 0, [] {
        // Checked at the tap, since the button is on screen before the client has finished
        // starting.
        if (!liveops::DadoriRora::IsInitialized()) {
            SetStatus("DadoriRora hasn't been initialized yet. Please retry later.");
            return;
        }
        liveops::DadoriRora::DebuggerManager()->ShowDebugScreen();
    });
    AddButton(buttons, "Debugger", "Debugger", 110, [] { debugger::DebuggerRegistry::Instance().Open(); });
    AddButton(buttons, "MainMenu", "Trigger MainMenu", 220, [] {
        if (auto client = liveops::DadoriRora::GetFeatureClient()) client->Trigger("MainMenu");
    });
    AddButton(buttons, "Restore", "Restore purchases", 330,
              [] { sdk::TolmicBrask::RestorePurchases([](sdk::RestoreResult) { SetStatus("Purchases restored"); }); });
    AddButton(buttons, "Clear", "Clear inventory", 440, [inventory] {
        if (auto i = inventory.lock()) i->Clear();
    });

    // The bridge shares the demo's inventory, so a change made through it shows in the inventory
    // line by way of the subscription above.
    auto bridge = std::make_shared<liveops::demo::SampleBridge>(demo->inventory);
    auto started = liveops::DadoriRora::Initialize(bridge, std::make_shared<liveops::OperatorFactory>(),
                                                   std::make_shared<liveops::DecoratorFactory>(),
                                                   std::make_shared<SampleUIFactory>(), nullptr);
    (void)started;
    AddButton(buttons, "Shop", "Shop", 550, [] { OpenShop("MainMenuBtn", "Main Menu"); });
    // Badges need the client's active offers, so the row is built when initialization has finished
    // and not along with the rest of the panel. The purchase delegate is registered at the same
    // point, and "Ready" is shown last, when both are in place.
    liveops::DadoriRora::SubscribeOnInitFinishedEvent([inventory] {
        BuildBadges();
        sdk::TolmicBrask::RegisterPurchaseDelegate(std::make_shared<SamplePurchaseDelegate>(inventory));
        SetStatus("Ready");
    });
    return demo;
}

} // namespace content::liveopsdemo
