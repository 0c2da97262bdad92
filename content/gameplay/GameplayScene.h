// The gameplay scene built in code: camera, registries, resource manager, sound and haptics, controls, the dock with
// its loop spawner, the customer lanes, and the level loader that has the level builder build the board. Also the
// templates the builder and the board create: boxes, balls, customers, dock locks and dock loops.
#pragma once

#include "content/gameplay/BoardLevel.h"
#include "platform/core/Handle.h"
#include "platform/math/Vector3.h"

namespace gameplay {
class BoardCamera;
class Controls;
class CustomerManager;
class DockHandler;
class LevelHandler;
} // namespace gameplay

namespace levels {
class LevelLoader;
}

namespace content::gameplay {

struct BoardSceneRefs {
    platform::Handle<::gameplay::LevelHandler> level;
    platform::Handle<::gameplay::DockHandler> dock;
    platform::Handle<::gameplay::CustomerManager> customers;
    platform::Handle<::gameplay::Controls> controls;
    platform::Handle<::gameplay::BoardCamera> camera;
    platform::Handle<levels::LevelLoader> loader;
};

struct BoardSceneOptions {
    // The level index the messages carry; negative: the saved progression's.
    int SavedLevel = -1;
    int ScreenWidth = 540, ScreenHeight = 960;
};

class GameplayScene {
public:
    static constexpr int CustomerCapacity = 3;
    static constexpr const char* DockLoopTemplate = "Gameplay/DockLoop";

    // Registers the board's templates under the builder's names, and the ball, customer, dock-lock and dock-loop
    // templates, once.
    static void RegisterTemplates();
    // Builds the scene and has the builder build `level` into it at once (the level root is tagged "Level", so
    // the loader only finishes it).
    static BoardSceneRefs Build(const BoardLevel& level, const BoardSceneOptions& options = {});
    // Builds the scene; the loader picks the level of the saved progression from the level track (redirects and
    // seed overrides included) and builds it on its first frame.
    static BoardSceneRefs BuildFromProgression(const BoardSceneOptions& options = {});
    // Cell centre in world space; rows count upwards from the board's bottom row.
    static platform::Vector3 CellPosition(int column, int row);
};

} // namespace content::gameplay
