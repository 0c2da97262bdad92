// The engine's log: one sink for every message, with secrets redacted before anything is written or captured.
// Redaction replaces: e-mail addresses; values after key-like names (key, token, secret, password, receipt,
// signature, authorization, session, ... as `name=value`, `name: value` or JSON `"name": "value"`); "Bearer" and
// "Basic" credentials; and long opaque runs (32+ hex digits, or 40+ base64/base64url characters mixing cases and
// digits). Each becomes "[redacted]" (addresses "[email]"), so a message keeps its shape but leaks nothing.
#pragma once

#include <exception>
#include <functional>
#include <string>
#include <string_view>

namespace platform {

// Debug lines are diagnostics that the default minimum level (Info) hides; developer runs lower the minimum.
enum class LogLevel { Debug = -1, Info = 0, Warning = 1, Error = 2, Exception = 3 };

struct LogEntry {
    LogLevel level = LogLevel::Info;
    std::string text;
};

class Log {
public:
    using Sink = std::function<void(const LogEntry&)>;

    static void Debug(std::string_view text) { Write(LogLevel::Debug, text); }
    static void Info(std::string_view text) { Write(LogLevel::Info, text); }
    static void Warning(std::string_view text) { Write(LogLevel::Warning, text); }
    static void Error(std::string_view text) { Write(LogLevel::Error, text); }
    // "<context>: <TypeName>: <message>" (inner errors follow on their own lines).
    static void Exception(const std::exception& e, std::string_view context = {});
    static void Exception(std::exception_ptr e, std::string_view context = {});
    static void Write(LogLevel level, std::string_view text);

    static std::string Redact(std::string_view text);
    // Replaces the output (stderr by default); null restores the default. Captures still see every entry.
    static void SetSink(Sink sink);
    // Messages below this level are not written to the sink (captures still record them).
    static void SetMinimumLevel(LogLevel level);
    static LogLevel MinimumLevel();
    static void Reset();
    static const char* LevelName(LogLevel level);
};

} // namespace platform
