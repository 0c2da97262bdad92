// Bursts coins into an overlay window toward the coin counter, and after every landing tells the counters how much
// of the amount is still in flight. Never fails toward its caller; every burst of a scene ends when it unloads.
#pragma once

#include "persistence/flights/Burster.h"
#include "persistence/flights/FlightWindows.h"
#include "persistence/flights/UIDistributableTarget.h"
#include "platform/di/Lifecycle.h"

#include <functional>
#include <memory>
#include <string>

namespace persistence {

struct CoinBurstArgs {
    std::int32_t Count = 0; // the coin amount
    platform::Vector3 SpawnPosition;
    UIDistributableTarget* Target = nullptr; // none: the coin counter of lowest priority
    bool ShowText = true;
    std::shared_ptr<const Courier::Params> OverrideCourierParams;
    std::function<void()> OnFinished;
};

class CoinBurster : public platform::di::IDisposable {
public:
    static constexpr const char* Id = "CoinBurster";

    explicit CoinBurster(std::shared_ptr<IWindowOpener<UICoinBursterWindow>> windowManager);
    ~CoinBurster() override;

    std::string ToString() const { return Id; }
    platform::Task<void> BurstAsync(CoinBurstArgs args, platform::CancellationToken ctoken);
    void Burst(CoinBurstArgs args, platform::CancellationToken ctoken) {
        platform::Forget(BurstAsync(std::move(args), ctoken));
    }
    void Dispose() override;

    int OngoingCount() const { return _ongoingCount; }
    // The coin counter chosen when a burst names no target.
    static UIDistributableTarget* ChooseTarget();

private:
    platform::Task<void> BurstInternal(CoinBurstArgs args, platform::CancellationToken token);
    void OnSceneUnloaded();

    std::shared_ptr<IWindowOpener<UICoinBursterWindow>> _windowManager;
    std::shared_ptr<UICoinBursterWindow> _window;
    platform::Handle<platform::Transform> _rootTransform;
    int _ongoingCount = 0;
    std::unique_ptr<platform::CancellationTokenSource> _sceneCts;
    platform::EventToken _unloadToken = 0;
};

} // namespace persistence
