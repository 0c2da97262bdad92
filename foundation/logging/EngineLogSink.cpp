#include "foundation/logging/EngineLogSink.h"

#include <atomic>
#include <cstdio>

namespace Kettlevane::Essentials {

namespace {

void StderrSink(std::string_view line) {
    std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
}

std::atomic<EngineLogSink> g_sink{&StderrSink};

} // namespace

void SetEngineLogSink(EngineLogSink sink) {
    g_sink.store(sink ? sink : &StderrSink);
}

void WriteEngineLog(std::string_view line) noexcept {
    try {
        g_sink.load()(line);
    } catch (...) {
        // A failing sink must not turn a report into a crash.
    }
}

} // namespace Kettlevane::Essentials
