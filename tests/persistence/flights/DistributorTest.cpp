/*
 * Tests the distributor that flies rewards from a panel to their targets on screen.
 * DistributeAsync opens a window, makes a copy of each usable picture there and sends the copies
 * off one after another by courier, while coins go to the coin burster if there is one. Amounts
 * are held back at the start and released as items arrive, and the window closes when nothing is
 * left in the air. Distributions queue behind one another, so an item that was counted but never
 * finished would block later ones. Cancellation, a scene unload and failures are therefore tested
 * as closely as the normal path.
 */
#include "persistence/flights/Distributor.h"

#include "persistence/flights/FlightFixture.h"
#include "platform/core/SceneManager.h"

namespace {

using namespace persistence;
using platform::Vector3;

// An item whose picture disappears between the distributor's two looks at it.
class VanishingItem : public IDistributionItemArgs {
public:
    explicit VanishingItem(platform::Transform* picture) : picture_(picture) {}
    // The first call returns the picture and later calls an empty handle, so the item passes the
    // first check and fails at the second.
    platform::Handle<platform::Transform> ObjectToBeDistributed() const override {
        return calls_++ == 0 ? picture_ : platform::Handle<platform::Transform>();
    }
    void Prepare() override {}
    void OnDistributed() override { ++distributed; }
    int distributed = 0;

private:
    platform::Handle<platform::Transform> picture_;
    // Mutable because the look-up is const, yet has to remember whether it was called before.
    mutable int calls_ = 0;
};

// Sets up two window openers, one for flown copies and one for coin bursts, so a test can tell
// from their counts which way a reward went. Copies leave 0.2 s apart and fly for 0.5 s.
class DistributorTest : public fixture::FlightTest {
protected:
    void SetUp() override {
        FlightTest::SetUp();
        auto prototype = std::make_shared<UIDistributorWindow>();
        prototype->defLookup.Delay = 0.2f;
        prototype->defLookup.CourierParams = Flight(0.5f);
        windows->prototype = prototype;
        auto coinWindow = std::make_shared<UICoinBursterWindow>();
        coinWindow->itemTemplate = Template<BurstItem>("Coin");
        coinWindow->burstIntervals = 0;
        coinWindow->delayBeforeMove = 0;
        coinWindow->courierParams = Flight(0.5f);
        coinWindows->prototype = coinWindow;
        burster = std::make_shared<CoinBurster>(coinWindows);
        panel = platform::SceneObject::Create("Panel");
    }
    // Makes an item whose picture hangs in the panel, the way a claimed reward's icon does. The
    // position matters only for the test in which the item has nowhere to fly.
    std::shared_ptr<RewardDistributionItemArgs> Icon(RewardType type, int amount, Vector3 at = {0, 0, 0}) {
        auto* icon = platform::SceneObject::Create("Icon");
        icon->transform()->SetParent(panel->transform());
        icon->transform()->SetPosition(at);
        return std::make_shared<RewardDistributionItemArgs>(platform::Handle<platform::Transform>(icon->transform()),
                                                            RewardMinimal{type, amount});
    }
    // Counts couriers in the air over the windows opened so far. Resting couriers are inactive and
    // are left out, and a window without content adds nothing.
    std::size_t Couriers() {
        std::size_t n = 0;
        for (const auto& w : windows->windows)
            for (auto* t : w->Content() ? w->Content()->children() : std::vector<platform::Transform*>{})
                n += t->gameObject()->GetComponent<Courier>() && t->gameObject()->activeSelf() ? 1 : 0;
        return n;
    }

