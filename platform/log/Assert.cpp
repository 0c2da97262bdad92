/*
 * Turns a failed check into one log line and then, depending on a process-wide atomic flag, either
 * aborts or returns to the caller. The flag starts from the build mode and can be switched at run
 * time.
 */
#include "platform/log/Assert.h"

#include "platform/log/Log.h"

#include <atomic>
#include <cstdlib>
#include <string>

namespace platform {

namespace {
#ifdef NDEBUG
constexpr bool kFatalByDefault = false;
#else
constexpr bool kFatalByDefault = true;
#endif

std::atomic<bool>& Fatal() {
    static std::atomic<bool> fatal{kFatalByDefault};
    return fatal;
}

// The file's own name: the line names where, not the machine it was built on.
std::string_view BaseName(std::string_view file) {
    std::size_t slash = file.find_last_of("/\\");
    return slash == std::string_view::npos ? file : file.substr(slash + 1);
}
} // namespace

void AssertionFailed(std::string_view condition, std::string_view file, int line) {
    std::string text = "assertion failed: ";
    text.append(condition).append(" (").append(BaseName(file)).append(":").append(std::to_string(line)).append(")");
    Log::Error(text);
    // The line is logged first, because nothing after the abort could still write it.
    if (Fatal().load()) std::abort();
}

bool AssertionsAreFatal() {
    return Fatal().load();
}

void SetAssertionsFatal(bool fatal) {
    Fatal().store(fatal);
}

} // namespace platform
