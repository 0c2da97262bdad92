/*
 * Gives the rod between two connected customers its default behaviour, no shaping and immediate
 * removal, and forwards the late update to the customer set by Initialize.
 */
#include "gameplay/customers/CustomerConnectorBase.h"

#include "gameplay/customers/CustomerComponent.h"
#include "platform/core/SceneObject.h"

namespace gameplay {

void CustomerConnectorBase::CalculateConnectorLengthAndRotation(platform::SceneObject*, platform::Vector3,
                                                                platform::Vector3, platform::Vector3) {}

void CustomerConnectorBase::PlayConnectionAnimation(platform::SceneObject* from, platform::SceneObject* to,
                                                    platform::SceneObject* connector) {
    for (platform::SceneObject* o : {from, to, connector})
        if (o) platform::Object::Destroy(o);
}

void CustomerConnectorUpdater::Initialize(CustomerComponent* customer) {
    customer_ = platform::Handle<CustomerComponent>(customer);
}

void CustomerConnectorUpdater::LateUpdate() {
    // Before Initialize, or once the customer is gone, the handle yields null and the frame does
    // nothing.
    if (CustomerComponent* customer = customer_.Get()) customer->UpdateConnector();
}

} // namespace gameplay
