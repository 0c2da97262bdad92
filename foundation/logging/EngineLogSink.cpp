#include "foundation/logging/EngineLogSink.h"

#include <atomic>

#include "platform/log/Log.h"

namespace Kettlevane::Essentials {

namespace {

// The engine log redacts secrets and feeds the test captures.
void EngineLog(std::string_view line) { platform::Log::Write(platform::LogLevel::Exception, line); }

std::atomic<EngineLogSink> g_sink{&EngineLog};

} // namespace

void SetEngineLogSink(EngineLogSink sink) {
    g_sink.store(sink ? sink : &EngineLog);
}

void WriteEngineLog(std::string_view line) noexcept {
    try {
        g_sink.load()(line);
    } catch (...) {
        // A failing sink must not turn a report into a crash.
    }
}

} // namespace Kettlevane::Essentials
