/*
 * Checks how two remote texts change what a player gets: a map that gives a level its start seed,
 * and a list that sends a broken level to another one. A test writes the text into the remote
 * record, resolves a level or builds a handler, and then reads the outcome. Resolving for gameplay
 * leaves a swap in LevelOverrideSeedResolver, and the handler, the gameplay context and the
 * analytics calls all work from that shared record, so the resolve has to come before them. A
 * failed parse is remembered, which makes the order of texts within a test matter. The tests at
 * the end need no remote record and cover list parsing and the authoring export.
 */
#include "LevelsFixture.h"
#include "levels/board/LevelHandlerBase.h"
#include "levels/loader/LevelLoader.h"
#include "levels/overrides/LevelOverrideConfigSO.h"
#include "levels/overrides/LevelOverrides.h"
#include "levels/overrides/SeedOverrides.h"
#include "platform/core/SceneObject.h"

namespace {

using namespace levels;
using namespace Kettlevane::Tessaloop::SeedSystem;
using namespace Kettlevane::Tessaloop::LevelOverrideSystem;
using levels::testing::BoxLevel;
using platform::SceneObject;

// Texts go straight into the installed remote records, so a lookup sees them at once unless an
// earlier parse has already failed. Set the text before the first lookup that should use it.
class Overrides : public levels::testing::LevelsTest {
protected:
    // Switch and text are set together. Passing false leaves the text in place, which lets a test
    // show that a disabled feature never gets as far as parsing it.
    void SeedJson(const std::string& json, bool enabled = true) {
        remote->seeds().Enabled = enabled;
        remote->seeds().LevelOverridesJson = json;
    }
    void RedirectJson(const std::string& json, bool enabled = true) {
        remote->redirects().Enabled = enabled;
        remote->redirects().LevelOverridesJson = json;
    }
    // A loader standing in the scene (main-menu mode, so it builds nothing) and a handler built for `level`.
    board::LevelHandlerBase* Handler(const std::string& level, bool looping, int seedStrategy = 0) {
        // Tests call this several times, so the previous loader has to go before the next one
        // becomes active. Handlers from earlier calls are left standing.
        if (loader) platform::Object::DestroyImmediate(loader->gameObject()); // one loader per scene
        auto* o = SceneObject::Create("Loader");
        // The object stays inactive while the component is added, so MainMenu is already true when
        // activation starts the loader. Adding it to an active object would let the loader start
        // before the flag is set.
        o->SetActive(false);
        loader = o->AddComponent<LevelLoader>();
        loader->MainMenu = true;
        o->SetActive(true);
        // The handler is never handed the looping flag directly and has to get it from the loader,
        // so both values are set before Initialize.
        loader->CurrentLevelName = level;
        loader->Looping = looping;
        auto* h = SceneObject::Create(level)->AddComponent<board::LevelHandlerBase>();
        // The numbers are distinct so that a result shows its source: 5 colours are authored, 8
        // apply to looping plays, and 100 is the authored seed, which differs from the level
        // numbers and override seeds used in the tests.
        h->Colors = 5;
        h->ColorsForLoop = 8;
        h->Seed = 100;
        h->SeedStrategy = seedStrategy;
        h->Initialize();
        return h;
    }
    // Loader of the latest Handler call. It is null until the first call, hence the check before
    // destroying it.
    LevelLoader* loader = nullptr;
};

// The key carries the .asset suffix and the handler's level does not, so a match also proves that
// the suffix is dropped. Without the override, looping plays at number 30 would start from 100, 30
// and 30 for strategies 0, 1 and 2.
TEST_F(Overrides, SeedOverrideByAssetNameWinsOverEveryStrategyAndStillRaisesLoopColours) {
    SeedJson(R"({"L7.asset":{"Seed":42}})");
    for (int strategy : {0, 1, 2}) {
        auto* h = Handler("L7", true, strategy);
        EXPECT_EQ(h->ResolveStartSeed(30), 42) << strategy;
        EXPECT_EQ(h->Colors, 8);
        EXPECT_TRUE(h->ColorsBumpedForLoop());
    }
}

// The flag holds back only the colour change. The looping play stays at 5 instead of going to 8,
// and the seed of 42 applies to a main-list play as well.
TEST_F(Overrides, DisableColorsOnLoopKeepsTheAuthoredColourCount) {
    SeedJson(R"({"L7":{"Seed":42,"DisableColorsOnLoop":true}})");
    auto* looping = Handler("L7", true);
    EXPECT_EQ(looping->Colors, 5);
    EXPECT_FALSE(looping->ColorsBumpedForLoop());
    auto* main = Handler("L7", false);
    EXPECT_EQ(main->Colors, 5);
    EXPECT_EQ(main->ResolveStartSeed(3), 42);
}

// Strategy 0 returns the authored seed even on a loop, and strategy 1 returns the number passed
// in. Strategy 2 depends on the list: the authored 100 for a main play, the passed 30 for a
// looping one.
TEST_F(Overrides, SeedStrategiesWithoutOverride) {
    auto* predetermined = Handler("L1", true, 0);
    EXPECT_EQ(predetermined->ResolveStartSeed(30), 100);
    auto* levelNumber = Handler("L1", false, 1);
    EXPECT_EQ(levelNumber->ResolveStartSeed(30), 30);
    auto* mainThenNumber = Handler("L1", false, 2);
    EXPECT_EQ(mainThenNumber->ResolveStartSeed(30), 100);
    auto* loopThenNumber = Handler("L1", true, 2);
    EXPECT_EQ(loopThenNumber->ResolveStartSeed(30), 30);
    EXPECT_EQ(loopThenNumber->Colors, 8); // no override: looping plays raise the colours
}

TEST_F(Overrides, SeedMapKeysNormaliseOnlyTheSuffixAndCompareExactly) {
    // L1 and L1.asset become the same key, and the later one in the text wins, giving 2. Letter
    // case is kept, so l2 does not answer for L2.
    SeedJson(R"({"L1":{"Seed":1},"L1.asset":{"Seed":2},"l2":{"Seed":3},"L3":null})");
    SeedOverrideEntryRef entry;
    ASSERT_TRUE(SeedOverrideResolver::TryGetOverride("L1", entry));
    EXPECT_EQ(entry->Seed, 2);
    EXPECT_FALSE(SeedOverrideResolver::TryGetOverride("L2", entry));
    // A key with a null value counts as found but yields a null entry, so callers have to test the
    // pointer as well as the return value.
    EXPECT_TRUE(SeedOverrideResolver::TryGetOverride("L3", entry));
    EXPECT_EQ(entry, nullptr);
    auto* h = Handler("L3", true);
    EXPECT_EQ(h->ResolveStartSeed(9), 100); // a null entry is no override
    EXPECT_EQ(h->Colors, 8);
}

// The order of steps matters. The disabled and the empty text must both leave the parser
// untouched, so that the malformed text is the first one parsed and the error is logged exactly
// once.
TEST_F(Overrides, SeedFeatureOffOrTextMissingOrMalformed) {
    SeedOverrideEntryRef entry;
    SeedJson("{not json", false);
    EXPECT_FALSE(SeedOverrideResolver::TryGetOverride("L1", entry));
    SeedJson("");
    EXPECT_FALSE(SeedOverrideResolver::TryGetOverride("L1", entry));
    EXPECT_EQ(log().Count("[SeedOverrideConfigSO] Failed to parse JSON"), 0);
    SeedJson("{not json");
    EXPECT_FALSE(SeedOverrideResolver::TryGetOverride("L1", entry));
    SeedJson(R"({"L1":{"Seed":5}})"); // too late: the failed parse is kept until the next start
    EXPECT_FALSE(SeedOverrideResolver::TryGetOverride("L1", entry));
    EXPECT_EQ(log().Count("[SeedOverrideConfigSO] Failed to parse JSON"), 1);
    remote->Uninstall();
    // Without the reset, the lookup below could fail because of the remembered parse error and
    // would prove nothing about the uninstalled record.
    SeedOverrideResolver::ResetCache();
    EXPECT_FALSE(SeedOverrideResolver::TryGetOverride("L1", entry));
    EXPECT_FALSE(SeedOverrideResolver::IsTTAuthoritative());
}

TEST_F(Overrides, SeedOverrideAuthoringListExportsAndImports) {
    SeedOverrideConfigSO config;
    // AddEntry strips the suffix before looking for duplicates, so L5 repeats L5.asset and the
    // first seed, 5, stays. An empty path adds nothing.
    config.AddEntry("L5.asset", 5);
    config.AddEntry("L5", 9);
    config.AddEntry("", 1);
    ASSERT_EQ(config.GetEntryCount(), 1);
    EXPECT_EQ(config.Entries[0].LevelResourcePath, "L5");
    EXPECT_EQ(config.Entries[0].Override->Seed, 5);
    // Pushing directly goes around the duplicate check, so the list now holds L5 twice. The export
    // writes one member per path and takes the later entry, 7.
    config.Entries.push_back({"L5", std::make_shared<SeedOverrideEntry>(SeedOverrideEntry{7, true})});
    EXPECT_EQ(config.ToJson(), R"({"L5":{"Seed":7,"DisableColorsOnLoop":true}})");
    bool ok = false;
    // The import replaces the list: appending to the two L5 entries would give four. ParseOrdered
    // keeps the order of the text, which is why B ends up at position 1.
    config.ImportFromDictionary(SeedOverrideConfigSO::ParseOrdered(R"({"A":{"Seed":1},"B":{"Seed":2}})", ok));
    ASSERT_TRUE(ok);
    EXPECT_EQ(config.GetEntryCount(), 2);
    EXPECT_EQ(config.Entries[1].LevelResourcePath, "B");
}

// Track: main [A, B, C], looping [D, E]; pool [P, C]; a second track with [X].
class Redirects : public Overrides {
protected:
    // Positions run through the main list and on into the looping one: A 0, B 1, C 2, D 3, E 4.
    // Levels whose seed a test reads have seeds of their own, so the result shows which level and
    // which strategy supplied it.
    void SetUp() override {
        Overrides::SetUp();
        auto registry = std::make_shared<io::LevelRegistry>();
        // Registers the level under its name and returns the same object, so the track and the
        // registry share one instance. A second call with the same name would replace the
        // registered level.
        auto add = [&](const std::string& n, int strategy = 0, int seed = 100) {
            auto l = BoxLevel(n);
            l->_seedStrategy = strategy;
            l->_seeds = {seed};
            registry->Levels[n] = l;
            return l;
        };
        auto track = std::make_shared<Data::LevelFunnelSO>();
        track->name = "Main";
        track->_mainLevels = {Data::LevelBucket{"b", {add("A"), add("B"), add("C", 0, 77)}}};
        track->_loopingLevels = {Data::LevelBucket{"l", {add("D"), add("E", 2, 55)}}};
        auto other = std::make_shared<Data::LevelFunnelSO>();
        other->name = "Other";
        other->_mainLevels = {Data::LevelBucket{"b", {add("X")}}};
        registry->LevelFunnels = {track, other};
        auto pool = std::make_shared<LevelPoolSO>();
        // This C is built without add, because registering it would replace the track's C. Two
        // different levels of that name now exist, and a test can tell which one a redirect finds.
        pool->_levels = {add("P", 1, 66), BoxLevel("C")};
        registry->FallbackPool = pool;
        services = LevelServices::Create(registry);
        LevelServices::Install(services);
    }
    // Resolves with side effects: it records or clears the active swap. ResolveLevelData picks a
    // level in the same way but leaves that record alone. Indexes start at 0.
    LevelData Play(int progressionIndex) { return services->Provider->ResolveLevelDataForGameplay(progressionIndex); }
    // Returns only the context part of the level_redirect events sent so far.
    std::vector<nlohmann::ordered_json> Events() {
        std::vector<nlohmann::ordered_json> out;
        for (const auto& e : platform::sdk::TolmicBrask::Backend().Analytics().Find("custom_event", "level_redirect"))
            out.push_back(e.data["context"]);
        return out;
    }
    std::shared_ptr<LevelServices> services;
};

TEST_F(Redirects, TargetInTheLoopingListIsPlayedWithItsNativePlaceAndSeed) {
    RedirectJson(R"([{"BrokenLevelPath":"B","TargetKind":0,"TargetPath":"E"}])");
    // B's place in the progression is kept, so the result still says main list, index 1, although
    // E is what gets played. E's own place is 3 main levels plus offset 1, which is 4.
    const LevelData d = Play(1);
    ASSERT_TRUE(d.LevelDataSO);
    EXPECT_EQ(d.LevelDataSO->name, "E");
    EXPECT_FALSE(d.IsLooping);
    EXPECT_EQ(d.RealLevelIndex, 1);
    EXPECT_TRUE(LevelOverrideSeedResolver::HasActiveSwap("E"));
    EXPECT_EQ(LevelOverrideSeedResolver::GetNativeProgressionIndex(), 4);
    EXPECT_EQ(LevelOverrideSeedResolver::GetEffectiveSeed(), 4); // strategy 2 on a looping place: the index
    EXPECT_EQ(services->GameplayContext->CurrentLevelIndex(), 4);
    // The handler has strategy 0 and seed 100 and is asked for number 1, yet it returns 4: the
    // active swap for this level name outranks its own settings.
    auto* h = Handler("E", false);
    EXPECT_EQ(h->ResolveStartSeed(1), 4);

    // The event describes the swap from the broken level's side, with B as the level and E as the
    // target. Its progression index counts from 1, so native place 4 is reported as 5.
    LevelOverrideAnalytics::OnLevelStart("E", "Main", 1);
    auto events = Events();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0]["result"], "applied");
    EXPECT_FALSE(events[0].contains("failure_reason"));
    EXPECT_EQ(events[0]["level_name"], "B");
    EXPECT_EQ(events[0]["target_level_name"], "E");
    EXPECT_EQ(events[0]["strategy"], "Explicit");
    EXPECT_EQ(events[0]["progression_index"], 5);
    platform::sdk::ContextMap markers;
    LevelOverrideAnalytics::TryAppendSwappedFrom(&markers, "E");
    EXPECT_EQ(std::get<bool>(*markers.Find("is_swapped")), true);
    EXPECT_EQ(std::get<std::string>(*markers.Find("swapped_from_level_definition_id")), "B");
}

