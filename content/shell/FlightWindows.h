// The overlay windows the item flights are drawn in, opened through the window manager: the coin burster's (its coin
// and its "+N" text) and the distributor's. Their openers are bound for the flights with the distributor's installer.
#pragma once

#include "persistence/flights/Distributor.h"
#include "platform/di/DiContainer.h"
#include "shell/windows/Window.h"
#include "shell/windows/UIRegistry.h"

#include <memory>

namespace content::shell {

class CoinBursterWindowView : public Kettlevane::Windows::Window {
public:
    // The designer's values and templates, as the coin burster reads them.
    persistence::UICoinBursterWindow settings;
};

class DistributorWindowView : public Kettlevane::Windows::Window {
public:
    persistence::UIDistributorWindow settings;
};

// Registers both windows' templates and entries.
void AddFlightWindows(Kettlevane::Windows::UIRegistry& registry);
// Binds the window-manager openers of both overlays and installs the coin burster and the distributor.
void InstallFlights(platform::di::DiContainer& container);
// The coin burster of the project's container; one of the shell's own while no project container is up.
std::shared_ptr<persistence::CoinBurster> SceneCoinBurster();
// The distributor the same way: the rewards of a claim window fly to their counters through it.
std::shared_ptr<persistence::Distributor> SceneDistributor();

} // namespace content::shell
