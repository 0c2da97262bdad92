// The client's sample integration: its inventory in a settings store of its own, its bridge granting a reward whole
// or not at all, the "Countdown" and "Rotation" operators, the decorator that records shows, and the wheel's angles.
#include "liveops/LiveOpsFixture.h"

#include "liveops/demo/DemoSamples.h"
#include "liveops/features/Feature.h"
#include "liveops/storage/PersistentData.h"
#include "liveops/transactions/Transaction.h"

#include <gtest/gtest.h>

namespace liveops::testing {
namespace {

using demo::SampleInventory;

class DemoSamplesTest : public LiveOpsTest {
protected:
    // A folder below the test's own root, apart from the store that the game's settings use.
    std::string Folder() const { return Root() + "/liveops_demo"; }
};

TEST_F(DemoSamplesTest, TheInventoryKeepsAmountsInItsOwnStoreAndRefusesToGoBelowZero) {
    platform::storage::SettingsStore store(Folder());
    SampleInventory inventory(store);
    std::vector<std::string> heard;
    inventory.changed.Subscribe(
        [&](const std::string& item, int amount) { heard.push_back(item + "=" + std::to_string(amount)); });
    EXPECT_TRUE(inventory.Add("coins", 100));
    EXPECT_TRUE(inventory.Add("gems", 5));
    // Adding nothing is refused like an overdraft, so it neither writes nor announces a change.
    EXPECT_FALSE(inventory.Add("coins", 0));
    EXPECT_FALSE(inventory.Remove("coins", 101)) << "more than is held";
    EXPECT_EQ(inventory.Amount("coins"), 100);
    EXPECT_TRUE(inventory.Remove("gems", 5));
    EXPECT_EQ(inventory.Items().count("gems"), 0u) << "0 drops the item";
    // Three changes were heard from five calls: the two refused ones are silent, and dropping an
    // item is announced with amount 0.
    EXPECT_EQ(heard, (std::vector<std::string>{"coins=100", "gems=5", "gems=0"}));
    // The list of held items is an entry of its own and has to shrink along with the amounts, or a
    // reload would still look for gems.
    EXPECT_EQ(store.GetString(SampleInventory::KeysEntry), "coins");
    EXPECT_FALSE(store.HasKey("gems"));
    EXPECT_FALSE(platform::storage::SettingsStore::Instance().HasKey(SampleInventory::KeysEntry))
        << "nothing in the game's store";

    // A second store on the same folder sees only what has reached the disk; nothing above asked
    // for a save.
    platform::storage::SettingsStore reopened(Folder());
    EXPECT_EQ(SampleInventory(reopened).Amount("coins"), 100) << "saved at each change";
    inventory.Clear();
    EXPECT_TRUE(inventory.Items().empty());
    EXPECT_FALSE(store.HasKey(SampleInventory::KeysEntry));
}

TEST_F(DemoSamplesTest, TheBridgeGrantsEveryLineOrNoneAndDebitsTheInventory) {
    platform::storage::SettingsStore store(Folder());
    auto inventory = std::make_shared<SampleInventory>(store);
    // Translates the item ids of reward lines into inventory names. An id without a translation
    // makes the whole reward fail.
    demo::SampleBridge bridge(inventory, [](const std::string& id) -> std::optional<std::string> {
        if (id == "c") return "coins";
        if (id == "g") return "gems";
        return std::nullopt;
    });
    auto grant = [&](std::vector<ItemToQuantity> lines) {
        Transaction transaction("p", std::make_shared<FreePrice>(), std::make_shared<Reward>(Reward{"r", lines}));
        return bridge.RewardingMethod(transaction);
    };
    EXPECT_TRUE(grant({{"c", 10, std::nullopt}, {"g", 2, std::nullopt}}));
    // The first line could be granted by itself, so the coins would stand at 20 if lines were
    // added before all of them had been resolved.
    EXPECT_FALSE(grant({{"c", 10, std::nullopt}, {"missing", 1, std::nullopt}}));
    EXPECT_EQ(inventory->Amount("coins"), 10) << "the line before the missing item is not granted either";
    EXPECT_TRUE(grant({})) << "a transaction without lines counts as rewarded";
    // Holding exactly the asked quantity is enough.
    EXPECT_TRUE(bridge.HasItemQuantity("gems", 2));
    EXPECT_FALSE(bridge.HasItemQuantity("gems", 3));
    bridge.CurrencyDebit("gems", 2);
    EXPECT_EQ(inventory->Amount("gems"), 0);
}

TEST_F(DemoSamplesTest, TheSampleOperatorsPassInTheirWindows) {
    PersistentData feature("demo_feature");
    auto global = std::make_shared<PersistentData>("demo_global", true);
    struct CountdownCase {
        const char* name;
        std::vector<std::string> parameters;
        std::optional<platform::DateTime> lastShown;
        // The clock stands at 12:00 on 2 March. A show at 11:45 leaves the 30 minutes open until
        // 12:15, while one at 11:00 ended them at 11:30. With the second parameter true, a show on
        // an earlier date no longer counts, so the one at 23:59 yesterday passes although its span
        // is over.
        bool passes;
    } countdowns[] = {
        {"never shown", {"30", "false"}, std::nullopt, true},
        {"within the span", {"30", "false"}, Utc(2026, 3, 2, 11, 45), true},
        {"span over", {"30", "false"}, Utc(2026, 3, 2, 11, 0), false},
        {"reset: shown today", {"30", "true"}, Utc(2026, 3, 2, 1, 0), false},
        {"reset: shown yesterday", {"30", "true"}, Utc(2026, 3, 1, 23, 59), true},
    };
    for (const auto& c : countdowns) {
        SCOPED_TRACE(c.name);
        // The cases share one data object, so the show of the previous case has to go before the
        // next is set.
        feature.Clear();
        if (c.lastShown) feature.Set("LastTimeShown", *c.lastShown);
        demo::CountdownOperator op;
        // Mounting hands over the parameters, so it comes before the validity check and the
        // evaluation.
        op.Mount(c.parameters, &feature);
        ASSERT_TRUE(op.IsValid()) << op.ErrorMessage();
        EXPECT_EQ(op.Evaluate(&feature), c.passes);
        if (!c.passes) {
            EXPECT_EQ(op.ErrorMessage().rfind("Countdown of 30 minutes has been reach since last show at", 0), 0u);
        }
    }

    struct RotationCase {
        const char* name;
        std::vector<std::string> parameters;
        std::optional<platform::DateTime> firstShown;
        bool passes;
    } rotations[] = {
        {"nothing shown yet: rotation 0", {"0", "2", "0"}, std::nullopt, true},
        {"day 4 of 3: rotation 1", {"1", "2", "0"}, Utc(2026, 2, 26, 20, 0), true},
        {"day 4 of 3: not rotation 2", {"2", "2", "0"}, Utc(2026, 2, 26, 20, 0), false},
        {"week 2 of 2: rotation 0", {"0", "1", "1"}, Utc(2026, 2, 16), true},
        {"week 1 of 2", {"1", "1", "1"}, Utc(2026, 2, 23), true},
    };
    for (const auto& c : rotations) {
        SCOPED_TRACE(c.name);
        global->Clear();
        if (c.firstShown) global->Set("RotationFirstTimeShown", *c.firstShown);
        // The start of the rotation is read from the shared data given here, not from the
        // feature's data that Mount receives.
        demo::RotationOperator op(global);
        op.Mount(c.parameters, &feature);
        ASSERT_TRUE(op.IsValid()) << op.ErrorMessage();
        EXPECT_EQ(op.Evaluate(&feature), c.passes) << op.ErrorMessage();
    }
    demo::RotationOperator wrong(global);
    // With a highest index of 2, the valid rotations are 0, 1 and 2.
    wrong.Mount({"3", "2", "0"}, &feature);
    EXPECT_FALSE(wrong.IsValid()) << "an index beyond the count";
    global->Clear();
    // Two days before the clock's date, so the actual rotation is 2 and the wanted 0 is refused.
    global->Set("RotationFirstTimeShown", Utc(2026, 2, 28));
    demo::RotationOperator message(global);
    message.Mount({"0", "2", "0"}, &feature);
    EXPECT_FALSE(message.Evaluate(&feature));
    EXPECT_EQ(message.ErrorMessage(), "Not in rotation period \nTarget rotation 0 / 2\nActual rotation 2 / 2");
}

TEST_F(DemoSamplesTest, TheDecoratorRecordsShowsAndTheRotationStartOnce) {
    auto blackboard = std::make_shared<PersistentData>("demo_decorated");
    auto global = std::make_shared<PersistentData>("demo_global2", true);
    Offer offer;
    offer.Tags() = {"Rotation(0,2,0)"};
    demo::ActivationDecorator decorator(blackboard, global);
    decorator.OnStatusChanged("Shown", offer);
    // Moves the clock from 12:00 to 17:00, so that the first and the second show can be told apart
    // by their times.
    clock_->Advance(platform::TimeSpan::FromHours(5));
    decorator.OnStatusChanged("Closed", offer);
    decorator.OnStatusChanged("Shown", offer);
    // The second show moves only the last date; the first date and the start of the rotation keep
    // the time of the first show.
    EXPECT_EQ(blackboard->Get<platform::DateTime>("FirstTimeShown"), Utc(2026, 3, 2, 12));
    EXPECT_EQ(blackboard->Get<platform::DateTime>("LastTimeShown"), Utc(2026, 3, 2, 17));
    EXPECT_EQ(global->Get<platform::DateTime>("RotationFirstTimeShown"), Utc(2026, 3, 2, 12));
    // Clears what belongs to this feature. The start of the rotation lies in the shared data and
    // has to survive, or the rotation would begin again.
    decorator.Reset();
    EXPECT_FALSE(blackboard->HasKey("FirstTimeShown"));
    EXPECT_FALSE(blackboard->HasKey("LastTimeShown"));
    EXPECT_TRUE(global->HasKey("RotationFirstTimeShown"));
}

TEST_F(DemoSamplesTest, TheWheelStopsWithinTheRewardedSliceAfterEightOrNineTurns) {
    using demo::WheelOfFortune;
    // A single slice is the edge case in which every angle belongs to slice 0.
    for (int slices : {1, 3, 8})
        for (int slice = 0; slice < slices; ++slice)
            for (double jitter : {-1.0, -0.3, 0.0, 0.7, 1.0})
                for (int turns : {8, 9}) {
                    const double angle = WheelOfFortune::FinalAngle(slice, slices, jitter, turns);
                    // SliceAt has to undo FinalAngle for any number of full turns and for both
                    // ends of the jitter, so the wheel never rests on a neighbour of the rewarded
                    // slice.
                    EXPECT_EQ(WheelOfFortune::SliceAt(angle, slices), slice) << slices << " " << jitter;
                    // The stop may fall short of the full turns by at most a quarter of a slice:
                    // with 8 slices and 8 turns, 2880 - 11.25 = 2868.75 degrees.
                    EXPECT_GE(angle, 360.0 * turns - 360.0 / slices / 4);
                }
    // Both ends must be exact, so that the animation starts at rest and finishes on the computed
    // angle.
    EXPECT_EQ(WheelOfFortune::Ease(0), 0);
    EXPECT_EQ(WheelOfFortune::Ease(1), 1);
    EXPECT_GT(WheelOfFortune::Ease(0.5), 0.5) << "slows down towards the end";
}

} // namespace
} // namespace liveops::testing
