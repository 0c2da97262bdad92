/*
 * Holds the one set of redeem bindings and connects the feature to the settings panel through
 * SettingsServicesHook. Install stores the bindings and then registers the hook, whose switch
 * reads them again at each call; Reset clears both, and Current gives access to the same set.
 */
#include "services/redeem/RedeemInstaller.h"

#include "foundation/logging/LoggerUtils.h"
#include "persistence/remoteconfig/RemoteConfigsExtensions.h"
#include "services/redeem/RedeemWindows.h"
#include "shell/settings/SettingsServicesHook.h"
#include "shell/windows/WindowManager.h"

namespace services {

namespace {
InstallerRedeem::Bindings& Installed() {
    static InstallerRedeem::Bindings bindings;
    return bindings;
}

// Returns false when no window could be opened; the callback is then dropped.
bool OpenRedeem(Kettlevane::Windows::WindowManager& manager, std::function<void()> onClaimSucceeded) {
    auto* popup = manager.OpenWindowAsync<PopUpRedeem>(Kettlevane::Windows::UIRootType::Local);
    if (!popup) return false;
    // One handler per opening: the previous opening's is taken off first.
    static platform::EventToken token = 0;
    // A handle instead of a pointer, because the earlier pop-up may be gone by the next opening;
    // Get then gives null and there is nothing to unsubscribe.
    static platform::Handle<PopUpRedeem> subscribed;
    if (PopUpRedeem* earlier = subscribed.Get()) earlier->ClaimSucceeded.Unsubscribe(token);
    token = popup->ClaimSucceeded.Subscribe([callback = std::move(onClaimSucceeded)] {
        if (callback) callback();
    });
    subscribed = platform::Handle<PopUpRedeem>(popup);
    return true;
}
} // namespace

void InstallerRedeem::Install(Bindings bindings) {
    Installed() = std::move(bindings);
    // Starts from the registered hook so that its other members survive the registration.
    shell::SettingsServicesHook hook = shell::SettingsServicesHook::Current();
    hook.isRedeemEnabled = [] {
        return Installed().configured &&
               persistence::RemoteConfigsExtensions::GetData<RedeemRemoteData, RedeemRemoteConfig>()->IsEnabled;
    };
    hook.openRedeem = &OpenRedeem;
    shell::SettingsServicesHook::Register(std::move(hook));
}

void InstallerRedeem::Reset() {
    Installed() = {};
    shell::SettingsServicesHook hook = shell::SettingsServicesHook::Current();
    hook.isRedeemEnabled = nullptr;
    hook.openRedeem = nullptr;
    shell::SettingsServicesHook::Register(std::move(hook));
}

const InstallerRedeem::Bindings& InstallerRedeem::Current() {
    return Installed();
}

} // namespace services
