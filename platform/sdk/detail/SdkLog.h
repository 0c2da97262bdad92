// Where the SDK stand-in writes its log lines. By default it is the engine log; tests install a sink
// to read what was written.
#pragma once

#include <functional>
#include <string>

namespace platform::sdk {

enum class SdkLogLevel { Info, Warning, Error };

using SdkLogSink = std::function<void(SdkLogLevel, const std::string&)>;

void SetSdkLogSink(SdkLogSink sink);
void ResetSdkLogSink();
// Never throws: a failing sink is ignored.
void SdkLogWrite(SdkLogLevel level, const std::string& text);

} // namespace platform::sdk
