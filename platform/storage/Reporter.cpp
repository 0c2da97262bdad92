#include "platform/storage/Reporter.h"

#include "platform/log/Log.h"
#include <string>

namespace platform::storage {
namespace {

Reporter& Current() {
    static Reporter reporter;
    return reporter;
}

} // namespace

void SetReporter(Reporter reporter) {
    Current() = std::move(reporter);
}

void Report(ReportLevel level, std::string_view text) {
    if (Current()) {
        Current()(level, text);
        return;
    }
    const std::string line = "[storage] " + std::string(text);
    if (level == ReportLevel::Error)
        Log::Error(line);
    else
        Log::Warning(line);
}

} // namespace platform::storage
