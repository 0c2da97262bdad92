#include "platform/sdk/detail/SdkLog.h"

#include "platform/log/Log.h"

namespace platform::sdk {

namespace {
void DefaultSink(SdkLogLevel level, const std::string& text) {
    switch (level) {
    case SdkLogLevel::Info: Log::Info(text); break;
    case SdkLogLevel::Warning: Log::Warning(text); break;
    case SdkLogLevel::Error: Log::Error(text); break;
    }
}
SdkLogSink& Sink() {
    static SdkLogSink sink = DefaultSink;
    return sink;
}
} // namespace

void SetSdkLogSink(SdkLogSink sink) {
    Sink() = sink ? std::move(sink) : SdkLogSink(DefaultSink);
}
void ResetSdkLogSink() {
    Sink() = DefaultSink;
}

void SdkLogWrite(SdkLogLevel level, const std::string& text) {
    try {
        Sink()(level, text);
    } catch (...) {
    }
}

} // namespace platform::sdk
