// A scene component that raises designer-bound delayed events on the scene events of its own scene. Its
// subscriber leaves when that scene unloads or when Unsubscribe is called; the lists are taken as they are at Start.
#pragma once

#include "foundation/delayed/EventWithDelayList.h"
#include "foundation/scenes/SceneSubscriber.h"
#include "platform/core/Component.h"

#include <memory>

namespace Kettlevane::Essentials {

class SceneSubscriberHelper : public platform::Component {
public:
    EventWithDelayList<> onSceneChanged;
    EventWithDelayList<> onSceneChangedPreservative;
    EventWithDelayList<> onSceneUnloaded;
    EventWithDelayList<> onSceneToBeChanged;

    void Unsubscribe();
    const std::shared_ptr<SceneSubscriber>& Subscriber() const { return _subscriber; }

protected:
    void Start() override;

private:
    std::shared_ptr<SceneSubscriber> _subscriber;
};

} // namespace Kettlevane::Essentials
