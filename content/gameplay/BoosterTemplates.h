// The boosters' part of the gameplay scene: the templates of the cannon, the pointing hands, the dock lock key and
// its flying visual, and the booster tutorials' hint sets; and the scene objects of the boosters, the revive and the
// hint watcher with the places they use (the cannon's stand, the shuffle's stack, the revive spots, and the anchors
// where the booster buttons go, each carrying its pointing hand).
#pragma once

#include "platform/math/Vector3.h"

#include <string>
#include <vector>

namespace content::gameplay {

struct BoosterTemplates {
    static constexpr const char* Cannon = "Gameplay/Cannon";
    static constexpr const char* PointingHand = "Gameplay/PointingHand";
    static constexpr const char* DockLockKey = "Gameplay/DockLockKey";
    static constexpr const char* DockKeyVisual = "Gameplay/DockKeyVisual";
    static constexpr const char* TutorialMagnet = "Gameplay/TutorialBoosterMagnet";
    static constexpr const char* TutorialShuffle = "Gameplay/TutorialBoosterShuffle";
    static constexpr const char* TutorialCannon = "Gameplay/TutorialBoosterCannon";

    // The tutorial hint sets by tutorial type (none and the first-time tutorial have none here).
    static std::vector<std::string> TutorialCanvases();
};

// Where the booster scene objects stand, from the scene's layout.
struct BoosterLayout {
    float BoardBottom = 8.3f;  // lower edge of the board's boxes root
    float LoopTop = 6.05f;     // upper run of the dock loop
    float FrontY = 2.75f;      // the lanes' front customers
    float ViewBottom = -3.23f; // lower edge of what the camera shows
};

void RegisterBoosterTemplates();
// Creates the boosters, the revive handler, the hint watcher and the booster anchors in the current scene.
void AddBoosterObjects(const BoosterLayout& layout);
// The world position of a booster's anchor (0 shuffle, 1 magnet, 2 cannon), where its button goes.
platform::Vector3 BoosterAnchorPosition(const BoosterLayout& layout, int powerUpType);

} // namespace content::gameplay
