// The game's three scenes as the executable runs them: the boot scene (loading bar and start-up handler), the
// gameplay scene (the board with the game manager, the ads wrapper and the level's end), and the main menu (the
// least a returning player needs: the next level, coins and lives, and a play button).
#pragma once

#include "foundation/messaging/GameEvents.h"
#include "foundation/session/SessionInitializer.h"
#include "platform/core/Component.h"

#include <memory>

namespace content::shell {

struct ShellSceneNames {
    static constexpr const char* Boot = "Boot";
    static constexpr const char* GamePlay = "GamePlay";
    static constexpr const char* MainMenu = "MainMenu";
};

// Registers the three scenes; the boot scene's handler runs `initializer`'s start-up services.
void RegisterShellScenes(std::shared_ptr<Kettlevane::Essentials::SessionInitializer> initializer);

// The end of a level until the game screen takes it over: a win pays the level's coins times the core streak's
// multiplier, advances the level and continues after a short pause (through the ads wrapper); a loss is confirmed,
// costs a life and restarts the level, or opens the main menu when no life is left.
class LevelEndFlow : public platform::Component {
public:
    static constexpr float PauseSeconds = 1.5f;
    // Coins a won level pays: its base reward times the multiplier, rounded down.
    static int WinCoins(int baseReward, float multiplier);
    int LastWinCoins() const { return lastWinCoins_; }

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    void OnCompleted(const Kettlevane::Essentials::GameEvents::Completed&);
    void OnFailed(const Kettlevane::Essentials::GameEvents::Failed&);
    void OnRevive(const Kettlevane::Essentials::GameEvents::Revive&);

    enum class Ending { None, Won, Lost };
    Ending ending_ = Ending::None;
    float wait_ = 0;
    int lastWinCoins_ = 0;
};

} // namespace content::shell
