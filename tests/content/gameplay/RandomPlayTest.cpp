// The random player and the board invariants it checks: seeded games replay exactly, the invariants catch a ball
// that goes without the ledger knowing and colours that no longer match the seats, and the faults random play
// found stay mended.
#include "content/gameplay/BoardBot.h"
#include "content/gameplay/BoardBotInvariants.h"
#include "content/gameplay/BoardBotRandom.h"
#include "content/gameplay/SampleLevels.h"
#include "content/gameplay/ShippedLevels.h"
#include "gameplay/ball/BallComponent.h"
#include "gameplay/customers/CustomerComponent.h"
#include "gameplay/customers/CustomerManager.h"
#include "gameplay/dock/DockHandler.h"
#include "gameplay/level/LevelHandler.h"
#include "gameplay/registry/BallFactory.h"
#include "gameplay/registry/BallManager.h"
#include "platform/core/SceneObject.h"
#include "platform/input/Input.h"

#include <gtest/gtest.h>
#include <initializer_list>
#include <string>
#include <vector>

namespace {
using namespace content::gameplay;
namespace gp = ::gameplay;

std::string Joined(const std::vector<std::string>& lines) {
    std::string out;
    for (const auto& line : lines)
        out += line + "\n";
    return out;
}

TEST(RandomPlay, TheSameSeedAndGameGiveTheSameGameAndAnotherGameAnother) {
    const BoardLevel level = SampleLevels().front();
    RandomPlayOptions options;
    options.MaxSeconds = 20;
    const RandomGame a = RandomPlayer::Play(level, 11, 3, options);
    const RandomGame b = RandomPlayer::Play(level, 11, 3, options);
    const RandomGame other = RandomPlayer::Play(level, 11, 4, options);
    EXPECT_TRUE(a.Faults.empty()) << Joined(a.Faults);
    EXPECT_GT(a.Taps, 10);
    EXPECT_EQ(a.Digest, b.Digest);
    EXPECT_EQ(a.Frames, b.Frames);
    EXPECT_EQ(a.Won, b.Won);
    EXPECT_EQ(a.Lost, b.Lost);
    EXPECT_NE(a.Digest, other.Digest);
}

// Games in which random play found balls wedged in the channel for good or for long: the ball above the channel's
// ceiling wedged against the corner of the closed cell next to the entry and the ball under it, pressed there by the
// heap, the heap never reached the dock, and the board refused taps for too many balls in play. In L005 (seed 1,
// game 0) pushing harder kept it for ever; in L007 (seed 2027, game 650, of the whole track) the balls round the
// wedged one pressed on while it stepped up.
struct FoundGame {
    const char* level;
    std::uint64_t seed;
    int game;
};

// Each game the random player once found stuck now ends, without a fault.
void ExpectTheGamesEnd(std::initializer_list<FoundGame> cases) {
    const ShippedTrack track = LoadShippedMainTrack();
    for (const auto& c : cases) {
        int index = -1;
        for (std::size_t i = 0; i < track.Levels.size(); ++i)
            if (track.Levels[i].Name == c.level) index = static_cast<int>(i);
        ASSERT_GE(index, 0) << c.level;
        RandomPlayOptions options;
        options.SavedLevel = index;
        // These games were found with taps only: the taps of a seed stay the same without boosters and revives.
        options.Boosters = false;
        options.Revives = false;
        const RandomGame game =
            RandomPlayer::Play(track.Levels[static_cast<std::size_t>(index)], c.seed, c.game, options);
        EXPECT_TRUE(game.Faults.empty()) << Joined(game.Faults);
        EXPECT_TRUE(game.Won || game.Lost) << c.level;
    }
}

TEST(RandomPlay, BallsWedgedInTheChannelUnderAClosedCellComeApartAndTheGameEnds) {
    ExpectTheGamesEnd({{"L005", 1, 0}, {"L007", 2027, 650}});
}

// The dock's entry lies higher than a ball fits under the closed cell above it: balls steered at it from the floor
// pushed up into those coming down from the open cell beside it and wedged them against that cell's corner for good.
TEST(RandomPlay, BallsInTheChannelKeepToItsFloorUnderAHighEntryAndTheGameEnds) {
    ExpectTheGamesEnd({{"SPTUN01", 2029, 10},
                       {"L005", 2031, 786},
                       {"SPTUN01", 2031, 56},
                       {"LC01", 2031, 669},
                       {"L005", 2029, 234},
                       {"L005", 2037, 326}});
}

// The last box on the board was a toggle box with its lid closed: no other play could flip it.
TEST(RandomPlay, AClosedToggleLidWithNothingElseToPlayOpensAndTheGameEnds) {
    ExpectTheGamesEnd({{"MB05", 2031, 447}});
}

// A gift in the middle of its throw waited, taps held, for balls to leave its target cell that a full dock kept on
// the board: the player could do nothing and the board stood still.
TEST(RandomPlay, AGiftWaitingForItsTargetCellToClearLetsTapsThroughAndTheGameEnds) {
    ExpectTheGamesEnd({{"SPGIF01", 2029, 31}, {"SPGIF01", 2029, 721}, {"SPGIF01", 2031, 905}});
}

// A gift's box landed in the only way out of a box already revealed, and the gift then waited for room: the box was
// left tappable until the next play, and played, its balls had nowhere to go.
TEST(RandomPlay, ABoxShutInByAGiftThrowIsNoLongerTappableAndTheGameEnds) {
    ExpectTheGamesEnd({{"SPGIF01", 2031, 537}});
}

// A gift's box landed in a cell on the only way out of balls still rolling above it (its arming box's cell, or the
// cell nearest to it): the balls were shut in a pocket of open cells and lay still there with room on the dock.
TEST(RandomPlay, AGiftsThrowShutsNoRollingBallsInAPocketAndTheGameEnds) {
    ExpectTheGamesEnd({{"SPGIF01", 2041, 905},
                       {"SPGIF01", 2041, 139},
                       {"SPGIF01", 2041, 378},
                       {"SPGIF01", 2041, 888},
                       {"SPGIF01", 2042, 565},
                       {"SPGIF01", 2042, 600}});
}

// A box launching beside an empty cell asked to reveal the box beyond it; a gift's box filled the cell before the
// reveal came, the reveal pass closed the box beyond, and the late reveal opened it again: played, its balls were shut
// in with it.
TEST(RandomPlay, ABoxAGiftShutInIsNotOpenedAgainByAnEarlierRevealAndTheGameEnds) {
    ExpectTheGamesEnd({{"SPGIF01", 2042, 1414}});
}

// The game was lost while a gift was still throwing, taps held: the throw went on after the loss and the controls
// stayed disabled on the result screen.
TEST(RandomPlay, AGameLostWhileAGiftThrowsLeavesTheControlsOn) {
    ExpectTheGamesEnd({{"SPGIF01", 2035, 491}});
}

// The game was lost while an elevator's layer rose with the taps held: they stayed disabled on the result screen.
TEST(RandomPlay, AGameLostWhileAnElevatorRisesLeavesTheControlsOn) {
    ExpectTheGamesEnd({{"SPELV01", 2047, 557}});
}

class BoardInvariantsTest : public ::testing::Test {
protected:
    void SetUp() override {
        session_ = std::make_unique<BoardBotSession>(SampleLevels().front(), 0);
        Frames(5);
        ASSERT_TRUE(session_->refs.level->Initialised());
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            platform::input::Input::BeginFrame();
            session_->harness.StepFrames(1);
        }
    }
    std::vector<std::string> Check(BoardInvariants& invariants) {
        std::vector<std::string> faults;
        invariants.Check(1.0f / 60.0f, faults);
        return faults;
    }
    std::unique_ptr<BoardBotSession> session_;
};

