// Stand-in for the bridge to Android Java classes. On the desktop no class exists: every look-up answers "absent"
// with the reason, so callers take their no-plugin path.
#pragma once

#include <memory>
#include <string>

namespace platform::device {

// A handle to a Java class; never made on the desktop.
class AndroidJavaClass {
public:
    virtual ~AndroidJavaClass() = default;
    virtual const std::string& ClassName() const = 0;
};

struct AndroidClassLookup {
    std::shared_ptr<AndroidJavaClass> handle; // null: absent
    std::string error;                        // why it is absent
};

class AndroidBridge {
public:
    static bool IsAvailable() { return false; }
    static AndroidClassLookup FindClass(const std::string& className);
};

} // namespace platform::device
