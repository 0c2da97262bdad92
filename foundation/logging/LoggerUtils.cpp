/*
 * Describes exceptions with their inner chain and sends them to the engine log and then to the
 * publisher bridge; plain diagnostic lines go to the debug log. The bridge is found on first use
 * and cached in static state with the count of lookups. Reports can nest, because a failed lookup
 * is itself reported through LogException.
 */
#include "foundation/logging/LoggerUtils.h"

#include "foundation/locator/ServiceLocator.h"
#include "foundation/logging/EngineLogSink.h"
#include "platform/core/Exceptions.h"
#include "platform/log/Log.h"

namespace Kettlevane::Essentials {

namespace {

constexpr int kMaxLookups = 10;
constexpr int kMaxInnerDepth = 16;

// An exception can only be examined by rethrowing it; a type other than platform::Exception has no
// inner error to give, which ends the chain.
std::exception_ptr InnerOf(const std::exception_ptr& exception) {
    try {
        std::rethrow_exception(exception);
    } catch (const platform::Exception& e) {
        return e.InnerException();
    } catch (...) {
        return nullptr;
    }
}

std::string DescribeOne(const std::exception_ptr& exception) {
    try {
        std::rethrow_exception(exception);
    } catch (const std::exception& e) {
        return std::string(platform::ExceptionTypeName(e)) + ": " + e.what();
    } catch (...) {
        return "Exception: (unknown error)";
    }
}

} // namespace

std::string DescribeException(const std::exception_ptr& exception) {
    // Rethrowing a null exception_ptr is undefined, so null must be handled before the helpers
    // run.
    if (!exception) return "Exception: (none)";
    std::string text = DescribeOne(exception);
    auto inner = InnerOf(exception);
    // Bounds the line to the outer error and 16 inner ones, however long the chain is.
    for (int depth = 0; inner && depth < kMaxInnerDepth; ++depth, inner = InnerOf(inner))
        text += " ---> " + DescribeOne(inner);
    return text;
}

std::shared_ptr<ITolmicBridge> LoggerUtils::FindBridge() {
    if (tolmicBridge_) return tolmicBridge_;
    if (triedServiceLocator_ < kMaxLookups) {
        // Must come before the lookup. With no bridge registered, a single report can nest until
        // all ten lookups are used, and later calls then return null until Reset.
        ++triedServiceLocator_;
        // A missing bridge is reported by the locator, which re-enters here: the count above bounds that nesting.
        auto found = ServiceLocator::Get<ITolmicBridge>();
        tolmicBridge_ = std::move(found);
    }
    return tolmicBridge_;
}

void LoggerUtils::LogException(std::exception_ptr exception, const std::string& contextMessage) noexcept {
    try {
        if (!contextMessage.empty())
            exception = std::make_exception_ptr(platform::Exception(contextMessage, exception));
        // Logged before the bridge is tried, so the original error is on record even if the bridge
        // throws.
        WriteEngineLog("[Exception] " + DescribeException(exception));
        if (auto bridge = FindBridge()) bridge->LogTolmicException(exception);
    } catch (...) {
        // Building this text can throw as well, and an exception leaving a noexcept function would
        // end the process.
        try {
            WriteEngineLog("[Exception] the exception report failed: " + DescribeException(std::current_exception()));
        } catch (...) {}
    }
}

void LoggerUtils::LogException(const void*, std::exception_ptr exception, const std::string& contextMessage) noexcept {
    LogException(std::move(exception), contextMessage);
}

void LoggerUtils::Write(std::string_view kind, std::string_view message) noexcept {
    try {
        if (kind.empty()) {
            platform::Log::Debug(message);
            return;
        }
        std::string line(kind);
        line += message;
        platform::Log::Debug(line);
    } catch (...) {
        // A diagnostic line must not turn into a failure of its caller.
    }
}

void LoggerUtils::LogDictionary(const std::map<std::string, std::string>& entries, std::string_view title) {
    std::string line(title);
    line += ":";
    // The first entry follows a space and later ones a comma: title "Items" with a=1 and b=2 gives
    // "Items: a=1, b=2", in key order.
    const char* separator = " ";
    for (const auto& [key, value] : entries) {
        line += separator + key + "=" + value;
        separator = ", ";
    }
    Write(line);
}

void LoggerUtils::Reset() {
    tolmicBridge_.reset();
    triedServiceLocator_ = 0;
}

} // namespace Kettlevane::Essentials
