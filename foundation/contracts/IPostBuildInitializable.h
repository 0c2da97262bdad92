// A board component initialised once after the level has been built (the level builder calls every active one
// under the boxes root). Declared here so that the level builder can call it without knowing the board's types.
#pragma once

#include "foundation/Essentials.h"

namespace Kettlevane::Essentials {

class IPostBuildInitializable {
public:
    virtual ~IPostBuildInitializable() = default;
    virtual void PostBuildInitialize() = 0;
};

} // namespace Kettlevane::Essentials
