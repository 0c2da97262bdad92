// Damaged level files: every shipped level is mutated thousands of ways and read, validated, totalled and (for a
// share of the readable ones) built into a board. A damaged file among good ones is left out of the registry,
// reported, and costs the others nothing.
#include "levels/LevelsFixture.h"
#include "levels/builder/LevelBuilder.h"
#include "levels/io/LevelFileReader.h"
#include "levels/io/LevelRegistry.h"
#include "levels/resources/ResourceLibrary.h"
#include "levels/validation/LevelValidator.h"
#include "platform/assets/Assets.h"
#include "platform/core/SceneObject.h"
#include "platform/robustness/Mutator.h"

#include <filesystem>
#include <fstream>

namespace {

using namespace levels;
using robustness::Mutator;

// Keeps a level file both as raw text and as a parsed document, so that damage can be done to
// either form.
struct Shipped {
    std::string name;
    std::string text;
    platform::json::Json document;
};

std::vector<Shipped> ShippedLevelFiles() {
    std::vector<Shipped> files;
    for (const auto& path : platform::Assets::List(io::LevelRegistry::Folder, ".json")) {
        auto text = platform::Assets::ReadText(path);
        // The installer file is passed over because it lists tracks and holds no cells.
        if (!text || path.find("installer") != std::string::npos) continue;
        auto document = platform::json::TryParse(*text);
        // A file that does not parse has no document to mutate and is dropped; the tests check how
        // many files are left.
        if (!document) continue;
        // The name is the file name without folder or extension: "levels/L003.json" gives "L003".
        files.push_back({std::filesystem::path(path).stem().string(), *text, *document});
    }
    return files;
}

class LevelFilesRobustness : public levels::testing::LevelsTest {};

TEST_F(LevelFilesRobustness, MutatedShippedLevelsReadValidateAndBuildWithoutFaults) {
    const auto files = ShippedLevelFiles();
    ASSERT_GE(files.size(), 20u);
    const auto& resources = Dravelin::Common::ResourceLibrary::Default();
    const io::LevelFileReader::SchemeLookup schemes = [&](const std::string& n) { return resources.FindScheme(n); };
    const auto registry = Data::MechanicDescriptorRegistry::CreateForRuntime();
    Mutator m(31);
    int built = 0;
    for (int i = 0; i < 4000; ++i) {
        const Shipped& file = files[m.Below(files.size())];
        const std::string text = m.Either(file.document, file.text);
        const auto result = io::LevelFileReader::Parse(text, file.name, file.name + ".json", schemes);
        // Getting no level is a fair outcome for a damaged file, but it must come with a reason.
        // There is nothing further to check in that case.
        if (!result.Level) {
            EXPECT_FALSE(result.Errors.empty()) << "case " << i;
            continue;
        }
        // A level can come back together with errors, and each of those must carry some text.
        for (const auto& error : result.Errors)
            EXPECT_FALSE(error.empty()) << "case " << i;
        const auto problems = LevelValidator::Validate(*result.Level);
        // Totals runs on levels that failed validation too, so it has to cope with whatever values
        // the reader lets through. A negative count of boxes would betray an overflow.
        const auto totals = LevelValidator::Totals(*result.Level);
        EXPECT_GE(totals.Boxes, 0) << "case " << i;
        // Building is the slow step, so it is tried for every tenth case at most, which is up to
        // 400 of the 4000, and then only if the level read and validated without complaint.
        if (result.Ok() && problems.empty() && i % 10 == 0) {
            auto* root =
                LevelBuilder::Build(*result.Level, LevelBuilderConfigSO::Default(), *registry, {0, 8.3f, 0}, true);
            if (root) platform::Object::DestroyImmediate(root);
            // Counts the attempts, including those where the builder returned null.
            ++built;
        }
    }
    // Without this the test could pass although no mutation ever left a level fit to build.
    EXPECT_GT(built, 0);
}

TEST_F(LevelFilesRobustness, LevelsThatFailValidationStillBuildWithoutFaults) {
    const auto files = ShippedLevelFiles();
    ASSERT_FALSE(files.empty());
    const auto registry = Data::MechanicDescriptorRegistry::CreateForRuntime();
    Mutator m(32);
    for (int i = 0; i < 300; ++i) {
        const Shipped& file = files[m.Below(files.size())];
        // Damages the parsed document only, so more of the cases get past the JSON parser and
        // reach the builder.
        const auto result = io::LevelFileReader::Parse(m.MutateJson(file.document), file.name, file.name + ".json");
        if (!result.Level) continue;
        // Errors from the reader are ignored on purpose and validation is left out, so the builder
        // meets levels it would normally be spared. Returning null is acceptable; the test passes
        // as long as nothing crashes.
        auto* root = LevelBuilder::Build(*result.Level, LevelBuilderConfigSO::Default(), *registry, {0, 8.3f, 0}, true);
        if (root) platform::Object::DestroyImmediate(root);
    }
}

// Values at the ends of the integer range reach the grid arithmetic of the validator and the builder.
TEST_F(LevelFilesRobustness, ExtremeNumbersInALevelFileAreReportedNotOverflowed) {
    // Kept as text because they are spliced into the JSON records below.
    const std::string big = "2147483647", small = "-2147483648";
    // Each record puts a value at or near the end of the int range into a different member:
    // position, anchor, link to another cell, layer, multiplier or sort order. At 2147483646 one
    // more step to the right still fits and a second does not.
    const std::vector<std::string> cells = {
        R"({"Position": [)" + big + "," + big + R"(], "Category": "Gate", "Direction": 1})",
        R"({"Position": [)" + big + "," + big + R"(], "Category": "Box", "AnchorPosition": [)" + big + "," + big + "]}",
        R"({"Position": [)" + small + "," + small + R"(], "Category": "LockedChainHorizontal"})",
        R"({"Position": [2147483646, 0], "Category": "Elevator", "Direction": 3})",
        R"({"Position": [0, 0], "Category": "Box", "ConnectedToCellIndex": )" + big + "}",
        R"({"Position": [1, 0], "Category": "Box", "ConnectedToCellIndex": 2147483000, "Layer": )" + small + "}",
        R"({"Position": [2, 0], "Category": "Box", "BoxMultiplier": )" + big + ", \"SortOrder\": " + small + "}",
    };
    const auto registry = Data::MechanicDescriptorRegistry::CreateForRuntime();
    // The same cells are read with an ordinary column count, with zero, with both ends of the
    // range and with another very large count, as the column count enters the grid arithmetic as
    // well.
    for (const char* columns : {"7", "2147483647", "0", "-2147483648", "306783379"}) {
        std::string text = std::string(R"({"gridColumns": )") + columns + R"(, "colors": 2147483647, "cells": [)";
        for (std::size_t i = 0; i < cells.size(); ++i)
            text += (i ? "," : "") + cells[i];
        text += "]}";
        const auto result = io::LevelFileReader::Parse(text, "Extreme", "Extreme.json");
        // The reader must still hand over a level despite such numbers, because the validator and
        // the builder are what is being tried here.
        ASSERT_TRUE(result.Level) << columns;
        // Being free of overflow is not enough: the validator has to object to these levels.
        EXPECT_FALSE(LevelValidator::Validate(*result.Level).empty()) << columns;
        (void)LevelValidator::Totals(*result.Level);
        auto* root = LevelBuilder::Build(*result.Level, LevelBuilderConfigSO::Default(), *registry, {0, 8.3f, 0}, true);
        if (root) platform::Object::DestroyImmediate(root);
    }
    // A level made in memory is not range-checked by the reader; the builder still stops at the widest board.
    auto wide = levels::testing::BoxLevel("Wide");
    // Written straight into the object, so no reader has seen the value.
    wide->_gridColumns = 2147483647;
    auto* root = LevelBuilder::Build(*wide, LevelBuilderConfigSO::Default(), *registry, {0, 8.3f, 0}, true);
    // Unlike the levels above, where null is accepted, this one must result in a board.
    ASSERT_NE(root, nullptr);
    platform::Object::DestroyImmediate(root);
}

class LevelRegistryRobustness : public levels::testing::LevelsTest {
protected:
    void SetUp() override {
        LevelsTest::SetUp();
        // The original root is noted before it is replaced: Restore copies from it and TearDown
        // returns to it.
        original = platform::Assets::Root();
        // The process id keeps test processes that run at the same time out of each other's
        // folders.
        copy = (std::filesystem::temp_directory_path() / ("tl-levels-" + std::to_string(::getpid()))).string();
        Restore();
        platform::Assets::SetRoot(copy);
    }
    // A fresh copy of the shipped level folder.
    void Restore() {
        // The old copy goes first, since copying without an overwrite option fails on files that
        // already exist.
        std::filesystem::remove_all(copy);
        std::filesystem::create_directories(copy);
        std::filesystem::copy(original + "/levels", copy + "/levels", std::filesystem::copy_options::recursive);
    }
    void TearDown() override {
        // The root is set back before the folder is deleted, so it does not point at a folder that
        // is gone.
        platform::Assets::SetRoot(original);
        std::filesystem::remove_all(copy);
        LevelsTest::TearDown();
    }
    void Write(const std::string& relative, const std::string& text) {
        // Binary mode writes the bytes exactly as given, which matters for the case that is not
        // valid UTF-8. The stream is a temporary, so the file is closed and complete when the
        // statement ends.
        std::ofstream(copy + "/" + relative, std::ios::binary | std::ios::trunc) << text;
    }
    std::string original;
    std::string copy;
};

TEST_F(LevelRegistryRobustness, ABrokenFileAmongGoodOnesIsLeftOutAndReported) {
    // Loaded from the undamaged copy as the yardstick: later cases compare their number of levels
    // with this one.
    const auto clean = io::LevelRegistry::LoadFromAssets();
    ASSERT_TRUE(clean->Errors.empty());
    ASSERT_TRUE(clean->Levels.count("L003"));
    // The first cases break one level file in different ways, from text cut short to well-formed
    // JSON with values out of range. The others damage the track and the installer, which hold no
    // levels themselves.
    const struct {
        const char* file;
        const char* text;
    } cases[] = {
        {"levels/L003.json", "{\"cells\": [ {\"position\": [1, 2"},
        {"levels/L003.json", "null"},
        {"levels/L003.json", "[1, 2, 3]"},
        {"levels/L003.json", "{\"cells\": 7, \"seeds\": {\"a\": 1e999}}"},
        {"levels/L003.json", "\xff\xfe{"},
        // Readable, but refused by the validator's checks: the game never loads such a level.
        {"levels/L003.json", R"({"cells": [{"Position": [40, 2], "Category": "Box"}]})"},
        {"levels/L003.json", R"({"colors": 40})"},
        {"levels/L003.json", R"({"seeds": [1, 2], "activeSeedIndex": 7})"},
        {"levels/L003.json", R"({"colours": 4})"},
        {"levels/tracks/main_track.json", R"({"mainLevels": [{"title": "B", "levels": ["L001"], "level": []}]})"},
        {"levels/installer.json", R"({"levelFunnels": ["main_track"], "fallbackpool": "fallback_pool"})"},
        {"levels/installer.json", "{\"levelFunnels\": [\"../../outside\", 5, null], \"fallbackPool\": \"/abs\"}"},
        {"levels/installer.json", "{\"levelFunnels\": {}}"},
    };
    for (const auto& c : cases) {
        // Undoes the damage of the case before, so there is just one broken file at a time.
        Restore();
        Write(c.file, c.text);
        platform::Assets::SetRoot(copy); // forgets the texts read before
        const auto registry = io::LevelRegistry::LoadFromAssets();
        EXPECT_FALSE(registry->Errors.empty()) << c.file << ": " << c.text;
        if (std::string(c.file) == "levels/L003.json") {
            EXPECT_FALSE(registry->Levels.count("L003")) << c.text;
            // Exactly one level fewer, so the broken file took no other level with it.
            EXPECT_EQ(registry->Levels.size() + 1, clean->Levels.size()) << c.text;
            EXPECT_NE(registry->Errors.front().find("levels/L003.json"), std::string::npos) << c.text;
            // The track moves on past the refused level, as it does past an unreadable one.
            ASSERT_FALSE(registry->LevelFunnels.empty());
            const auto& bucket = registry->LevelFunnels[0]->MainLevels().at(0).Levels();
            ASSERT_GE(bucket.size(), 3u);
            // With L003 left out, L004 stands at index 2.
            EXPECT_EQ(bucket[2]->name, "L004") << c.text;
        } else {
            // Damage to the track or the installer is reported but costs no level.
            EXPECT_EQ(registry->Levels.size(), clean->Levels.size()) << c.text;
        }
    }
}

} // namespace