TEST_F(BoardInvariantsTest, ABallThatGoesWithoutTheLedgerIsAFaultOneARuleRemovesIsNot) {
    BoardInvariants invariants(session_->refs, session_->sceneOptions);
    EXPECT_TRUE(Check(invariants).empty()) << Joined(Check(invariants));
    const gp::ItemTypesEnum colour = session_->refs.customers->GetFirstCustomers().front()->ItemType;
    // A rule takes a ball away properly: counted as removed, nothing to report. The ball it made first is one more
    // ball to come for the seats, so the board is checked once it has gone.
    gp::BallComponent* removed = gp::BallFactory::CreateBall(session_->refs.dock->EntryPosition());
    removed->Init(colour);
    gp::BallManager::RemoveBall(removed);
    Frames(1);
    EXPECT_EQ(gp::BallManager::Instance()->Counts().Removed, 1);
    EXPECT_TRUE(Check(invariants).empty()) << Joined(Check(invariants));
    // A ball destroyed behind the ledger's back.
    gp::BallComponent* lost = gp::BallFactory::CreateBall(session_->refs.dock->EntryPosition());
    lost->Init(colour);
    platform::Object::Destroy(lost->gameObject());
    Frames(1);
    const auto faults = Check(invariants);
    ASSERT_FALSE(faults.empty());
    EXPECT_NE(faults.front().find("went neither into a customer nor through a rule"), std::string::npos)
        << faults.front();
}

TEST_F(BoardInvariantsTest, ACustomerWhoseColourNoBallsCarryAnyMoreIsAFault) {
    BoardInvariants invariants(session_->refs, session_->sceneOptions);
    gp::CustomerComponent* front = session_->refs.customers->GetFirstCustomers().front();
    front->SetItem(front->ItemType == gp::ItemTypesEnum::Color9_DarkBlue ? gp::ItemTypesEnum::Color8_DarkGreen
                                                                         : gp::ItemTypesEnum::Color9_DarkBlue);
    const auto faults = Check(invariants);
    ASSERT_EQ(faults.size(), 1u) << Joined(faults);
    EXPECT_NE(faults.front().find("do not match the free seats"), std::string::npos) << faults.front();
}

} // namespace
