/*
 * Checks the way from an image to a level of coloured boxes. Colours are first normalised, then
 * GetColorsList collects them into a palette that gives each an item type, and Generate turns
 * image and palette into boxes. The palette is updated in place and has to match the image by the
 * time Generate runs, otherwise the result is empty and the error text says why. The remaining
 * tests follow a palette into the scene's materials, both set directly and read from a level file.
 */
#include "levels/picture/PictureLevel.h"

#include "LevelsFixture.h"
#include "levels/builder/LevelBuilder.h"
#include "levels/io/LevelFileReader.h"
#include "levels/picture/LevelFromTexture.h"
#include "levels/resources/ResourceLibrary.h"
#include "levels/resources/ResourceManager.h"
#include "levels/validation/LevelValidator.h"
#include "platform/core/SceneObject.h"

namespace {

using namespace levels;
using Dravelin::Common::ItemTypesEnum;
using platform::Color32;

// Pixels run row by row with x changing fastest, and the vector has to hold w times h of them.
RgbaImage Image(int w, int h, std::vector<Color32> pixels) {
    return {w, h, std::move(pixels)};
}

class Pictures : public levels::testing::LevelsTest {
protected:
    // The scene's resource manager with the shipped item looks.
    static Dravelin::Common::ResourceManager* Resources() {
        auto* object = platform::SceneObject::Create("Resources");
        // Kept inactive until the item list is set, so the manager does not wake up with an empty
        // list.
        object->SetActive(false);
        auto* resources = object->AddComponent<Dravelin::Common::ResourceManager>();
        resources->ItemDataList = Dravelin::Common::ResourceLibrary::Default().Items;
        object->SetActive(true);
        return resources;
    }
};

TEST(PictureColours, NormalisationQuantisesChannelsAndForcesAlpha) {
    struct Case {
        Color32 in;
        int step;
        Color32 out;
    };
    // Each channel is rounded to a multiple of the step, with halves going to the even multiple,
    // and is capped at 255. With step 32, 80 is 2.5 steps and gives 64, 112 is 3.5 steps and gives
    // 128, and 240 would give 256. Step 300 leaves only off and full: 200 becomes 255, 13 and 77
    // become 0.
    const Case cases[] = {
        {{70, 80, 112, 10}, 32, {64, 64, 128, 255}},
        {{240, 0, 16, 255}, 32, {255, 0, 0, 255}}, // 16 / 32 = 0.5 goes to the even 0
        {{13, 200, 77, 3}, 1, {13, 200, 77, 255}},
        {{13, 200, 77, 3}, 300, {0, 255, 0, 255}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PictureLevel::NormalizeColor(c.in, c.step), c.out) << c.step;
    // Red 200 sorts below red 10, as it would in a signed number with red in its top byte. Palette
    // order, and with it the numbering of new colours, depends on this.
    EXPECT_LT(PictureLevel::ColorKey({200, 0, 0, 255}), PictureLevel::ColorKey({10, 0, 0, 255}));
}

TEST_F(Pictures, PaletteKeepsKnownTypesAndNumbersNewColoursAroundThem) {
    PictureSettings s;
    const Color32 red{255, 0, 0, 255}, blue{0, 0, 255, 255}, green{0, 255, 0, 255}, clear{0, 0, 0, 0};
    // The transparent pixel adds no colour, so four pixels give three palette entries.
    auto image = Image(2, 2, {red, blue, green, clear});
    // Blue comes in with type 1 already assigned. New colours take the lowest free numbers in
    // sorted order and must step around it.
    std::vector<ColorData> palette{{blue, ItemTypesEnum::Color1_Red, false}};
    PictureLevel::GetColorsList(image, s, palette);
    ASSERT_EQ(palette.size(), 3u);
    EXPECT_EQ(palette[0].Color, red); // red 128 or more sorts first
    EXPECT_EQ(palette[0].ItemType, ItemTypesEnum::Color2_LightBlue);
    EXPECT_EQ(palette[1].Color, blue);
    EXPECT_EQ(palette[1].ItemType, ItemTypesEnum::Color1_Red); // a known colour keeps its type
    EXPECT_EQ(palette[2].Color, green);
    EXPECT_EQ(palette[2].ItemType, ItemTypesEnum::Color3_Yellow); // 1 is taken, 2 went to red
    EXPECT_TRUE(log().Contains("LevelFromTexture: populated ColorDataList with 3 colors"));
}

TEST_F(Pictures, SingleBallBlocksSampleClampedRows) {
    PictureSettings s;
    s.SingleBallMode = true;
    std::vector<Color32> pixels;
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 6; ++x)
            pixels.push_back(y == 3 ? Color32{255, 0, 0, 255} : Color32{0, 0, 255, 255});
    // Blocks cover 3 by 3 pixels and a partial row counts as a full one, so 6 by 4 gives 2 columns
    // and 2 rows. The upper blocks need rows 3 to 5, of which only row 3 exists.
    auto image = Image(6, 4, pixels);
    std::vector<ColorData> palette;
    PictureLevel::GetColorsList(image, s, palette);
    std::string error;
    auto boxes = PictureLevel::Generate(image, s, palette, error);
    ASSERT_TRUE(boxes) << error;
    ASSERT_EQ(boxes->size(), 4u); // 2 x 2 blocks
    const PictureBox& top = boxes->back();
    EXPECT_EQ(top.Row, 1);
    ASSERT_EQ(top.SlotColors.size(), 9u);
    for (const auto& c : top.SlotColors)
        EXPECT_EQ(c, (Color32{255, 0, 0, 255})); // rows 4 and 5 are clamped to row 3
    // The first box is the left one of two columns centred on zero, 1.5 apart.
    EXPECT_FLOAT_EQ(boxes->front().Position.x, -0.75f);
}

TEST_F(Pictures, TooManyColoursOrMissingPaletteEntriesStop) {
    PictureSettings s;
    // Step 1 keeps the 19 reds from 0 to 180 apart. With step 32 they would merge into seven and
    // stay under the limit.
    s.ColorChannelStep = 1;
    std::vector<Color32> pixels;
    for (int i = 0; i < 19; ++i)
        pixels.push_back({static_cast<std::uint8_t>(i * 10), 0, 0, 255});
    auto image = Image(19, 1, pixels);
    std::vector<ColorData> palette;
    PictureLevel::GetColorsList(image, s, palette);
    std::string error;
    EXPECT_FALSE(PictureLevel::Generate(image, s, palette, error));
    EXPECT_EQ(error, "Texture contains 19 unique colors but only 18 color item types are available.");
    // The palette is reused, so colours that the smaller image lacks have to be dropped by
    // GetColorsList. Only then does pop_back remove a colour this image needs, which gives exactly
    // one missing.
    auto small = Image(3, 1, {pixels[0], pixels[1], pixels[2]});
    PictureLevel::GetColorsList(small, s, palette);
    palette.pop_back();
    EXPECT_FALSE(PictureLevel::Generate(small, s, palette, error));
    EXPECT_EQ(error, "ColorDataList is missing 1 colors that exist in the texture. Run GetColorsList() again.");
}

TEST_F(Pictures, PaintedPaletteEntriesBecomeExplicitMaterials) {
    auto* resources = Resources();
    auto* picture = platform::SceneObject::Create("Picture")->AddComponent<LevelFromTexture>();
    // Only the entry whose last value is true paints its item type. The inner material gets the
    // same colour at 0.8 strength, so red 200 becomes 160, while the yellow type keeps the
    // material it came with.
    picture->ColorDataList = {{{200, 100, 50, 255}, ItemTypesEnum::Color2_LightBlue, true},
                              {{1, 2, 3, 255}, ItemTypesEnum::Color3_Yellow, false}};
    picture->ApplyPictureMaterials(*resources);
    auto painted = resources->GetItemData(ItemTypesEnum::Color2_LightBlue);
    EXPECT_NEAR(painted->ContainerMat->color.r, 200 / 255.0f, 1e-4f);
    EXPECT_NEAR(painted->ContainerInsideMat->color.r, 0.8f * 200 / 255.0f, 1e-4f);
    EXPECT_EQ(resources->GetItemData(ItemTypesEnum::Color3_Yellow)->ContainerMat->name, "Box_Color3_Yellow");
}

} // namespace

