// Soft update: the version comparison, the version transition noted at start-up, which window each main-menu visit
// opens, and the reward paid once.
#include "services/softupdate/SoftUpdateService.h"

#include "persistence/inventory/InventoryFixture.h"
#include "persistence/remoteconfig/RemoteConfigInitializer.h"
#include "persistence/remoteconfig/RemoteConfigsContainer.h"
#include "persistence/remoteconfig/RemoteConfigsExtensions.h"
#include "platform/core/Application.h"

#include <gtest/gtest.h>

namespace {

using namespace services;
using Cmp = SoftUpdateVersionComparer;
using P = SoftUpdatePopupType;

// The comparer answers two separate questions, so each pair is put to both. For text that does not
// parse both answers are false, which means "not less" must never be read as "equal or newer".
TEST(SoftUpdateVersionTest, ComparesTwoToFourNumbersAndNeverMatchesWhatDoesNotParse) {
    struct Case {
        const char* current;
        const char* target;
        bool less, equal;
    };
    // The first two rows are a pair: 1.2 has no build and 1.2.0 has build 0, so 1.2 is less, and
    // with the sides swapped the answer is neither less nor equal. In 2.0 against 10.0 the major
    // numbers 2 and 10 decide, where a text comparison would put "10.0" first.
    const Case cases[] = {
        {"1.2", "1.2.0", true, false}, // an absent build counts below 0
        {"1.2.0", "1.2", false, false},     {"1.1.9", "1.2", true, false}, {"1.2.0.0", "1.2.0.0", false, true},
        {"1.2.0", "1.2.0.1", true, false},  {"2.0", "10.0", true, false}, // numbers, not text
        {"0.1.0", "9.0", true, false},      {"1", "2", false, false},     // one number is not a version
        {"1.2.3.4.5", "9.0", false, false},                               // nor five
        {"1.x", "2.0", false, false},                                     // nor letters
        {"1.2", "abc", false, false},       {"1..2", "1.3", false, false}, {"-1.2", "1.3", false, false},
        {" 1.2", "1.3", false, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Cmp::IsVersionLessThan(std::string(c.current), std::string(c.target)), c.less)
            << c.current << " < " << c.target;
        EXPECT_EQ(Cmp::AreVersionsEqual(std::string(c.current), std::string(c.target)), c.equal)
            << c.current << " == " << c.target;
    }
    // A null version and an empty one both count as absent, and two absent versions are equal. An
    // absent version on one side only is neither equal nor a target that 1.0 could be below.
    EXPECT_TRUE(Cmp::AreVersionsEqual(std::nullopt, std::string()));
    EXPECT_FALSE(Cmp::AreVersionsEqual(std::string("1.0"), std::nullopt));
    EXPECT_FALSE(Cmp::IsVersionLessThan(std::string("1.0"), std::string()));
    // An entry that does not parse is passed over and does not hide a match further down the list.
    EXPECT_TRUE(Cmp::IsVersionInList(std::string("1.2.0"), std::vector<std::string>{"junk", "1.2.0"}));
    EXPECT_FALSE(Cmp::IsVersionInList(std::string("1.2"), std::vector<std::string>{"1.2.0"}));
    // The list lookup is stricter than the equality test: an absent version is not found even in a
    // list that holds an empty entry.
    EXPECT_FALSE(Cmp::IsVersionInList(std::string(), std::vector<std::string>{""}));
    EXPECT_FALSE(Cmp::IsVersionInList(std::string("1.2"), std::nullopt));
}

class SoftUpdateServiceTest : public fixture::InventoryTest {
protected:
    void SetUp() override {
        InventoryTest::SetUp();
        Start();
        auto container = std::make_shared<persistence::RemoteConfigsContainer>();
        // The asset stays a member as well as going into the container, so a test can change the
        // config through Config() after the registration and before the next start.
        asset = std::make_shared<SoftUpdateConfigData>();
        asset->Data->IsEnabled = true;
        container->remoteConfigs.push_back(asset);
        Kettlevane::Essentials::ServiceLocator::RegisterOrReplace(
            std::make_shared<persistence::RemoteConfigInitializer>(container));
        persistence::RemoteConfigsExtensions::Reset();
    }
    void TearDown() override {
        // The service goes first because it was built on the repository that the base fixture
        // provides.
        service.reset();
        // The version is process-wide, so it is put back for the tests that run after this one.
        platform::Application::SetVersion("0.1.0");
        persistence::RemoteConfigsExtensions::Reset();
        InventoryTest::TearDown();
    }
    // A start of the game at `version` over the saved record.
    void StartAt(const std::string& version) {
        platform::Application::SetVersion(version);
        // A new service replaces the old one while the repository stays, so whatever a test still
        // sees after a second start has come through the saved record. The version has to be set
        // before Initialize, which compares it with the recorded one.
        service = std::make_unique<SoftUpdateService>(repo);
        auto init = service->Initialize({});
        FramesUntil(init);
        // A failed assertion here leaves only this helper; the calling test goes on with its next
        // line.
        ASSERT_TRUE(init.IsCompletedSuccessfully());
    }
    // A main-menu visit: the window due, marked shown as the scheduler does.
    P Visit() {
        // A Reward answer is not marked in any way. That window goes away only through a paid
        // grant, so repeated visits keep returning it.
        const P popup = service->GetPopupToShow();
        if (popup == P::Update) service->MarkUpdateShown();
        if (popup == P::Error) service->MarkErrorShown();
        return popup;
    }
    void Grant() {
        auto grant = service->GrantRewardAndClearFlag({});
        FramesUntil(grant);
    }
    SoftUpdateConfig& Config() { return *asset->Data; }

