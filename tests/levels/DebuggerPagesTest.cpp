/*
 * Fills two debugger pages and searches their text dump for the expected rows. A page adds its
 * rows with SetupScreen, Refresh brings their values up to date, and Dump returns the text. One
 * test uses pages without services, the other binds them to a full set.
 */
#include "LevelsFixture.h"
#include "levels/debug/LevelDebuggerPages.h"

namespace {

using namespace levels;

class DebuggerPages : public levels::testing::LevelsTest {};

TEST_F(DebuggerPages, WithoutALevelTheRowsReadAsMissing) {
    remote->seeds().Enabled = true;
    remote->seeds().LevelOverridesJson = R"({"L1":{"Seed":3}})";
    platform::debugger::DebuggerScreen seeds;
    // Built without arguments, so the page has no level to describe. It must show N/A rows, yet
    // still count the one override in the remote settings.
    SeedSystemDebugger seedPage;
    EXPECT_EQ(seedPage.Title(), "Seed System");
    seedPage.SetupScreen(seeds);
    seeds.Refresh();
    const std::string dump = seeds.Dump();
    EXPECT_NE(dump.find("Resource Path: N/A"), std::string::npos) << dump;
    EXPECT_NE(dump.find("Seed (final): N/A"), std::string::npos);
    EXPECT_NE(dump.find("Override Active: No"), std::string::npos);
    EXPECT_NE(dump.find("Level Override Count: 1"), std::string::npos);

    platform::debugger::DebuggerScreen redirects;
    LevelOverrideCustomDebugger redirectPage;
    redirectPage.SetupScreen(redirects);
    redirects.Refresh();
    const std::string r = redirects.Dump();
    EXPECT_NE(r.find("Last Broken: (none)"), std::string::npos) << r;
    EXPECT_NE(r.find("Last Target: (none)"), std::string::npos);
    EXPECT_NE(r.find("Active Provider Type: null"), std::string::npos);
    EXPECT_NE(r.find("Bound: No"), std::string::npos);

    // The null element is accepted but not counted, hence 1 and not 2. The rows are not set up
    // again, so Refresh alone has to pick up the changed settings.
    remote->redirects().LevelOverridesJson = R"([{"BrokenLevelPath":"A","TargetPath":"B"},null])";
    redirects.Refresh();
    EXPECT_NE(redirects.Dump().find("Entries Count: 1"), std::string::npos) << redirects.Dump();
    // A number where a path string belongs must show up as an error in the row, not escape from
    // Refresh or leave the old count standing.
    remote->redirects().LevelOverridesJson = R"([{"BrokenLevelPath":7}])";
    redirects.Refresh();
    EXPECT_NE(redirects.Dump().find("Entries Count: parse error: "), std::string::npos) << redirects.Dump();
}

TEST_F(DebuggerPages, BoundServicesShowTheEffectiveLevel) {
    auto services = LevelServices::Create(std::make_shared<io::LevelRegistry>());
    progression->view.CurrentLevel = 12;
    // Recorded through a static call, not through the page. The other test expects "(none)" for
    // the last swap, so it depends on no recorded swap being left over.
    Kettlevane::Tessaloop::LevelOverrideSystem::LevelOverrideSeedResolver::RecordSwap("A", "B", 5, 3);
    platform::debugger::DebuggerScreen screen;
    LevelOverrideCustomDebugger page(services->Provider, services->Registry->FallbackPool, services->GameplayContext);
    page.SetupScreen(screen);
    screen.Refresh();
    const std::string r = screen.Dump();
    EXPECT_NE(r.find("Active Provider Type: LevelOverrideProvider"), std::string::npos) << r;
    // The two rows must differ: the override-aware index reads 3 while the raw save slot keeps the
    // 12 set above.
    EXPECT_NE(r.find("CurrentLevelIndex (override-aware): 3"), std::string::npos);
    EXPECT_NE(r.find("PlayerProgressionSlot (raw save): 12"), std::string::npos);
    EXPECT_NE(r.find("Last Computed Seed: 5"), std::string::npos);
}

} // namespace
