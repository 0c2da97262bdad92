// Where the foundation writes the lines it logs itself (reported exceptions). The default is the engine log;
// tests may install their own with SetEngineLogSink.
#pragma once

#include "foundation/Essentials.h"

#include <string_view>

namespace Kettlevane::Essentials {

using EngineLogSink = void (*)(std::string_view line);

// Installs `sink`; null restores the stderr default.
void SetEngineLogSink(EngineLogSink sink);
// Writes one line through the installed sink. Never throws.
void WriteEngineLog(std::string_view line) noexcept;

} // namespace Kettlevane::Essentials
