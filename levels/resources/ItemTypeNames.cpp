/*
 * Translates item types to their text names and back through one constant table, scanned from the
 * start in both directions. A new type needs one row here to work both ways.
 */
#include "levels/resources/ItemTypeNames.h"

#include <array>
#include <utility>

namespace Dravelin::Common {

namespace {

using Entry = std::pair<ItemTypesEnum, const char*>;
// The size must equal the number of rows. Too small does not compile; too large leaves spare rows
// with a null name, which ParseItemTypeName would then compare against.
constexpr std::array<Entry, 26> Names{{
    {ItemTypesEnum::Empty, "Empty"},
    {ItemTypesEnum::Color1_Red, "Color1_Red"},
    {ItemTypesEnum::Color2_LightBlue, "Color2_LightBlue"},
    {ItemTypesEnum::Color3_Yellow, "Color3_Yellow"},
    {ItemTypesEnum::Color4_Purple, "Color4_Purple"},
    {ItemTypesEnum::Color5_Green, "Color5_Green"},
    {ItemTypesEnum::Color6_Pink, "Color6_Pink"},
    {ItemTypesEnum::Color7_Orange, "Color7_Orange"},
    {ItemTypesEnum::Color8_DarkGreen, "Color8_DarkGreen"},
    {ItemTypesEnum::Color9_DarkBlue, "Color9_DarkBlue"},
    {ItemTypesEnum::Color10_Brown, "Color10_Brown"},
    {ItemTypesEnum::Color11_Black, "Color11_Black"},
    {ItemTypesEnum::Color12_White, "Color12_White"},
    {ItemTypesEnum::Color13_Lime, "Color13_Lime"},
    {ItemTypesEnum::Color14_Lilac, "Color14_Lilac"},
    {ItemTypesEnum::Color15_SeaBlue, "Color15_SeaBlue"},
    {ItemTypesEnum::Color16_DarkRed, "Color16_DarkRed"},
    {ItemTypesEnum::Color17_Turquoise, "Color17_Turquoise"},
    {ItemTypesEnum::Color18_Grey, "Color18_Grey"},
    {ItemTypesEnum::BeforeThisAreColors, "BeforeThisAreColors"},
    {ItemTypesEnum::HiddenVisuals, "HiddenVisuals"},
    {ItemTypesEnum::SuperHiddenVisuals, "SuperHiddenVisuals"},
    {ItemTypesEnum::DockLock, "DockLock"},
    {ItemTypesEnum::Magnet, "Magnet"},
    {ItemTypesEnum::BlockerBall, "BlockerBall"},
    {ItemTypesEnum::ThreeColorBox, "ThreeColorBox"},
}};

} // namespace

std::string ItemTypeName(ItemTypesEnum type) {
    for (const auto& [value, name] : Names)
        if (value == type) return name;
    // This text is for display and does not parse back: a value 99 without a row becomes "99", for
    // which ParseItemTypeName finds nothing.
    return std::to_string(static_cast<int>(type));
}

// The match is exact and case-sensitive: "Magnet" is found, "magnet" is not. Numbers are not
// accepted either.
std::optional<ItemTypesEnum> ParseItemTypeName(std::string_view text) {
    for (const auto& [value, name] : Names)
        if (text == name) return value;
    return std::nullopt;
}

} // namespace Dravelin::Common
