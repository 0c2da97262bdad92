/*
 * Hangs a lock key on a box, built from the level's settings, and records it on the box so that a
 * repeated call adds no second one. A check that fails leaves the box as it was.
 */
#include "mechanics/customers/CustomerKeyCondition.h"

#include "gameplay/box/BoxComponent.h"
#include "gameplay/customers/CustomerLockKeyComponent.h"
#include "gameplay/level/LevelHandler.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Templates.h"

namespace mechanics::customers {

void AttachCustomerKey(Kettlevane::Essentials::IConditionCollection* collection) {
    auto* box = dynamic_cast<gameplay::BoxComponent*>(collection);
    if (!box || box->CustomerKey.Alive()) return;
    const gameplay::LevelHandler* level = gameplay::LevelHandler::Instance();
    const auto settings = level ? level->GetConditionSettings<CustomerLockKeySettings>() : nullptr;
    if (!settings || settings->KeyPrefab.empty() || !platform::Templates::Contains(settings->KeyPrefab)) return;
    platform::SceneObject* key = platform::Instantiate(settings->KeyPrefab, box->transform(), false);
    if (!key) return;
    auto* component = key->GetComponentInChildren<levels::board::CustomerLockKeyComponentBase>(true);
    // A template without the key component is of no use, and its instance would otherwise stay
    // under the box as a stray object.
    if (!component) {
        platform::Object::Destroy(key);
        return;
    }
    // Recorded only once the component is found, because a live handle here is what stops the next
    // call.
    box->CustomerKey = platform::Handle<levels::board::CustomerLockKeyComponentBase>(component);
    key->transform()->SetLocalPosition(settings->KeySpawnOffset);
    key->transform()->SetLocalRotation(platform::Quaternion::Euler(settings->KeySpawnRotation));
}

} // namespace mechanics::customers
