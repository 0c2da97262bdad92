// Draws a level from a picture: every opaque pixel (or, with --single-ball, every 3 x 3 block) becomes a box of the
// pixel's colour. The palette file keeps the item type chosen for each picture colour between runs; a colour new to
// it is painted in the picture's own colour. The level file carries the palette (and, in single-ball mode, each
// box's slot colours), so the game shows the picture's colours without any testing switch.
//   picture_level IMAGE OUT_LEVEL.json [--palette PALETTE.json] [--single-ball] [--step N] [--alpha N] [--flip-y]
#include "levels/io/LevelFileReader.h"
#include "levels/picture/PictureLevel.h"
#include "levels/validation/LevelValidator.h"
#include "platform/json/Json.h"

#include <SDL.h>
#include <SDL_image.h>
#include <fstream>
#include <iostream>
#include <set>
#include <sstream>

namespace {

using levels::ColorData;
using levels::RgbaImage;

// The picture as 8-bit RGBA rows from the bottom row.
bool LoadImage(const std::string& path, RgbaImage& image) {
    // The image stays untouched when loading or conversion fails, since it is filled only after
    // both have succeeded.
    SDL_Surface* loaded = IMG_Load(path.c_str());
    if (!loaded) return false;
    // RGBA32 fixes the order of the bytes in memory as red, green, blue, alpha on either
    // endianness, which the indexing by 4 * x below relies on.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    // The conversion makes a separate surface, so the first one is released here, before the test,
    // and does not leak if the conversion failed.
    SDL_FreeSurface(loaded);
    if (!rgba) return false;
    image.width = rgba->w;
    image.height = rgba->h;
    image.pixels.resize(static_cast<std::size_t>(rgba->w) * static_cast<std::size_t>(rgba->h));
    for (int y = 0; y < rgba->h; ++y) {
        // SDL stores the top row first, so rows are read in reverse: with height 4, y = 0 reads
        // source row 3. The offset uses pitch, not 4 * w, because rows may be padded.
        const auto* row =
            static_cast<const std::uint8_t*>(rgba->pixels) + static_cast<std::ptrdiff_t>(rgba->h - 1 - y) * rgba->pitch;
        // The target is packed without padding: for width 5, x = 3 and y = 2 go to index 13.
        for (int x = 0; x < rgba->w; ++x)
            image.pixels[static_cast<std::size_t>(y * rgba->w + x)] = {row[4 * x], row[4 * x + 1], row[4 * x + 2],
                                                                       row[4 * x + 3]};
    }
    SDL_FreeSurface(rgba);
    return true;
}

// A missing or malformed file gives an empty palette and no error, so a first run can name a
// palette file that does not exist yet.
std::vector<ColorData> ReadPalette(const std::string& path) {
    std::ifstream in(path);
    std::vector<ColorData> palette;
    if (!in) return palette;
    std::stringstream text;
    text << in.rdbuf();
    auto json = platform::json::TryParse(text.str());
    if (!json || !json->is_array()) return palette;
    for (const auto& e : *json) {
        // An entry without exactly four channels is dropped whole; channel() may then index 0 to 3
        // freely.
        if (!e.is_object() || !e.contains("rgba") || !e["rgba"].is_array() || e["rgba"].size() != 4) continue;
        ColorData d;
        // Keeps the low eight bits, so 255 stays 255 and 300 becomes 44; a channel that is not an
        // integer counts as 0.
        auto channel = [&](int i) {
            return static_cast<std::uint8_t>(e["rgba"][i].is_number_integer() ? e["rgba"][i].get<int>() & 255 : 0);
        };
        d.Color = {channel(0), channel(1), channel(2), channel(3)};
        // This member and the next are optional: when absent or of another type, ColorData's own
        // default remains.
        if (e.contains("ItemType") && e["ItemType"].is_number_integer())
            d.ItemType = static_cast<Dravelin::Common::ItemTypesEnum>(e["ItemType"].get<int>());
        if (e.contains("CreateMaterialFromColor") && e["CreateMaterialFromColor"].is_boolean())
            d.CreateMaterialFromColor = e["CreateMaterialFromColor"].get<bool>();
        palette.push_back(d);
    }
    return palette;
}

// Writes the same three members ReadPalette reads, with the item type as its integer value, so
// choices edited in the file survive the next run.
void WritePalette(const std::string& path, const std::vector<ColorData>& palette) {
    platform::json::Json out = platform::json::Json::array();
    for (const auto& d : palette)
        out.push_back({{"rgba", {d.Color.r, d.Color.g, d.Color.b, d.Color.a}},
                       {"ItemType", static_cast<int>(d.ItemType)},
                       {"CreateMaterialFromColor", d.CreateMaterialFromColor}});
    std::ofstream(path) << platform::json::WriteIndented(out) << "\n";
}

} // namespace

