// The board mechanics and, per mechanic, the unlock picture and name key the new-mechanic screens show. ShowIf is
// an editor display hint (show a field only when another has a value) with no effect at run time.
#pragma once

#include "foundation/Essentials.h"
#include "platform/render/SpriteRenderer.h"

#include <any>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Kettlevane::Essentials {

enum class Feature : std::int32_t {
    HiddenBox = 0,
    Tunnels = 1,
    ExtraSpace = 2,
    MysteryBox = 3,
    ConnectedBoxes = 4,
    ArrowBox = 5,
    Panels = 6,
    MultiplierGates = 7,
    LockedGate = 8,
    ConnectedPallet = 9,
    GiftBox = 10,
    Crates = 11,
    LockedPallet = 12,
    Pins = 13,
    Elevator = 14,
    CenterTunnel = 15,
    SuperHiddenBox = 16,
    IceBox = 17,
    TriColorBox = 18,
    RemovablePillar = 19,
    IceCustomer = 20,
    HardLevel = 21,
    ColorPanel = 22,
    ToggleBox = 23,
    BlockerBalls = 24,
};

struct FeatureData {
    Kettlevane::Essentials::Feature Feature = Kettlevane::Essentials::Feature::HiddenBox;
    std::shared_ptr<platform::render::Sprite> UnlockImage;
    std::string NameKey;
};

struct FeaturesDataSO {
    std::vector<FeatureData> Features;

    // The first entry for the feature, or null.
    const FeatureData* GetFeatureData(Feature feature) const;
};

struct ShowIfAttribute {
    ShowIfAttribute(std::string fieldName, std::any compareValue)
        : FieldName(std::move(fieldName)), CompareValue(std::move(compareValue)) {}
    std::string FieldName;
    std::any CompareValue;
};

} // namespace Kettlevane::Essentials
