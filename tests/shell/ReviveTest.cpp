/*
 * Tests what a revive costs and how the revive screen charges for it. ReviveService counts the
 * revives used in a level, derives the base price from that count and takes a discount off while
 * the streak is full; without a streak service the base price applies. The continue button
 * displays the price, and the screen spends the coins and raises its success or give-up event. As
 * long as FreeReviveUsed is false the price is 0, so the fixture saves it as true to bring out the
 * paid prices.
 */
#include "ShellFixture.h"
#include "foundation/messaging/GameEvents.h"
#include "foundation/messaging/MessageBusStatic.h"
#include "platform/ui/Text.h"
#include "shell/revive/ReviveService.h"
#include "shell/revive/UIReviveScreen.h"

#include <gtest/gtest.h>

namespace shell_tests {
namespace {

using namespace shell;

class StreakStub : public ICoreStreakService {
public:
    bool unlocked = true, full = true;
    // An amount in coins, not a percentage: 100 turns 900 into 800.
    int discount = 100;
    bool IsUnlockedAndEnabled() const override { return unlocked; }
    bool IsStreakFull() const override { return full; }
    int CurrentStreak() const override { return full ? 3 : 1; }
    int EgpDiscount() const override { return discount; }
    float PreviousCoinMultiplier() const override { return 1; }
    float CurrentCoinMultiplier() const override { return 1; }
};

class Revive : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        auto progression = Saved();
        progression->FreeReviveUsed = true;
        persistence::Progression::Save(progression);
    }
};

TEST_F(Revive, PriceClimbsWithEveryReviveAndTheFullStreakTakesItsDiscount) {
    auto streak = std::make_shared<StreakStub>();
    streak->full = false;
    ReviveService service(streak);
    struct Row {
        bool full;
        int discount;
        int base, current;
    };
    // Per revive already used in this level: 0, 1, 2.
    const Row rows[][3] = {
        {{false, 100, 900, 900}, {false, 100, 1900, 1900}, {false, 100, 2900, 2900}},
        {{true, 100, 900, 800}, {true, 100, 1900, 1800}, {true, 100, 2900, 2800}},
        {{true, 5000, 900, 0}, {true, 5000, 1900, 0}, {true, 5000, 2900, 0}},
    };
    // The base price is 900 plus 1000 for each revive already used, giving 900, 1900 and 2900. The
    // discount comes off that and stops at 0, so 900 less 5000 costs nothing instead of paying
    // coins out.
    for (const auto& table : rows) {
        // The count lives in the service and only goes up, so each table needs a new one to begin
        // at 900.
        ReviveService fresh(streak);
        for (const Row& row : table) {
            // The stub changes after the service was built, so the prices must be worked out from
            // the streak's state at the time of the call.
            streak->full = row.full;
            streak->discount = row.discount;
            EXPECT_EQ(fresh.GetBasePrice(), row.base);
            EXPECT_EQ(fresh.GetCurrentPrice(), row.current) << row.base << " discount " << row.discount;
            fresh.IncrementRevivesUsed();
        }
    }
    streak->unlocked = false;
    // Starts at -1 so that the 0 below shows the call writes its output even when it returns
    // false.
    int discount = -1;
    EXPECT_FALSE(service.TryGetDiscount(discount));
    EXPECT_EQ(discount, 0);

    // The flag is read from the save at each price query: the same service now answers 0, although
    // its count has not changed.
    auto progression = Saved();
    progression->FreeReviveUsed = false;
    persistence::Progression::Save(progression);
    EXPECT_EQ(service.GetBasePrice(), 0) << "the free first revive";
}

TEST_F(Revive, EveryGameplaySceneContainerStartsTheCountAgain) {
    platform::di::DiContainer project;
    auto firstLevel = project.CreateSubContainer();
    ReviveInstaller installer;
    firstLevel->Install(installer);
    auto service = firstLevel->Resolve<ReviveService>();
    EXPECT_EQ(service, firstLevel->Resolve<ReviveService>()) << "one per scene";
    service->IncrementRevivesUsed();
    EXPECT_EQ(service->GetBasePrice(), 1900);
    // A second container with the same installer makes its own service, so it starts at 900 while
    // the first level's service already stands at 1900.
    auto nextLevel = project.CreateSubContainer();
    nextLevel->Install(installer);
    EXPECT_EQ(nextLevel->Resolve<ReviveService>()->GetBasePrice(), 900);
}

