// The engine log while a test runs, for the fixtures: EngineLines are its exception-level lines (the reports of
// LoggerUtils); the capture itself sees every line.
#pragma once

#include "platform/log/LogCapture.h"

#include <memory>
#include <string>
#include <vector>

namespace fixture {

inline std::unique_ptr<platform::LogCapture>& EngineLog() {
    static std::unique_ptr<platform::LogCapture> capture;
    return capture;
}

inline std::vector<std::string> EngineLines() {
    std::vector<std::string> lines;
    if (EngineLog())
        for (const auto& entry : EngineLog()->Entries())
            if (entry.level == platform::LogLevel::Exception) lines.push_back(entry.text);
    return lines;
}

} // namespace fixture
