// A headless board for tests: a fresh engine on the fixed-step clock with the gameplay scene of a small level,
// helpers to step game time, tap cells through the pointer, and count the level's messages.
#pragma once

#include "content/gameplay/BoardEventLog.h"
#include "content/gameplay/GameplayScene.h"
#include "content/gameplay/ShippedLevels.h"
#include "gameplay/ball/BallComponent.h"
#include "gameplay/box/BoxComponent.h"
#include "gameplay/controls/BoardCamera.h"
#include "gameplay/customers/CustomerComponent.h"
#include "gameplay/customers/CustomerManager.h"
#include "gameplay/dock/DockHandler.h"
#include "gameplay/level/LevelHandler.h"
#include "gameplay/registry/BallManager.h"
#include "levels/io/LevelRegistry.h"
#include "levels/data/LevelDataSO.h"
#include "platform/core/Find.h"
#include "platform/core/SceneObject.h"
#include "platform/input/Input.h"
#include "platform/render/RenderSystems.h"
#include "platform/testing/EngineHarness.h"
#include "platform/time/Time.h"

#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace gameplay_tests {

using namespace gameplay;
using content::gameplay::BoardCell;
using content::gameplay::BoardLevel;
using content::gameplay::GameplayScene;
using Dravelin::Common::ItemTypesEnum;

// Rows bottom first: '.' no box, digits are colours, '?' drawn from the seed; the bottom row is open at start.
inline BoardLevel MakeLevel(const std::vector<std::string>& rows, int lanes = 3, int seed = 7, int colors = 4) {
    return content::gameplay::BoardFromRows("Fixture", seed, colors, lanes, rows);
}

// The level data of a compact board moved up one row, its boxes closed, over a row of open empty slots (the grid's
// bottom row), as the shipped levels open; `keyAt` puts a dock lock key of `keyAmount` in the box at (column, row)
// of the compact board. Open to further changes before it is given to the board.
inline std::shared_ptr<Tessaloop::LevelEditor::Data::LevelDataSO>
OverEmptySlots(const BoardLevel& level, std::pair<int, int> keyAt = {-1, -1}, int keyAmount = 6) {
    namespace Data = Tessaloop::LevelEditor::Data;
    auto data = std::make_shared<Data::LevelDataSO>(*content::gameplay::ToLevelData(level));
    data->_lockedSpots = level.LockedSpots;
    std::vector<int> columns;
    for (Data::CellData& c : data->Cells()) {
        if (c.Position.y == 6) columns.push_back(c.Position.x);
        if (c.Position.x == keyAt.first && c.Position.y == 6 - keyAt.second) c.DockLockKey = keyAmount;
        c.Position.y -= 1;
        c.Modifiers = Data::CellModifiers::None;
    }
    for (int x : columns) {
        Data::CellData slot;
        slot.Position = {x, 6};
        slot.Category = Data::CellCategory::Empty;
        slot.Modifiers = Data::CellModifiers::OpenAtStart;
        data->Cells().push_back(slot);
    }
    return data;
}

class BoardFixture : public ::testing::Test {
protected:
    // `before` runs once the engine has booted, before the board is built (scene objects the board finds).
    void Build(const BoardLevel& level, const std::function<void()>& before = {}) {
        harness_.StepFrames(1);
        // Animators and particles run as in the game, so that the looks are seen as a player sees them.
        platform::render::RenderSystems::Install(harness_.engine());
        if (before) before();
        platform::input::Input::Reset();
        platform::Time::SetTimeScale(1);
        log_ = std::make_unique<content::gameplay::BoardEventLog>();
        refs_ = GameplayScene::Build(level);
        platform::input::Input::SetScreenSize(540, 960);
        platform::Time::MarkLevelLoaded();
        Frames(2);
    }
    // A shipped level, built as it stands from its level file.
    void BuildShipped(const std::string& name) {
        auto registry = levels::io::LevelRegistry::LoadFromAssets();
        ASSERT_TRUE(registry);
        auto board = content::gameplay::FromLevelData(registry->FindLevel(name));
        ASSERT_TRUE(board.level) << board.error;
        Build(*board.level);
    }
    void TearDown() override {
        platform::render::RenderSystems::Uninstall(harness_.engine());
        log_.reset();
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            platform::input::Input::BeginFrame();
            harness_.StepFrames(1);
        }
    }
    void Seconds(double s) { Frames(static_cast<int>(s * 60.0 + 0.5)); }
    // A press and release at a cell, through the pointer and the board camera.
    void TapCell(int column, int row) { TapAt(GameplayScene::CellPosition(column, row)); }
    void TapAt(platform::Vector3 world) {
        auto screen = refs_.camera->WorldToScreenPoint(world);
        platform::input::Input::BeginFrame();
        platform::input::Input::PointerMove(screen);
        platform::input::Input::PointerDown(screen);
        harness_.StepFrames(1);
        platform::input::Input::BeginFrame();
        platform::input::Input::PointerUp(screen);
        harness_.StepFrames(1);
    }
    BoxComponent* BoxAt(int column, int row) {
        auto p = GameplayScene::CellPosition(column, row);
        for (BoxComponent* b : platform::FindObjectsOfType<BoxComponent>())
            if (!b->IsDestroyed() && (b->transform()->position() - p).Magnitude() < 0.1f) return b;
        return nullptr;
    }
    int Count(const std::string& prefix) const {
        int n = 0;
        for (const auto& line : log_->Lines())
            if (line.find(prefix) != std::string::npos) ++n;
        return n;
    }
    LevelHandler& Level() { return *refs_.level; }
    DockHandler& Dock() { return *refs_.dock; }
    CustomerManager& Lanes() { return *refs_.customers; }
    // Puts `count` balls of a colour straight onto an empty loop, the furthest first, as pre-placed balls are.
    void FillDock(int count, ItemTypesEnum colour) {
        for (int i = count - 1; i >= 0; --i) {
            auto* object = platform::SceneObject::Create("fill");
            auto* ball = object->AddComponent<BallComponent>();
            ball->Init(colour);
            Dock().AddPrePlacedBallToDock(ball, i);
        }
        Dock().ReOrderList(false);
    }

    platform::EngineHarness harness_;
    std::unique_ptr<content::gameplay::BoardEventLog> log_;
    content::gameplay::BoardSceneRefs refs_;
};

} // namespace gameplay_tests
