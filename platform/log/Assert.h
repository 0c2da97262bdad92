// The one assertion of a programmer error: a state the code below cannot meet (a handler called twice, an index
// past what was just sized, a missing part the prefab always has).
//
//     TL_ASSERT(slot < slots_.size());            // in a function returning void
//     TL_ASSERT(owner != nullptr, false);         // the safe value the function returns instead
//
// A failing check always writes one Error line through platform::Log ("assertion failed: <condition> (File.cpp:12)"),
// then: in debug and sanitizer builds (no NDEBUG) the process aborts, so the fault is found where it happens; in
// release builds the enclosing function returns the given value (nothing for void) and the frame goes on. Outside
// input never reaches an assertion: a bad file or answer is read with a ReadReport, not asserted away.
#pragma once

#include <string_view>

namespace platform {

// Writes the failure line and, when failures are fatal, aborts. Called by TL_ASSERT only.
void AssertionFailed(std::string_view condition, std::string_view file, int line);

// Whether a failed assertion aborts (default: on without NDEBUG, off with it). Tests of the release path turn it
// off for their scope with ScopedNonFatalAssertions.
bool AssertionsAreFatal();
void SetAssertionsFatal(bool fatal);

class ScopedNonFatalAssertions {
public:
    ScopedNonFatalAssertions() : previous_(AssertionsAreFatal()) { SetAssertionsFatal(false); }
    ~ScopedNonFatalAssertions() { SetAssertionsFatal(previous_); }
    ScopedNonFatalAssertions(const ScopedNonFatalAssertions&) = delete;
    ScopedNonFatalAssertions& operator=(const ScopedNonFatalAssertions&) = delete;

private:
    bool previous_;
};

} // namespace platform

#define TL_ASSERT(condition, ...)                                                                                      \
    do {                                                                                                               \
        if (!(condition)) [[unlikely]] {                                                                               \
            ::platform::AssertionFailed(#condition, __FILE__, __LINE__);                                               \
            return __VA_ARGS__;                                                                                        \
        }                                                                                                              \
    } while (false)
