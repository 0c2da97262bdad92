// Applies the remote configuration of every asset at start-up (session order 2), before any later service starts.
#pragma once

#include "foundation/session/ISessionInitializable.h"
#include "foundation/session/SessionInitializableOrderConsts.h"
#include "persistence/remoteconfig/RemoteConfigsContainer.h"
#include "platform/tasks/Cancellation.h"
#include "platform/tasks/Task.h"

#include <memory>
#include <string>

namespace persistence {

// Ties the container to the session start-up and hands out its assets afterwards. The container
// may be null: start-up then applies nothing and lookups give null.
class RemoteConfigInitializer : public Kettlevane::Essentials::ISessionInitializable {
public:
    explicit RemoteConfigInitializer(std::shared_ptr<RemoteConfigsContainer> container)
        : _remoteConfigsContainer(std::move(container)) {}

    virtual std::string ToString() const { return "RemoteConfigInitializer"; }
    int Order() const override { return Kettlevane::Essentials::SessionInitializableOrderConsts::REMOTE_CONFIGS; }
    // Runs ApplyRemote in place and returns a task that is already complete, so nothing is left
    // pending; the cancellation token is not consulted.
    platform::Task<void> Initialize(platform::CancellationToken) override {
        if (_remoteConfigsContainer) _remoteConfigsContainer->ApplyRemote();
        return platform::CompletedTask();
    }
    // Null has two causes: there is no container, or the container holds no asset of this type.
    template <typename TConfig> std::shared_ptr<TConfig> GetConfig() const {
        return _remoteConfigsContainer ? _remoteConfigsContainer->GetConfig<TConfig>() : nullptr;
    }

private:
    std::shared_ptr<RemoteConfigsContainer> _remoteConfigsContainer;
};

} // namespace persistence
