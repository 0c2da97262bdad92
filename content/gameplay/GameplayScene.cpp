#include "content/gameplay/GameplayScene.h"

#include "content/gameplay/BlockerViews.h"
#include "content/gameplay/BoardFrame.h"
#include "content/gameplay/BoardViews.h"
#include "content/gameplay/BoardViewsMechanics.h"
#include "content/gameplay/BoardViewsCustomers.h"
#include "content/gameplay/BoardViewsSpawners.h"
#include "content/gameplay/BoosterTemplates.h"
#include "content/gameplay/FlowMechanicTemplates.h"
#include "foundation/messaging/GameEvents.h"
#include "foundation/messaging/MessageBusStatic.h"
#include "gameplay/ball/BallComponent.h"
#include "gameplay/board/BoardCollision.h"
#include "gameplay/board/BoardLayers.h"
#include "gameplay/box/BoxComponent.h"
#include "gameplay/controls/BoardCamera.h"
#include "gameplay/controls/Controls.h"
#include "gameplay/customers/CustomerComponent.h"
#include "gameplay/customers/CustomerManager.h"
#include "gameplay/customers/CustomerTrigger.h"
#include "gameplay/dock/DockHandler.h"
#include "gameplay/dock/DockLoop.h"
#include "gameplay/dock/DockSplineSpawner.h"
#include "gameplay/feedback/HapticsManager.h"
#include "gameplay/feedback/SoundManager.h"
#include "gameplay/grid/EmptyGridSlot.h"
#include "gameplay/grid/GridKey.h"
#include "gameplay/grid/GridSlotManager.h"
#include "gameplay/level/LevelHandler.h"
#include "gameplay/registry/BallFactory.h"
#include "gameplay/registry/BallManager.h"
#include "gameplay/registry/GridHelpers.h"
#include "gameplay/ui/BoardFullHintScreen.h"
#include "levels/builder/LevelBuilder.h"
#include "levels/loader/LevelLoader.h"
#include "levels/loader/LevelServices.h"
#include "levels/resources/ResourceLibrary.h"
#include "levels/resources/ResourceManager.h"
#include "mechanics/common/ConditionSettings.h"
#include "mechanics/customers/CustomerMechanics.h"
#include "platform/core/Find.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Templates.h"
#include "platform/log/Log.h"
#include "platform/render/Animator.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Screen.h"

#include <algorithm>
#include <string>

namespace content::gameplay {

namespace gp = ::gameplay;
namespace ge = Kettlevane::Essentials::GameEvents;
using platform::SceneObject;
using platform::Vector3;

namespace {
// The loader builds the board with its boxes root at this height; the dock and the lanes stand below it.
constexpr float kBoardBottom = 8.3f;
constexpr float kLoopTop = kBoardBottom - 2.25f, kLoopBottom = kBoardBottom - 4.25f;
constexpr float kFrontY = kBoardBottom - 5.55f, kLaneStep = 1.3f;
// The loop runs round a seven-column board (10.5 units) centred on x = 0.
constexpr float kLoopHalfWidth = 5.25f + 0.6f;
// How far the loop's rounded ends reach beyond its straight parts, and the trays of a lane kept in view.
constexpr float kLoopEnd = 0.7f;
constexpr int kShownTrays = 3;
constexpr const char* kCompletedParticlesTemplate = "Gameplay/CustomerCompletedParticles";
constexpr int kMaxLanes = 6;
constexpr const char* kBombBoxTemplate = "Gameplay/BombBox";
constexpr const char* kDockSpotTemplate = "Gameplay/DockSpot";

void BoxTemplate(const std::string& name) {
    platform::Templates::RegisterIfMissing(name, [](SceneObject& root) {
        root.AddComponent<gp::BoxComponent>();
        root.AddComponent<BoxView>();
        gp::BoardLayers::AddBoxCollider(root);
        AddBoxMarkers(root);
    });
}

levels::LevelBuilderConfigSO BoardBuilderConfig() {
    GameplayScene::RegisterTemplates();
    levels::LevelBuilderConfigSO config = levels::LevelBuilderConfigSO::Default();
    config.AddLevelHandler = [](SceneObject& root) -> levels::board::LevelHandlerBase* {
        return root.AddComponent<gp::LevelHandler>();
    };
    config.TutoCanvasPrefabs = BoosterTemplates::TutorialCanvases();
    RegisterBoosterTemplates();
    config.DockLockKeyPrefab = BoosterTemplates::DockLockKey;
    return config;
}

// Lays the lanes and the view out for the level once it is built: one lane per authored lane, spread under the
// dock, and the camera framing the board, the dock and the first customers of every lane, in portrait.
class BoardLayout : public platform::Component {
public:
    BoardSceneOptions Options;

protected:
    void Awake() override {
        Kettlevane::Essentials::MessageBusStatic::Bus().Bind<ge::LevelInitialized>(this, &BoardLayout::OnLevel);
        Kettlevane::Essentials::MessageBusStatic::Bus().Bind<ge::BoxActivated>(this, &BoardLayout::OnLaunch);
    }
    void OnDestroy() override {
        Kettlevane::Essentials::MessageBusStatic::Bus().UnBind<ge::LevelInitialized>(this, &BoardLayout::OnLevel);
        Kettlevane::Essentials::MessageBusStatic::Bus().UnBind<ge::BoxActivated>(this, &BoardLayout::OnLaunch);
    }

private:
    // A launched box answers the tap in the same frame: it dips while its first ball is still in the slot.
    void OnLaunch(const ge::BoxActivated& message) {
        if (!message.Box) return;
        if (auto* animator = message.Box->gameObject()->GetComponent<platform::render::Animator>())
            if (animator->HasParameter("Launch")) animator->SetTrigger("Launch");
    }

