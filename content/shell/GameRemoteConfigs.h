// The game's remote-configuration container as the session builds it: every feature's asset, with the designer
// copies read from the shipped container file.
#pragma once

#include "persistence/remoteconfig/RemoteConfigsContainer.h"

#include <memory>

namespace content::shell {

std::shared_ptr<persistence::RemoteConfigsContainer> BuildGameRemoteConfigs();

} // namespace content::shell
