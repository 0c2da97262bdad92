// A small panel that shows, each time it is switched on, either the core streak's warning (with its full-streak
// look when the streak is full) or the lives content. When it is switched on is up to the scene that holds it.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Image.h"
#include "shell/streak/ICoreStreakService.h"

#include <memory>

namespace shell {

class Translator;

class QuickRestartScreen : public platform::Component {
public:
    static constexpr const char* OutOfSpaceKey = "CoreStreak.OutOfSpace";
    static constexpr const char* OutOfSpaceFullKey = "CoreStreak.OutOfSpaceFull";

    platform::Handle<platform::SceneObject> livesScreen;
    platform::Handle<platform::SceneObject> coreStreakScreen;
    platform::Handle<platform::ui::Image> coreStreakBackgroundImage;
    platform::ui::Sprite coreStreakBackgroundSprite, coreStreakFullBackgroundSprite;
    platform::Handle<Translator> coreStreakTranslator;

    void Construct(std::shared_ptr<ICoreStreakService> coreStreakService) {
        _coreStreakService = std::move(coreStreakService);
    }
    void ResolveState();
    void HideAllScreens();
    bool TryShowCoreStreakScreen();
    void UpdateCoreStreakScreen();

protected:
    void OnEnable() override { ResolveState(); }

private:
    std::shared_ptr<ICoreStreakService> _coreStreakService;
};

} // namespace shell