TEST_F(Redirects, MissingTargetPlaysTheBrokenLevelAndReportsFailure) {
    RedirectJson(R"([{"BrokenLevelPath":"B","TargetKind":1,"TargetPath":"levels/../../etc/passwd"}])");
    // Leaves a swap behind as if from an earlier play. A redirect whose target cannot be found
    // must still clear it, or the seed and the context would go on following a swap that no longer
    // applies.
    LevelOverrideSeedResolver::RecordSwap("Q", "A", 1, 0);
    const LevelData d = Play(1);
    EXPECT_EQ(d.LevelDataSO->name, "B");
    EXPECT_FALSE(LevelOverrideSeedResolver::HasActiveSwap());
    EXPECT_EQ(services->GameplayContext->CurrentLevelIndex(), progression->view.CurrentLevel);
    // Nothing was swapped, yet the start still reports the attempt. The strategy name follows
    // TargetKind 1, and with no target place to give, the index is B's own: 1 counted from 1, so
    // 2.
    LevelOverrideAnalytics::OnLevelStart("B", "Main", 1);
    auto events = Events();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0]["result"], "failed");
    EXPECT_EQ(events[0]["failure_reason"], "target_missing");
    EXPECT_EQ(events[0]["strategy"], "FallbackPool");
    EXPECT_EQ(events[0]["progression_index"], 2);
}

