// Every level of the shipped main track (and of the built-in sample track) can be won with its seed by the bot,
// through the taps a person makes (a shipped level replays its recorded winning taps first); and while the bot plays a
// shipped level no rolling ball ever enters a closed cell (a box that is not launching, a wall tile, a cell of the
// board that holds no empty slot, or beyond the board's side walls and top), checked at every physics step.
#include "content/gameplay/BoardBot.h"
#include "content/gameplay/SampleLevels.h"
#include "content/gameplay/ShippedLevels.h"
#include "gameplay/ball/BallComponent.h"
#include "gameplay/box/BoxComponent.h"
#include "gameplay/grid/EmptyGridSlot.h"
#include "gameplay/grid/GridKey.h"
#include "gameplay/grid/GridSlotManager.h"
#include "gameplay/registry/BallManager.h"
#include "gameplay/registry/GridHelpers.h"
#include "levels/builder/LevelBuilder.h"
#include "platform/core/Component.h"
#include "platform/core/Find.h"
#include "platform/core/SceneObject.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <gtest/gtest.h>
#include <set>
#include <string>
#include <vector>

namespace {
using namespace content::gameplay;

TEST(SampleLevels, EveryLevelIsWonByTheBot) {
    for (const BoardLevel& level : SampleLevels()) {
        BotResult result = BoardBot::Play(level);
        std::string log;
        for (const auto& line : result.Log)
            log += line + "\n";
        EXPECT_TRUE(result.Won) << level.Name << " after " << result.Frames << " frames\n" << log;
        EXPECT_FALSE(result.Lost) << level.Name;
    }
}

} // namespace

