// Crash reporting of the SDK stand-in: exceptions, messages, custom data and breadcrumbs go to the log and are kept
// for tests. Nothing here throws, whatever it is given.
#pragma once

#include <exception>
#include <map>
#include <string>
#include <vector>

namespace platform::sdk {

struct CrashReport {
    std::string kind; // "exception" or "message"
    std::string type; // exception type name
    std::string text;
};

class CrashReporter {
public:
    void LogException(const std::exception& e) noexcept;
    void LogException(std::exception_ptr e) noexcept;
    void LogCrashReportingMessage(const std::string& message) noexcept;
    void SetCrashReportingCustomData(const std::string& key, const std::string& value) noexcept;
    void LeaveBreadcrumb(const std::string& text) noexcept;

    const std::vector<CrashReport>& Reports() const { return reports_; }
    const std::map<std::string, std::string>& CustomData() const { return customData_; }
    const std::vector<std::string>& Breadcrumbs() const { return breadcrumbs_; }

    static constexpr size_t MaxBreadcrumbs = 100;

private:
    std::vector<CrashReport> reports_;
    std::map<std::string, std::string> customData_;
    std::vector<std::string> breadcrumbs_;
};

} // namespace platform::sdk
