#include "platform/sdk/detail/SdkLog.h"

#include "platform/log/Log.h"

namespace platform::sdk {

void SdkLogWrite(SdkLogLevel level, const std::string& text) {
    try {
        switch (level) {
        case SdkLogLevel::Info:
            Log::Info(text);
            break;
        case SdkLogLevel::Warning:
            Log::Warning(text);
            break;
        case SdkLogLevel::Error:
            Log::Error(text);
            break;
        }
    } catch (...) {}
}

} // namespace platform::sdk
