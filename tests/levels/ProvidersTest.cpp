/*
 * Checks how a progression number becomes a level, and where that number and the track come from.
 * A bridge supplies the track index, LevelFunnelProvider picks and caches the track, and
 * LevelProvider walks its main list and then goes round the looping one. GameplayContext can
 * replace the saved level number with one from a registered provider. The last tests cover saved
 * progression, container bindings and remote records, whose caches have to be reset whenever the
 * stored text changes underneath them.
 */
#include "LevelsFixture.h"
#include "levels/loader/LevelsInstaller.h"
#include "levels/overrides/SeedOverrides.h"
#include "levels/providers/GameplayContext.h"
#include "levels/providers/LevelProvider.h"
#include "levels/providers/SavedProgressionAccess.h"
#include "persistence/settings/Progression.h"

namespace {

using namespace levels;
using levels::testing::BoxLevel;

// Returns a set track index and counts how often it is asked, which is how the tests see whether a
// track was cached.
struct FixedBridge final : ILevelBridge {
    int index = 0;
    int calls = 0;
    int GetFunnelIndex() override {
        ++calls;
        return index;
    }
};

// Level numbers run on across buckets: Track("T", {2, 1}, 2) gives T_M0 and T_M1 in the first
// bucket, T_M2 in the second, and T_L0 and T_L1 for looping.
Data::FunnelRef Track(const std::string& name, std::vector<int> mainBuckets, int looping) {
    auto track = std::make_shared<Data::LevelFunnelSO>();
    track->name = name;
    int n = 0;
    for (int size : mainBuckets) {
        Data::LevelBucket bucket;
        for (int i = 0; i < size; ++i)
            bucket._levels.push_back(BoxLevel(name + "_M" + std::to_string(n++)));
        track->_mainLevels.push_back(bucket);
    }
    Data::LevelBucket loop;
    for (int i = 0; i < looping; ++i)
        loop._levels.push_back(BoxLevel(name + "_L" + std::to_string(i)));
    // With no looping levels the bucket is left out, so the looping list itself is empty and does
    // not hold an empty bucket.
    if (looping) track->_loopingLevels.push_back(loop);
    return track;
}

class Providers : public levels::testing::LevelsTest {};

TEST_F(Providers, MainThenLoopingCyclically) {
    auto bridge = std::make_shared<FixedBridge>();
    LevelProvider provider(std::make_shared<LevelFunnelProvider>(std::vector{Track("T", {2, 1}, 2)}, bridge));
    struct Case {
        int progression;
        const char* level;
        bool looping;
        int real;
    };
    // Three main levels come first, then the two looping ones repeat. Progression 5 is 2 past the
    // main list, and 2 modulo 2 is 0, so T_L0 plays again. The real index counts within the list
    // the level came from.
    for (const Case& c : {Case{0, "T_M0", false, 0}, Case{2, "T_M2", false, 2}, Case{3, "T_L0", true, 0},
                          Case{4, "T_L1", true, 1}, Case{5, "T_L0", true, 0}, Case{6, "T_L1", true, 1}}) {
        const LevelData d = provider.ResolveLevelData(c.progression);
        ASSERT_TRUE(d.LevelDataSO);
        EXPECT_EQ(d.LevelDataSO->name, c.level) << c.progression;
        EXPECT_EQ(d.IsLooping, c.looping);
        EXPECT_EQ(d.RealLevelIndex, c.real);
    }
    EXPECT_EQ(bridge->calls, 1); // the track is cached on first use
}

TEST_F(Providers, NegativeProgressionIsReportedAndPlaysTheFirstLevel) {
    // No bridge is given, and the provider then falls back to the first track.
    LevelProvider provider(std::make_shared<LevelFunnelProvider>(std::vector{Track("T", {2}, 1)}, nullptr));
    const LevelData d = provider.ResolveLevelData(-4);
    ASSERT_TRUE(d.LevelDataSO);
    EXPECT_EQ(d.LevelDataSO->name, "T_M0");
    EXPECT_EQ(d.RealLevelIndex, 0);
    EXPECT_TRUE(log().Contains("Negative progression index -4"));
}

TEST_F(Providers, NoLoopingLevelsPastTheMainListGivesNoLevel) {
    LevelProvider provider(std::make_shared<LevelFunnelProvider>(std::vector{Track("T", {1}, 0)}, nullptr));
    // With one main level, progression 3 lies 2 past the list. There is no length to wrap by, so
    // the index stays 2 and the looping flag is still set, and callers have to check the level
    // pointer.
    const LevelData d = provider.ResolveLevelData(3);
    EXPECT_FALSE(d.LevelDataSO);
    EXPECT_TRUE(d.IsLooping);
    EXPECT_EQ(d.RealLevelIndex, 2);
    EXPECT_TRUE(log().Contains("[LevelProvider] Looping level list is empty!"));
}

TEST_F(Providers, TrackIndexOutOfBoundsUsesTrackZeroAndEmptyListRetries) {
    auto bridge = std::make_shared<FixedBridge>();
    bridge->index = 7;
    LevelFunnelProvider funnels({Track("A", {1}, 1), Track("B", {1}, 1)}, bridge);
    EXPECT_EQ(funnels.ActiveFunnel()->name, "A");
    EXPECT_TRUE(log().Contains("[LevelFunnelProvider] Funnel index out of bounds! 7 >= 2"));
    // The out-of-bounds index had already cached track A. Setting an index has to discard that, or
    // the next access would still return A.
    funnels.SetFunnelIndex(1);
    EXPECT_EQ(funnels.ActiveFunnel()->name, "B");
    EXPECT_EQ(funnels.FlatMainLevels().at(0)->name, "B_M0");

    auto empty = std::make_shared<FixedBridge>();
    LevelFunnelProvider none({}, empty);
    EXPECT_FALSE(none.ActiveFunnel());
    EXPECT_TRUE(none.FlatMainLevels().empty());
    EXPECT_TRUE(log().Contains("funnels list is empty!"));
    EXPECT_EQ(empty->calls, 2); // nothing cached, so each access tries again
}

TEST_F(Providers, EffectiveLevelPrefersRegisteredProviders) {
    progression->view.CurrentLevel = 40;
    GameplayContext context;
    EXPECT_EQ(context.CurrentLevelIndex(), 40);
    // Providers are held by shared pointer because a function cannot be compared, and removal
    // needs the same pointer that was registered. An empty result means no opinion and leaves the
    // saved level in force, while 0 is a real answer.
    auto nothing = std::make_shared<std::function<std::optional<int>()>>([] { return std::optional<int>(); });
    auto zero = std::make_shared<std::function<std::optional<int>()>>([] { return std::optional<int>(0); });
    context.RegisterEffectiveLevelProvider(nothing);
    EXPECT_EQ(context.CurrentLevelIndex(), 40);
    context.RegisterEffectiveLevelProvider(zero);
    // A repeated registration and a null one are both ignored.
    context.RegisterEffectiveLevelProvider(zero);
    context.RegisterEffectiveLevelProvider(nullptr);
    EXPECT_EQ(context.CurrentLevelIndex(), 0);
    context.UnregisterEffectiveLevelProvider(zero);
    EXPECT_EQ(context.CurrentLevelIndex(), 40); // one entry only: it is gone after one removal
    EXPECT_EQ(context.PlayerProgressionSlot(), 40);
}

TEST_F(Providers, SavedProgressionKeepsOtherFieldsAndKeepsUnreadableTextAside) {
    auto& store = platform::storage::SettingsStore::Instance();
    store.SetString("Progression", R"({"CurrentLevelInList":2,"CurrentLevel":9,"Coins":55})");
    // The store was written behind the cache's back, so the cache has to be dropped before Load
    // can see the new text.
    persistence::Progression::ResetCache();
    SavedProgressionAccess access;
    ProgressionView view = access.Load();
    EXPECT_EQ(view.CurrentLevel, 9);
    EXPECT_EQ(view.CurrentLevelInList, 2);
    view.TutorialDone = true;
    // The view has no field for Coins, so Save has to merge its values into the stored text.
    // Writing only the view would lose the player's other data.
    access.Save(view);
    EXPECT_NE(store.GetString("Progression").find("\"Coins\":55"), std::string::npos);
    EXPECT_NE(store.GetString("Progression").find("\"TutorialDone\":true"), std::string::npos);

    store.SetString("Progression", "{broken");
    persistence::Progression::ResetCache();
    // Unreadable text loads as a fresh progression, and the original is kept under a numbered key
    // so that a later save cannot destroy it.
    EXPECT_EQ(access.Load().CurrentLevel, 0);
    EXPECT_EQ(store.GetString("Progression.corrupt-1"), "{broken");
    persistence::Progression::ResetCache();
}

} // namespace

