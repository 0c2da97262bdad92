// Puts the desktop panels on an SDK backend: advertisements, purchase confirmation and the privacy settings screen.
// Headless runs leave the scripted answers in place. The saved ads consent is restored apart from this
// (DesktopPrivacyPresenter::RestoreSavedConsent), in every mode.
#pragma once

#include "platform/sdk/detail/SdkBackend.h"
#include "platform/sdk/desktop/detail/DesktopAdPresenter.h"

namespace platform::sdk {

void InstallDesktopPanels(SdkBackend& backend, DesktopAdPresenter::Durations durations = {});

} // namespace platform::sdk
