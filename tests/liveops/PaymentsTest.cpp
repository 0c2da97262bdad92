/*
 * Drives payments from a price through their states: PurchaseFactory::Create picks the payment for
 * the price, Start runs it, and stateChanged reports each move. The tests fix the order in which
 * handlers hear nested state changes, how videos are chained, and when the hooks for soft currency
 * and store purchases are consulted. Video answers come from a scripted presenter, and queued
 * main-thread work must be drained before a video payment's final state is read. The remaining
 * tests cover the JSON form of prices and the refusal of an unknown price class.
 */
#include "LiveOpsFixture.h"
#include "liveops/payments/PurchaseFactory.h"
#include "platform/core/Exceptions.h"
#include "platform/sdk/TolmicBrask.h"

using namespace liveops;
using namespace liveops::testing;
using platform::sdk::TolmicBrask;

namespace {

// Answers rewarded videos from a script, one answer per video.
class VideoScript final : public platform::sdk::IAdPresenter {
public:
    explicit VideoScript(std::vector<bool> answers) : answers_(std::move(answers)) {}
    void ShowInterstitial(const std::string&, std::function<void(bool)> done) override { done(true); }
    void ShowRewardedVideo(const std::string&, std::function<void(bool)> done) override {
        // A video beyond the end of the script counts as closed early, so an unexpected extra
        // request fails the payment instead of reading past the vector.
        const bool watched = shown_ < answers_.size() && answers_[shown_];
        // Counted before done runs, because done may request the next video before returning, and
        // that request must read the next answer.
        ++shown_;
        done(watched);
    }
    std::size_t Shown() const { return shown_; }

private:
    std::vector<bool> answers_;
    std::size_t shown_ = 0;
};

class PaymentsTest : public LiveOpsTest {
protected:
    void Record(IPayment& payment) {
        // The handler writes to the fixture's states_, so a recorded payment must not change state
        // after the fixture is gone.
        payment.stateChanged().Subscribe([this](PaymentState s) { states_.push_back(s); });
    }
    std::shared_ptr<VideoScript> Videos(std::vector<bool> answers) {
        // Shared with the ads backend; the test keeps its own pointer to ask how many videos were
        // shown.
        auto script = std::make_shared<VideoScript>(std::move(answers));
        TolmicBrask::Backend().GetAds().SetPresenter(script);
        return script;
    }
    static void Drain() { TolmicBrask::MainThread().DrainAll(); }