int main(int argc, char** argv) {
    std::vector<std::string> files;
    std::string palettePath;
    levels::PictureSettings settings;
    settings.Centered = false;
    const char* usage = "usage: picture_level IMAGE OUT_LEVEL.json [--palette PALETTE.json] [--single-ball] "
                        "[--step N] [--alpha N] [--flip-y]\n";
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--help") {
            std::cout << usage;
            return 0;
        }
        const bool valued = a == "--palette" || a == "--step" || a == "--alpha";
        // Tests for a missing value here so that argv[++i] below stays in range: with --step as
        // the last argument, i + 1 equals argc and the usage is shown. Arguments with a single
        // dash are not options and count as file names.
        if ((valued && i + 1 >= argc) || (a.starts_with("--") && !valued && a != "--single-ball" && a != "--flip-y")) {
            std::cerr << a << ": unknown option or missing value\n" << usage;
            return 2;
        }
        if (a == "--palette")
            palettePath = argv[++i];
        else if (a == "--single-ball")
            settings.SingleBallMode = true;
        else if (a == "--flip-y")
            settings._flipY = true;
        else if (a == "--step")
            settings.ColorChannelStep = std::atoi(argv[++i]);
        else if (a == "--alpha")
            settings.AlphaThreshold = static_cast<std::uint8_t>(std::atoi(argv[++i]) & 255);
        else
            files.push_back(a);
    }
    if (files.size() != 2) {
        std::cerr << usage;
        return 2;
    }
    RgbaImage image;
    if (!LoadImage(files[0], image)) {
        std::cerr << files[0] << ": cannot be read as an image\n";
        return 1;
    }
    auto palette = palettePath.empty() ? std::vector<ColorData>{} : ReadPalette(palettePath);
    // Must be filled before GetColorsList runs, because afterwards colours from the file and new
    // ones share one list. The keys are normalized with the current step so they can be compared
    // with the picture's colours.
    std::set<std::uint32_t> known;
    for (const auto& d : palette)
        known.insert(static_cast<std::uint32_t>(
            levels::PictureLevel::ColorKey(levels::PictureLevel::NormalizeColor(d.Color, settings.ColorChannelStep))));
    levels::PictureLevel::GetColorsList(image, settings, palette);
    // Just the colours that were not in the file get the flag; a stored entry keeps its own value,
    // even false.
    for (auto& d : palette)
        if (!known.count(static_cast<std::uint32_t>(levels::PictureLevel::ColorKey(d.Color))))
            d.CreateMaterialFromColor = true;
    // Saved before the level is generated, so the palette is kept even when generation or the
    // board size check fails.
    if (!palettePath.empty()) WritePalette(palettePath, palette);
    std::string error;
    auto boxes = levels::PictureLevel::Generate(image, settings, palette, error);
    if (!boxes) {
        std::cerr << error << "\n";
        return 1;
    }
    Tessaloop::LevelEditor::Data::LevelDataSO level;
    int columns = 0, rows = 0;
    // Size is the highest index plus one: a box in column 11 makes 12 columns, which still fits.
    // With no boxes both sizes stay 0.
    for (const auto& b : *boxes) {
        columns = std::max(columns, b.Column + 1);
        rows = std::max(rows, b.Row + 1);
    }
    // Has to pass before the cells are built, as the row flip below would give negative rows for a
    // picture that is too tall.
    if (columns > 12 || rows > levels::LevelValidator::GridRows) {
        std::cerr << "the picture needs " << columns << " x " << rows << " cells; a board has at most 12 x 7\n";
        return 1;
    }
    // Keeps the grid at least one column wide when the picture yields no boxes.
    level._gridColumns = std::max(columns, 1);
    level._pictureColors = palette;
    // Counts distinct item types, not picture colours: two colours sharing an item type add one to
    // the level's colour count.
    std::set<int> types;
    for (const auto& b : *boxes) {
        Tessaloop::LevelEditor::Data::CellData cell;
        cell.Category = Tessaloop::LevelEditor::Data::CellCategory::Box;
        // With the 7 rows named in the message above, picture row 0 lands in grid row 6 and
        // picture row 6 in grid row 0.
        cell.Position = {b.Column, levels::LevelValidator::GridRows - 1 - b.Row}; // picture row 0 is the bottom
        cell.PreAssignedColorType = static_cast<int>(b.ItemType);
        // Colours and item types are paired by index and the shorter list sets the end, so 9
        // colours with 8 types would give 8 pairs.
        for (std::size_t k = 0; k < b.SlotColors.size() && k < b.SlotItemTypes.size(); ++k)
            cell.SingleBallColors.push_back({b.SlotColors[k], b.SlotItemTypes[k]});
        if (settings.SingleBallMode) cell.Modifiers = Tessaloop::LevelEditor::Data::CellModifiers::OpenAtStart;
        types.insert(cell.PreAssignedColorType);
        level._cells.push_back(cell);
    }
    // Without boxes the set is empty, and the level still declares one colour.
    level._colors = std::max(1, static_cast<int>(types.size()));
    std::ofstream(files[1]) << levels::io::LevelFileWriter::Write(level);
    std::cout << boxes->size() << " boxes in " << types.size() << " colours written to " << files[1] << "\n";
    return 0;
}