TEST_F(Redirects, PoolTargetsAndOtherTracksAreOutsideTheActiveTrack) {
    RedirectJson(R"([{"BrokenLevelPath":"A","TargetPath":"P"},{"BrokenLevelPath":"B","TargetPath":"C"},
                     {"BrokenLevelPath":"D","TargetPath":"X"}])");
    // P is only in the pool and has no place in the active track, so its native index is -1. There
    // is no index to seed from, and its authored 66 is used although strategy 1 would ask for the
    // level number.
    EXPECT_EQ(Play(0).LevelDataSO->name, "P");
    EXPECT_EQ(LevelOverrideSeedResolver::GetNativeProgressionIndex(), -1);
    EXPECT_EQ(LevelOverrideSeedResolver::GetEffectiveSeed(), 66); // authored seed, whatever the strategy
    EXPECT_EQ(services->GameplayContext->CurrentLevelIndex(), -1);
    // C is in the track and in the pool. The registered copy is taken, which gives it native place
    // 2 and the seed 77.
    const LevelData c = Play(1);
    EXPECT_EQ(c.LevelDataSO, services->Registry->FindLevel("C")); // the track's copy, not the pool's
    EXPECT_EQ(LevelOverrideSeedResolver::GetNativeProgressionIndex(), 2);
    EXPECT_EQ(LevelOverrideSeedResolver::GetEffectiveSeed(), 77);
    // Index 3 is the first looping place, normally D. The looping flag describes that place and
    // not the target, so it stays true for X, which belongs to the other track.
    const LevelData x = Play(3);
    EXPECT_EQ(x.LevelDataSO->name, "X");
    EXPECT_TRUE(x.IsLooping);
    EXPECT_EQ(LevelOverrideSeedResolver::GetNativeProgressionIndex(), -1);
}

