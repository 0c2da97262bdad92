/*
 * Turns a box's list of colour entries into ball colours, customer colours and mesh materials.
 * Entries arrive by setter or from stored types; ApplyTypes then fills the gaps by taking colours
 * out of a shared list, and FillEmptySlotsFromPalette fills what remains without using the palette
 * up. Both refresh the materials once they have changed entries. Init makes a set first entry the
 * box's own type, which slots beyond the list then fall back on. The three-colour box checks its
 * list before the common Awake runs.
 */
#include "mechanics/multicolor/MultiColorBoxBase.h"

#include "foundation/conditions/IConditionCollectionExtensions.h"
#include "foundation/logging/LoggerUtils.h"
#include "gameplay/render/ItemMaterials.h"
#include "platform/core/SceneObject.h"
#include "platform/render/MeshRenderer.h"

#include <algorithm>
#include <string>

namespace mechanics {

using namespace Kettlevane::Essentials;
using gameplay::BoxComponent;
using gameplay::ItemMaterials;

namespace {
bool Holds(const std::vector<ItemTypesEnum>& list, ItemTypesEnum t) {
    return std::find(list.begin(), list.end(), t) != list.end();
}
} // namespace

void MultiColorBoxBase::Awake() {
    BoxComponent::Awake();
    // The box is both the collection and the condition here: it registers itself among its own
    // conditions.
    IConditionCollectionExtensions::TryAddCondition(this, this, true);
}

// Slots past the entries take the box's own colour, which is the first entry once the box is set up; before
// that (the lanes are dealt first) it is still Empty, and the first entry stands in for it.
ItemTypesEnum MultiColorBoxBase::PastEntriesType() const {
    return ItemType == ItemTypesEnum::Empty && !itemTypes_.empty() ? itemTypes_.front() : ItemType;
}

ItemTypesEnum MultiColorBoxBase::GetItemTypeForSlotIndex(int slotIndex) const {
    if (itemTypes_.empty() || slotIndex < 0) return ItemType;
    // Without settings the entries go by columns, although a settings object defaults to rows.
    // Slot 5 gives entry 5 / 3 = 1 by rows and 5 % 3 = 2 by columns.
    const bool rows = localSettings && localSettings->AlignBallsHorizontally;
    const std::size_t entry = static_cast<std::size_t>(rows ? slotIndex / 3 : slotIndex % 3);
    return entry < itemTypes_.size() ? itemTypes_[entry] : PastEntriesType();
}

// Here each entry serves one slot, not a group of three: with three entries and slotCount 4, slots
// 0 to 2 take the entries in order and slot 3 takes the past-entries type.
std::vector<ItemTypesEnum> MultiColorBoxBase::GetItemTypesForCustomerSlots(int slotCount) const {
    std::vector<ItemTypesEnum> out;
    for (int i = 0; i < slotCount; ++i)
        out.push_back(static_cast<std::size_t>(i) < itemTypes_.size() ? itemTypes_[static_cast<std::size_t>(i)]
                                                                      : PastEntriesType());
    return out;
}

bool MultiColorBoxBase::NeedsTypes(int& typesAmount) const {
    // Written even when nothing is missing, so a caller can read the amount whatever the result;
    // FillEmptySlotsFromPalette uses it as its countdown.
    typesAmount = static_cast<int>(std::count(itemTypes_.begin(), itemTypes_.end(), ItemTypesEnum::Empty));
    return typesAmount > 0;
}

// Fills all the Empty entries or none, and removes the colours it uses from the caller's list.
// With entries {A, Empty, Empty} and types {A, B, B, C} it picks B and C, giving {A, B, C} and
// leaving {A, B} for the next box.
void MultiColorBoxBase::ApplyTypes(std::vector<ItemTypesEnum>& types) {
    if (types.empty() || itemTypes_.empty()) return;
    std::vector<std::size_t> empty;
    for (std::size_t i = 0; i < itemTypes_.size(); ++i)
        if (itemTypes_[i] == ItemTypesEnum::Empty) empty.push_back(i);
    if (empty.empty()) return;
    std::vector<ItemTypesEnum> picked;
    for (ItemTypesEnum t : types) {
        if (picked.size() == empty.size()) break;
        if (t == ItemTypesEnum::Empty || Holds(itemTypes_, t) || Holds(picked, t)) continue;
        picked.push_back(t);
    }
    // Neither the entries nor the caller's list has been touched yet, so returning here leaves
    // both as they were.
    if (picked.size() < empty.size()) {
        LoggerUtils::LogWarning("[MultiColorBoxBase] Pool has insufficient distinct colors: need " +
                                std::to_string(empty.size()) + ", got " + std::to_string(picked.size()) + ". Box '" +
                                gameObject()->name() + "' left with Empty slots.");
        return;
    }
    for (std::size_t k = 0; k < picked.size(); ++k) {
        itemTypes_[empty[k]] = picked[k];
        // Each pick came from this list and the picks are distinct, so the find cannot miss; one
        // occurrence goes, and duplicates stay.
        types.erase(std::find(types.begin(), types.end(), picked[k]));
    }
    RefreshMaterials();
}

// Unlike ApplyTypes, this accepts a partial fill: a palette with too few new colours leaves the
// remaining entries Empty.
void MultiColorBoxBase::FillEmptySlotsFromPalette(const std::vector<ItemTypesEnum>& palette) {
    int missing = 0;
    if (palette.empty() || !NeedsTypes(missing)) return;
    for (ItemTypesEnum t : palette) {
        // Also protects the find below, whose result is dereferenced: while missing is above 0
        // there is still an Empty entry to be found.
        if (missing == 0) break;
        // Checks the live list, which includes the colours written by earlier rounds, so a colour
        // repeated in the palette is used once.
        if (t == ItemTypesEnum::Empty || Holds(itemTypes_, t)) continue;
        *std::find(itemTypes_.begin(), itemTypes_.end(), ItemTypesEnum::Empty) = t;
        --missing;
    }
    RefreshMaterials();
}

void MultiColorBoxBase::ApplyStoredItemTypes(const std::vector<ItemTypesEnum>& stored) {
    // An empty stored list means there is nothing to restore, and the current entries stay.
    if (!stored.empty()) itemTypes_ = stored;
}

ItemTypesEnum MultiColorBoxBase::GetOutlineItemTypeForMaterials(ItemTypesEnum itemType) const {
    return !itemTypes_.empty() && itemTypes_.front() != ItemTypesEnum::Empty ? itemTypes_.front() : itemType;
}

void MultiColorBoxBase::Init(ItemTypesEnum, platform::Vector3 boxPosition, bool autoreveal, int ballCount,
                             bool disableOpeningAnim) {
    // The type passed in is ignored. ItemType has to be set before the base Init, which receives
    // it; with an unset first entry the box keeps the type it already had.
    if (!itemTypes_.empty() && itemTypes_.front() != ItemTypesEnum::Empty) ItemType = itemTypes_.front();
    BoxComponent::Init(ItemType, boxPosition, autoreveal, ballCount, disableOpeningAnim);
}

void MultiColorBoxBase::ApplyEdgeAndTopMeshMaterials(ItemTypesEnum itemType) {
    const bool allEmpty =
        std::all_of(itemTypes_.begin(), itemTypes_.end(), [](ItemTypesEnum t) { return t == ItemTypesEnum::Empty; });
    // With no colour set at all, the box and its sections take the single look of the given type.
    if (itemTypes_.empty() || allEmpty) {
        BoxComponent::ApplyEdgeAndTopMeshMaterials(itemType);
        if (auto visuals = ItemMaterials::VisualsOf(itemType))
            for (const auto& h : SectionMeshes)
                if (platform::render::MeshRenderer* section = h.Get())
                    section->SetSharedMaterial(ItemMaterials::ToRender(visuals->ContainerMat));
        return;
    }
    using Mat = std::shared_ptr<platform::render::Material>;
    // The material lists are laid out entry by entry. With three entries and the default sizes,
    // edge has 6 places (container at 0, 2, 4 and inside at 1, 3, 5) and top has 3.
    const std::size_t n = itemTypes_.size();
    std::vector<Mat> edge(n * static_cast<std::size_t>(EdgeMaterialsPerColor));
    std::vector<Mat> top(n * static_cast<std::size_t>(TopMaterialsPerColor));
    for (std::size_t i = 0; i < n; ++i) {
        auto visuals = ItemMaterials::VisualsOf(itemTypes_[i] == ItemTypesEnum::Empty ? itemType : itemTypes_[i]);
        // One entry without visuals gives the whole box the base look; no mesh has been changed
        // yet, so the colours are never half applied.
        if (!visuals) {
            BoxComponent::ApplyEdgeAndTopMeshMaterials(itemType);
            return;
        }
        const std::size_t e = i * static_cast<std::size_t>(EdgeMaterialsPerColor);
        if (e < edge.size()) edge[e] = ItemMaterials::ToRender(visuals->ContainerMat);
        // With one edge material per colour, e + 1 is the next entry's place, which the next round
        // overwrites; for the last entry the check stops a write past the end.
        if (e + 1 < edge.size()) edge[e + 1] = ItemMaterials::ToRender(visuals->ContainerInsideMat);
        const std::size_t t = i * static_cast<std::size_t>(TopMaterialsPerColor);
        if (t < top.size()) top[t] = ItemMaterials::ToRender(visuals->ContainerMat);
    }
    // At least 1, since a single section would give 0 rows and a modulo by zero. Six sections make
    // 3 rows, so section 4 is row 1 and takes edge[2] at the default sizes.
    const std::size_t rows = std::max<std::size_t>(1, SectionMeshes.size() / 2);
    for (std::size_t k = 0; k < SectionMeshes.size(); ++k)
        if (platform::render::MeshRenderer* section = SectionMeshes[k].Get())
            if (const std::size_t row = k % rows,
                e = (row < n ? row : 0) * static_cast<std::size_t>(EdgeMaterialsPerColor);
                e < edge.size() && edge[e])
                section->SetSharedMaterial(edge[e]);
    // The sections must be coloured before this, because the move empties edge.
    if (platform::render::MeshRenderer* m = EdgeMesh.Get()) m->SetSharedMaterials(std::move(edge));
    if (platform::render::MeshRenderer* m = TopMesh.Get()) m->SetSharedMaterials(std::move(top));
}

std::vector<ItemTypesEnum> ThreeColorBoxComponent::Validated(std::vector<ItemTypesEnum> entries) {
    if (entries.size() != 3) {
        LoggerUtils::LogWarning("[ThreeColorBox] ItemTypes must be length 3 (was " + std::to_string(entries.size()) +
                                "). Resetting to unset.");
        return DefaultThreeColors();
    }
    for (std::size_t i = 0; i < 3; ++i)
        for (std::size_t k = i + 1; k < 3; ++k)
            if (entries[i] != ItemTypesEnum::Empty && entries[i] == entries[k]) {
                LoggerUtils::LogWarning("[ThreeColorBox] ItemTypes must not repeat colors (Empty can appear multiple "
                                        "times). Resetting to unset.");
                return DefaultThreeColors();
            }
    return entries;
}

void ThreeColorBoxComponent::Awake() {
    // The entries, the type and the condition type are settled first, because the base Awake
    // registers the box as a condition.
    itemTypes_ = Validated(itemTypes_);
    ItemType = ItemTypesEnum::ThreeColorBox;
    SetConditionType(::Kettlevane::Essentials::ConditionType::ThreeColorBox);
    MultiColorBoxBase::Awake();
}

void ThreeColorBoxComponent::ApplyOutlineColor(ItemTypesEnum) {
    // The entry colour passed in is dropped, so the outline keeps the three-colour look whichever
    // colours the box holds.
    BoxComponent::ApplyOutlineColor(ItemTypesEnum::ThreeColorBox);
}

} // namespace mechanics
