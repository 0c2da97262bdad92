// The lines the foundation logs itself (reported exceptions) go to the engine log, platform::Log, at Exception
// level; tests read them with a platform::LogCapture.
#pragma once

#include "foundation/Essentials.h"

#include <string_view>

namespace Kettlevane::Essentials {

// Writes one line to the engine log. Never throws.
void WriteEngineLog(std::string_view line) noexcept;

} // namespace Kettlevane::Essentials
