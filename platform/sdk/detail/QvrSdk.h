// The advertisement network's native plugin, reached through the Android bridge. On the desktop the plugin class is
// absent: every call does nothing and answers false or nothing, after one error log "[QvrSdk]: ...". Tests install
// a RecordingQvrSdk.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace platform::sdk {

class IQvrSdk {
public:
    virtual ~IQvrSdk() = default;
    virtual void Initialize() = 0;
    virtual bool IsInitialized() = 0;
    virtual void SetHasUserConsent(bool consent) = 0;
    virtual void SetDoNotSell(bool doNotSell) = 0;
    virtual void SetDebugModeEnabled(bool enabled) = 0;
    virtual void SetExtraParameter(const std::string& key, const std::string& value) = 0;
    virtual void SetExtraParameters(const std::string& json) = 0;
    virtual void SetTestAdsEnabled(bool enabled) = 0;
    virtual std::string LogSdkDebugInfo() = 0;
};

// The bridge implementation: looks the plugin class up once; without it every call is a no-op.
class QvrSdkBridge final : public IQvrSdk {
public:
    static constexpr const char* PluginClassName = "com.qvr.sdk.QvrPlugin";
    QvrSdkBridge();
    void Initialize() override {}
    bool IsInitialized() override { return false; }
    void SetHasUserConsent(bool) override {}
    void SetDoNotSell(bool) override {}
    void SetDebugModeEnabled(bool) override {}
    void SetExtraParameter(const std::string&, const std::string&) override {}
    void SetExtraParameters(const std::string&) override {}
    void SetTestAdsEnabled(bool) override {}
    std::string LogSdkDebugInfo() override { return {}; }
    bool PluginPresent() const { return present_; }

private:
    bool present_ = false;
};

// Keeps every call for tests: the switches, the extra parameters and the last token JSON.
class RecordingQvrSdk final : public IQvrSdk {
public:
    void Initialize() override;
    bool IsInitialized() override { return initialized; }
    void SetHasUserConsent(bool consent) override;
    void SetDoNotSell(bool value) override;
    void SetDebugModeEnabled(bool enabled) override;
    void SetExtraParameter(const std::string& key, const std::string& value) override;
    void SetExtraParameters(const std::string& json) override;
    void SetTestAdsEnabled(bool enabled) override;
    std::string LogSdkDebugInfo() override { return "QvrSdk recording stand-in"; }

    std::vector<std::string> calls; // "Initialize", "SetHasUserConsent(true)", ...
    bool initialized = false;
    bool hasUserConsent = false;
    bool doNotSell = false;
    bool debugMode = false;
    bool testAds = false;
    std::map<std::string, std::string> extraParameters;
    std::string lastExtraParametersJson;
};

// Static entry to the plugin.
class QvrSdk {
public:
    static constexpr const char* PluginVersion = "1.0.2";
    // Made on first use (the bridge) unless one was set.
    static IQvrSdk& Instance();
    static void SetInstance(std::shared_ptr<IQvrSdk> instance);
    // Back to the bridge made on next use, not yet started, with no start hook (tests).
    static void Reset();
    // What the first Initialize of the process runs after the plugin's own start: the game's token builder and
    // the stored switches. Set before the SDK starts its mediation.
    static void SetStartHook(std::function<void()> hook);

    // Starts the plugin; the first call also runs the start hook (a hook that throws is reported, never passed on).
    static void Initialize();
    static bool IsSdkInitialized() { return Instance().IsInitialized(); }
    static void SetHasUserConsent(bool v) { Instance().SetHasUserConsent(v); }
    static void SetDoNotSell(bool v) { Instance().SetDoNotSell(v); }
    static void SetTestAdsEnabled(bool v) { Instance().SetTestAdsEnabled(v); }
    // Turning debug mode on also asks the plugin for full diagnostic sampling.
    static void SetDebugModeEnabled(bool v);
    static void SetExtraParameter(const std::string& k, const std::string& v) { Instance().SetExtraParameter(k, v); }
    static void SetExtraParameters(const std::string& json) { Instance().SetExtraParameters(json); }
    static std::string LogSdkDebugInfo() { return Instance().LogSdkDebugInfo(); }

private:
    static std::shared_ptr<IQvrSdk>& Slot();
    struct StartState {
        std::function<void()> hook;
        bool started = false;
    };
    static StartState& Start();
};

} // namespace platform::sdk
