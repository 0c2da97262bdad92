// What the client's addresses need to know of the application and of the remote-configuration SDK's saved debug
// selection. The defaults come from the device facts and the SDK; tests and the debugger replace them.
#pragma once

#include "platform/sdk/RemoteConfig.h"

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace liveops {

struct AppIdentity {
    std::string applicationIdentifier;
    std::string appVersion;

    static const AppIdentity& Instance();
    static void Set(AppIdentity identity);
    static void Reset();
};

// A snapshot of the remote-configuration SDK's saved debug selection.
struct TuneSelection {
    platform::sdk::TolmicTuneServerType server = platform::sdk::TolmicTuneServerType::tech;
    std::vector<std::string> cohorts{};
    std::vector<std::string> segments{};
    std::vector<std::string> abTests{};
    std::optional<std::string> sandbox{};
    std::string appId{};
    std::string versionId{};
    platform::sdk::TolmicTuneStatus status = platform::sdk::TolmicTuneStatus::live;
    // The SDK's targeting parameters (none when it gives none).
    std::optional<std::map<std::string, std::string>> targetingParameters{};

    bool IsSimulation() const { return !cohorts.empty() || !segments.empty(); }

    // Read at the moment of the call.
    static TuneSelection Current();
    static TuneSelection FromSdk();
    // Replaces where Current reads from; an empty function restores the SDK.
    static void SetSource(std::function<TuneSelection()> source) { source_ = std::move(source); }

private:
    static inline std::function<TuneSelection()> source_;
};

} // namespace liveops
