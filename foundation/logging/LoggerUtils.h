// The logging facade over platform::Log. Exceptions are the one kind of report that leaves the process: they go to
// the publisher SDK through ITolmicBridge (found in the service locator) and to the engine log. The other operations
// write the callers' diagnostic texts to the engine log at Debug.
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

    // The diagnostic lines below go to platform::Log at Debug, which the default configuration hides and the
    // developer tools show. Warnings and errors keep their kind as a prefix ("Warning: ", "Error: "); the colour
    // and priority arguments only mattered to a coloured console and are not written.
    static void Log(std::string_view message, int = Priority) { Write(message); }
    static void Log(const void*, std::string_view message, int = Priority) { Write(message); }
    static void LogWithPriority(const void*, int, std::string_view message) { Write(message); }
    static void LogWarning(std::string_view message) { Write("Warning: ", message); }
    static void LogWarning(const void*, std::string_view message) { Write("Warning: ", message); }
    static void LogError(std::string_view message) { Write("Error: ", message); }
    static void LogError(const void*, std::string_view message) { Write("Error: ", message); }
    static void LogCustom(std::string_view message, const platform::Color&, int = Priority) { Write(message); }
    static void LogCustom(std::string_view message, std::string_view, int = Priority) { Write(message); }
    static void LogCustom(const void*, std::string_view message, const platform::Color&, int = Priority) {
        Write(message);
    }
    static void LogCustom(const void*, std::string_view message, std::string_view, int = Priority) { Write(message); }
    // "title: key=value, key=value".
    static void LogDictionary(const std::map<std::string, std::string>& entries, std::string_view title);

    // Forgets the cached bridge and the lookup count.
    static void Reset();
    // Lookups made so far (at most ten in the life of the process unless Reset).
    static std::int32_t TriedServiceLocator() { return triedServiceLocator_; }

private:
    static std::shared_ptr<ITolmicBridge> FindBridge();
    static void Write(std::string_view message) noexcept { Write({}, message); }
    static void Write(std::string_view kind, std::string_view message) noexcept;

    static inline std::shared_ptr<ITolmicBridge> tolmicBridge_;
    static inline std::int32_t triedServiceLocator_ = 0;
};

// A one-line description of an exception and its inner chain: "Type: message ---> Inner: message".
std::string DescribeException(const std::exception_ptr& exception);

} // namespace Kettlevane::Essentials
