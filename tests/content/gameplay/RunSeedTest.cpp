// The run seed: the same options (seed) and taps give the same event log and leave every generator where the other
// run left it, so nothing in the run drew from an unseeded source.
#include "foundation/utils/RunSeed.h"

#include "content/gameplay/BoardBot.h"
#include "content/gameplay/SampleLevels.h"
#include "platform/random/Random.h"
#include "platform/random/SystemRandom.h"

#include <gtest/gtest.h>

namespace {
using namespace content::gameplay;

struct SeededRun {
    std::vector<std::string> log;
    std::vector<std::uint32_t> draws;
};

SeededRun PlayWithSeed(std::uint64_t seed) {
    const std::vector<BotTap> taps = {{10, 0, 0}, {40, 1, 0}, {120, 2, 0}, {200, 0, 1}};
    Kettlevane::Essentials::SeedRandomDraws(seed);
    SeededRun run;
    run.log = BoardBot::Replay(SampleLevels()[0], taps).Log;
    run.draws = {platform::Random::Shared().NextUInt(), platform::Random::Cosmetic().NextUInt(),
                 static_cast<std::uint32_t>(platform::SystemRandom().Next())};
    return run;
}

TEST(RunSeed, TheSameSeedAndTapsGiveTheSameEventLogAndDraws) {
    const SeededRun a = PlayWithSeed(7);
    const SeededRun b = PlayWithSeed(7);
    ASSERT_FALSE(a.log.empty());
    EXPECT_EQ(a.log, b.log);
    EXPECT_EQ(a.draws, b.draws);
    // The seed is what fixes them: another one leaves the generators elsewhere.
    EXPECT_NE(PlayWithSeed(8).draws, a.draws);
}

TEST(RunSeed, SeedsDifferingOnlyInTheHighHalfStillDiffer) {
    Kettlevane::Essentials::SeedRandomDraws(1);
    const auto low = platform::Random::Cosmetic().NextUInt();
    Kettlevane::Essentials::SeedRandomDraws(1ull | (5ull << 32));
    EXPECT_NE(platform::Random::Cosmetic().NextUInt(), low);
}

} // namespace
