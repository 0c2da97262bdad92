#include "platform/sdk/detail/QvrSdk.h"

#include "platform/device/detail/AndroidBridge.h"
#include "platform/sdk/detail/SdkLog.h"

namespace platform::sdk {

namespace {
const char* Flag(bool v) {
    return v ? "true" : "false";
}
} // namespace

QvrSdkBridge::QvrSdkBridge() {
    auto lookup = device::AndroidBridge::FindClass(PluginClassName);
    present_ = lookup.handle != nullptr;
    // On the desktop there is no plugin to find: that is the normal case of this stand-in, not a failure.
    if (!present_)
        SdkLogWrite(SdkLogLevel::Info,
                    "[QvrSdk]: the desktop stand-in has no ad plugin; advertisements are simulated (" +
                        std::string(PluginClassName) + " not found)");
}

void RecordingQvrSdk::Initialize() {
    calls.push_back("Initialize");
    initialized = true;
}
void RecordingQvrSdk::SetHasUserConsent(bool consent) {
    calls.push_back(std::string("SetHasUserConsent(") + Flag(consent) + ")");
    hasUserConsent = consent;
}
void RecordingQvrSdk::SetDoNotSell(bool value) {
    calls.push_back(std::string("SetDoNotSell(") + Flag(value) + ")");
    doNotSell = value;
}
void RecordingQvrSdk::SetDebugModeEnabled(bool enabled) {
    calls.push_back(std::string("SetDebugModeEnabled(") + Flag(enabled) + ")");
    debugMode = enabled;
}
void RecordingQvrSdk::SetExtraParameter(const std::string& key, const std::string& value) {
    calls.push_back("SetExtraParameter(" + key + "," + value + ")");
    extraParameters[key] = value;
}
void RecordingQvrSdk::SetExtraParameters(const std::string& json) {
    calls.push_back("SetExtraParameters");
    lastExtraParametersJson = json;
}
void RecordingQvrSdk::SetTestAdsEnabled(bool enabled) {
    calls.push_back(std::string("SetTestAdsEnabled(") + Flag(enabled) + ")");
    testAds = enabled;
}

std::shared_ptr<IQvrSdk>& QvrSdk::Slot() {
    static std::shared_ptr<IQvrSdk> instance;
    return instance;
}

IQvrSdk& QvrSdk::Instance() {
    if (!Slot()) Slot() = std::make_shared<QvrSdkBridge>();
    return *Slot();
}

void QvrSdk::SetInstance(std::shared_ptr<IQvrSdk> instance) {
    Slot() = std::move(instance);
}
void QvrSdk::Reset() {
    Slot().reset();
    Start() = StartState{};
}

QvrSdk::StartState& QvrSdk::Start() {
    static StartState state;
    return state;
}

void QvrSdk::SetStartHook(std::function<void()> hook) {
    Start().hook = std::move(hook);
}

void QvrSdk::Initialize() {
    Instance().Initialize();
    StartState& state = Start();
    if (state.started) return;
    state.started = true;
    if (!state.hook) return;
    try {
        state.hook();
    } catch (const std::exception& error) {
        SdkLogWrite(SdkLogLevel::Error, std::string("[QvrSdk]: ") + error.what());
    } catch (...) {
        SdkLogWrite(SdkLogLevel::Error, "[QvrSdk]: unknown failure");
    }
}

void QvrSdk::SetDebugModeEnabled(bool enabled) {
    Instance().SetDebugModeEnabled(enabled);
    if (enabled) Instance().SetExtraParameter("diagnostic_sampling_percentage", "100");
}

} // namespace platform::sdk
