// Ball and customer colours and the special item visuals shared by the board, the level data and the game events.
#pragma once

#include <cstdint>

namespace Dravelin::Common {

enum class ItemTypesEnum : std::int32_t {
    Empty = 0,
    Color1_Red = 1,
    Color2_LightBlue = 2,
    Color3_Yellow = 3,
    Color4_Purple = 4,
    Color5_Green = 5,
    Color6_Pink = 6,
    Color7_Orange = 7,
    Color8_DarkGreen = 8,
    Color9_DarkBlue = 9,
    Color10_Brown = 10,
    Color11_Black = 11,
    Color12_White = 12,
    Color13_Lime = 13,
    Color14_Lilac = 14,
    Color15_SeaBlue = 15,
    Color16_DarkRed = 16,
    Color17_Turquoise = 17,
    Color18_Grey = 18,
    // Values from here up are special visuals, not colours.
    BeforeThisAreColors = 70,
    HiddenVisuals = 80,
    SuperHiddenVisuals = 81,
    DockLock = 90,
    Magnet = 97,
    BlockerBall = 98,
    ThreeColorBox = 99,
};

// True for the eighteen ball colours (Empty and the special visuals are not colours).
constexpr bool IsColor(ItemTypesEnum type) {
    auto v = static_cast<std::int32_t>(type);
    return v >= 1 && v <= 18;
}

} // namespace Dravelin::Common
