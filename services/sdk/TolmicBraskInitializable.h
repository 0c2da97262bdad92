// The first start-up service of all: the session start waits until the publisher SDK reports that its
// initialisation finished (a subscriber that arrives later is told on the SDK's next update).
#pragma once

#include "foundation/session/ISessionInitializable.h"
#include "platform/core/Event.h"

#include <string>

namespace services {

class TolmicBraskInitializable final : public Kettlevane::Essentials::ISessionInitializable {
public:
    int Order() const override;
    platform::Task<void> Initialize(platform::CancellationToken ctoken) override;
    std::string ToString() const { return "TolmicBraskInitializable"; }
    bool Initialized() const { return initialized_; }

private:
    bool initialized_ = false;
    platform::EventToken token_ = 0;
};

} // namespace services
