/*
 * Builds the scene's container on the first call and returns that same one until the component is
 * destroyed, with the streak and revive bindings already in place.
 */
#include "shell/screen/GameplaySceneContainer.h"

#include "shell/revive/ReviveService.h"
#include "shell/streak/CoreStreakService.h"
#include "shell/streak/ICoreStreakService.h"

namespace shell {

platform::di::DiContainer& GameplaySceneContainer::Container() {
    if (container_) return *container_;
    container_ =
        ProjectContainer ? ProjectContainer->CreateSubContainer() : std::make_unique<platform::di::DiContainer>();
    // An existing binding wins; otherwise a view wraps whatever TryResolve yields.
    if (!container_->HasBinding<ICoreStreakService>())
        container_->BindInstance<ICoreStreakService>(
            std::make_shared<CoreStreakView>(container_->TryResolve<CoreStreakService>()));
    ReviveInstaller revive;
    container_->Install(revive);
    return *container_;
}

} // namespace shell
