// The publisher SDK as the foundation sees it: the premium (no advertisements) switch and exception reporting.
#pragma once

#include "foundation/Essentials.h"

#include <exception>

namespace Kettlevane::Essentials {

class ITolmicBridge {
public:
    virtual ~ITolmicBridge() = default;
    virtual void EnablePremium() = 0;
    // Hands the exception to the SDK's crash and exception reporting.
    virtual void LogTolmicException(std::exception_ptr exception) = 0;
};

} // namespace Kettlevane::Essentials
