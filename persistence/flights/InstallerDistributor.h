// Binds the coin burster and the distributor as single instances, each to itself and its interfaces. The window
// openers they need (the window system's) are bound by the shell's installer.
#pragma once

#include "persistence/flights/Distributor.h"
#include "platform/di/DiContainer.h"

namespace persistence {

class InstallerDistributor : public platform::di::IInstaller {
public:
    void InstallBindings(platform::di::DiContainer& container) override {
        container.BindInterfacesAndSelfTo<CoinBurster, platform::di::IDisposable>()
            .AsSingle()
            .WithArgs<platform::di::Optional<IWindowOpener<UICoinBursterWindow>>>();
        container.BindInterfacesAndSelfTo<Distributor, platform::di::IDisposable>()
            .AsSingle()
            .WithArgs<platform::di::Optional<IWindowOpener<UIDistributorWindow>>, CoinBurster>();
    }
};

} // namespace persistence