namespace {

// The resource files are outside input too: a misspelt member, a bad colour or an unknown name is reported with the
// file and the member's path, and the entry keeps its default or is left out.
TEST(ResourceFilesRobustness, MisspeltMembersAndBadValuesAreReportedWithTheirPath) {
    // This test has no fixture, so it swaps the asset root and puts it back by itself.
    const std::string original = platform::Assets::Root();
    const std::string copy =
        (std::filesystem::temp_directory_path() / ("tl-resources-" + std::to_string(::getpid()))).string();
    std::filesystem::remove_all(copy);
    std::filesystem::create_directories(copy);
    std::filesystem::copy(original + "/resources", copy + "/resources", std::filesystem::copy_options::recursive);
    // Three different faults: an unknown member, a colour that cannot be read and an unknown item
    // type. The first two leave a usable item behind; the third has no type to be filed under.
    std::ofstream(copy + "/resources/items.json", std::ios::trunc)
        << R"({"items": [{"ItemType": "Color1_Red", "colour": "#ff0000"}, {"ItemType": "Color2_LightBlue",)"
        << R"( "color": "blue"}, {"ItemType": "Color99"}]})";
    std::ofstream(copy + "/resources/walls.json", std::ios::trunc) << R"({"offsetX": "left"})";
    platform::Assets::SetRoot(copy);
    const auto library = Dravelin::Common::ResourceLibrary::LoadFromAssets();
    // The root is put back straight after loading and before the checks, so a failed check cannot
    // leave later tests reading from the copy.
    platform::Assets::SetRoot(original);
    std::filesystem::remove_all(copy);
    // Joined into one text, so each expected message may appear at any place among the errors.
    std::string all;
    for (const auto& e : library->Errors)
        all += e + "\n";
    for (const char* expected : {"resources/items.json: items[0].colour: unknown member",
                                 "resources/items.json: items[1].color: expected a colour",
                                 "resources/items.json: items[2].ItemType: expected an item type name",
                                 "resources/walls.json: offsetX: expected a number"})
        EXPECT_NE(all.find(expected), std::string::npos) << expected << "\n" << all;
    EXPECT_EQ(library->Items.size(), 3u); // the empty entry and the two readable items
}

} // namespace
