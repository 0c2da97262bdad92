// Zoning materials: every few levels the board takes another set of materials (walls, board edges, tiles, belt,
// dock places, elevator plates), and hard levels a set of their own. ZoningHandler picks the set of the current
// level and applies it to the scene; a ZoningMaterialComponent marks renderers with the role whose material they
// take. A role whose material the set lacks leaves its renderers as they are.
#pragma once

#include "levels/board/BoardComponents.h"
#include "levels/providers/IGameplayContext.h"
#include "levels/resources/ResourceTypes.h"
#include "platform/core/Handle.h"

#include <memory>
#include <vector>

namespace platform::render {
class MeshRenderer;
}

namespace mechanics::zoning {

enum class ZoningTypeEnum {
    WallBoard = 0,
    WallFloor = 1,
    WallBack = 2,
    Bumber = 3,
    BoardEdge = 4,
    BallCounter = 5,
    Tile = 6,
    Spline = 7,
    SplineArrow = 8,
    Belt1 = 9,
    Belt2 = 10,
    BeltArrow = 11,
    ElevatorTop = 12,
    ElevatorBottom = 13,
};

class ZoningMaterialComponent : public platform::Component {
public:
    std::vector<platform::Handle<platform::render::MeshRenderer>> MeshRenderers;
    // Collect every mesh renderer of the object and its children when created.
    bool GetMatsFromChilds = false;
    ZoningTypeEnum ZoningType = ZoningTypeEnum::WallBoard;

    // Applies the set of `data` for that level index to the marked renderers (nothing without a set).
    void SetZoneingMaterial(const Dravelin::Common::ZoningDataSO* data, int progressionLevel);
    // Applies one set.
    void Apply(const Dravelin::Common::ZoningData& set);

protected:
    void Awake() override;
};

class ZoningHandler : public levels::board::ZoningHandlerBase {
public:
    std::shared_ptr<levels::IGameplayContext> _gameplayContext;
    Dravelin::Common::ZoningRef ZoningData;
    Dravelin::Common::ZoningRef HardLevelZoning;
    bool Disabled = false;

    // The set of the current level, or none (disabled, no asset, no zone).
    const Dravelin::Common::ZoningData* GetZoningMats(bool hardLevel) const;
    const Dravelin::Common::ZoningData* CurrentZoningSet(bool hardLevel) const override {
        return GetZoningMats(hardLevel);
    }
    const Dravelin::Common::ZoningDataSO* GetZoningData() const { return ZoningData.get(); }
    const Dravelin::Common::ZoningDataSO* GetHardLevelZoningData() const { return HardLevelZoning.get(); }
    // Gives one component the current set (a marked object made after the level was set up).
    void ApplyZoningMaterialTo(ZoningMaterialComponent* zone) const;
    // Applies the level's set to the scene's marked renderers and its walls.
    bool SetZoningMats(bool hardLevel, bool veryHardLevel) override;
    int CurrentLevelIndex() const;
};

} // namespace mechanics::zoning
