#include "platform/storage/Reporter.h"

#include <cstdio>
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
    const std::string line(text);
    std::fprintf(stderr, "[storage] %s: %s\n", level == ReportLevel::Error ? "error" : "warning", line.c_str());
}

} // namespace platform::storage
