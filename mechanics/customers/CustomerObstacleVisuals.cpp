/*
 * Turns health changes of held customers into animation, sound and effects. The ice picks an
 * animator trigger by the health value, while the crate ignores the value and gives up one plank
 * per update. Initialize must come first: it stores the controller and casts its settings to the
 * visual's own kind. If that cast fails, the ice still animates and sounds but spawns no effects.
 */
#include "mechanics/customers/CustomerObstacleVisuals.h"

#include "foundation/extensions/AnimatorExtensions.h"
#include "foundation/logging/LoggerUtils.h"
#include "gameplay/feedback/HapticsManager.h"
#include "gameplay/feedback/SoundManager.h"
#include "platform/core/Templates.h"
#include "platform/render/Animator.h"

#include <string>

namespace mechanics::customers {

using namespace Kettlevane::Essentials;

void IceCustomerVisual::Initialize(HealthConditionController* controller) {
    // The pointer is not owned, so the controller has to outlive its use here. Its settings must
    // already be set, since they are read only now.
    controller_ = controller;
    settings_ = controller ? std::dynamic_pointer_cast<IceCustomerLocalSettings>(controller->Settings()) : nullptr;
}

std::string IceCustomerVisual::GetStateTriggerForHealth(int overrideHealth) const {
    if (stateTriggerNames.empty()) {
        LoggerUtils::LogWarning("No state trigger names defined for " + gameObject()->name() +
                                ". Defaulting to first trigger.");
        return {};
    }
    // A negative override means the controller's health, or 0 without a controller. With three
    // names, health 2 picks the third and health 5 also gets the third, after a warning.
    const int health = overrideHealth >= 0 ? overrideHealth : (controller_ ? controller_->Health() : 0);
    if (health >= static_cast<int>(stateTriggerNames.size())) {
        LoggerUtils::LogWarning("Health " + std::to_string(health) +
                                " exceeds the number of state triggers defined. Defaulting to last trigger.");
        return stateTriggerNames.back();
    }
    return stateTriggerNames[static_cast<std::size_t>(health < 0 ? 0 : health)];
}

void IceCustomerVisual::FireTrigger(int health) {
    const std::string trigger = GetStateTriggerForHealth(health);
    // An empty name leaves both the animator and lastTrigger_ untouched.
    if (trigger.empty()) return;
    lastTrigger_ = trigger;
    AnimatorExtensions::SetTriggerParameter(animator.Get(), trigger, true);
}

void IceCustomerVisual::SpawnEffect(const std::string& effect, platform::Vector3 offset,
                                    platform::Vector3 rotation) const {
    if (effect.empty() || !platform::Templates::Contains(effect)) return;
    // The offset is added along world axes, so it does not turn with the visual. The effect gets
    // no parent here and removes itself after 2 seconds.
    if (platform::SceneObject* fx =
            platform::Instantiate(effect, transform()->position() + offset, platform::Quaternion::Euler(rotation)))
        platform::Object::Destroy(fx, 2.0f);
}

void IceCustomerVisual::OnHealthUpdated() {
    FireTrigger(controller_ ? controller_->Health() : -1);
    if (settings_) SpawnEffect(settings_->BreakVFX, settings_->BreakVFXOffset, settings_->BreakVFXRotation);
    TryPlayIceCustomerCrackSound();
    if (gameplay::HapticsManager* haptics = gameplay::HapticsManager::Instance()) haptics->OnItemPickUp();
}

void IceCustomerVisual::OnHealthDepleted() {
    // Zero is passed outright, so the broken state shows whatever health the controller still
    // holds.
    FireTrigger(0);
    if (settings_) SpawnEffect(settings_->DestroyVFX, settings_->DestroyVFXOffset, settings_->DestroyVFXRotation);
    if (gameplay::SoundManager* sound = gameplay::SoundManager::Instance()) sound->PlayIceDestroySound();
    if (gameplay::HapticsManager* haptics = gameplay::HapticsManager::Instance()) haptics->OnItemPickUp();
}

void IceCustomerVisual::TryPlayIceCustomerCrackSound() {
    // The sound manager keeps its own interval per clip, so a crack right on top of the break is dropped there.
    if (gameplay::SoundManager* sound = gameplay::SoundManager::Instance()) sound->PlayIceCrackSound();
}

void IceCustomerVisual::DestroyVisual() {
    platform::Object::Destroy(gameObject());
}

void CrateCustomerVisual::Initialize(HealthConditionController* controller) {
    controller_ = controller;
    settings_ = controller ? std::dynamic_pointer_cast<CrateCustomerLocalSettings>(controller->Settings()) : nullptr;
}

void CrateCustomerVisual::OnHealthUpdated() {
    // Three planks mean a health of 4: three updates take a plank each, and a further one finds
    // the list empty and returns before any sound.
    if (Planks.empty()) return;
    if (gameplay::SoundManager* sound = gameplay::SoundManager::Instance()) sound->PlayWoodenCrateSound();
    AnimatorExtensions::SetTriggerParameter(Anim.Get(), "Destroy", true);
    platform::Handle<platform::SceneObject> last = Planks.back();
    Planks.pop_back();
    if (platform::SceneObject* plank = last.Get()) {
        if (auto* animator = plank->GetComponent<platform::render::Animator>())
            AnimatorExtensions::SetBoolParameter(animator, "Destroy", true);
        // The delay keeps the plank in the scene while its animator reacts to the bool.
        platform::Object::Destroy(plank, PlankRemovalSeconds);
    }
}

void CrateCustomerVisual::DestroyVisual() {
    platform::Object::Destroy(gameObject());
}

} // namespace mechanics::customers