    std::shared_ptr<SoftUpdateConfigData> asset;
    std::unique_ptr<SoftUpdateService> service;
};

TEST_F(SoftUpdateServiceTest, WhichWindowEachVisitOpens) {
    struct Case {
        const char* name;
        const char* previous; // null: the first start
        const char* current;
        std::vector<std::string> broken;
        const char* minVersion;
        bool updateEveryVisit, errorEveryVisit;
        // The expected window of each visit in turn, all within one start.
        std::vector<P> visits;
    };
    // An update is due when the current version is below the minimum, a warning when it is on the
    // broken list, and a reward when the previous version was broken and the current one is not.
    // In "update once, then the warning" 1.0 is both below 1.2 and broken: the update wins the
    // first visit, its shown mark lets the warning through on the second, and the third has
    // nothing left.
    const Case cases[] = {
        {"first start, current", nullptr, "1.3", {"1.0"}, "1.2", false, false, {P::None}},
        {"first start, old", nullptr, "1.1.9", {}, "1.2", false, false, {P::Update, P::None}},
        {"first start, broken", nullptr, "1.0", {"1.0"}, "", false, false, {P::Error, P::None}},
        {"1.2 is not below 1.2.0", "1.2", "1.2.0", {}, "1.2", false, false, {P::None}},
        {"target unparseable", "1.0", "1.0", {}, "v2", false, false, {P::None}},
        {"broken to clean", "1.0", "1.1", {"1.0"}, "", false, false, {P::Reward}},
        {"both broken", "1.0", "1.1", {"1.0", "1.1"}, "", false, false, {P::Error, P::None}},
        {"update once, then the warning", "1.0", "1.0", {"1.0"}, "1.2", false, false, {P::Update, P::Error, P::None}},
        {"update every visit", "1.0", "1.0", {}, "1.2", true, false, {P::Update, P::Update, P::Update}},
        {"warning every visit", "1.0", "1.0", {"1.0"}, "", false, true, {P::Error, P::Error}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // All cases run on one fixture and one config object, so every field a case depends on is
        // written again here.
        Config().BrokenVersions = c.broken;
        Config().MinUpdateVersion = std::string(c.minVersion);
        Config().ShowUpdateEveryLobbyVisit = c.updateEveryVisit;
        Config().ShowErrorEveryLobbyVisit = c.errorEveryVisit;
        Config().RewardAmount = 0; // the reward window stays while nothing is paid
        // A new record wipes the shown marks and the pending reward of the case before. Without a
        // previous version lastKnownVersion stays unset, which is what makes the start a first
        // one.
        auto fresh = std::make_shared<SoftUpdateSaveData>();
        if (c.previous) fresh->lastKnownVersion = std::string(c.previous);
        auto save = repo->Save(fresh);
        // The save has to finish before StartAt, whose service reads this record.
        FramesUntil(save);
        StartAt(c.current);
        // The start has already moved the record on to the current version, so the next start
        // would compare against this one.
        EXPECT_EQ(service->GetSaveData()->lastKnownVersion, std::optional<std::string>(c.current));
        for (std::size_t i = 0; i < c.visits.size(); ++i)
            EXPECT_EQ(Visit(), c.visits[i]) << "visit " << i;
    }
}

TEST_F(SoftUpdateServiceTest, LeavingABrokenVersionPaysOnceAndSurvivesARestart) {
    Config().BrokenVersions = std::vector<std::string>{"1.0"};
    Config().RewardAmount = 250;
    Config().IsEnabled = false; // the transition is noted while the feature is off
    // The first start only records the broken 1.0; the second finds it there, sees that 1.1 is not
    // on the list and sets the pending reward.
    StartAt("1.0");
    StartAt("1.1");
    EXPECT_TRUE(service->GetSaveData()->pendingReward);
    EXPECT_EQ(service->GetPopupToShow(), P::None);

    Config().IsEnabled = true;
    StartAt("1.1"); // the same version again: the pending reward is kept
    ASSERT_EQ(service->GetPopupToShow(), P::Reward);
    const int before = Ext::GetCoinsAmount();
    Grant();
    // The first grant cleared the flag, so this one finds nothing to pay.
    Grant();
    EXPECT_EQ(Ext::GetCoinsAmount(), before + 250) << "paid once";
    EXPECT_EQ(service->GetPopupToShow(), P::None);
    // Another start reads the record back, which shows that the cleared flag was stored and not
    // just held in memory.
    StartAt("1.1");
    EXPECT_FALSE(service->GetSaveData()->pendingReward) << "the claim was saved";
}

TEST_F(SoftUpdateServiceTest, AZeroRewardPaysNothingAndKeepsTheWindowComing) {
    Config().BrokenVersions = std::vector<std::string>{"1.0"};
    // RewardAmount is not set here, so the test rests on a config default that pays nothing.
    StartAt("1.0");
    StartAt("1.1");
    const int before = Ext::GetCoinsAmount();
    Grant();
    EXPECT_EQ(Ext::GetCoinsAmount(), before);
    // Since nothing was paid the grant left the flag standing, and the window is still due on this
    // visit and the next.
    EXPECT_EQ(service->GetPopupToShow(), P::Reward);
    EXPECT_EQ(Visit(), P::Reward);
}

TEST_F(SoftUpdateServiceTest, AnUnreadableRecordCountsAsAFirstStart) {
    Config().BrokenVersions = std::vector<std::string>{"1.0"};
    Config().RewardAmount = 100;
    // With a readable record naming 1.0 this start would earn the reward. Text that does not parse
    // gives no previous version, so there is no transition to pay for, and the start still
    // succeeds and notes 1.1.
    Put("SoftUpdateSaveData", "{not json");
    StartAt("1.1");
    EXPECT_FALSE(service->GetSaveData()->pendingReward);
    EXPECT_EQ(service->GetSaveData()->lastKnownVersion, std::optional<std::string>("1.1"));
}

} // namespace
