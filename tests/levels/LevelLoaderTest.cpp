/*
 * Drives the level loader frame by frame in a headless engine: it picks a track and level from the
 * saved progression, builds the level, announces it and stamps the progression. A test installs a
 * registry of made-up tracks, sets the progression, spawns a loader and then steps frames; the
 * set-up comes first because the loader acts as soon as it becomes active. The base fixture resets
 * the static services, settings and message bus around each test, so stored keys and bindings do
 * not carry over.
 */
#include "levels/loader/LevelLoader.h"

#include "LevelsFixture.h"
#include "foundation/messaging/GameEvents.h"
#include "levels/board/LevelHandlerBase.h"
#include "levels/providers/SavedProgressionAccess.h"
#include "persistence/settings/Progression.h"
#include "platform/core/SceneObject.h"
#include "platform/text/DateTime.h"
#include "platform/time/Time.h"

namespace {

using namespace levels;
using Kettlevane::Essentials::GameEvents::LevelLoaded;
using levels::testing::BoxLevel;
using platform::SceneObject;

// Names encode track, bucket and position: T1_L0 is the first looping level of the second track.
// Main level 1 is the hard one. With counts of 0 a track still gets one main and one looping
// bucket, both empty.
std::shared_ptr<io::LevelRegistry> Registry(int mainLevels, int loopingLevels, int tracks = 1) {
    auto registry = std::make_shared<io::LevelRegistry>();
    for (int t = 0; t < tracks; ++t) {
        auto track = std::make_shared<Data::LevelFunnelSO>();
        track->name = "Track" + std::to_string(t);
        Data::LevelBucket main, loop;
        for (int i = 0; i < mainLevels; ++i) {
            auto level = BoxLevel("T" + std::to_string(t) + "_M" + std::to_string(i));
            level->_hardLevel = i == 1;
            main._levels.push_back(level);
        }
        for (int i = 0; i < loopingLevels; ++i)
            loop._levels.push_back(BoxLevel("T" + std::to_string(t) + "_L" + std::to_string(i)));
        // The braces copy the buckets, so both must be filled by now. The levels inside are shared
        // pointers, so the track and the name map refer to the same objects.
        track->_mainLevels = {main};
        track->_loopingLevels = {loop};
        registry->LevelFunnels.push_back(track);
        for (const auto& l : main._levels)
            registry->Levels[l->name] = l;
        for (const auto& l : loop._levels)
            registry->Levels[l->name] = l;
    }
    return registry;
}

class Loader : public levels::testing::LevelsTest {
protected:
    void Install(std::shared_ptr<io::LevelRegistry> registry) {
        LevelServices::Install(LevelServices::Create(registry));
    }
    LevelLoader* Spawn(bool mainMenu = false) {
        auto* o = SceneObject::Create("Loader");
        // The object stays inactive until MainMenu is set, so the loader finds the flag in place
        // when SetActive(true) starts it. That start is immediate: some tests read
        // ActiveLevelDataName right after Spawn, with no frame stepped.
        o->SetActive(false);
        auto* loader = o->AddComponent<LevelLoader>();
        loader->MainMenu = mainMenu;
        o->SetActive(true);
        return loader;
    }
};

TEST_F(Loader, BuildsTheSavedLevelAndAnnouncesItOneFrameLater) {
    Install(Registry(3, 2));
    progression->view.CurrentLevel = 1;
    std::vector<std::pair<std::int64_t, bool>> loaded;
    // Bound before Spawn so that no announcement is missed. The first step builds the level while
    // the list stays empty, the second delivers the message, and two more show that it is not
    // repeated.
    Kettlevane::Essentials::MessageBusStatic::Bus().Bind<LevelLoaded>([&](LevelLoaded& m) {
        loaded.push_back({platform::Time::frameCount(), m.HardLevel});
    });
    LevelLoader* loader = Spawn();
    harness->StepFrames(1);
    ASSERT_TRUE(loader->LevelRoot());
    EXPECT_EQ(loader->CurrentLevelName, "T0_M1");
    EXPECT_EQ(loader->CurrentLevelIndex, 1);
    EXPECT_TRUE(loader->IsHardLevel);
    EXPECT_TRUE(loaded.empty());
    EXPECT_EQ(board::LevelHandlerBase::Instance()->LevelLoader.Get(), loader);
    harness->StepFrames(1);
    ASSERT_EQ(loaded.size(), 1u);
    EXPECT_TRUE(loaded[0].second);
    harness->StepFrames(2);
    EXPECT_EQ(loaded.size(), 1u);
    EXPECT_TRUE(log().Contains("[LevelLoadTimer] T0_M1 | Total: "));
}

TEST_F(Loader, SeedsTheGeneratorFromTheSavedListIndexAndMainMenuDoesNot) {
    Install(Registry(2, 1));
    // The seed is the saved list index plus one: 4 gives 5, as in the expected generator below.
    // State 999 is a known start, so a menu loader that reseeded or drew a number would show.
    progression->view.CurrentLevelInList = 4;
    platform::Random::InitState(999);
    const auto untouched = platform::Random::state();
    LevelLoader* menu = Spawn(true);
    harness->StepFrames(2);
    EXPECT_EQ(platform::Random::state(), untouched);
    EXPECT_FALSE(menu->LevelRoot());
    EXPECT_EQ(menu->ActiveLevelDataName, "Track0");

    Spawn();
    platform::Xorshift128 expected(5);
    // The build itself draws nothing; the generator is where the loader put it.
    EXPECT_EQ(platform::Random::state(), expected.state());
}

TEST_F(Loader, SixthLevelMarksTheTutorialDoneOnMainAndLoop) {
    for (int progressionIndex : {5, 8}) { // main level 5, and looping position 5 after three main levels
        // Both passes share one fixture, so the first pass's view and save count have to be
        // cleared.
        progression->view = {};
        progression->saves = 0;
        Install(progressionIndex == 5 ? Registry(6, 1) : Registry(3, 6));
        progression->view.CurrentLevel = progressionIndex;
        LevelLoader* loader = Spawn();
        harness->StepFrames(1);
        EXPECT_EQ(loader->CurrentLevelIndex, 5);
        EXPECT_EQ(loader->Looping, progressionIndex == 8);
        EXPECT_TRUE(progression->view.TutorialDone) << progressionIndex;
        EXPECT_EQ(progression->saves, 2); // the activity stamp, then the tutorial mark
        // The root is reached through the loader, so it is destroyed first, while the loader still
        // exists.
        platform::Object::DestroyImmediate(loader->LevelRoot());
        platform::Object::DestroyImmediate(loader->gameObject());
    }
}

// The quit-during-play rule reads the last activity from the saved record: the loader's stamp must reach it.
TEST_F(Loader, TheActivityStampIsSavedInTheProgressionRecord) {
    Install(Registry(3, 1));
    // Swaps the fixture's in-memory progression for the one under test. The record below starts
    // with an activity of 7, and the cache is dropped after the write so that loading sees this
    // text.
    Progressions::Set(std::make_shared<SavedProgressionAccess>());
    auto& store = platform::storage::SettingsStore::Instance();
    store.SetString("Progression", R"({"CurrentLevel":1,"LastActivity":7})");
    persistence::Progression::ResetCache();
    const auto before = static_cast<std::uint32_t>(platform::DateTime::UtcNow().ToUnixSeconds());
    LevelLoader* loader = Spawn();
    harness->StepFrames(1);
    ASSERT_TRUE(loader->LevelRoot());
    // At least, not equal: the clock may pass into the next second between reading it and the
    // stamp.
    EXPECT_GE(persistence::Progression::Load()->LastActivity, before);
    persistence::Progression::ResetCache(); // read back what was stored, not the cached record
    EXPECT_GE(persistence::Progression::Load()->LastActivity, before);
    // The stamp saves the record again, and the level stored beside it has to survive.
    EXPECT_EQ(persistence::Progression::Load()->CurrentLevel, 1);
    // ResetLevelStatics has no call for this cache, so it is emptied here to keep the record out
    // of later tests.
    persistence::Progression::ResetCache();
}

TEST_F(Loader, NoLevelWarnsAndAnnouncesNothing) {
    Install(Registry(0, 0));
    int loaded = 0;
    Kettlevane::Essentials::MessageBusStatic::Bus().Bind<LevelLoaded>([&](LevelLoaded&) { ++loaded; });
    LevelLoader* loader = Spawn();
    // A built level is announced by the second step, so three steps leave room for a stray message
    // to appear.
    harness->StepFrames(3);
    EXPECT_FALSE(loader->LevelRoot());
    EXPECT_TRUE(log().Contains("Level list is empty!"));
    EXPECT_EQ(loaded, 0);
}

TEST_F(Loader, TrackOverrideKeysCountOnlyWithDebugAccess) {
    auto& store = platform::storage::SettingsStore::Instance();
    store.SetInt(LevelLoader::OverrideTrackEnableKey, 1);
    store.SetInt(LevelLoader::OverrideTrackKey, 1);
    Install(Registry(2, 1, 2));
    LevelLoader* plain = Spawn();
    EXPECT_EQ(plain->ActiveLevelDataName, "Track0");
    EXPECT_TRUE(log().Contains("debug access is not granted"));
    EXPECT_EQ(store.GetInt(LevelLoader::OverrideTrackKey), 1); // left stored
    EXPECT_FALSE(plain->PrevLevel(3));

    platform::sdk::TolmicBrask::Backend().SetDebugAccessGranted(true);
    // A fresh loader picks up the keys that the refused one left in the store.
    LevelLoader* cheat = Spawn(true);
    EXPECT_EQ(cheat->ActiveLevelDataName, "Track1");
    EXPECT_TRUE(log().Contains("=== CHEAT MODE: Override level track index: 1"));
    progression->view.CurrentLevel = 1;
    // Three back from level 1 would be -2, so the move stops at 0.
    EXPECT_TRUE(cheat->PrevLevel(3));
    EXPECT_EQ(progression->view.CurrentLevel, 0);
}

TEST_F(Loader, BucketOperationsWalkTheMainBuckets) {
    auto registry = Registry(0, 1);
    // The registry holds its tracks as const, but Registry() created this one as a non-const
    // object, so casting and editing it is well defined.
    auto track = std::const_pointer_cast<Data::LevelFunnelSO>(registry->LevelFunnels[0]);
    track->_mainLevels.clear();
    int n = 0;
    // Sizes 3, 4 and 5 put the bucket starts at 0, 3 and 7, with 12 levels in all. The moves below
    // land on these starts.
    for (int size : {3, 4, 5}) {
        Data::LevelBucket b;
        for (int i = 0; i < size; ++i)
            b._levels.push_back(BoxLevel("B" + std::to_string(n++)));
        track->_mainLevels.push_back(b);
    }
    Install(registry);
    platform::sdk::TolmicBrask::Backend().SetDebugAccessGranted(true);
    LevelLoader* loader = Spawn(true);
    int bucket = 0, count = 0;
    // The count is the running total up to and including the found bucket. Level 40 lies beyond
    // all 12, so the bucket comes back as 3, one past the last valid index.
    loader->FindCurrentBucket(2, bucket, count);
    EXPECT_EQ(bucket, 0);
    EXPECT_EQ(count, 3);
    loader->FindCurrentBucket(40, bucket, count);
    EXPECT_EQ(bucket, 3);
    EXPECT_EQ(count, 12);
    progression->view.CurrentLevel = 2;
    loader->NextBucket();
    EXPECT_EQ(progression->view.CurrentLevel, 7); // from a bucket's last level one bucket is skipped
    progression->view.CurrentLevel = 8;
    loader->CurrentBucketStart();
    EXPECT_EQ(progression->view.CurrentLevel, 7);
    loader->PreviousBucket();
    EXPECT_EQ(progression->view.CurrentLevel, 3);
}

} // namespace
