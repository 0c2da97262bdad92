// The boot scene's one component. It fills a loading bar while the publisher SDK initialises; when the SDK reports
// ready it applies the language, translates, runs every start-up service in order, then the first-launch check,
// and loads the first real scene: the gameplay scene, or the main menu.
#pragma once

#include "foundation/session/SessionInitializer.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Handle.h"
#include "platform/ui/Image.h"
#include "shell/boot/FirstLaunchCheck.h"

#include <memory>
#include <string>

namespace platform::sdk {
struct InitFinishedResult;
}

namespace shell {

class TolmicGameStartUpHandler : public platform::Component {
public:
    static constexpr float WaitingFillSpeed = 1.5f;
    static constexpr float WaitingFillLimit = 0.75f;
    static constexpr float FinalFillSeconds = 0.05f;
    static constexpr float SceneLoadDelaySeconds = 0.05f;

    std::string GamePlayScene = "GamePlay";
    std::string MainMenuScene = "MainMenu";
    platform::Handle<platform::ui::Image> LoaderImg;

    void Construct(std::shared_ptr<Kettlevane::Essentials::SessionInitializer> sessionInitializer) {
        _sessionInitializer = std::move(sessionInitializer);
    }
    void OnTolmicInitFinished(const platform::sdk::InitFinishedResult& result);

    float CurrentProgress() const { return _currentProgress; }
    bool InitReady() const { return _initReady; }
    // The scene chosen by the check; empty until it ran.
    const std::string& ChosenScene() const { return chosen_; }

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    platform::Task<void> Initialize();
    void CheckFirstTimeLaunch();
    void ShowProgress(float value);

    enum class Step { Waiting, Initializing, FirstLaunchDelay, LoadDelay, Done };

    float _currentProgress = 0;
    bool _initReady = false;
    std::shared_ptr<Kettlevane::Essentials::SessionInitializer> _sessionInitializer;
    platform::EventToken initToken_ = 0;
    Step step_ = Step::Waiting;
    float fillFrom_ = 0, fillTime_ = -1;
    float delay_ = 0;
    std::string chosen_;
};

} // namespace shell
