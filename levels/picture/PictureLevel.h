// Picture levels: a small image whose opaque pixels (or 3 x 3 blocks, one ball slot per pixel) become boxes of the
// pixel's colour. Builds the palette (which item type each picture colour stands for) and lays out the boxes; the
// authoring tool turns the layout into a level file.
#pragma once

#include "levels/picture/LevelFromTexture.h"
#include "platform/math/Color.h"
#include "platform/math/Vector2.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace levels {

// 8-bit RGBA pixels, rows from the bottom row up.
struct RgbaImage {
    int width = 0, height = 0;
    std::vector<platform::Color32> pixels;
    // Clamped to the picture.
    platform::Color32 At(int x, int y) const;
};

struct PictureSettings {
    bool SingleBallMode = false;
    float CellSize = 1.5f;
    bool Centered = true;
    bool _flipY = false;
    int ColorChannelStep = 32;
    std::uint8_t AlphaThreshold = 128;
    bool LogColorInfo = true;
};

struct PictureBox {
    platform::Vector2 Position{};
    // The column and row of the pixel or block (rows counted as laid out, after flipping).
    int Column = 0, Row = 0;
    Dravelin::Common::ItemTypesEnum ItemType = Dravelin::Common::ItemTypesEnum::Empty;
    // Single-ball mode: the colour and item type of each of the nine slots.
    std::vector<platform::Color32> SlotColors;
    std::vector<Dravelin::Common::ItemTypesEnum> SlotItemTypes;
};

class PictureLevel {
public:
    static constexpr int ColorItemTypes = 18;

    static platform::Color32 NormalizeColor(platform::Color32 c, int step);
    // (r << 24) | (g << 16) | (b << 8) | a as a signed 32-bit key: red of 128 or more sorts first.
    static std::int32_t ColorKey(platform::Color32 c);
    // Replaces the palette with one entry per picture colour in colour order, keeping known colours' item types.
    static void GetColorsList(const RgbaImage& image, const PictureSettings& settings, std::vector<ColorData>& palette);
    // The boxes, or nothing with `error` set (too many colours, colours missing from the palette, no picture).
    static std::optional<std::vector<PictureBox>> Generate(const RgbaImage& image, const PictureSettings& settings,
                                                           const std::vector<ColorData>& palette, std::string& error);
};

} // namespace levels
