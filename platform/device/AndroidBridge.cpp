/*
 * Answers every class lookup with a null class and a Java-style not-found error text.
 */
#include "platform/device/detail/AndroidBridge.h"

namespace platform::device {

AndroidClassLookup AndroidBridge::FindClass(const std::string& className) {
    return {nullptr, "java.lang.ClassNotFoundException: " + className + " (no Android runtime on this platform)"};
}

} // namespace platform::device