    std::shared_ptr<fixture::FakeOpener<UIDistributorWindow>> windows =
        std::make_shared<fixture::FakeOpener<UIDistributorWindow>>();
    std::shared_ptr<fixture::FakeOpener<UICoinBursterWindow>> coinWindows =
        std::make_shared<fixture::FakeOpener<UICoinBursterWindow>>();
    std::shared_ptr<CoinBurster> burster;
    platform::SceneObject* panel = nullptr;
};

TEST_F(DistributorTest, ItemsFlyInTurnToTheirTargetAndReleaseTheirAmounts) {
    Target({RewardType::Magnet});
    Distributor distributor(windows, burster);
    DistributionArgs args;
    // Five entries, three usable: the null entry and the one without a picture are skipped, which
    // is why three copies are expected.
    args.Items = {Icon(RewardType::Magnet, 1), nullptr,
                  std::make_shared<RewardDistributionItemArgs>(platform::Handle<platform::Transform>(),
                                                               RewardMinimal{RewardType::Magnet, 1}),
                  Icon(RewardType::Magnet, 2), Icon(RewardType::Magnet, 3)};
    auto task = distributor.DistributeAsync(args, {});
    EXPECT_TRUE(distributor.IsBusy());
    EXPECT_EQ(distributor.CopyCount(), 3u);
    std::vector<std::size_t> inFlight;
    for (int i = 0; i < 6; ++i) {
        Step();
        inFlight.push_back(Couriers());
    }
    // Staggered by 0.2 s: one more courier at 0.2, 0.4 and 0.6 s; the item without a picture takes no slot.
    EXPECT_EQ(inFlight, (std::vector<std::size_t>{0, 1, 1, 2, 2, 3}));
    FramesUntil(task);
    EXPECT_EQ(reached, 3);
    EXPECT_FALSE(distributor.IsBusy());
    EXPECT_TRUE(windows->windows[0]->closed);
    EXPECT_EQ(held.size(), 3u * 2 + 2); // held and released per item, then coins and lives released
    EXPECT_EQ(held[0], std::make_pair(RewardType::Magnet, 1));
    // The three holds take the first places, so index 3 is the first release, which sets the
    // magnet amount back to 0.
    EXPECT_EQ(held[3], std::make_pair(RewardType::Magnet, 0));
}

TEST_F(DistributorTest, CoinsBurstAtOnceWithoutACopy) {
    Target({RewardType::Coins});
    Distributor distributor(windows, burster);
    auto task = distributor.DistributeAsync({{Icon(RewardType::Coins, 30)}, 1, false, 0}, {});
    // With a burster the coins never become a copy: the burst window opens within the call, before
    // a frame passes.
    EXPECT_EQ(distributor.CopyCount(), 0u);
    EXPECT_EQ(coinWindows->opened, 1);
    FramesUntil(task);
    // The burst carries 30 coins with at most 10 items, and the target reacts to each landing.
    EXPECT_EQ(reached, 10);

    // Without a burster the coins fly like other rewards, as one copy, so the target reacts just
    // once more and the total is 11.
    Distributor plain(windows, nullptr);
    auto flown = plain.DistributeAsync({{Icon(RewardType::Coins, 30)}, 1, false, 0}, {});
    EXPECT_EQ(plain.CopyCount(), 1u);
    FramesUntil(flown);
    EXPECT_EQ(reached, 11);
}

TEST_F(DistributorTest, TheLowestPriorityTargetWinsAndLookupsFallBack) {
    // Both targets accept the reward. The smaller number wins although this one was created first,
    // so creation order does not decide.
    auto* far = Target({RewardType::Shuffle}, 5);
    int nearReached = 0;
    auto* near = Target({RewardType::Shuffle}, 1);
    near->onTargetReached.list[0]->event->AddListener([&] { ++nearReached; });
    auto item = Icon(RewardType::Shuffle, 1);
    EXPECT_EQ(UIDistributableTarget::Choose(*item), near);
    auto delayed = std::make_shared<Kettlevane::Essentials::EventWithDelay<>>(1.0f);
    int late = 0;
    delayed->event->AddListener([&] { ++late; });
    far->onTargetReached.list.push_back(delayed);
    far->OnReached();
    // Disabled before the 1 s delay is over. The 1.5 s stepped next would be enough for the
    // reaction to fire if it were still pending.
    far->gameObject()->SetActive(false);
    Step(15);
    EXPECT_EQ(late, 0); // a disabled target's pending reactions stop
    near->gameObject()->SetActive(false);
    EXPECT_EQ(UIDistributableTarget::Choose(*item), nullptr); // disabled targets are not found

    UIDistributorWindow window;
    window.defLookup.Delay = 9;
    auto card = std::make_shared<Kettlevane::Essentials::UniqueSO>("streak_card");
    UniqueDistributionItemArgs unique(platform::Handle<platform::Transform>(), card);
    // The table is empty here, so the default entry with its delay of 9 answers.
    EXPECT_EQ(window.GetLookup(unique).Delay, 9);
    // Once the table has a row, the unique item gets that row, and the delay falls from 9 to 3.
    window.lookup.push_back({RewardType::Coins, 3, 1, nullptr});
    EXPECT_EQ(window.GetLookup(unique).Delay, 3);
    EXPECT_EQ(window.GetLookup(unique).RewardType, RewardType::Coins);

    UIDistributableTargetUniqueSO uniqueTarget;
    // A target with no ids set accepts nothing. An empty setup must not match by accident and draw
    // items to itself.
    EXPECT_FALSE(uniqueTarget.IsTarget(unique));
    uniqueTarget.uniqueSOs = std::vector<std::shared_ptr<const Kettlevane::Essentials::UniqueSO>>{
        std::make_shared<Kettlevane::Essentials::UniqueSO>("streak_card")}; // another asset object, the same id
    EXPECT_TRUE(uniqueTarget.IsTarget(unique));
    EXPECT_FALSE(uniqueTarget.IsTarget(*item));
    UIDistributableTargetReward rewardTarget;
    EXPECT_FALSE(rewardTarget.IsTarget(*item));
}

TEST_F(DistributorTest, AnItemWithoutTargetShrinksWhereItStands) {
    Distributor distributor(windows, burster);
    // No target was created, so there is nowhere to fly. The 2 is the scale of the source canvas
    // relative to the window.
    auto task = distributor.DistributeAsync({{Icon(RewardType::Cannon, 2, {3, 3, 0})}, 2, false, 0}, {});
    ASSERT_EQ(distributor.CopyCount(), 1u);
    auto* copy = windows->windows[0]->Content()->children()[0];
    // The copy moves to a canvas of half the scale, so it is doubled to keep its size on screen.
    EXPECT_FLOAT_EQ(copy->localScale().x, 2); // source canvas at twice the window's scale factor
    FramesUntil(task);
    EXPECT_EQ(distributor.CopyCount(), 0u);
    // The amount is released even though nothing was reached. Otherwise the counter would stay
    // short of these two for good.
    EXPECT_EQ(held[1], std::make_pair(RewardType::Cannon, 0));
}

TEST_F(DistributorTest, TargetsBroughtToTheFrontGoBackOnEveryPath) {
    auto* home = platform::SceneObject::Create("Hud");
    // Takes index 0 under the home object, so the target sits at index 1 and a return to the front
    // of the list would be noticed.
    auto* sibling = platform::SceneObject::Create("Before");
    sibling->transform()->SetParent(home->transform());
    auto* target = Target({RewardType::Magnet});
    target->transform()->SetParent(home->transform());
    Distributor distributor(windows, burster);
    auto task = distributor.DistributeAsync({{Icon(RewardType::Magnet, 1)}, 1, true, 0.3f}, {});
    // The target moves into the window within the call, so that it is drawn in front together with
    // the flying copies.
    EXPECT_EQ(target->transform()->parent(), windows->windows[0]->Content());
    FramesUntil(task);
    EXPECT_EQ(target->transform()->parent(), home->transform());
    EXPECT_EQ(target->transform()->GetSiblingIndex(), 1);

    // Cancelled midway: the target still goes home.
    platform::CancellationTokenSource cts;
    auto cancelled = distributor.DistributeAsync({{Icon(RewardType::Magnet, 1)}, 1, true, 0}, cts.Token());
    Step(2);
    cts.Cancel();
    Step();
    // A cancelled distribution completes normally instead of faulting, so callers that await it
    // need no special handling.
    EXPECT_TRUE(cancelled.IsCompletedSuccessfully());
    EXPECT_EQ(target->transform()->parent(), home->transform());
    EXPECT_FALSE(distributor.IsBusy());

    // A target whose home was destroyed meanwhile goes with it.
    auto again = distributor.DistributeAsync({{Icon(RewardType::Magnet, 1)}, 1, true, 0}, {});
    // The target is inside the window at this moment, so it does not go down with its home. It has
    // no parent to return to when the distribution ends, and must then disappear instead of
    // staying behind as a stray.
    platform::Object::Destroy(home);
    FramesUntil(again);
    Step();
    EXPECT_EQ(UIDistributableTarget::Choose(*Icon(RewardType::Magnet, 1)), nullptr);
}

TEST_F(DistributorTest, DistributionsRunOneAtATime) {
    Target({RewardType::Magnet});
    Distributor distributor(windows, burster);
    auto first = distributor.DistributeAsync({{Icon(RewardType::Magnet, 1)}, 1, false, 0}, {});
    // Starts while the first is running and has to wait. The opener therefore still counts one
    // window, and a second is opened only after the first has closed.
    auto second = distributor.DistributeAsync({{Icon(RewardType::Magnet, 1)}, 1, false, 0}, {});
    EXPECT_EQ(windows->opened, 1);
    FramesUntil(first);
    EXPECT_TRUE(windows->windows[0]->closed);
    FramesUntil(second);
    EXPECT_EQ(windows->opened, 2);
    EXPECT_EQ(reached, 2);

    // A waiting distribution that is cancelled leaves the running one alone.
    platform::CancellationTokenSource cts;
    auto running = distributor.DistributeAsync({{Icon(RewardType::Magnet, 1)}, 1, false, 0}, {});
    auto waiting = distributor.DistributeAsync({{Icon(RewardType::Magnet, 1)}, 1, false, 0}, cts.Token());
    // Cancelled while still queued. It must give up its place without touching the window or the
    // busy state of the one in front.
    cts.Cancel();
    Step();
    EXPECT_TRUE(waiting.IsCompleted());
    EXPECT_TRUE(distributor.IsBusy());
    FramesUntil(running);
    // Three in total: the two from before and the running one. The cancelled item never flew.
    EXPECT_EQ(reached, 3);
}

TEST_F(DistributorTest, ASceneUnloadEndsTheDistributionAndTheNextWorks) {
    Target({RewardType::Magnet});
    Distributor distributor(windows, burster);
    auto task =
        distributor.DistributeAsync({{Icon(RewardType::Magnet, 1), Icon(RewardType::Magnet, 1)}, 1, false, 0}, {});
    // After 0.3 s the first item has left at 0.2 s and the second, due at 0.4 s, is still waiting,
    // so the unload meets both states.
    Step(3);
    // Drops the holds recorded so far, leaving only what the unload itself causes.
    held.clear();
    platform::SceneManager::sceneUnloaded.Raise(platform::Scene());
    Step();
    EXPECT_TRUE(task.IsCompletedSuccessfully());
    EXPECT_TRUE(windows->windows[0]->closed);
    // The clean-up releases the coin and lives counters once each, in this order, and the
    // abandoned items add no entries of their own.
    EXPECT_EQ(held, (std::vector<std::pair<RewardType, std::int32_t>>{{RewardType::Coins, 0},
                                                                      {RewardType::InfiniteLives, 0}}));
    auto next = distributor.DistributeAsync({{Icon(RewardType::Magnet, 1)}, 1, false, 0}, {});
    FramesUntil(next);
    // Counts only the new item. The two abandoned ones did not reach the target, even later.
    EXPECT_EQ(reached, 1);
}

// An item that fails after it was counted must not keep the distributor busy for the rest of the scene.
TEST_F(DistributorTest, AnItemFailingAfterItWasCountedIsReleased) {
    auto* picture = platform::SceneObject::Create("Icon");
    auto vanishing = std::make_shared<VanishingItem>(picture->transform());
    Distributor distributor(windows, burster);
    auto task = distributor.DistributeAsync({{vanishing}, 1, false, 0}, {});
    Step(2);
    EXPECT_TRUE(task.IsCompletedSuccessfully());
    EXPECT_FALSE(distributor.IsBusy());
    // The item is told it was distributed despite the failure, so whoever waits for that call can
    // go on.
    EXPECT_EQ(vanishing->distributed, 1);
    EXPECT_EQ(bridge->Count("the picture of an item is gone"), 1);
}

} // namespace

#include "persistence/flights/InstallerDistributor.h"

namespace {

TEST_F(DistributorTest, TheInstallerBindsOneBursterAndOneDistributor) {
    platform::di::DiContainer container;
    // Both openers are bound from outside, because the installer's objects need them to open their
    // windows.
    container.BindInstance<persistence::IWindowOpener<persistence::UIDistributorWindow>>(windows);
    container.BindInstance<persistence::IWindowOpener<persistence::UICoinBursterWindow>>(coinWindows);
    persistence::InstallerDistributor installer;
    container.Install(installer);
    container.Start();
    auto distributor = container.Resolve<persistence::Distributor>();
    Target({persistence::RewardType::Coins});
    auto task = distributor->DistributeAsync({{Icon(persistence::RewardType::Coins, 3)}, 1, false, 0}, {});
    EXPECT_EQ(coinWindows->opened, 1); // coins went through the bound burster
    FramesUntil(task);
    // Three coins are below the limit of 10 items, so one item flies per coin.
    EXPECT_EQ(reached, 3);
    container.Dispose();
}

} // namespace
