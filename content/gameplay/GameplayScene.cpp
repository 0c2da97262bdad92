#include "content/gameplay/GameplayScene.h"

#include "content/gameplay/BoardViews.h"
#include "gameplay/ball/BallComponent.h"
#include "gameplay/box/BoxComponent.h"
#include "gameplay/controls/BoardCamera.h"
#include "gameplay/controls/Controls.h"
#include "gameplay/customers/CustomerComponent.h"
#include "gameplay/customers/CustomerManager.h"
#include "gameplay/customers/CustomerTrigger.h"
#include "gameplay/dock/DockHandler.h"
#include "gameplay/dock/DockLoop.h"
#include "gameplay/feedback/HapticsManager.h"
#include "gameplay/feedback/SoundManager.h"
#include "gameplay/grid/BoardLayers.h"
#include "gameplay/grid/GridKey.h"
#include "gameplay/level/LevelHandler.h"
#include "gameplay/registry/BallFactory.h"
#include "gameplay/registry/BallManager.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Templates.h"
#include "platform/render/Camera.h"

#include <algorithm>
#include <map>
#include <string>

namespace content::gameplay {

namespace gp = ::gameplay;
using platform::SceneObject;
using platform::Vector3;

namespace {
constexpr float kLoopTop = -1.5f, kLoopBottom = -3.5f;
constexpr float kFrontY = -4.8f, kLaneStep = 1.3f;

int BoardColumns(const BoardLevel& level) {
    int columns = 1;
    for (const auto& c : level.Cells)
        columns = std::max(columns, c.Column + 1);
    return columns;
}

SceneObject* BuildDock(float width) {
    auto* dockObject = SceneObject::Create("Dock");
    auto* loop = dockObject->AddComponent<gp::DockLoop>();
    const float l = -0.6f, r = width + 0.6f, mid = (kLoopTop + kLoopBottom) * 0.5f;
    std::vector<Vector3> knots = {{l, kLoopTop, 0},    {width * 0.5f, kLoopTop, 0}, {r, kLoopTop, 0},
                                  {r + 0.7f, mid, 0},  {r, kLoopBottom, 0},         {width * 0.5f, kLoopBottom, 0},
                                  {l, kLoopBottom, 0}, {l - 0.7f, mid, 0}};
    loop->SetSpline(platform::Spline(knots, true));
    dockObject->AddComponent<gp::DockHandler>();
    return dockObject;
}

gp::CustomerManager* BuildLanes(int lanes, float width) {
    auto* lanesObject = SceneObject::Create("Lanes");
    auto* manager = lanesObject->AddComponent<gp::CustomerManager>();
    manager->FallbackCapacity = GameplayScene::CustomerCapacity;
    const float spacing = std::min(2.6f, (width + 1.0f) / static_cast<float>(std::max(1, lanes)));
    const float first = width * 0.5f - spacing * static_cast<float>(lanes - 1) * 0.5f;
    for (int i = 0; i < lanes; ++i) {
        const float x = first + spacing * static_cast<float>(i);
        auto* lane = SceneObject::Create("Lane_" + std::to_string(i), lanesObject->transform());
        auto* front = SceneObject::Create("Front", lane->transform());
        front->transform()->SetPosition({x, kFrontY, 0});
        auto* waiting = SceneObject::Create("Waiting", lane->transform());
        waiting->transform()->SetPosition({x, kFrontY - kLaneStep, 0});
        auto* trigger = SceneObject::Create("Trigger", lane->transform());
        trigger->transform()->SetPosition({x, kLoopBottom, 0});
        trigger->AddComponent<gp::CustomerTrigger>()->Init(i);
        manager->CustomerPositions.emplace_back(front->transform());
        manager->CustomerWaitingPositions.emplace_back(waiting->transform());
    }
    return manager;
}

void BuildBoxes(const BoardLevel& level, gp::LevelHandler* handler, SceneObject* root) {
    auto* boxesParent = SceneObject::Create("BoxesParent", root->transform());
    handler->BoxesParent = platform::Handle<platform::Transform>(boxesParent->transform());
    std::map<int, SceneObject*> groups;
    for (const auto& cell : level.Cells)
        if (!groups.count(cell.Group))
            groups[cell.Group] = SceneObject::Create("Group_" + std::to_string(cell.Group), boxesParent->transform());
    for (const auto& cell : level.Cells) {
        auto* object = SceneObject::Create("box", groups[cell.Group]->transform());
        object->transform()->SetPosition(GameplayScene::CellPosition(cell.Column, cell.Row));
        auto* box = object->AddComponent<gp::BoxComponent>();
        object->AddComponent<BoxView>();
        gp::BoardLayers::AddBoxCollider(*object);
        box->ItemType = cell.Color;
        box->OpenAtStart = cell.OpenAtStart;
        box->PrePlacedBalls = cell.PrePlacedBalls;
        box->SortOrder = 0;
    }
}
} // namespace

Vector3 GameplayScene::CellPosition(int column, int row) {
    return gp::GridKeys::CellCenter(column, row);
}

void GameplayScene::RegisterTemplates() {
    if (!platform::Templates::Contains(gp::BallFactory::BallTemplate))
        platform::Templates::Register(gp::BallFactory::BallTemplate, [](SceneObject& root) {
            root.AddComponent<gp::BallComponent>();
            root.AddComponent<BallView>();
        });
    if (!platform::Templates::Contains(gp::BallFactory::DockLockTemplate))
        platform::Templates::Register(gp::BallFactory::DockLockTemplate,
                                      [](SceneObject& root) { root.AddComponent<gp::BallComponent>(); });
    if (!platform::Templates::Contains(gp::CustomerManager::CustomerTemplate))
        platform::Templates::Register(gp::CustomerManager::CustomerTemplate, [](SceneObject& root) {
            root.AddComponent<gp::CustomerComponent>()->Capacity = CustomerCapacity;
            root.AddComponent<CustomerView>();
        });
}

BoardSceneRefs GameplayScene::Build(const BoardLevel& level, const BoardSceneOptions& options) {
    RegisterTemplates();
    const float width = static_cast<float>(BoardColumns(level)) * 1.5f;
    BoardSceneRefs refs;
    int rows = 1;
    for (const auto& c : level.Cells)
        rows = std::max(rows, c.Row + 1);
    // Frame the board, the dock and the first four customers of each lane, in portrait.
    const float top = static_cast<float>(rows) * 1.5f + 0.6f, bottom = kFrontY - kLaneStep * 3.6f;
    const float halfHeight = std::max((top - bottom) * 0.5f, (width + 3.0f) / (9.0f / 16.0f) * 0.5f);
    const Vector3 centre{width * 0.5f, (top + bottom) * 0.5f, 0};
    auto* cameraObject = SceneObject::Create("Main Camera");
    cameraObject->SetTag(platform::render::Camera::kMainCameraTag);
    cameraObject->transform()->SetPosition({centre.x, centre.y, -10});
    auto* view = cameraObject->AddComponent<platform::render::Camera>();
    view->orthographicSize = halfHeight;
    view->backgroundColor = {0.13f, 0.14f, 0.2f, 1};
    auto* camera = cameraObject->AddComponent<gp::BoardCamera>();
    camera->Center = centre;
    camera->WorldHeight = halfHeight * 2;
    camera->ScreenWidth = options.ScreenWidth;
    camera->ScreenHeight = options.ScreenHeight;
    refs.camera = platform::Handle<gp::BoardCamera>(camera);
    auto* managers = SceneObject::Create("Managers");
    managers->AddComponent<gp::BallManager>();
    managers->AddComponent<gp::SoundManager>();
    managers->AddComponent<gp::HapticsManager>();
    refs.controls = platform::Handle<gp::Controls>(managers->AddComponent<gp::Controls>());
    SceneObject* dock = BuildDock(width);
    refs.dock = platform::Handle<gp::DockHandler>(dock->GetComponent<gp::DockHandler>());
    BuildStaticViews(dock, width, static_cast<float>(rows) * 1.5f);
    auto* manager = BuildLanes(level.Lanes, width);
    if (options.SavedLevel >= 0) manager->SavedLevel = options.SavedLevel;
    refs.customers = platform::Handle<gp::CustomerManager>(manager);
    auto* root = SceneObject::Create("Level_" + level.Name);
    auto* handler = root->AddComponent<gp::LevelHandler>();
    handler->LevelName = level.Name;
    handler->Seed = level.Seed;
    handler->Colors = level.Colors;
    handler->LockedSpots = level.LockedSpots;
    if (options.SavedLevel >= 0) handler->SavedLevel = options.SavedLevel;
    BuildBoxes(level, handler, root);
    handler->Initialize();
    refs.level = platform::Handle<gp::LevelHandler>(handler);
    return refs;
}

} // namespace content::gameplay