    void OnLevel(const ge::LevelInitialized&) {
        gp::LevelHandler* level = gp::LevelHandler::Instance();
        if (!level) return;
        LayOutLanes(level);
        FrameBoard();
        PlaceBlocker();
        WarmUp();
    }

    // The entry barrier sits across the way from the entry down onto the loop.
    static void PlaceBlocker() {
        gp::DockHandler* dock = gp::DockHandler::Instance();
        platform::SceneObject* blocker = dock ? dock->BallBlocker.Get() : nullptr;
        if (!blocker) return;
        const Vector3 entry = dock->EntryPosition();
        blocker->transform()->SetPosition({entry.x, entry.y - 0.55f, -0.2f});
    }

    // What the first tap would otherwise build on the spot: the ball and burst templates and the moments' sounds.
    static void WarmUp() {
        platform::Templates::Get(gp::BallFactory::BallTemplate);
        platform::Templates::Get(kCompletedParticlesTemplate);
        gp::SoundManager::WarmUp();
    }

    void LayOutLanes(gp::LevelHandler* level) {
        auto* manager = platform::FindObjectOfType<gp::CustomerManager>();
        if (!manager || !manager->CustomerPositions.empty()) return;
        const int authored = static_cast<int>(level->CustomerLaneDatas.size());
        const int lanes = std::clamp(authored, 1, kMaxLanes);
        if (lanes != authored)
            platform::Log::Warning("[GameplayScene] level '" + level->LevelName + "' has " + std::to_string(authored) +
                                   " customer lanes; the scene shows " + std::to_string(lanes));
        const float spacing = std::min(2.6f, (kLoopHalfWidth * 2.0f) / static_cast<float>(lanes));
        const float first = -spacing * static_cast<float>(lanes - 1) * 0.5f;
        for (int i = 0; i < lanes; ++i) {
            const float x = first + spacing * static_cast<float>(i);
            auto* lane = SceneObject::Create("Lane_" + std::to_string(i), manager->transform());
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
        // Keys waiting for a padlocked customer stand in a column left of the lanes.
        auto* keys = SceneObject::Create("LockKeys", manager->transform());
        keys->transform()->SetPosition(
            {std::min(first - 1.6f, -kLoopHalfWidth - 0.4f), kFrontY - kLaneStep * 1.6f, -1});
        manager->CustomerLockKeysPosition = platform::Handle<platform::Transform>(keys->transform());
        manager->KeysWaitingOffset = {0, 0.85f, 0};
    }

    void FrameBoard() {
        const Vector3 origin = gp::GridKeys::BoardOrigin();
        const float columns = static_cast<float>(levels::LevelBuilder::GridColumns());
        // The level grid has seven rows above the bottom one's lower edge; boxes may stand higher.
        float top = origin.y - 0.75f + 7 * 1.5f;
        float left = origin.x - 0.75f, right = left + columns * 1.5f;
        for (gp::BoxComponent* box : gp::GridHelpers::CopyAllRegisteredBoxesToNewArray()) {
            const Vector3 p = box->transform()->position();
            top = std::max(top, p.y + 0.75f);
            left = std::min(left, p.x - 0.75f);
            right = std::max(right, p.x + 0.75f);
        }
        // Everything the level built (walls included) stays in view.
        float levelMinX = left, levelMaxX = right, levelMaxY = top;
        if (gp::LevelHandler* level = gp::LevelHandler::Instance())
            for (auto* r :
                 level->transform()->root()->gameObject()->GetComponentsInChildren<platform::render::MeshRenderer>())
                if (r->mesh()) {
                    const platform::Bounds b = r->bounds();
                    levelMinX = std::min(levelMinX, b.min().x);
                    levelMaxX = std::max(levelMaxX, b.max().x);
                    levelMaxY = std::max(levelMaxY, b.max().y);
                }
        const float bottomEdge = origin.y - 0.75f;
        const BoardFrameColours colours = FrameColoursOfZone();
        // The panel frames the whole board, its walls included.
        // (its frame, 0.45 units round it, ends where the walls do)
        const float panelLeft = std::min(left, levelMinX + 0.45f), panelRight = std::max(right, levelMaxX - 0.45f);
        const float panelTop = std::max(top, levelMaxY - 0.45f);
        SceneObject* panel = AddBoardPanel({(panelLeft + panelRight) * 0.5f, (bottomEdge + panelTop) * 0.5f, 0},
                                           {panelRight - panelLeft, panelTop - bottomEdge}, colours);
        // Walls that run along the board's top close it there: the panel grows only until its body meets the walls'
        // top (its frame's rim shows above them, as at the sides), never into the free height as a strip of bare
        // panel above the walls.
        if (levelMaxY - 0.45f >= top)
            if (auto* growth = panel->GetComponent<BoardPanelGrowth>())
                growth->MaxGrowth = std::max(0.0f, levelMaxY - growth->Top);
        if (auto* backdrop = platform::FindObjectOfType<BoardBackdrop>())
            backdrop->SetColours(colours.top, colours.bottom);
        // What must be seen: the panel, the loop with its rounded ends and the trays of every lane, front first.
        float minX = std::min(left - 0.2f, levelMinX), maxX = std::max(right + 0.2f, levelMaxX);
        minX = std::min(minX, -kLoopHalfWidth - kLoopEnd - 0.6f);
        maxX = std::max(maxX, kLoopHalfWidth + kLoopEnd + 0.6f);
        if (auto* manager = platform::FindObjectOfType<gp::CustomerManager>())
            for (const auto& front : manager->CustomerPositions)
                if (const platform::Transform* t = front.Get()) {
                    minX = std::min(minX, t->position().x - 1.0f);
                    maxX = std::max(maxX, t->position().x + 1.0f);
                }
        float minY = kFrontY - kLaneStep * static_cast<float>(kShownTrays - 1) - 0.5f;
        const float maxY = std::max(top + 0.2f, levelMaxY);
        auto* camera = gp::BoardCamera::Instance();
        if (!camera) return;
        // The booster strip is the screen's bottom bar when the scene has one: it joins the frame and the bar's own
        // margin shrinks to a sliver.
        // On a wide screen the band keeps the board's width (a phone's), and the zone's background shows beside it.
        const float bandWidth = maxX - minX + 2 * camera->FramePadding, bandX = (minX + maxX) * 0.5f;
        if (platform::SceneObject* boosters = platform::SceneObject::Find("Boosters"))
            for (auto* r : boosters->GetComponentsInChildren<platform::render::MeshRenderer>()) {
                const std::string& part = r->gameObject()->name();
                if (part == "BoosterBar") {
                    minY = std::min(minY, r->bounds().min().y);
                    camera->BottomBar = 0.02f;
                }
                if (part == "BoosterBackdrop" || part == "BoosterBarEdge") {
                    platform::Transform* t = r->transform();
                    t->SetPosition({bandX, t->position().y, t->position().z});
                    t->SetLocalScale({bandWidth, t->localScale().y, t->localScale().z});
                }
            }
        camera->HoldToBottom = true;
        camera->Frame({minX, minY}, {maxX, maxY}, platform::render::Screen::width(),
                      platform::render::Screen::height());
    }
};

BoardSceneRefs BuildScene(const BoardSceneOptions& options) {
    GameplayScene::RegisterTemplates();
    // The spawner registry starts clean and resets itself at every level end.
    gp::GridSlotManager::InitStatics();
    BoardSceneRefs refs;
    auto* cameraObject = SceneObject::Create("Main Camera");
    cameraObject->SetTag(platform::render::Camera::kMainCameraTag);
    cameraObject->transform()->SetPosition({0, kBoardBottom, -10});
    auto* view = cameraObject->AddComponent<platform::render::Camera>();
    view->orthographicSize = 12;
    view->backgroundColor = {0.13f, 0.14f, 0.2f, 1};
    refs.camera = platform::Handle<gp::BoardCamera>(cameraObject->AddComponent<gp::BoardCamera>());
    cameraObject->AddComponent<BoardBackdrop>();

    auto* resourcesObject = SceneObject::Create("ResourceManager");
    resourcesObject->SetActive(false);
    auto* resources = resourcesObject->AddComponent<Dravelin::Common::ResourceManager>();
    resources->ItemDataList = Dravelin::Common::ResourceLibrary::Default().Items;
    resources->_gameplayContext = levels::LevelServices::Instance().GameplayContext;
    resources->BallPrefab = gp::BallFactory::BallTemplate;
    resources->DockLockPrefab = gp::BallFactory::DockLockTemplate;
    resources->CustomerPrefab = gp::CustomerManager::CustomerTemplate;
    resources->BoxPrefab = "Levels/Box";
    resources->HiddenBoxPrefab = mechanic_templates::HiddenBox;
    resources->SuperHiddenBoxPrefab = mechanic_templates::SuperHiddenBox;
    resources->ThreeColorBoxPrefab = mechanic_templates::ThreeColorBox;
    resources->CustomerKeyBoxPrefab = "Levels/CustomerKeyBox";
    resources->CustomerConnectorPrefab = customer_templates::Connector;
    resources->BombBoxPrefab = kBombBoxTemplate;
    resources->WallBlockerPrefab = "Levels/WallBlocker";
    resources->DockSpotLight = std::make_shared<Dravelin::Common::Material>(
        Dravelin::Common::Material{"DockSpotLight", {0.55f, 0.58f, 0.7f, 1}});
    resources->DockSpotDark = std::make_shared<Dravelin::Common::Material>(
        Dravelin::Common::Material{"DockSpotDark", {0.3f, 0.32f, 0.42f, 1}});
    resourcesObject->SetActive(true);

    auto* managers = SceneObject::Create("Managers");
    managers->AddComponent<gp::BallManager>();
    managers->AddComponent<gp::SoundManager>();
    managers->AddComponent<gp::HapticsManager>();
    refs.controls = platform::Handle<gp::Controls>(managers->AddComponent<gp::Controls>());
    managers->AddComponent<BoardLayout>()->Options = options;
    managers->AddComponent<gp::BoardFullHintScreen>()->BoardFullPopup = AddBoardFullPopup()->GetHandle();
    AddZoningHandler();

    auto* dockObject = SceneObject::Create("Dock");
    dockObject->AddComponent<gp::DockSplineSpawner>()->DockSplines = {GameplayScene::DockLoopTemplate};
    refs.dock = platform::Handle<gp::DockHandler>(dockObject->AddComponent<gp::DockHandler>());
    refs.dock->DockSpotPrefab = kDockSpotTemplate;
    // The barrier stands where launched balls join the loop, at its first place.
    SceneObject* blocker = AddBallBlocker({-kLoopHalfWidth + 0.9f, kLoopTop, 0});
    refs.dock->BallBlocker = blocker->GetHandle();
    auto* fullTag = blocker->AddComponent<FullTag>();
    fullTag->Dock = refs.dock;
    if (platform::Transform* tag = blocker->transform()->Find("Tag")) fullTag->Tag = tag->gameObject()->GetHandle();
    gp::BoardCollision::Install();

    auto* lanesObject = SceneObject::Create("Lanes");
    auto* manager = lanesObject->AddComponent<gp::CustomerManager>();
    manager->FallbackCapacity = GameplayScene::CustomerCapacity;
    manager->CustomerCompletedParticles = kCompletedParticlesTemplate;
    if (options.SavedLevel >= 0) manager->SavedLevel = options.SavedLevel;
    refs.customers = platform::Handle<gp::CustomerManager>(manager);

    BoosterLayout boosters;
    boosters.BoardBottom = kBoardBottom;
    boosters.LoopTop = kLoopTop;
    boosters.FrontY = kFrontY;
    boosters.ViewBottom = kFrontY - kLaneStep * 3.6f - 1.3f;
    AddBoosterObjects(boosters);

    auto* loaderObject = SceneObject::Create("LevelLoader");
    auto* loader = loaderObject->AddComponent<levels::LevelLoader>();
    loader->BuilderConfig = BoardBuilderConfig();
    auto conditionSettings = std::make_shared<Kettlevane::Essentials::ConditionsSettingsContainer>(
        *::mechanics::BoxMechanicsSettings::Default().Conditions);
    AddCustomerMechanicSettings(*conditionSettings);
    loader->ConditionsSettingsContainer = conditionSettings;
    refs.loader = platform::Handle<levels::LevelLoader>(loader);
    return refs;
}
} // namespace

Vector3 GameplayScene::CellPosition(int column, int row) {
    return gp::GridKeys::CellCenter(column, row);
}

void GameplayScene::RegisterTemplates() {
    // The builder's box templates carry the board's own box; the other mechanics keep the builder's defaults
    // until the board plays them.
    BoxTemplate("Levels/Box");
    BoxTemplate("Levels/ConnectedBox");
    RegisterBlockerTemplates();
    // A level's empty cells are the board's own empty slots (no look: the board's panel shows through).
    platform::Templates::RegisterIfMissing("Levels/EmptySlot",
                                           [](SceneObject& root) { root.AddComponent<gp::EmptyGridSlot>(); });
    RegisterMechanicTemplates();
    BoxTemplate("Levels/CustomerKeyBox");
    mechanics::customers::InstallCustomerMechanics();
    RegisterCustomerMechanicTemplates();
    // The bomb helper box is an invisible stand-in: a box and its collider for the neighbour rays, no look.
    platform::Templates::RegisterIfMissing(kBombBoxTemplate, [](SceneObject& root) {
        root.AddComponent<gp::BoxComponent>();
        gp::BoardLayers::AddBoxCollider(root);
    });
    platform::Templates::RegisterIfMissing(gp::BallFactory::BallTemplate, [](SceneObject& root) {
        root.AddComponent<gp::BallComponent>();
        root.AddComponent<BallView>();
    });
    platform::Templates::RegisterIfMissing(gp::BallFactory::DockLockTemplate, [](SceneObject& root) {
        root.AddComponent<gp::BallComponent>();
        AddDockLockLook(root);
    });
    RegisterBoosterTemplates();
    RegisterFlowMechanicTemplates();
    RegisterSpawnerTemplates();
    platform::Templates::RegisterIfMissing(gp::CustomerManager::CustomerTemplate, [](SceneObject& root) {
        root.AddComponent<gp::CustomerComponent>()->Capacity = CustomerCapacity;
        root.AddComponent<CustomerView>();
        AddCustomerMechanicParts(root);
    });
    RegisterCustomerCompletedParticles(kCompletedParticlesTemplate);
    platform::Templates::RegisterIfMissing(kDockSpotTemplate, [](SceneObject& root) { AddDockSpotLook(root); });
    platform::Templates::RegisterIfMissing(DockLoopTemplate, [](SceneObject& root) {
        auto* loop = root.AddComponent<gp::DockLoop>();
        const float l = -kLoopHalfWidth, r = kLoopHalfWidth, mid = (kLoopTop + kLoopBottom) * 0.5f;
        std::vector<Vector3> knots = {{l, kLoopTop, 0},       {0, kLoopTop, 0},      {r, kLoopTop, 0},
                                      {r + kLoopEnd, mid, 0}, {r, kLoopBottom, 0},   {0, kLoopBottom, 0},
                                      {l, kLoopBottom, 0},    {l - kLoopEnd, mid, 0}};
        loop->SetSpline(platform::Spline(knots, true));
        AddBelt(&root);
    });
}

BoardSceneRefs GameplayScene::Build(const BoardLevel& level, const BoardSceneOptions& options) {
    BoardSceneRefs refs = BuildScene(options);
    levels::LevelLoader* loader = refs.loader.Get();
    std::shared_ptr<const Tessaloop::LevelEditor::Data::LevelDataSO> data =
        level.Data ? level.Data : ToLevelData(level);
    loader->CurrentLevelName = data->name;
    SceneObject* root = levels::LevelBuilder::Build(
        *data, loader->BuilderConfig, *levels::LevelLoader::RuntimeDescriptorRegistry(), {0, kBoardBottom, 0}, false);
    if (!root) return refs; // refused by the builder, which said why
    root->SetTag("Level");
    auto* handler = root->GetComponent<gp::LevelHandler>();
    refs.level = platform::Handle<gp::LevelHandler>(handler);
    if (handler) {
        handler->LevelName = data->name;
        if (options.SavedLevel >= 0) handler->SavedLevel = options.SavedLevel;
    }
    return refs;
}

BoardSceneRefs GameplayScene::BuildFromProgression(const BoardSceneOptions& options) {
    return BuildScene(options);
}

} // namespace content::gameplay