class ReviveScreen : public Revive {
protected:
    void SetUp() override {
        Revive::SetUp();
        auto* root = platform::SceneObject::Create("ReviveScreen");
        screen = root->AddComponent<UIReviveScreen>();
        screen->ReviveScreenRoot = root->GetHandle();
        auto* pay = platform::SceneObject::Create("Pay", root->transform());
        auto* button = pay->AddComponent<platform::ui::Button>();
        auto* continueButton = pay->AddComponent<UIReviveScreenContinueButton>();
        continueButton->button = platform::Handle<platform::ui::Button>(button);
        price = platform::SceneObject::Create("Price", pay->transform())->AddComponent<platform::ui::Text>();
        continueButton->priceText = platform::Handle<platform::ui::Text>(price);
        service = std::make_shared<ReviveService>();
        // Button and screen get the same service. When the screen counts a revive, the button's
        // next price follows from that count; two separate services would drift apart.
        continueButton->Construct(service, nullptr);
        screen->continueButton = platform::Handle<UIReviveScreenContinueButton>(continueButton);
        screen->Construct(service);
        screen->OnReviveSuccess.Subscribe([this] { ++revived; });
        screen->OnGiveUp.Subscribe([this] { ++gaveUp; });
    }
    UIReviveScreen* screen = nullptr;
    platform::ui::Text* price = nullptr;
    std::shared_ptr<ReviveService> service;
    int revived = 0, gaveUp = 0;
};

TEST_F(ReviveScreen, PayingSpendsTheCurrentPriceAndRaisesTheNextOne) {
    Ext::EarnCoins(2000, "test");
    screen->Show();
    EXPECT_EQ(price->text(), "900");
    screen->OnReviveBtnPressed();
    EXPECT_EQ(revived, 1);
    // The player already holds 100 coins before the 2000 are earned, and 2100 less 900 leaves
    // 1200.
    EXPECT_EQ(Ext::GetCoinsAmount(), 2100 - 900);
    EXPECT_TRUE(Saved()->ReviveUsed);
    EXPECT_EQ(price->text(), "1900") << "the next revive's price shows";
    EXPECT_FALSE(screen->gameObject()->activeSelf());
}

TEST_F(ReviveScreen, TooFewCoinsSendOutOfCoinsAndSpendNothing) {
    int outOfCoins = 0;
    auto handler = Kettlevane::Essentials::MessageHandler<Kettlevane::Essentials::GameEvents::OutOfCoins>(
        [&](const auto&) { ++outOfCoins; });
    Kettlevane::Essentials::MessageBusStatic::Bus().Bind(handler);
    // One coin short of the price: 900 less the stub's discount of 100 is 800, so this catches a
    // comparison that is off by one.
    Ext::SetCoins(799, persistence::TransactionCost::Free("test"));
    auto streak = std::make_shared<StreakStub>();
    auto discounted = std::make_shared<ReviveService>(streak);
    screen->Construct(discounted);
    screen->Show();
    screen->OnReviveBtnPressed();
    // The handler captures a local counter, so it is unbound as soon as the press is over.
    Kettlevane::Essentials::MessageBusStatic::Bus().UnBind(handler);
    EXPECT_EQ(outOfCoins, 1);
    EXPECT_EQ(Ext::GetCoinsAmount(), 799);
    EXPECT_EQ(revived, 0);
    EXPECT_TRUE(screen->gameObject()->activeSelf()) << "the screen stays";
}

TEST_F(ReviveScreen, AFreeRevivePriceReadsFreeAndShiftsItsTextOnce) {
    auto* pay = screen->continueButton.Get();
    const float pricedX = price->gameObject()->transform()->position().x;
    pay->UpdatePriceDisplay(price, 0, nullptr);
    // The repeated call must leave the text where it is: the offset ends at 60 and not at 120.
    pay->UpdatePriceDisplay(price, 0, nullptr);
    EXPECT_FLOAT_EQ(price->gameObject()->transform()->position().x, pricedX + 60);
    EXPECT_TRUE(pay->UsedFreeRevive());
    // Going back to a paid price takes the shift back, so the text returns to its starting
    // position.
    pay->UpdatePriceDisplay(price, 800, nullptr);
    EXPECT_FLOAT_EQ(price->gameObject()->transform()->position().x, pricedX);
    EXPECT_EQ(price->text(), "800");
}

TEST_F(ReviveScreen, ClosingWithoutPagesGivesUp) {
    screen->Show();
    // No pages were set up, so there is nothing to step through first and a single close both
    // raises the give-up event and hides the screen.
    screen->OnCloseButtonPressed();
    EXPECT_EQ(gaveUp, 1);
    EXPECT_FALSE(screen->gameObject()->activeSelf());
}

} // namespace
} // namespace shell_tests
