// Records every log entry (after redaction) while it lives; captures nest, each sees everything. For tests.
#pragma once

#include "platform/log/Log.h"

#include <string_view>
#include <vector>

namespace platform {

class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<LogEntry>& Entries() const { return entries_; }
    // Entries whose text contains `text` (at `level`, or any level when omitted).
    int Count(std::string_view text) const;
    int Count(LogLevel level, std::string_view text = {}) const;
    bool Contains(std::string_view text) const { return Count(text) > 0; }
    void Clear() { entries_.clear(); }

    // Engine side.
    void Record(const LogEntry& entry) { entries_.push_back(entry); }

private:
    std::vector<LogEntry> entries_;
};

} // namespace platform
