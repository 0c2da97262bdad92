// The board's shared resources in the gameplay scene (physics layers, templates of spawned objects, dock-spot looks,
// item visuals) and the current level's colour map: which visuals each designer colour is shown with. Every colour
// draw seeds the shared generator with the effective level index and restores its state afterwards.
#pragma once

#include "foundation/conditions/ConditionData.h"
#include "foundation/kinds/BoxTypeEnum.h"
#include "levels/providers/IGameplayContext.h"
#include "levels/resources/ResourceTypes.h"
#include "platform/core/Component.h"
#include "platform/core/SingleInstance.h"

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Dravelin::Common {

// Instance(): the scene's resource manager; the newest one wins (it destroys the object of the one before).
class ResourceManager : public platform::Component, public platform::SingleInstance<ResourceManager> {
public:
    // A box queued at run time by the containers of the board.
    struct BoxItemData {
        ItemTypesEnum ItemType = ItemTypesEnum::Empty;
        BoxTypeEnum BoxType = BoxTypeEnum::Normal;
        Kettlevane::Essentials::ConditionDataList ConditionsData;
        std::vector<ItemTypesEnum> MultiColorItemTypes;
        int SortOrder = 0;
    };
    using MaterialMap = std::map<ItemTypesEnum, MaterialRef>;

    std::shared_ptr<levels::IGameplayContext> _gameplayContext;
    int InteractableLayers = 0, BoxLayer = 0, ItemLayer = 0, BlockerLayer = 0, ItemCollideLayer = 0;
    // Template names (see platform::Templates).
    std::string BallPrefab, BallQuestionMarkPrefab, CustomerPrefab, BoxPrefab, HiddenBoxPrefab, SuperHiddenBoxPrefab,
        BombBoxPrefab, DockLockPrefab, CustomerKeyBoxPrefab, ThreeColorBoxPrefab, CustomerCratePrefab,
        CustomerConnectorPrefab, WallBlockerPrefab;
    MaterialRef DockSpotLight, DockSpotMid, DockSpotDark;
    bool RandomColors = true;
    // Entry 0 is not a colour and never enters the map.
    std::vector<ItemDataRef> ItemDataList;

    void CreateColorMap();
    void ForceDefaultColorMap(bool disableRandomColors);
    void ApplyExplicitMaterialOverrides(const MaterialMap& containers, const MaterialMap& insides,
                                        const MaterialMap& balls);
    void SetColorScheme(const ColorSchemeSO* scheme, const std::vector<int>* existingColors);
    void SetColorSchemeFromZone(const std::vector<int>& existingColors, const ZoningDataSO& zoning);
    bool HasMoreColorsThanScheme(const ColorSchemeSO* scheme, const std::vector<int>* existingColors) const;
    void SetColors(const ColorSchemeSO& scheme, const std::vector<int>& existingColors);

    ItemDataRef GetItemData(ItemTypesEnum itemType) const;
    ItemDataRef GetItemDataForSpecialItemsOnly(ItemTypesEnum itemType) const;
    ItemDataRef GetRandomItem(int max) const;
    std::vector<ItemDataRef> GetColorList(int max) const;
    int ResolveRemappedType(int designerType) const;

    // The map in its order: (designer item type, visuals).
    const std::vector<std::pair<int, ItemDataRef>>& ColorMap() const { return _colorMap; }
    bool CustomColorScheme() const { return _customColorScheme; }
    // The level index every colour draw is seeded with.
    int EffectiveLevelIndex() const;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void BuildDefaultMap();
    void FullRandomColorMap();
    ItemDataRef FirstEntryOfType(ItemTypesEnum type) const;
    const ItemDataRef* MapFind(int key) const;

    std::vector<std::pair<int, ItemDataRef>> _colorMap;
    bool _customColorScheme = false;
};

} // namespace Dravelin::Common
