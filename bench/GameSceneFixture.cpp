/*
 * Builds a playable board on an engine harness and keeps it ready for measurement. Board data
 * comes from the shipped track, read once and cached, or from generated rows that borrow the seed,
 * colours and lanes of L021. GameScene turns such a board into live objects, fills the dock when
 * asked and steps frames until it has warmed up. The render systems and the log level it changes
 * are process-wide, so two scenes must not overlap.
 */
#include "GameSceneFixture.h"

#include "content/gameplay/ShippedLevels.h"
#include "gameplay/ball/BallComponent.h"
#include "gameplay/dock/DockHandler.h"
#include "gameplay/level/LevelHandler.h"
#include "gameplay/registry/BallFactory.h"
#include "gameplay/registry/GridHelpers.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Templates.h"
#include "platform/input/Input.h"
#include "platform/log/Log.h"
#include "platform/render/RenderSystems.h"
#include "platform/time/Time.h"

#include <algorithm>

namespace bench {

using namespace content::gameplay;

namespace {
// Loaded on the first call, with the log held at Error during the load and set to Info after it.
// The track then stays for the whole run, which keeps the pointers handed out by ShippedLevel
// valid.
const ShippedTrack& Track() {
    static const ShippedTrack track = [] {
        platform::Log::SetMinimumLevel(platform::LogLevel::Error);
        ShippedTrack t = LoadShippedMainTrack();
        platform::Log::SetMinimumLevel(platform::LogLevel::Info);
        return t;
    }();
    return track;
}
} // namespace

const BoardLevel* ShippedLevel(const std::string& name) {
    for (const BoardLevel& level : Track().Levels)
        if (level.Name == name) return &level;
    return nullptr;
}

const BoardLevel& LargestShippedLevel() {
    // Built on the first call even when L021 is found; 49 boxes make seven full rows of 7.
    static const BoardLevel fallback = BoardWithBoxes(49);
    if (const BoardLevel* level = ShippedLevel("L021")) return *level;
    return fallback;
}

BoardLevel BoardWithBoxes(int boxes) {
    const BoardLevel* shape = ShippedLevel("L021");
    const int columns = 7;
    std::vector<std::string> rows;
    // Full rows come first and the remainder last: 10 boxes give a row of 7 and a row of 3, while
    // zero or fewer give no rows.
    for (int left = boxes; left > 0; left -= columns)
        rows.push_back(std::string(static_cast<std::size_t>(std::min(left, columns)), '?'));
    return BoardFromRows("Boxes" + std::to_string(boxes), shape ? shape->Seed : 100, shape ? shape->Colors : 5,
                         shape ? shape->Lanes : 3, rows);
}

GameScene::GameScene(const BoardLevel& level, int dockBalls, int warmUpFrames) {
    platform::Log::SetMinimumLevel(platform::LogLevel::Error);
    platform::render::RenderSystems::Reset();
    harness_ = std::make_unique<platform::EngineHarness>();
    platform::render::RenderSystems::Install(harness_->engine());
    harness_->StepFrames(1);
    platform::input::Input::Reset();
    platform::Time::SetTimeScale(1);
    refs_ = GameplayScene::Build(level);
    harness_->StepFrames(2);
    if (dockBalls > 0 && refs_.dock.Alive()) {
        // Room for one more, so that the dock is not full and the level does not count down to a loss.
        refs_.dock->MaxBallsInDock = std::max(refs_.dock->MaxBallsInDock, dockBalls + 1);
        // Indices run downwards, so 3 balls are added at 2, 1 and 0.
        for (int i = dockBalls - 1; i >= 0; --i) {
            // Balls as the game makes them, so that the frame draws them.
            auto* ball =
                platform::Instantiate(gameplay::BallFactory::BallTemplate)->GetComponent<gameplay::BallComponent>();
            ball->Init(Dravelin::Common::ItemTypesEnum::Color18_Grey);
            refs_.dock->AddPrePlacedBallToDock(ball, i);
        }
        refs_.dock->ReOrderList(false);
    }
    harness_->StepFrames(warmUpFrames);
}

GameScene::~GameScene() {
    // Uninstalling takes the engine, so it has to come before the harness is destroyed.
    platform::render::RenderSystems::Uninstall(harness_->engine());
    harness_.reset();
    platform::render::RenderSystems::Reset();
    platform::Log::SetMinimumLevel(platform::LogLevel::Info);
}

int GameScene::boxes() const {
    return static_cast<int>(gameplay::GridHelpers::CopyAllRegisteredBoxesToNewArray().size());
}

int GameScene::dockBalls() const {
    return refs_.dock.Alive() ? refs_.dock->GetBallsCount() : 0;
}

bool GameScene::live() const {
    return refs_.level.Alive() && !refs_.level->Failed();
}

} // namespace bench
