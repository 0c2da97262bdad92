// The SDK stand-in's log lines: written to the one engine log (platform::Log) at their level; tests read them with
// platform::LogCapture like every other line.
#pragma once

#include <string>

namespace platform::sdk {

enum class SdkLogLevel { Info, Warning, Error };

// Never throws.
void SdkLogWrite(SdkLogLevel level, const std::string& text);

} // namespace platform::sdk
