// The gameplay scene's own container, made with the scene and gone with it, under the project's container when the
// game set one. The revive service is bound here, so every level starts with the base revive price.
#pragma once

#include "platform/core/Component.h"
#include "platform/di/DiContainer.h"

#include <memory>

namespace shell {

class GameplaySceneContainer : public platform::Component {
public:
    // The project's container, set by the game at start-up; none: the scene's container stands alone.
    static inline platform::di::DiContainer* ProjectContainer = nullptr;

    platform::di::DiContainer& Container();

protected:
    void OnDestroy() override { container_.reset(); }

private:
    std::unique_ptr<platform::di::DiContainer> container_;
};

} // namespace shell