TEST_F(Redirects, ListRulesAndSideEffectFreeResolution) {
    // The null element and the one with an empty broken path are skipped without spoiling the rest
    // of the list. A is listed twice.
    RedirectJson(R"([{"BrokenLevelPath":"A","TargetPath":"D"},null,{"BrokenLevelPath":"","TargetPath":"E"},
                     {"BrokenLevelPath":"A","TargetPath":"E"}])");
    EXPECT_EQ(services->Provider->ResolveLevelData(0).LevelDataSO->name, "E"); // the later element wins
    EXPECT_FALSE(LevelOverrideSeedResolver::HasActiveSwap());                  // and nothing is recorded
    Play(0);
    EXPECT_TRUE(LevelOverrideSeedResolver::HasActiveSwap("E"));
    EXPECT_EQ(Play(2).LevelDataSO->name, "C"); // no redirect for C: the recorded one is cleared
    EXPECT_FALSE(LevelOverrideSeedResolver::HasActiveSwap());
    platform::sdk::ContextMap markers;
    // A value is planted first to show that with no active swap only is_swapped is written, as
    // false, and other keys keep what they had.
    markers.Set("swapped_from_level_definition_id", "kept");
    LevelOverrideAnalytics::TryAppendSwappedFrom(&markers, "C");
    EXPECT_EQ(std::get<bool>(*markers.Find("is_swapped")), false);
    EXPECT_EQ(std::get<std::string>(*markers.Find("swapped_from_level_definition_id")), "kept");
}

