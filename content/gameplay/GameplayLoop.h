// The gameplay scene as the executable runs it until the shell's game manager exists: it plays the saved level,
// advances the saved progression and reloads on a win, and reloads the same level on a loss.
//
// The executable starts it with:
//     content::gameplay::GameplayLoop::Register();
//     platform::SceneManager::LoadScene(content::gameplay::GameplayLoop::SceneName);
#pragma once

#include "content/gameplay/BoardLevel.h"
#include "foundation/messaging/GameEvents.h"
#include "platform/core/Component.h"

#include <vector>

namespace content::gameplay {

class GameplayLoop : public platform::Component {
public:
    static constexpr const char* SceneName = "Gameplay";
    static constexpr float ReloadDelaySeconds = 1.5f;

    // Registers the scene builder (and the board templates). Without a track the level loader plays the saved
    // progression's level of the installed level track; with one, the saved level index picks from it.
    static void Register(std::vector<BoardLevel> track = {});
    // The saved level index of the progression record.
    static int CurrentLevel();
    static void SetCurrentLevel(int index);
    static const std::vector<BoardLevel>& Track() { return track_; }

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    void OnCompleted(const Kettlevane::Essentials::GameEvents::Completed&);
    void OnFailed(const Kettlevane::Essentials::GameEvents::Failed&);

    static inline std::vector<BoardLevel> track_;
    float reloadIn_ = -1;
};

} // namespace content::gameplay
