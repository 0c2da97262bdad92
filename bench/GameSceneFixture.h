// The real game scene for the benchmarks: a shipped level (or a board of the same shape with more or fewer boxes)
// built through the gameplay scene, the level loader and the level builder, with the render module installed and
// the level still live. Dock balls are pre-placed on the loop, as the game does for levels that start with them.
#pragma once

#include "content/gameplay/BoardLevel.h"
#include "content/gameplay/GameplayScene.h"
#include "platform/testing/EngineHarness.h"

#include <memory>
#include <string>

namespace bench {

// The largest shipped level (L021) as the shipped track holds it; null when the track cannot be read.
const content::gameplay::BoardLevel* ShippedLevel(const std::string& name);
const content::gameplay::BoardLevel& LargestShippedLevel();
// A board of plain boxes of the largest level's width, lanes and colours with about `boxes` boxes.
content::gameplay::BoardLevel BoardWithBoxes(int boxes);

class GameScene {
public:
    // Builds `level`, lets it settle, then puts `dockBalls` balls on the loop and steps `warmUpFrames` more.
    GameScene(const content::gameplay::BoardLevel& level, int dockBalls, int warmUpFrames = 120);
    ~GameScene();
    GameScene(const GameScene&) = delete;
    GameScene& operator=(const GameScene&) = delete;

    platform::EngineHarness& harness() { return *harness_; }
    content::gameplay::BoardSceneRefs& refs() { return refs_; }
    int boxes() const;
    int dockBalls() const;
    bool live() const;

private:
    std::unique_ptr<platform::EngineHarness> harness_;
    content::gameplay::BoardSceneRefs refs_;
};

} // namespace bench
