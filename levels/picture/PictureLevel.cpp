/*
 * Turns an image into a palette and then into boxes, matching colours by their quantised value.
 * GetColorsList runs first and rewrites the palette; Generate reads it and refuses to lay out
 * anything if an opaque colour has no entry. Both use the packed result of NormalizeColor as the
 * key, so they need the same ColorChannelStep for the keys to agree. No state is kept between
 * calls: the caller's palette is the only link.
 */
#include "levels/picture/PictureLevel.h"

#include "levels/resources/ItemTypeNames.h"
#include "platform/log/Log.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

namespace levels {

using Dravelin::Common::ItemTypesEnum;
using platform::Color32;

namespace {

std::uint32_t Packed(Color32 c) {
    return (std::uint32_t(c.r) << 24) | (std::uint32_t(c.g) << 16) | (std::uint32_t(c.b) << 8) | c.a;
}

bool Opaque(Color32 c, const PictureSettings& s) {
    return c.a >= s.AlphaThreshold;
}

// The set yields unsigned order, which the sort changes to the signed key's: red 160 and 255 come
// before red 0 and 96. GetColorsList hands out new item types in this order.
std::vector<Color32> SortedColors(const std::set<std::uint32_t>& packed) {
    std::vector<Color32> out;
    for (std::uint32_t p : packed)
        out.push_back({std::uint8_t(p >> 24), std::uint8_t(p >> 16), std::uint8_t(p >> 8), std::uint8_t(p)});
    std::stable_sort(out.begin(), out.end(),
                     [](Color32 a, Color32 b) { return PictureLevel::ColorKey(a) < PictureLevel::ColorKey(b); });
    return out;
}

} // namespace

Color32 RgbaImage::At(int x, int y) const {
    // A buffer shorter than width * height reads as transparent black instead of being indexed
    // past its end.
    if (width <= 0 || height <= 0 || pixels.size() < static_cast<std::size_t>(width) * static_cast<std::size_t>(height))
        return {0, 0, 0, 0};
    x = std::clamp(x, 0, width - 1);
    y = std::clamp(y, 0, height - 1);
    return pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)];
}

// Rounds each channel to a multiple of step, so near shades share one key. With step 32, 100 / 32
// = 3.125 gives 96, and 255 / 32 = 7.97 gives 8 * 32 = 256, clamped to 255. A step below 2 keeps
// the channels. Normalising a result again changes nothing, so stored palette colours can go
// through it once more.
Color32 PictureLevel::NormalizeColor(Color32 c, int step) {
    c.a = 255;
    if (step < 2) return c;
    const int s = std::min(step, 255);
    auto q = [s](std::uint8_t v) {
        const float n = std::nearbyint(static_cast<float>(v) / static_cast<float>(s));
        return static_cast<std::uint8_t>(std::clamp(static_cast<int>(n) * s, 0, 255));
    };
    return {q(c.r), q(c.g), q(c.b), 255};
}

std::int32_t PictureLevel::ColorKey(Color32 c) {
    return static_cast<std::int32_t>(Packed(c));
}

void PictureLevel::GetColorsList(const RgbaImage& image, const PictureSettings& settings,
                                 std::vector<ColorData>& palette) {
    if (image.width <= 0 || image.height <= 0) {
        platform::Log::Error("LevelTex is null!");
        return;
    }
    std::map<std::uint32_t, ItemTypesEnum> known;
    std::set<int> usedTypes;
    // When two old colours fall on one key the first entry's item type is kept, yet both types
    // count as used.
    for (const auto& e : palette) {
        known.emplace(Packed(NormalizeColor(e.Color, settings.ColorChannelStep)), e.ItemType);
        usedTypes.insert(static_cast<int>(e.ItemType));
    }
    std::set<std::uint32_t> colours;
    for (const auto& p : image.pixels)
        if (Opaque(p, settings)) colours.insert(Packed(NormalizeColor(p, settings.ColorChannelStep)));
    std::vector<ColorData> fresh;
    int counter = 1;
    for (Color32 c : SortedColors(colours)) {
        auto it = known.find(Packed(c));
        ItemTypesEnum type;
        if (it != known.end()) {
            type = it->second;
        } else {
            // Numbers start at 1 and skip those the old palette held, even for colours no longer
            // in the picture: with 1 and 3 taken, new colours get 2, 4, 5.
            while (usedTypes.count(counter))
                ++counter;
            type = static_cast<ItemTypesEnum>(counter++);
        }
        fresh.push_back({c, type, false});
    }
    palette = std::move(fresh);
    if (settings.LogColorInfo)
        platform::Log::Info("LevelFromTexture: populated ColorDataList with " + std::to_string(palette.size()) +
                            " colors");
}

