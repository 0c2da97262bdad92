// A scene component that designer-wired events can log through: LoggerUtils::Log, a debug line of the engine log.
#pragma once

#include "foundation/logging/LoggerUtils.h"
#include "platform/core/Component.h"

#include <string_view>

namespace Kettlevane::Essentials {

class LoggerHelper : public platform::Component {
public:
    void z_Log(std::string_view msg) { LoggerUtils::Log(this, msg); }
};

} // namespace Kettlevane::Essentials
