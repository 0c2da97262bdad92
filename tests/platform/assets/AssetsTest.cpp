/*
 * Checks that asset paths cannot leave the root folder and that reading and listing work on a
 * small temporary tree, built before each test and deleted after it.
 */
#include "platform/assets/Assets.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

using namespace platform;

namespace {
class AssetsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The test name is part of the folder name, which keeps the tests of this fixture in
        // separate folders.
        root_ = std::filesystem::temp_directory_path() /
                ("tl_assets_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(root_ / "levels");
        std::ofstream(root_ / "levels" / "b.json") << R"({"ok":true})";
        std::ofstream(root_ / "levels" / "a.json") << "{ not json";
        std::ofstream(root_ / "levels" / "notes.txt") << "x";
        // This file really exists one level above the root, so "../secret.txt" fails because of
        // its form, not because it is missing.
        std::ofstream(root_ / "secret.txt") << "outside";
        Assets::SetRoot((root_ / "levels").string());
    }
    void TearDown() override {
        Assets::Reset();
        std::filesystem::remove_all(root_);
    }
    std::filesystem::path root_;
};
} // namespace

TEST_F(AssetsTest, PathsThatLeaveTheRootAreRefused) {
    // b.json lies in the root, yet "./b.json" is refused too: dot segments and empty segments are
    // rejected as such, even where they would resolve inside.
    for (const char* bad : {"../secret.txt", "/etc/hostname", "a/../../secret.txt", "", "./b.json", "a//b"}) {
        std::string error;
        EXPECT_FALSE(Assets::ReadText(bad, &error)) << bad;
        EXPECT_NE(error.find("refused"), std::string::npos) << bad;
    }
}

TEST_F(AssetsTest, ReadsJsonAndNamesTheFileOfABadOne) {
    Assets::SetRoot(root_.string());
    auto good = Assets::ReadJson("levels/b.json");
    ASSERT_TRUE(good);
    EXPECT_TRUE((*good)["ok"].get<bool>());
    std::string error;
    EXPECT_FALSE(Assets::ReadJson("levels/a.json", &error));
    EXPECT_NE(error.find("levels/a.json"), std::string::npos) << error;
    // The result is sorted, since b.json was created first, and its paths are relative to the
    // root.
    EXPECT_EQ(Assets::List("levels", ".json"), (std::vector<std::string>{"levels/a.json", "levels/b.json"}));
    EXPECT_FALSE(Assets::ReadText("levels/missing.json", &error));
}