    std::vector<PaymentState> states_;
};

TEST_F(PaymentsTest, AStateSetFromAHandlerIsDeliveredAfterItBeforeTheOuterCallReturns) {
    auto payment = PurchaseFactory::Create(std::make_shared<RealCurrencyPrice>("pack"));
    std::vector<std::string> seen;
    payment->stateChanged().Subscribe([&](PaymentState s) {
        seen.push_back(std::string("first:") + ToString(s));
        // The nested change has to wait until every handler has heard Paid. Delivered at once, it
        // would give the second handler Rewarded before Paid, and its last news would be an
        // outdated state.
        if (s == PaymentState::Paid) payment->SetState(PaymentState::Rewarded);
    });
    payment->stateChanged().Subscribe([&](PaymentState s) { seen.push_back(std::string("second:") + ToString(s)); });
    payment->SetState(PaymentState::Paid);
    EXPECT_EQ(seen, (std::vector<std::string>{"first:Paid", "second:Paid", "first:Rewarded", "second:Rewarded"}));
    EXPECT_EQ(payment->State(), PaymentState::Rewarded);

    seen.clear();
    // Setting the current state again sends nothing.
    payment->SetState(PaymentState::Rewarded);
    EXPECT_TRUE(seen.empty());
    payment->SetState(PaymentState::Paid); // from Rewarded, Paid is delivered again
    // Only the front is checked, because the first handler answers this Paid with Rewarded again
    // and more entries follow.
    EXPECT_EQ(seen.front(), "first:Paid");
}

TEST_F(PaymentsTest, AFailingHandlerIsReportedAndLaterStatesStillArrive) {
    auto payment = PurchaseFactory::Create(std::make_shared<FreePrice>());
    // Subscribed before the recorder, so the exception is thrown while a later handler is still
    // waiting for the same state.
    payment->stateChanged().Subscribe([](PaymentState) { throw std::runtime_error("handler broke"); });
    Record(*payment);
    payment->Start();
    // A free price needs no outside answer: Start alone takes it through Started to Paid, with no
    // draining.
    EXPECT_EQ(states_, (std::vector<PaymentState>{PaymentState::Started, PaymentState::Paid}));
    payment->SetState(PaymentState::Rewarded);
    EXPECT_EQ(states_.back(), PaymentState::Rewarded);
}

TEST_F(PaymentsTest, RewardedVideosPlayOneAfterAnotherUntilOneIsClosedEarly) {
    struct Case {
        int amount;
        std::vector<bool> answers;
        std::size_t played;
        PaymentState final;
    };
    // Amounts of zero or less still play one video. In the last case the second of three videos is
    // closed early, so the third is never shown and the payment fails.
    const Case cases[] = {{0, {true}, 1, PaymentState::Paid},
                          {-2, {true}, 1, PaymentState::Paid},
                          {3, {true, true, true}, 3, PaymentState::Paid},
                          {3, {true, false, true}, 2, PaymentState::Failed}};
    for (const Case& c : cases) {
        // A new script for each case restarts the count at zero. It must be in place before Start
        // asks for a video.
        auto script = Videos(c.answers);
        auto payment = PurchaseFactory::Create(std::make_shared<RewardedVideoPrice>(c.amount));
        payment->Start();
        Drain();
        EXPECT_EQ(script->Shown(), c.played) << c.amount;
        EXPECT_EQ(payment->State(), c.final) << c.amount;
    }
    // With no video available the payment fails inside Start, so nothing needs draining.
    TolmicBrask::Backend().GetAds().SetRewardedVideoAvailable(false);
    auto unavailable = PurchaseFactory::Create(std::make_shared<RewardedVideoPrice>(1));
    unavailable->Start();
    EXPECT_EQ(unavailable->State(), PaymentState::Failed);
}

TEST_F(PaymentsTest, SoftCurrencyAndStorePaymentsGoThroughTheHooksLinkedLater) {
    auto soft = PurchaseFactory::Create(std::make_shared<VirtualCurrencyPrice>("coins", 50));
    auto store = PurchaseFactory::Create(std::make_shared<RealCurrencyPrice>("pack_1"));
    soft->Start();
    EXPECT_EQ(soft->State(), PaymentState::Failed); // nothing linked: never affordable
    store->Start();
    // A store purchase waits for an outcome from outside, so without hooks it stays at Started,
    // unlike the soft-currency payment, which fails.
    EXPECT_EQ(store->State(), PaymentState::Started);

    int balance = 80;
    std::vector<std::string> bought;
    // In order: can the player afford it, take the amount, open the store purchase. The hooks
    // refer to balance and bought, so they may be called only while this test runs.
    PurchaseFactory::SetHooks([&](const std::string&, int amount) { return balance >= amount; },
                              [&](const std::string&, int amount) { balance -= amount; },
                              [&](const std::string& id) { bought.push_back(id); });
    auto first = PurchaseFactory::Create(std::make_shared<VirtualCurrencyPrice>("coins", 50));
    auto second = PurchaseFactory::Create(std::make_shared<VirtualCurrencyPrice>("coins", 50));
    // The first payment finds 80 >= 50 and leaves 30. The second then finds 30 >= 50 false and
    // fails without a debit, so the balance is checked at Start and not at creation.
    first->Start();
    second->Start();
    EXPECT_EQ(first->State(), PaymentState::Paid);
    EXPECT_EQ(second->State(), PaymentState::Failed);
    EXPECT_EQ(balance, 30);
    // A price of no coins or fewer is refused before the game is asked: debiting -1000 would credit 1000.
    for (const int amount : {0, -1000}) {
        auto refused = PurchaseFactory::Create(std::make_shared<VirtualCurrencyPrice>("coins", amount));
        refused->Start();
        EXPECT_EQ(refused->State(), PaymentState::Failed) << amount;
    }
    EXPECT_EQ(balance, 30);
    // This payment was created before the hooks were set and has already been started once. It
    // still reaches them, so they are looked up when a payment starts.
    store->Start();
    EXPECT_EQ(bought, std::vector<std::string>{"pack_1"});
    EXPECT_EQ(PurchaseFactory::Create(nullptr), nullptr);
}

TEST_F(PaymentsTest, PricesAndTheirJsonForm) {
    const std::shared_ptr<IPrice> prices[] = {std::make_shared<FreePrice>(), std::make_shared<RealCurrencyPrice>("p"),
                                              std::make_shared<RewardedVideoPrice>(2),
                                              std::make_shared<VirtualCurrencyPrice>("gems", 5)};
    // The comparison is on exact text, so key order matters: a price's own fields come first and
    // "type" last.
    const char* json[] = {R"({"type":"FREE"})", R"({"productId":"p","type":"IAP"})",
                          R"({"amount":2,"type":"REWARD_VIDEO"})",
                          R"({"currencyType":"gems","amount":5,"type":"VIRTUAL_CURRENCY"})"};
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(platform::json::WriteCompact(PriceToJson(*prices[i])), json[i]);
        platform::json::ReadReport report;
        auto back = PriceFromJson(*platform::json::TryParse(json[i]), report);
        ASSERT_NE(back, nullptr);
        EXPECT_EQ(back->ToString(), prices[i]->ToString());
        EXPECT_TRUE(back->IsValid());
    }
    // A price of zero videos is invalid, even though a payment built from one plays a single
    // video, as tested above.
    EXPECT_FALSE(RewardedVideoPrice(0).IsValid());
    EXPECT_FALSE(VirtualCurrencyPrice("", 3).IsValid());
    platform::json::ReadReport report;
    EXPECT_EQ(PriceFromJson(*platform::json::TryParse(R"({"type":"GOLD"})"), report), nullptr);
    EXPECT_NE(report.Summary().find("GOLD"), std::string::npos) << report.Summary();
    // The amount is text here and is not converted to a number, so the price is refused.
    EXPECT_EQ(PriceFromJson(*platform::json::TryParse(R"({"amount":"2","type":"REWARD_VIDEO"})"), report), nullptr);
    EXPECT_FALSE(report.Usable());
}

} // namespace

namespace {

// Always valid, so only its unfamiliar class can make the factory refuse it.
struct GoldBarPrice final : liveops::IPrice {
    GoldBarPrice() : IPrice("GOLD") {}
    bool IsValid() const override { return true; }
    std::string ToString() const override { return "Gold"; }
};

TEST(PurchaseFactoryTest, AnUnknownPriceClassIsRefusedByName) {
    try {
        liveops::PurchaseFactory::Create(std::make_shared<GoldBarPrice>());
        FAIL() << "no refusal";
    } catch (const platform::NotSupportedException& e) {
        // Searches for part of the message, since the reported class name may carry its namespace
        // in front.
        EXPECT_NE(std::string(e.what()).find("GoldBarPrice unexpected."), std::string::npos) << e.what();
    }
}

} // namespace
