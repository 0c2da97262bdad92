// The gameplay scene built in code: camera, registries, sound and haptics, controls, the dock with its loop, the
// customer lanes with their triggers, and the level root with the board's boxes. Also the templates of balls,
// customers and dock locks.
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

namespace content::gameplay {

struct BoardSceneRefs {
    platform::Handle<::gameplay::LevelHandler> level;
    platform::Handle<::gameplay::DockHandler> dock;
    platform::Handle<::gameplay::CustomerManager> customers;
    platform::Handle<::gameplay::Controls> controls;
    platform::Handle<::gameplay::BoardCamera> camera;
};

struct BoardSceneOptions {
    // The level index the messages carry; negative: the saved progression's.
    int SavedLevel = -1;
    int ScreenWidth = 540, ScreenHeight = 960;
};

class GameplayScene {
public:
    static constexpr int CustomerCapacity = 3;

    // Registers the ball, customer and dock-lock templates once.
    static void RegisterTemplates();
    // Builds the whole board of `level` into the active scene and initialises the level handler.
    static BoardSceneRefs Build(const BoardLevel& level, const BoardSceneOptions& options = {});
    // Cell centre in world space.
    static platform::Vector3 CellPosition(int column, int row);
};

} // namespace content::gameplay