namespace {

TEST_F(Providers, InstallerBindsTheRedirectProviderAndTheContext) {
    auto services = levels::LevelServices::Create(std::make_shared<levels::io::LevelRegistry>());
    platform::di::DiContainer container;
    container.Install<levels::LevelsInstaller>(services);
    auto provider = container.Resolve<levels::LevelProvider>();
    EXPECT_EQ(provider, services->Provider);
    // Code that asks for the plain LevelProvider has to receive the redirecting one, otherwise
    // redirects would be skipped without notice.
    EXPECT_TRUE(std::dynamic_pointer_cast<Kettlevane::Tessaloop::LevelOverrideSystem::LevelOverrideProvider>(provider));
    EXPECT_EQ(container.Resolve<levels::IGameplayContext>(), services->GameplayContext);
}

} // namespace

namespace {

using platform::sdk::TolmicBrask;

// The level layer reads its remote records through the game's one container: the shipped designer copies count
// until a remote record replaces them, and without the machinery the built-in defaults apply.
TEST_F(Providers, TheTrackIndexAndTheOverrideSwitchesComeFromTheOneContainer) {
    remote->container->LoadDesignerCopies();
    EXPECT_EQ(remote->progression().FreeBoostersAmount, 1);
    // A direct change to the record is seen by the next bridge call, without an apply step.
    remote->progression().LevelDataList = 1;
    EXPECT_EQ(LevelBridge().GetFunnelIndex(), 1);

    // The override map is a JSON string inside JSON, hence the escaped quotes, and it is parsed a
    // second time on lookup. Loading fills only the backend, and ApplyRemote then carries the
    // values into the records.
    ASSERT_TRUE(TolmicBrask::Backend().Remote().LoadFromText(
        R"({"LevelProgressionConfig":{"LevelDataList":2},"SeedOverrideTuneConfig":{"Enabled":true,)"
        R"("LevelOverridesJson":"{\"L1\":{\"Seed\":7}}"}})"));
    remote->container->ApplyRemote();
    EXPECT_EQ(LevelBridge().GetFunnelIndex(), 2);
    Kettlevane::Tessaloop::SeedSystem::SeedOverrideEntryRef entry;
    ASSERT_TRUE(Kettlevane::Tessaloop::SeedSystem::SeedOverrideResolver::TryGetOverride("L1", entry));
    EXPECT_EQ(entry->Seed, 7);

    remote->Uninstall();
    // The map with L1 was already parsed, so without this reset the lookup could still answer 7
    // after the records are gone.
    Kettlevane::Tessaloop::SeedSystem::SeedOverrideResolver::ResetCache();
    EXPECT_FALSE(Kettlevane::Tessaloop::SeedSystem::SeedOverrideResolver::TryGetOverride("L1", entry));
    EXPECT_EQ(LevelBridge().GetFunnelIndex(), 0);
    // With nothing installed, GetData still returns an object holding the built-in defaults, so it
    // can be dereferenced without a check.
    EXPECT_EQ((persistence::RemoteConfigsExtensions::GetData<persistence::LevelProgressionData,
                                                             persistence::LevelProgressionConfig>()
                   ->FreeBoostersAmount),
              1);
}

} // namespace
