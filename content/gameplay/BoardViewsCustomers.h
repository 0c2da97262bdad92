// The procedural looks of the customer mechanics: the padlock and the connection ornament on every tray, the ice
// over a tray, the plank crate, the rod between connected trays, the customer lock key and the flying key; and the
// settings assets the board's customer mechanics read.
#pragma once

#include "foundation/conditions/ConditionsSettingsContainer.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Handle.h"

#include <memory>

namespace platform {
class SceneObject;
}
namespace platform::render {
class Material;
}

namespace gameplay {
class CustomerComponent;
}

namespace content::gameplay {

namespace customer_templates {
constexpr const char* IceVisual = "Gameplay/IceCustomerVisual";
constexpr const char* CrateVisual = "Gameplay/CrateCustomerVisual";
constexpr const char* Connector = "Gameplay/CustomerConnector";
constexpr const char* ConnectorBurst = "Gameplay/CustomerConnectorBurst";
constexpr const char* CrateBurst = "Gameplay/CustomerCrateBurst";
constexpr const char* LockKey = "Gameplay/CustomerLockKey";
constexpr const char* FlyingKey = "Gameplay/FlyingKey";
} // namespace customer_templates

// Adds the padlock and the connection ornament to a customer template (both hidden) and gives the customer its
// held-customer settings.
void AddCustomerMechanicParts(platform::SceneObject& root);
// Registers the templates of the customer mechanics, once.
void RegisterCustomerMechanicTemplates();
// Adds the customer key settings of the level set to a conditions settings container.
void AddCustomerMechanicSettings(Kettlevane::Essentials::ConditionsSettingsContainer& container);

// Colours the connection ornament in the partner's colour and turns it toward the partner.
class CustomerMechanicsView : public platform::Component {
protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void Refresh();

    std::shared_ptr<platform::render::Material> ornament_;
    platform::EventToken token_ = 0;
    bool subscribed_ = false;
};

} // namespace content::gameplay
