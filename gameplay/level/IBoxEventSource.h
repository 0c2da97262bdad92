// The box event source of the events bridge (the level handler) and the listeners that follow boxes through it.
#pragma once

#include "foundation/events/IActionSource.h"
#include "foundation/events/IListener.h"
#include "platform/core/Event.h"

namespace gameplay {

class BoxComponent;

class IBoxEventSource : public Kettlevane::Essentials::IActionSource {
public:
    // A box starts launching its balls.
    virtual platform::Event<BoxComponent*>& OnBoxInteracted() = 0;
    // An ordinarily launched box has sent its last ball.
    virtual platform::Event<BoxComponent*>& OnBoxFinishedSending() = 0;
};

class IBoxListener : public Kettlevane::Essentials::IListenerOf<IBoxEventSource> {
public:
    virtual void OnBoxInteracted(BoxComponent* box) = 0;
    virtual void OnBoxFinishedSending(BoxComponent* box) = 0;
};

} // namespace gameplay
