// Boxes holding balls of several colours: a short list of colour entries, each colouring a group of ball slots and
// a section of the container. Entries left Empty are filled when the level starts, first from the level's shared
// colour pool, then from its palette. The three-colour box has exactly three distinct entries.
#pragma once

#include "foundation/conditions/ICondition.h"
#include "gameplay/box/BoxComponent.h"

#include <memory>
#include <vector>

namespace mechanics {

using Dravelin::Common::ItemTypesEnum;

struct MultiColorBoxLocalSettings {
    // Entries take rows of three slots (slots 0-2 the first colour); otherwise columns (slots 0, 3, 6).
    bool AlignBallsHorizontally = true;
};

class MultiColorBoxBase : public gameplay::BoxComponent, public Kettlevane::Essentials::ICondition {
public:
    int EdgeMaterialsPerColor = 2;
    int TopMaterialsPerColor = 1;
    std::shared_ptr<const MultiColorBoxLocalSettings> localSettings;
    // The look's sections, one per row of balls: the lid's rows, then the container's (section k is row k modulo
    // the rows). A row takes the container material of its balls' entry; rows past the entries take the first's.
    std::vector<platform::Handle<platform::render::MeshRenderer>> SectionMeshes;

    // The colour entries, in order; Empty marks one still to be filled.
    const std::vector<ItemTypesEnum>& ItemTypes() const { return itemTypes_; }
    void SetItemTypes(std::vector<ItemTypesEnum> entries) { itemTypes_ = std::move(entries); }
    void SetColorEntries(const std::vector<ItemTypesEnum>& entries) override { itemTypes_ = entries; }

    ItemTypesEnum GetItemTypeForSlotIndex(int slotIndex) const override;
    std::vector<ItemTypesEnum> GetItemTypesForCustomerSlots(int slotCount) const override;
    bool CountsAsActualBox() const override { return true; }
    bool NeedsTypes(int& typesAmount) const override;
    void ApplyTypes(std::vector<ItemTypesEnum>& types) override;
    void FillEmptySlotsFromPalette(const std::vector<ItemTypesEnum>& palette) override;
    void ApplyEdgeAndTopMeshMaterials(ItemTypesEnum itemType) override;
    ItemTypesEnum GetOutlineItemTypeForMaterials(ItemTypesEnum itemType) const override;
    void Init(ItemTypesEnum itemType, platform::Vector3 boxPosition, bool autoreveal, int ballCount,
              bool disableOpeningAnim) override;
    bool IsMultiColorBox() const override { return true; }
    std::vector<ItemTypesEnum> GetItemTypesSnapshot() const override { return itemTypes_; }
    void ApplyStoredItemTypes(const std::vector<ItemTypesEnum>& stored) override;

    ::Kettlevane::Essentials::ConditionType ConditionType() const override { return conditionType_; }
    ::Kettlevane::Essentials::ConditionState ConditionState() const override { return state_; }
    void Complete() override { state_ = ::Kettlevane::Essentials::ConditionState::Completed; }
    void CompleteEarly() override { Complete(); }
    void Cleanup() override {}

protected:
    void Awake() override;
    ItemTypesEnum PastEntriesType() const;
    void SetConditionType(::Kettlevane::Essentials::ConditionType type) { conditionType_ = type; }
    std::vector<ItemTypesEnum> itemTypes_;

private:
    ::Kettlevane::Essentials::ConditionType conditionType_ = ::Kettlevane::Essentials::ConditionType::None;
    ::Kettlevane::Essentials::ConditionState state_ = ::Kettlevane::Essentials::ConditionState::Active;
};

class ThreeColorBoxComponent : public MultiColorBoxBase {
public:
    static std::vector<ItemTypesEnum> DefaultThreeColors() {
        return {ItemTypesEnum::Empty, ItemTypesEnum::Empty, ItemTypesEnum::Empty};
    }
    // Three entries whose set colours do not repeat; anything else is reported and reset to three Empty entries.
    static std::vector<ItemTypesEnum> Validated(std::vector<ItemTypesEnum> entries);

    ItemTypesEnum GetOutlineItemTypeForMaterials(ItemTypesEnum) const override { return ItemTypesEnum::ThreeColorBox; }
    void ApplyOutlineColor(ItemTypesEnum itemType) override;
    Dravelin::Common::BoxTypeEnum GetBoxType() const override { return Dravelin::Common::BoxTypeEnum::ThreeColorBox; }

protected:
    void Awake() override;
};

} // namespace mechanics
