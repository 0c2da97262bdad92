#include "platform/sdk/detail/CrashReporter.h"

#include "platform/core/Exceptions.h"
#include "platform/sdk/detail/SdkLog.h"

namespace platform::sdk {

void CrashReporter::LogException(const std::exception& e) noexcept {
    try {
        CrashReport report{"exception", ExceptionTypeName(e), e.what()};
        SdkLogWrite(SdkLogLevel::Error, "[CrashReport] " + report.type + ": " + report.text);
        reports_.push_back(std::move(report));
    } catch (...) {}
}

void CrashReporter::LogException(std::exception_ptr e) noexcept {
    if (!e) return;
    try {
        std::rethrow_exception(e);
    } catch (const std::exception& ex) {
        LogException(ex);
    } catch (...) {
        LogException(Exception("unknown failure"));
    }
}

void CrashReporter::LogCrashReportingMessage(const std::string& message) noexcept {
    try {
        SdkLogWrite(SdkLogLevel::Warning, "[CrashReport] " + message);
        reports_.push_back({"message", "", message});
    } catch (...) {}
}

void CrashReporter::SetCrashReportingCustomData(const std::string& key, const std::string& value) noexcept {
    try {
        customData_[key] = value;
    } catch (...) {}
}

void CrashReporter::LeaveBreadcrumb(const std::string& text) noexcept {
    try {
        if (breadcrumbs_.size() >= MaxBreadcrumbs) breadcrumbs_.erase(breadcrumbs_.begin());
        breadcrumbs_.push_back(text);
    } catch (...) {}
}

} // namespace platform::sdk
