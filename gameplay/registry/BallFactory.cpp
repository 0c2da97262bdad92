/*
 * Makes a ball in two steps: find or build the scene object, then make sure it carries a
 * BallComponent. Both public calls run through one helper and differ only in the names they pass.
 */
#include "gameplay/registry/BallFactory.h"

#include "gameplay/ball/BallComponent.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Templates.h"

namespace gameplay {

namespace {
BallComponent* Create(const char* templateName, const char* fallbackName, platform::Vector3 position) {
    platform::SceneObject* object = nullptr;
    if (platform::Templates::Contains(templateName))
        object = platform::Instantiate(templateName, position, platform::Quaternion::Identity());
    if (!object) {
        object = platform::SceneObject::Create(fallbackName);
        object->transform()->SetPosition(position);
    }
    auto* ball = object->GetComponent<BallComponent>();
    // A template without a BallComponent gets one added here, just as the bare object does.
    return ball ? ball : object->AddComponent<BallComponent>();
}
} // namespace

BallComponent* BallFactory::CreateBall(platform::Vector3 position) {
    return Create(BallTemplate, "Ball", position);
}

BallComponent* BallFactory::CreateDockLock(platform::Vector3 position) {
    return Create(DockLockTemplate, "DockLock", position);
}

} // namespace gameplay