TEST_F(Redirects, FeatureOffClearsAndMalformedTextDisablesForTheRun) {
    LevelOverrideSeedResolver::RecordSwap("A", "E", 1, 4);
    RedirectJson(R"([{"BrokenLevelPath":"A","TargetPath":"E"}])", false);
    EXPECT_EQ(Play(0).LevelDataSO->name, "A");
    EXPECT_FALSE(LevelOverrideSeedResolver::HasActiveSwap());
    EXPECT_EQ(LevelOverrideSeedResolver::DebugLastTarget(), "E"); // the last values stay for display
    // The disabled call above parsed nothing, so this is the first parse. Its failure is
    // remembered, and the valid text that follows has no effect.
    RedirectJson("[{]");
    EXPECT_EQ(Play(0).LevelDataSO->name, "A");
    RedirectJson(R"([{"BrokenLevelPath":"A","TargetPath":"E"}])");
    EXPECT_EQ(Play(0).LevelDataSO->name, "A");
    EXPECT_EQ(log().Count("[LevelOverrideResolver] Failed to parse LevelOverridesJson"), 1);
}

TEST_F(Redirects, SeedOverrideOfTheTargetWinsOverTheRedirectSeed) {
    // The redirect alone would give E the seed 4. The seed map is searched by the name of the
    // level actually played, so the entry is keyed E and not B.
    RedirectJson(R"([{"BrokenLevelPath":"B","TargetPath":"E"}])");
    SeedJson(R"({"E":{"Seed":9}})");
    Play(1);
    auto* h = Handler("E", false);
    EXPECT_EQ(h->ResolveStartSeed(1), 9);
}

} // namespace