namespace {

// One test per level of the shipped main track, so that the levels are played in parallel.
const ShippedTrack& Track() {
    static const ShippedTrack track = LoadShippedMainTrack();
    return track;
}

std::vector<int> TrackIndices() {
    std::vector<int> indices;
    for (std::size_t i = 0; i < Track().Levels.size(); ++i)
        indices.push_back(static_cast<int>(i));
    return indices;
}

TEST(ShippedMainTrack, LoadsWithoutErrors) {
    for (const auto& error : Track().Errors)
        ADD_FAILURE() << error;
    EXPECT_GE(Track().Levels.size(), 20u);
}

namespace gp = ::gameplay;

// Watches every physics step: each rolling ball's circle may touch a closed cell but not sink into it.
class ClosedCellWatch : public platform::Component {
public:
    static constexpr float Slop = 0.1f;
    int Steps = 0;
    int Violations = 0;
    std::string First;

protected:
    void FixedUpdate() override {
        ++Steps, ++total_;
        if (columns_ == 0) Start();
        std::set<std::pair<int, int>> open, blocking;
        for (gp::BoxComponent* box : gp::GridHelpers::CopyAllRegisteredBoxesToNewArray()) {
            int c = 0, r = 0;
            gp::GridKeys::GetBoardCellColumnRowFromWorld(box->transform()->position(), c, r);
            // A box still flying in from a spawner closes nothing yet: the cell it goes to is reserved.
            if (box->IsSpawning) continue;
            const bool passThrough = box->Launching || box->ItemType == gp::ItemTypesEnum::Magnet;
            (passThrough ? open : blocking).insert({c, r});
        }
        for (gp::EmptyGridSlot* slot : platform::FindObjectsOfType<gp::EmptyGridSlot>()) {
            int c = 0, r = 0;
            gp::GridKeys::GetBoardCellColumnRowFromWorld(slot->transform()->position(), c, r);
            open.insert({c, r});
        }
        // A cell a spawner holds for its next box is still open to the played box's last balls leaving it.
        for (const gp::GridKey& key : gp::GridSlotManager::ReservedKeys()) {
            int c = 0, r = 0;
            gp::GridKeys::GetBoardCellColumnRowFromWorld(
                {static_cast<float>(key.x) / 100.0f, static_cast<float>(key.y) / 100.0f, 0}, c, r);
            open.insert({c, r});
        }
        auto closed = [&](int c, int r) {
            if (r < 0) return false; // the channel under the board
            if (c < 0 || c >= columns_ || r > topRow_) return true;
            return blocking.count({c, r}) > 0 || open.count({c, r}) == 0;
        };
        auto* registry = gp::BallManager::Instance();
        if (!registry) return;
        for (gp::BallComponent* ball : registry->AllBalls()) {
            if (!ball->IsLoose() || !ball->Roll.Released || ball->Flying()) continue;
            const platform::Vector3 p = ball->transform()->position();
            int bc = 0, br = 0;
            gp::GridKeys::GetBoardCellColumnRowFromWorld(p, bc, br);
            for (int c = bc - 1; c <= bc + 1; ++c)
                for (int r = br - 1; r <= br + 1; ++r) {
                    if (!closed(c, r)) continue;
                    const platform::Vector3 centre = gp::GridKeys::CellCenter(c, r);
                    const float dx = std::max(0.0f, std::fabs(p.x - centre.x) - 0.75f);
                    const float dy = std::max(0.0f, std::fabs(p.y - centre.y) - 0.75f);
                    if (std::sqrt(dx * dx + dy * dy) >= gp::BallComponent::Radius - Slop) continue;
                    if (Violations++ == 0)
                        First = "step " + std::to_string(total_) + ": a ball at (" + std::to_string(p.x) + ", " +
                                std::to_string(p.y) + ") in the closed cell " + std::to_string(c) + "," +
                                std::to_string(r);
                }
        }
    }

private:
    void Start() override {
        columns_ = levels::LevelBuilder::GridColumns();
        for (gp::BoxComponent* box : gp::GridHelpers::CopyAllRegisteredBoxesToNewArray()) {
            int c = 0, r = 0;
            gp::GridKeys::GetBoardCellColumnRowFromWorld(box->transform()->position(), c, r);
            topRow_ = std::max(topRow_, r);
        }
    }
    int columns_ = 0, topRow_ = 0, total_ = 0;
};

class ShippedLevelWin : public ::testing::TestWithParam<int> {};

TEST_P(ShippedLevelWin, IsWonWithItsSeedAndNoBallEverEntersAClosedCell) {
    const BoardLevel& level = Track().Levels[static_cast<std::size_t>(GetParam())];
    BotOptions options;
    int steps = 0, violations = 0;
    std::string first;
    platform::Handle<ClosedCellWatch> watch;
    options.OnFrame = [&](int frame) {
        if (frame == 0)
            watch = platform::Handle<ClosedCellWatch>(
                platform::SceneObject::Create("ClosedCellWatch")->AddComponent<ClosedCellWatch>());
        if (ClosedCellWatch* w = watch.Get()) {
            steps += w->Steps, violations += w->Violations;
            if (first.empty()) first = w->First;
            w->Steps = w->Violations = 0;
        }
    };
    // The recorded winning taps replay in one pass to the pinned number of events; the bot searches only when
    // there is no recording or it no longer gives that game (then re-record with tessaloop_bot --record).
    BotResult result;
    const auto recorded = LoadRecordedTaps(level.Name);
    bool replayed = false;
    if (recorded) {
        result = BoardBot::Replay(level, recorded->Taps, options);
        replayed = result.Won && static_cast<int>(result.Log.size()) == recorded->Events;
        if (!replayed)
            std::printf("%s: the recorded taps give another game (%s, %zu events for %d); searching\n",
                        level.Name.c_str(), result.Won ? "won" : "not won", result.Log.size(), recorded->Events);
    }
    if (!replayed) {
        result = BoardBot::Play(level, options);
        EXPECT_TRUE(result.Won) << level.Name << " (seed " << level.Seed << ") after " << result.Frames
                                << " frames and " << result.Attempts << " attempts";
    }
    EXPECT_GT(steps, 0);
    EXPECT_EQ(violations, 0) << level.Name << ": " << first;
}

INSTANTIATE_TEST_SUITE_P(ShippedMainTrack, ShippedLevelWin, ::testing::ValuesIn(TrackIndices()),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return Track().Levels[static_cast<std::size_t>(info.param)].Name;
                         });

} // namespace
