#include "foundation/logging/EngineLogSink.h"

#include "platform/log/Log.h"

namespace Kettlevane::Essentials {

void WriteEngineLog(std::string_view line) noexcept {
    try {
        // The engine log redacts secrets and feeds the test captures.
        platform::Log::Write(platform::LogLevel::Exception, line);
    } catch (...) {
        // A failing log must not turn a report into a crash.
    }
}

} // namespace Kettlevane::Essentials
