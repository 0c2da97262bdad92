// The per-kind settings of the box mechanics (the condition settings assets): ice health, toggle lid materials per
// colour, the pillar's growth directions and per-health tables, the multi-colour layout. Read from
// "resources/conditions.json"; a missing or faulty file keeps the built-in values, each problem reported.
#pragma once

#include "foundation/conditions/ConditionsSettingsContainer.h"
#include "foundation/extensions/WorldDirections.h"
#include "foundation/kinds/ItemTypesEnum.h"
#include "gameplay/level/LevelHandler.h"
#include "levels/loader/LevelLoader.h"
#include "platform/core/Find.h"
#include "mechanics/multicolor/MultiColorBoxBase.h"
#include "platform/math/Color.h"
#include "platform/math/Vector3.h"

#include <memory>
#include <string>
#include <vector>

namespace mechanics {

using Dravelin::Common::ItemTypesEnum;

// A value for one key; the lookup gives 0 when no entry has the key.
struct FloatPerValue {
    int Value = 0;
    float FloatValue = 0;
};
float LookUp(const std::vector<FloatPerValue>& table, int value);

struct HealthConditionSettings {
    std::string VisualPrefab;
    float CompletionDuration = 1.5f;
};

class IceBoxSettings final : public Kettlevane::Essentials::IConditionSettings, public HealthConditionSettings {
public:
    int IceHealth = 2;
    std::string BreakVFX, DestroyVFX;
    platform::Vector3 BreakVFXOffset, DestroyVFXOffset;
    Kettlevane::Essentials::ConditionType ConditionType() const override {
        return Kettlevane::Essentials::ConditionType::IceBox;
    }
};

struct ToggleBoxSettingsEntry {
    ItemTypesEnum ItemType = ItemTypesEnum::Empty;
    platform::Color LightColor, DarkColor;
};

class ToggleBoxSettings final : public Kettlevane::Essentials::IConditionSettings {
public:
    std::string VisualPrefab;
    platform::Vector3 VisualOffset;
    float DelayBeforeRevealingVisual = 0.2f;
    std::vector<ToggleBoxSettingsEntry> ColorEntries;
    Kettlevane::Essentials::ConditionType ConditionType() const override {
        return Kettlevane::Essentials::ConditionType::ToggleBox;
    }
    const ToggleBoxSettingsEntry* TryGetEntry(ItemTypesEnum itemType) const;
};

class RemovablePillarSettings final : public Kettlevane::Essentials::IConditionSettings,
                                      public HealthConditionSettings {
public:
    Kettlevane::Essentials::WorldDirections AllowedGrowthDirections = Kettlevane::Essentials::WorldDirections::None;
    std::vector<FloatPerValue> BlendShapePerHealth, MaterialTilingPerHealth, MaterialOffsetPerHealth,
        ColliderSizePerHealth;
    float SizeAdjustDuration = 0.4f;
    std::string ActivateVFX, DestroyVFX;
    Kettlevane::Essentials::ConditionType ConditionType() const override {
        return Kettlevane::Essentials::ConditionType::RemovablePillar;
    }
};

struct BoxMechanicsSettings {
    std::shared_ptr<Kettlevane::Essentials::ConditionsSettingsContainer> Conditions;
    std::shared_ptr<const MultiColorBoxLocalSettings> MultiColor;
    std::vector<std::string> Errors;

    static constexpr const char* File = "resources/conditions.json";
    // Built-in values, then the asset file over them.
    static std::shared_ptr<const BoxMechanicsSettings> LoadFromAssets();
    // Read once, kept for the process.
    static const BoxMechanicsSettings& Default();
};

// The level's settings of a kind: the level handler's, else the scene's level loader's, else the shipped ones.
template <typename T> std::shared_ptr<const T> LevelConditionSettings() {
    if (gameplay::LevelHandler* level = gameplay::LevelHandler::Instance())
        if (auto settings = level->GetConditionSettings<T>()) return settings;
    if (auto* loader = platform::FindObjectOfType<levels::LevelLoader>(); loader && loader->ConditionsSettingsContainer)
        if (auto settings = loader->ConditionsSettingsContainer->GetConditionSettings<T>()) return settings;
    const auto& shipped = BoxMechanicsSettings::Default().Conditions;
    return shipped ? shipped->GetConditionSettings<T>() : nullptr;
}

} // namespace mechanics