namespace {

using Kettlevane::Tessaloop::LevelOverrideSystem::LevelOverrideConfigSO;

TEST(RedirectList, ReadsWellTypedListsAndRefusesTheWholeListOnAnyWrongMember) {
    struct Case {
        const char* text;
        int entries; // -1: the list is refused
    };
    // An accepted list drops null elements but keeps an entry with a null path, since ParseList
    // checks types and not whether an entry is usable. TargetKind must be a whole number that
    // fits: 1.5, a name and 99999999999, which is beyond 32 bits, each refuse the list.
    const Case cases[] = {
        {"null", 0},
        {"[]", 0},
        {R"([null,{"BrokenLevelPath":"A","TargetKind":1,"TargetPath":"P","Note":"extra members are ignored"}])", 1},
        {R"([{"BrokenLevelPath":null,"TargetKind":null,"TargetPath":"E"}])", 1},
        {"[{]", -1},
        {R"({"BrokenLevelPath":"A"})", -1},
        {"[1]", -1},
        {R"([{"BrokenLevelPath":"A","TargetPath":3}])", -1},
        {R"([{"BrokenLevelPath":"A","TargetKind":"Explicit"}])", -1},
        {R"([{"BrokenLevelPath":"A","TargetKind":1.5}])", -1},
        {R"([{"BrokenLevelPath":"A","TargetKind":99999999999}])", -1},
    };
    for (const auto& c : cases) {
        // A fresh report for each case, so a summary left by an earlier refusal cannot satisfy the
        // check.
        platform::json::ReadReport report;
        const auto list = LevelOverrideResolver::ParseList(c.text, report);
        SCOPED_TRACE(c.text);
        if (c.entries < 0) {
            EXPECT_FALSE(list);
            EXPECT_FALSE(report.Summary().empty());
        } else {
            ASSERT_TRUE(list);
            EXPECT_EQ(static_cast<int>(list->size()), c.entries);
        }
    }
    platform::json::ReadReport report;
    const auto list =
        LevelOverrideResolver::ParseList(R"([{"BrokenLevelPath":"A","TargetKind":1,"TargetPath":"P"}])", report);
    ASSERT_TRUE(list && list->size() == 1);
    EXPECT_EQ((*list)[0].BrokenLevelPath, "A");
    EXPECT_EQ((*list)[0].TargetKind, LevelOverrideTargetKind::FallbackPool);
    EXPECT_EQ((*list)[0].TargetPath, "P");
}

TEST(RedirectAuthoring, ExportSkipsEntriesWithoutTargetsAndCountsPoolSlots) {
    auto pool = std::make_shared<LevelPoolSO>();
    pool->_levels = {BoxLevel("P0")};
    LevelOverrideConfigSO config;
    config._fallbackPool = pool;
    using Kind = LevelOverrideTargetKind;
    auto entry = [](Data::LevelRef broken, Kind kind, Data::LevelRef target = nullptr) {
        return std::make_shared<LevelOverrideConfigSO::AuthoringEntry>(
            LevelOverrideConfigSO::AuthoringEntry{broken, kind, target});
    };
    // A takes pool slot 0, which is P0. B is explicit but has no target, and C would need slot 1
    // of a pool with one level, so both are left out of the export.
    config._entries = {entry(BoxLevel("A"), Kind::FallbackPool), entry(BoxLevel("B"), Kind::Explicit),
                       entry(BoxLevel("C"), Kind::FallbackPool)};
    EXPECT_EQ(config.ToJson(), R"([{"BrokenLevelPath":"A","TargetKind":1,"TargetPath":"P0"}])");
    EXPECT_EQ(config.GetResolvedPoolTarget(2), nullptr); // slot 1 is past the pool's end
    config._entries = {entry(nullptr, Kind::FallbackPool), entry(BoxLevel("B"), Kind::Explicit),
                       entry(BoxLevel("C"), Kind::FallbackPool)};
    EXPECT_EQ(config.GetPoolSlotForEntry(2), 1); // the preview counts the entry without a broken level
    EXPECT_EQ(config.BuildResolvedEntries().at(0).TargetPath, "P0"); // the export does not
    // Both pool entries are counted, including the one without a broken level that the export
    // drops. An index past the end of the list, such as 7, gives -1.
    EXPECT_EQ(config.GetFallbackPoolUsageCount(), 2);
    EXPECT_EQ(config.GetPoolSlotForEntry(7), -1);
    const auto parsed = LevelOverrideConfigSO::FromJson(config.ToJson());
    ASSERT_EQ(parsed.size(), 1u);
    EXPECT_EQ(parsed[0].BrokenLevelPath, "C");
}

} // namespace
