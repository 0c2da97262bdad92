/*
 * Fetches the lose flow's two remote records, each by its pair of asset type and record type, and
 * puts both assets into the configuration container.
 */
#include "shell/lose/LoseFlowConfig.h"

#include "persistence/remoteconfig/RemoteConfigsExtensions.h"

#include <algorithm>

namespace shell {

std::shared_ptr<LoseFlowConfig> GetLoseFlowConfig() {
    return persistence::RemoteConfigsExtensions::GetData<LoseFlowData, LoseFlowConfig>();
}

std::shared_ptr<LoseFlowPriorityConfig> GetLoseFlowPriorityConfig() {
    return persistence::RemoteConfigsExtensions::GetData<LoseFlowPriorityData, LoseFlowPriorityConfig>();
}

namespace {
// An entry of type T, or of a type derived from it, counts as present, so an asset already in the
// container is kept with its values and a repeated call adds nothing.
template <typename T> void AddOnce(persistence::RemoteConfigsContainer& container) {
    const bool present = std::any_of(container.remoteConfigs.begin(), container.remoteConfigs.end(),
                                     [](const auto& c) { return std::dynamic_pointer_cast<T>(c) != nullptr; });
    if (!present) container.remoteConfigs.push_back(std::make_shared<T>());
}
} // namespace

void AddLoseFlowRemoteConfigs(persistence::RemoteConfigsContainer& container) {
    AddOnce<LoseFlowData>(container);
    AddOnce<LoseFlowPriorityData>(container);
}

} // namespace shell
