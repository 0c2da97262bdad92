#include "content/levels/LevelPreviewScene.h"

#include "levels/board/BoardComponents.h"
#include "levels/loader/LevelLoader.h"
#include "levels/loader/LevelServices.h"
#include "levels/resources/ResourceLibrary.h"
#include "levels/resources/ResourceManager.h"
#include "platform/core/SceneManager.h"
#include "platform/core/SceneObject.h"
#include "platform/render/Camera.h"

namespace content::levels {

using platform::SceneObject;

void BuildLevelPreview() {
    auto* camera = SceneObject::Create("Main Camera");
    camera->SetTag(platform::render::Camera::kMainCameraTag);
    // The boxes root stands at (0, 8.3) and the grid rises 9 units from it; with its border walls the board is 15
    // units wide, which a portrait screen shows at an orthographic size of about 13.5.
    camera->transform()->SetPosition({0, 10.0f, -20});
    auto* cam = camera->AddComponent<platform::render::Camera>();
    cam->orthographicSize = 13.5f;
    cam->backgroundColor = {0.13f, 0.14f, 0.2f, 1};

    auto* resourcesObject = SceneObject::Create("ResourceManager");
    resourcesObject->SetActive(false);
    auto* resources = resourcesObject->AddComponent<Dravelin::Common::ResourceManager>();
    resources->ItemDataList = Dravelin::Common::ResourceLibrary::Default().Items;
    resources->_gameplayContext = ::levels::LevelServices::Instance().GameplayContext;
    resources->WallBlockerPrefab = "Levels/WallBlocker";
    resourcesObject->SetActive(true);

    SceneObject::Create("DockSplineSpawner")->AddComponent<::levels::board::DockSplineSpawnerBase>();
    SceneObject::Create("ZoningHandler")->AddComponent<::levels::board::ZoningHandlerBase>();
    SceneObject::Create("LevelLoader")->AddComponent<::levels::LevelLoader>();
}

void RegisterLevelPreviewScene() {
    platform::SceneManager::Register(LevelPreviewSceneName, [](platform::Scene) { BuildLevelPreview(); });
}

} // namespace content::levels