std::optional<std::vector<PictureBox>> PictureLevel::Generate(const RgbaImage& image, const PictureSettings& s,
                                                              const std::vector<ColorData>& palette,
                                                              std::string& error) {
    if (image.width <= 0 || image.height <= 0) {
        error = "LevelTex is null!";
        return std::nullopt;
    }
    if (palette.empty()) {
        error = "ColorDataList is empty. Run GetColorsList() and assign materials before generating.";
        return std::nullopt;
    }
    std::map<std::uint32_t, const ColorData*> entries;
    for (const auto& e : palette)
        entries.emplace(Packed(NormalizeColor(e.Color, s.ColorChannelStep)), &e);
    // The raw set only feeds the log; the checks below count normalised colours.
    std::set<std::uint32_t> raw, normalised;
    for (const auto& p : image.pixels)
        if (Opaque(p, s)) {
            raw.insert(Packed(p));
            normalised.insert(Packed(NormalizeColor(p, s.ColorChannelStep)));
        }
    if (s.LogColorInfo)
        platform::Log::Info("LevelFromTexture: rawUnique=" + std::to_string(raw.size()) + ", normalizedUnique=" +
                            std::to_string(normalised.size()) + ", step=" + std::to_string(s.ColorChannelStep) +
                            ", alphaThreshold=" + std::to_string(s.AlphaThreshold));
    if (static_cast<int>(normalised.size()) > ColorItemTypes) {
        error = "Texture contains " + std::to_string(normalised.size()) + " unique colors but only " +
                std::to_string(ColorItemTypes) + " color item types are available.";
        return std::nullopt;
    }
    int missing = 0;
    // Runs before any layout, so a palette built with another step is caught here: a pixel of 80
    // is stored as 64 under step 32, but under step 50 the pixel becomes 100 and the stored 64
    // becomes 50.
    for (std::uint32_t c : normalised)
        if (!entries.count(c)) ++missing;
    if (missing > 0) {
        error = "ColorDataList is missing " + std::to_string(missing) +
                " colors that exist in the texture. Run "
                "GetColorsList() again.";
        return std::nullopt;
    }
    auto entryOf = [&](Color32 c) -> const ColorData* {
        auto it = entries.find(Packed(NormalizeColor(c, s.ColorChannelStep)));
        return it == entries.end() ? nullptr : it->second;
    };
    // Rounding up keeps a partial block at the edge: width 7 gives (7 + 2) / 3 = 3 columns, and
    // the last block's slots at x 7 and 8 repeat pixel 6 through the clamp in At.
    const int columns = s.SingleBallMode ? (image.width + 2) / 3 : image.width;
    const int rows = s.SingleBallMode ? (image.height + 2) / 3 : image.height;
    // With 4 columns cx is 1.5, so at CellSize 1.5 the boxes sit at -2.25, -0.75, 0.75 and 2.25.
    const float cx = s.Centered ? static_cast<float>(columns - 1) / 2 : 0,
                cy = s.Centered ? static_cast<float>(rows - 1) / 2 : 0;
    std::vector<PictureBox> boxes;
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c) {
            const int px = s.SingleBallMode ? 3 * c : c, py = s.SingleBallMode ? 3 * r : r;
            const Color32 pixel = image.At(px, py);
            const ColorData* entry = Opaque(pixel, s) ? entryOf(pixel) : nullptr;
            if (!entry) continue;
            const int laidRow = s._flipY ? rows - 1 - r : r;
            PictureBox box;
            box.Column = c;
            box.Row = laidRow;
            box.Position = {(static_cast<float>(c) - cx) * s.CellSize, (static_cast<float>(laidRow) - cy) * s.CellSize};
            box.ItemType = entry->ItemType;
            if (s.SingleBallMode)
                for (int dy = 0; dy < 3; ++dy)
                    for (int dx = 0; dx < 3; ++dx) {
                        const Color32 slot = image.At(3 * c + dx, 3 * r + dy);
                        // The missing-colour check covered opaque pixels only, so a transparent
                        // slot may have no entry; it then takes the block's item type but keeps
                        // its own normalised colour.
                        const ColorData* slotEntry = entryOf(slot);
                        box.SlotColors.push_back(NormalizeColor(slot, s.ColorChannelStep));
                        box.SlotItemTypes.push_back(slotEntry ? slotEntry->ItemType : entry->ItemType);
                    }
            boxes.push_back(std::move(box));
        }
    if (s.LogColorInfo) {
        int k = 0;
        for (Color32 c : SortedColors(normalised)) {
            // The lookup cannot throw: the check above has shown that each normalised colour has
            // an entry.
            const ColorData* e = entries.at(Packed(c));
            platform::Log::Info("LevelFromTexture map[" + std::to_string(k++) + "]: rgba=(" + std::to_string(c.r) +
                                "," + std::to_string(c.g) + "," + std::to_string(c.b) + "," + std::to_string(c.a) +
                                ") -> " + Dravelin::Common::ItemTypeName(e->ItemType));
        }
    }
    return boxes;
}

} // namespace levels