namespace {

// A picture level's file carries its palette and single-ball colours; the game shows those colours without debug
// access (only the testers' colour switch needs it), and files without them still read.
TEST_F(Pictures, PictureColoursFromTheLevelFileCountWithoutDebugAccess) {
    // The manager has to be in the scene before the level is built: Build is not handed one, yet
    // it changes this manager's materials.
    auto* resources = Resources();
    auto read = io::LevelFileReader::Parse(R"({"colors": 1, "pictureColors": [
            {"Color": [200, 100, 50, 255], "ItemType": 2, "CreateMaterialFromColor": true}],
        "cells": [{"Position": [0, 6], "Category": "Box", "PreAssignedColorType": 2,
                   "SingleBallColors": [{"Color": [200, 100, 50, 255], "ItemType": 2}]}]})",
                                           "Picture", "Picture.json");
    ASSERT_TRUE(read.Ok()) << read.Errors.at(0);
    ASSERT_EQ(read.Level->Cells()[0].SingleBallColors.size(), 1u);
    EXPECT_EQ(read.Level->Cells()[0].SingleBallColors[0].Color, (Color32{200, 100, 50, 255}));
    // Writing the level and reading it back has to succeed. This checks that the written text is
    // accepted, not that each value survives.
    EXPECT_TRUE(io::LevelFileReader::Parse(io::LevelFileWriter::Write(*read.Level), "P", "P.json").Ok());

    auto registry = Data::MechanicDescriptorRegistry::CreateForRuntime();
    auto* root = LevelBuilder::Build(*read.Level, LevelBuilderConfigSO::Default(), *registry, {0, 8.3f, 0}, false);
    ASSERT_TRUE(root->GetComponent<LevelFromTexture>());
    EXPECT_NEAR(resources->GetItemData(ItemTypesEnum::Color2_LightBlue)->ContainerMat->color.r, 200 / 255.0f, 1e-4f);
    auto* box = root->GetComponentInChildren<board::BoxComponentBase>(true);
    ASSERT_TRUE(box);
    EXPECT_EQ(box->SingleBallColors.size(), 1u);

    // Bad palettes are caught at two stages. A channel of 300 does not fit a colour and the reader
    // refuses the file, while item type 90 reads as a number and is reported only by the
    // validator.
    auto bad =
        io::LevelFileReader::Parse(R"({"pictureColors": [{"Color": [300, 0, 0, 255], "ItemType": 2}]})", "B", "B.json");
    EXPECT_FALSE(bad.Ok());
    auto notColour =
        io::LevelFileReader::Parse(R"({"pictureColors": [{"Color": [3, 0, 0, 255], "ItemType": 90}]})", "C", "C.json");
    ASSERT_TRUE(notColour.Ok());
    EXPECT_FALSE(LevelValidator::Validate(*notColour.Level).empty());
}

} // namespace
