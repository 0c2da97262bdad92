/*
 * Reads argv into an AppOptions in one left-to-right pass, so a repeated option overwrites its
 * earlier value. A frame count that fails to parse is reported through the error field while the
 * pass carries on.
 */
#include "app/AppOptions.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace app {

namespace {
bool ParseCount(const char* text, long& out) {
    errno = 0;
    char* end = nullptr;
    long v = std::strtol(text, &end, 10);
    // Each test catches its own failure: errno a number too large for long, end == text no digits
    // at all ("abc"), a leftover character trailing text ("12x"). On failure out is untouched, so
    // frames keeps its previous value.
    if (errno != 0 || end == text || *end != '\0' || v < 0) return false;
    out = v;
    return true;
}
} // namespace

AppOptions ParseOptions(int argc, char** argv) {
    AppOptions o;
    for (int i = 1; i < argc; ++i) {
        const char* a = argv[i];
        bool hasValue = i + 1 < argc;
        if (std::strcmp(a, "--headless") == 0) {
            o.headless = true;
        } else if (std::strcmp(a, "--dev-tools") == 0) {
            o.devTools = true;
        } else if (std::strcmp(a, "--frames") == 0 && hasValue) {
            if (!ParseCount(argv[++i], o.frames)) o.error = "--frames needs a whole number of frames";
        } else if (std::strcmp(a, "--screenshot") == 0 && hasValue) {
            o.screenshot = argv[++i];
        } else if (std::strcmp(a, "--data-dir") == 0 && hasValue) {
            o.dataDir = argv[++i];
        }
    }
    // A screenshot run renders a fixed number of frames.
    if (!o.screenshot.empty() && o.frames < 0) o.frames = 1;
    return o;
}

} // namespace app
