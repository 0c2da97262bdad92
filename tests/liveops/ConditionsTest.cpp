/*
 * Checks the conditions that decide whether an offer may be used, from show counts and purchases
 * to time windows and spin cooldowns. Most tests attach one condition to an offer, feed it
 * statuses, move the fixture's clock and then ask CanUse, reading the error message when the
 * answer is no. Time comes from that clock, which the tests set or advance by hand, so nothing
 * here waits. Stored counts and dates are keyed by the offer's id, so a second offer built with
 * the same id stands for a restarted game.
 */
#include "liveops/conditions/Conditions.h"

#include "LiveOpsFixture.h"
#include "TestOffers.h"
#include "platform/storage/SettingsStore.h"
#include "platform/text/Clock.h"

using namespace liveops;
using namespace liveops::testing;
using platform::DateTime;
using platform::DayOfWeek;
using platform::TimeSpan;

namespace {

class ConditionsTest : public LiveOpsTest {
protected:
    static std::vector<DayOfWeek> AllDays() {
        return {DayOfWeek::Sunday,   DayOfWeek::Monday, DayOfWeek::Tuesday, DayOfWeek::Wednesday,
                DayOfWeek::Thursday, DayOfWeek::Friday, DayOfWeek::Saturday};
    }
    // The order differs from the constructor's: the type and the minutes come last here so that
    // they can default to an absolute window. Only the relative window passes minutes of its own.
    static std::shared_ptr<TimeConditions> Window(DateTime start, DateTime end, TimeSpan from, TimeSpan to,
                                                  std::vector<DayOfWeek> days,
                                                  ActiveTimeType type = ActiveTimeType::Absolute, int minutes = 0) {
        return std::make_shared<TimeConditions>(EntityType::Feature, start, end, type, from, to, minutes,
                                                std::move(days));
    }
};

TEST_F(ConditionsTest, FrequencyAndCappingFollowTheFeaturesStatuses) {
    struct Case {
        int capping, frequency;
        std::vector<bool> triggers;
    };
    // A zero switches that rule off. Frequency 3 lets attempts 0, 3 and 6 through, so refused
    // attempts count towards the next show. With capping 3 and frequency 2, attempts 0, 2 and 4
    // show, and attempt 6, due by frequency, is refused because three shows are already counted.
    const Case cases[] = {{2, 0, {true, true, false, false}},
                          {0, 1, {true, true, true, true}},
                          {0, 3, {true, false, false, true, false, false, true}},
                          {3, 2, {true, false, true, false, true, false, false}}};
    int n = 0;
    for (const Case& c : cases) {
        // Each case needs an id of its own, because the counts are stored by id and would
        // otherwise carry over from the case before.
        auto offer = MakeOffer("freq" + std::to_string(n++));
        offer->AddCondition(std::make_shared<FrequencyConditions>(EntityType::Feature, c.capping, c.frequency));
        for (std::size_t i = 0; i < c.triggers.size(); ++i)
            EXPECT_EQ(ShowCycle(*offer), c.triggers[i]) << "capping " << c.capping << " frequency " << c.frequency
                                                        << " attempt " << i << ": " << offer->errorMessage();
    }
}

TEST_F(ConditionsTest, CappingHoldsUntilTheClocksDateChangesAndSurvivesARestart) {
    auto offer = MakeOffer("capped");
    offer->AddCondition(std::make_shared<FrequencyConditions>(EntityType::Feature, 2, 0));
    ASSERT_TRUE(ShowCycle(*offer));
    ASSERT_TRUE(ShowCycle(*offer));
    // Still the date of the two shows, with one second to go, so the cap must hold.
    clock_->Set(Utc(2026, 3, 2, 23, 59, 59));
    // A new offer and a new condition under the old id: the 2 / 2 in the message can only come
    // from storage.
    auto restarted = MakeOffer("capped");
    restarted->AddCondition(std::make_shared<FrequencyConditions>(EntityType::Feature, 2, 0));
    EXPECT_FALSE(ShowCycle(*restarted));
    EXPECT_EQ(restarted->errorMessage(), "Capping reached - triggers/max : 2 / 2");
    // One second later the date is new and the count starts again; the cap follows the calendar
    // date, not a span of 24 hours.
    clock_->Set(Utc(2026, 3, 3, 0, 0, 0));
    EXPECT_TRUE(ShowCycle(*restarted));
}

TEST_F(ConditionsTest, IgnoringTheFrequencyFlagSkipsOnlyTheFrequencyCondition) {
    auto offer = MakeOffer("badge");
    offer->AddCondition(std::make_shared<FrequencyConditions>(EntityType::Feature, 1, 0));
    ASSERT_TRUE(ShowCycle(*offer));
    // The flags name conditions to leave out, so None checks everything and Frequency passes over
    // the cap that was just used up.
    EXPECT_FALSE(offer->CanUse(ConditionFlags::None));
    EXPECT_TRUE(offer->CanUse(ConditionFlags::Frequency));
    // An offer takes one condition of a kind: the second is refused even though its limits differ.
    EXPECT_FALSE(offer->AddCondition(std::make_shared<FrequencyConditions>(EntityType::Feature, 9, 0)));
}

TEST_F(ConditionsTest, PurchaseCooldownBoundariesAndLimits) {
    auto offer = MakeOffer("cooled");
    // A cooldown of 2 hours and a limit of 1 purchase.
    auto purchase = std::make_shared<PurchaseConditions>(EntityType::Feature, 2, 1);
    offer->AddCondition(purchase);
    offer->SetStatus("PurchaseRewarded");
    clock_->Advance(TimeSpan(1, 0, 0));
    EXPECT_FALSE(offer->CanUse(ConditionFlags::None));
    EXPECT_EQ(offer->errorMessage(), "Still in cooldown: 1.000/2 hours");
    // 1:59:59 after the purchase, the last second of the cooldown.
    clock_->Advance(TimeSpan(0, 59, 59));
    EXPECT_FALSE(offer->CanUse(ConditionFlags::None));
    // Exactly two hours after the purchase the offer is usable again, so the end of the cooldown
    // is not part of it.
    clock_->Advance(TimeSpan(0, 0, 1));
    EXPECT_TRUE(offer->CanUse(ConditionFlags::None));
    // A feature's purchases are never counted against its limit; a campaign's are.
    EXPECT_EQ(purchase->PurchaseCount(), 0);
    // No cooldown and a limit of 2, so only the count can refuse. The statuses are handed to this
    // condition directly, since it is not attached to the offer.
    PurchaseConditions campaign(EntityType::Campaign, 0, 2);
    campaign.LinkToId("camp");
    campaign.OnStatusChanged("PurchaseRewarded", *offer);
    EXPECT_TRUE(campaign.CanUse());
    // A completed NPO counts like a rewarded purchase: 1 + 1 reaches the limit of 2.
    campaign.OnStatusChanged("NPOCompleted", *offer);
    EXPECT_FALSE(campaign.CanUse());
    EXPECT_EQ(campaign.ErrorMessage(), "Purchase limit reached, Purchase Count / Purchase Limit : 2 / 2");
}

TEST_F(ConditionsTest, StoredDatesAreUtcInstantsWhateverTheClocksKind) {
    platform::Clock::SetTestLocalOffset(TimeSpan(3, 0, 0));
    auto offer = MakeOffer("zones");
    offer->AddCondition(std::make_shared<PurchaseConditions>(EntityType::Feature, 2, 0));
    offer->SetStatus("PurchaseRewarded");
    // The key is the fixed prefix followed directly by the offer's id. The value ends in Z and
    // ignores the three-hour local offset.
    EXPECT_EQ(platform::storage::SettingsStore::Instance().GetString("Feature.LastPurchasedDateKeyzones"),
              "2026-03-02T12:00:00.0000000Z");

    // The same instant on a local clock three hours ahead: the cooldown has just started.
    clock_->Set(DateTime(2026, 3, 2, 15, 0, 0, 0, platform::DateTimeKind::Local));
    // 15:00 local is 12:00 UTC, so no time has passed since the stored purchase. Comparing the raw
    // clock readings would give three hours and end the cooldown too early.
    auto restarted = MakeOffer("zones");
    restarted->AddCondition(std::make_shared<PurchaseConditions>(EntityType::Feature, 2, 0));
    EXPECT_FALSE(restarted->CanUse(ConditionFlags::None));
    EXPECT_EQ(restarted->errorMessage(), "Still in cooldown: 0.000/2 hours");
    // 17:00 local is 14:00 UTC, exactly the two hours of the cooldown.
    clock_->Set(DateTime(2026, 3, 2, 17, 0, 0, 0, platform::DateTimeKind::Local));
    EXPECT_TRUE(restarted->CanUse(ConditionFlags::None));
}

TEST_F(ConditionsTest, AnUnreadableStoredDateIsReportedAndIgnored) {
    // The value must be in the store before the condition is attached, because the failure is
    // already expected in the log before CanUse is called.
    platform::storage::SettingsStore::Instance().SetString("Feature.LastPurchasedDateKeybroken", "yesterday-ish");
    auto offer = MakeOffer("broken");
    offer->AddCondition(std::make_shared<PurchaseConditions>(EntityType::Feature, 2, 0));
    EXPECT_EQ(log_.Count("Failed to parse the stored last time purchased: yesterday-ish"), 1);
    // The date that failed to parse counts as no purchase, so no cooldown starts from it.
    EXPECT_TRUE(offer->CanUse(ConditionFlags::None));
}

TEST_F(ConditionsTest, TimeWindowBoundaries) {
    // Monday 2 March to Monday 9 March, weekdays from 10:00 to the end of the day.
    auto window =
        Window(Utc(2026, 3, 2), Utc(2026, 3, 9), TimeSpan(10, 0, 0), TimeSpan(23, 59, 0),
               {DayOfWeek::Monday, DayOfWeek::Tuesday, DayOfWeek::Wednesday, DayOfWeek::Thursday, DayOfWeek::Friday});
    // Active at every hour of every day, which leaves only the two dates to decide.
    auto allDay = Window(Utc(2026, 3, 2), Utc(2026, 3, 9), TimeSpan::Zero(), TimeSpan(23, 59, 0), AllDays());
    struct Case {
        std::shared_ptr<TimeConditions> condition;
        DateTime now;
        bool active;
        const char* message;
    };
    // The start date is included and the end date is not: 8 March 23:59:59 passes, 9 March 00:00
    // does not. The closing minute counts whole, so 23:59:30 is still inside a day that ends at
    // 23:59.
    const Case cases[] = {
        {window, Utc(2026, 3, 2, 10, 0, 0), true, ""},
        {window, Utc(2026, 3, 2, 9, 59, 59), false, "Current time"},
        {window, Utc(2026, 3, 6, 23, 59, 30), true, ""},
        {window, Utc(2026, 3, 7, 12, 0, 0), false, "Today (Saturday) is not an active day: Monday, Tuesday"},
        {allDay, Utc(2026, 3, 2), true, ""},
        {allDay, Utc(2026, 3, 1, 23, 59, 59), false, "is out of bound"},
        {allDay, Utc(2026, 3, 8, 23, 59, 59), true, ""},
        {allDay, Utc(2026, 3, 9), false, "is out of bound"},
    };
    for (const Case& c : cases) {
        clock_->Set(c.now);
        EXPECT_EQ(c.condition->CanUse(), c.active) << c.now.ToString("o");
        // An empty expected text is found in every message, so for the passing cases this line
        // checks nothing.
        EXPECT_NE(c.condition->ErrorMessage().find(c.message), std::string::npos)
            << c.now.ToString("o") << ": " << c.condition->ErrorMessage();
    }
}

TEST_F(ConditionsTest, ARelativeWindowRunsFromTheFirstShow) {
    auto offer = MakeOffer("relative");
    auto window = Window(Utc(2026, 3, 1), Utc(2026, 4, 1), TimeSpan::Zero(), TimeSpan(23, 59, 0), AllDays(),
                         ActiveTimeType::Relative, 60);
    offer->AddCondition(window);
    clock_->Set(Utc(2026, 3, 2, 10, 0, 0));
    // The first show starts the 60 minutes, here from 10:00 to 11:00; the start date of 1 March
    // only bounds the window.
    offer->SetStatus("Shown");
    clock_->Set(Utc(2026, 3, 2, 10, 30, 0));
    EXPECT_EQ(window->GetRemainingTime(""), TimeSpan(0, 30, 0));
    clock_->Set(Utc(2026, 3, 2, 11, 0, 0));
    // The end itself is still inside the window; the smallest step after it is outside.
    EXPECT_TRUE(window->CanUse());
    clock_->Advance(TimeSpan(1));
    EXPECT_FALSE(window->CanUse());
    EXPECT_NE(window->ErrorMessage().find("Activation time is over"), std::string::npos);
    // Once the window is over the remaining time stays at zero and does not turn negative.
    EXPECT_EQ(window->GetRemainingTime(""), TimeSpan::Zero());
}

TEST_F(ConditionsTest, RemainingTimeOfConsecutiveActiveDays) {
    const DateTime start = Utc(2026, 2, 1);
    const DateTime end = Utc(2026, 6, 1);
    std::vector<DayOfWeek> twice = AllDays();
    twice.insert(twice.end(), twice.begin(), twice.end());
    struct Case {
        std::vector<DayOfWeek> days;
        DateTime now;
        TimeSpan remaining;
    };
    // The time runs to the end of the last day in an unbroken run of active days. From Monday noon
    // with Monday and Tuesday active, that is Tuesday 23:59:59, or 1 day 11:59:59; the repeated
    // Monday adds nothing. From Friday noon to Sunday night it is 2 days 11:59:59.
    const Case cases[] = {
        // Every day listed twice: the whole window, not an endless count.
        {twice, Utc(2026, 3, 2, 12, 0, 0), end - Utc(2026, 3, 2, 12, 0, 0)},
        {{DayOfWeek::Monday, DayOfWeek::Monday, DayOfWeek::Tuesday},
         Utc(2026, 3, 2, 12, 0, 0),
         TimeSpan(1, 11, 59, 59)},
        // Given in any order, the run goes on across the week end.
        {{DayOfWeek::Sunday, DayOfWeek::Friday, DayOfWeek::Saturday},
         Utc(2026, 3, 6, 12, 0, 0),
         TimeSpan(2, 11, 59, 59)},
    };
    for (const Case& c : cases) {
        auto window = Window(start, end, TimeSpan::Zero(), TimeSpan(23, 59, 0), c.days);
        clock_->Set(c.now);
        EXPECT_EQ(window->GetRemainingTime(""), c.remaining) << c.days.size() << " days";
    }
}

TEST_F(ConditionsTest, ASpinsRerollCooldownEndsAtTheClocksNextMidnight) {
    auto offer = MakeOffer("spin");
    auto spin = std::make_shared<SpinConditions>(EntityType::Feature);
    int over = 0;
    spin->cooldownOver.Subscribe([&] { ++over; });
    offer->AddCondition(spin);
    clock_->Set(Utc(2026, 3, 2, 15, 0, 0));
    // Reached at 15:00, the limit holds for nine hours, until midnight, and not for a full day.
    offer->SetStatus("SpinLimitedReached");
    clock_->Set(Utc(2026, 3, 2, 23, 59, 59));
    EXPECT_FALSE(offer->CanUse(ConditionFlags::None));
    EXPECT_NE(offer->errorMessage().find("ReRoll limit reached. Still in cooldown for 00:00:01"), std::string::npos)
        << offer->errorMessage();
    // Leaving out the spin condition makes the offer usable during the cooldown, so nothing else
    // is refusing it.
    EXPECT_TRUE(offer->CanUse(ConditionFlags::Spin));
    clock_->Set(Utc(2026, 3, 3, 0, 0, 0));
    EXPECT_TRUE(offer->CanUse(ConditionFlags::None));
    // The end of the cooldown is announced once, and the stored date is cleared with it.
    EXPECT_EQ(over, 1);
    EXPECT_FALSE(spin->LimitReachedDate().has_value());
}

} // namespace
