// The templates the level builder creates a board from, by template name (platform::Templates), and the default
// zonings. The level controller is added through a factory so that the board layer can put its own there.
#pragma once

#include "levels/resources/ResourceTypes.h"

#include <functional>
#include <string>
#include <vector>

namespace platform {
class SceneObject;
}

namespace levels::board {
class LevelHandlerBase;
}

namespace levels {

struct LevelBuilderConfigSO {
    std::string BoxPrefab, HiddenBoxPrefab, SuperHiddenBoxPrefab, CustomerKeyBoxPrefab, ConnectedBoxPrefab,
        ThreeColorBoxPrefab, MultiColorBoxPrefab;
    std::vector<std::string> ChainKeyPrefabs;
    std::string SilverKeyPrefab;
    std::string TunnelPrefab, CenterTunnelPrefab, GatePrefab, GiftBoxPrefab, ElevatorPrefab, RemovablePillarPrefab,
        PinPrefab, CratePrefab, PanelPrefab, ColoredPanelPrefab, LockedChainHorizontalPrefab, LockedChainVerticalPrefab,
        LockedChainShortHorizontalPrefab, LockedChainShortVerticalPrefab;
    std::vector<std::string> ChainLockPrefabs;
    // An empty cell of the level (its component an EmptyGridSlotBase) and the dock lock key put in a box.
    std::string EmptySlotPrefab, DockLockKeyPrefab;
    // A moving group (the folder of its box group; a MovingGroupBase) and a moving line (a MovingLineBase).
    std::string MovingGroupPrefab, MovingLinePrefab;
    // Scenery (each with a ScenePlacementBase): a rope, a bendy bar, a rider on a road with a junction.
    std::string RopePrefab, BendyBarPrefab, RouteSwitchPrefab;
    // Indexed by TutorialType; entry 0 (None) is never used.
    std::vector<std::string> TutoCanvasPrefabs;
    std::string WallPlacerPrefab;
    Dravelin::Common::ZoningRef DefaultZoningData;
    Dravelin::Common::ZoningRef DefaultHardZoningData;
    // Adds the level controller to the level root; by default the level layer's own base controller.
    std::function<board::LevelHandlerBase*(platform::SceneObject& root)> AddLevelHandler;

    // The level layer's own templates (registered on first use) and the shipped zonings.
    static LevelBuilderConfigSO Default();
};

} // namespace levels
