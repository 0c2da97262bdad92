#include "platform/sdk/SdkLog.h"

#include <cstdio>

namespace platform::sdk {

namespace {
void DefaultSink(SdkLogLevel level, const std::string& text) {
    if (level == SdkLogLevel::Info) return;
    std::fprintf(stderr, "%s%s\n", level == SdkLogLevel::Error ? "error: " : "warning: ", text.c_str());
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
