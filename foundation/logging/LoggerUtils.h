// The logging facade. Exceptions are the one kind of report that leaves the process: they go to the publisher SDK
// through ITolmicBridge (found in the service locator) and to the engine log. The other operations take the
// callers' diagnostic texts and produce nothing.
#pragma once

#include "foundation/Essentials.h"
#include "foundation/logging/ITolmicBridge.h"
#include "platform/math/Color.h"

#include <cstdint>
#include <exception>
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace Kettlevane::Essentials {

class LoggerUtils {
public:
    static constexpr const char* LIGHT_BLUE = "lightblue";
    static constexpr int Priority = 0;

    // Reports `exception`; a non-empty context wraps it in a platform::Exception whose message is the context and
    // whose inner error is the original. A failure of the bridge's own reporting is caught and only logged.
    static void LogException(std::exception_ptr exception, const std::string& contextMessage = "") noexcept;
    // Same; the context object is not used.
    static void LogException(const void* context, std::exception_ptr exception,
                             const std::string& contextMessage = "") noexcept;
    // Convenience for an exception value of its own static type.
    template <typename E>
    requires std::derived_from<E, std::exception>
    static void LogException(const E& exception, const std::string& contextMessage = "") noexcept {
        LogException(std::make_exception_ptr(exception), contextMessage);
    }

    static void Log(std::string_view, int = Priority) {}
    static void Log(const void*, std::string_view, int = Priority) {}
    static void LogWithPriority(const void*, int, std::string_view) {}
    static void LogWarning(std::string_view) {}
    static void LogWarning(const void*, std::string_view) {}
    static void LogError(std::string_view) {}
    static void LogError(const void*, std::string_view) {}
    static void LogCustom(std::string_view, const platform::Color&, int = Priority) {}
    static void LogCustom(std::string_view, std::string_view, int = Priority) {}
    static void LogCustom(const void*, std::string_view, const platform::Color&, int = Priority) {}
    static void LogCustom(const void*, std::string_view, std::string_view, int = Priority) {}
    static void LogDictionary(const std::map<std::string, std::string>&, std::string_view) {}

    // Forgets the cached bridge and the lookup count.
    static void Reset();
    // Lookups made so far (at most ten in the life of the process unless Reset).
    static std::int32_t TriedServiceLocator() { return triedServiceLocator_; }

private:
    static std::shared_ptr<ITolmicBridge> FindBridge();

    static inline std::shared_ptr<ITolmicBridge> tolmicBridge_;
    static inline std::int32_t triedServiceLocator_ = 0;
};

// A one-line description of an exception and its inner chain: "Type: message ---> Inner: message".
std::string DescribeException(const std::exception_ptr& exception);

} // namespace Kettlevane::Essentials
