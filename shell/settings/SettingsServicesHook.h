// What the settings panel needs of the player services without depending on them: whether the redeem button is
// offered and how the redeem pop-up opens. The services register it at start; without it the button stays hidden.
#pragma once

#include <functional>

namespace Kettlevane::Windows {
class WindowManager;
}

namespace shell {

struct SettingsServicesHook {
    // The remote switch of the redeem button (false when it cannot be read).
    std::function<bool()> isRedeemEnabled;
    // Opens the redeem pop-up; `onClaimSucceeded` runs (once per opening) after a code was accepted and granted.
    // False when no pop-up opened.
    std::function<bool(Kettlevane::Windows::WindowManager& manager, std::function<void()> onClaimSucceeded)> openRedeem;

    static void Register(SettingsServicesHook hook) { Current() = std::move(hook); }
    static void Reset() { Current() = {}; }
    static SettingsServicesHook& Current() {
        static SettingsServicesHook hook;
        return hook;
    }
};

} // namespace shell
