// A fresh temporary data folder per test, and the storage reports captured instead of printed.
#pragma once

#include "platform/storage/Reporter.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <vector>

class StorageFixture : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp replaces the six X's in place, so it needs a writable string, and the folder
        // name is valid only after the call.
        std::string pattern = (std::filesystem::temp_directory_path() / "tl-storage-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        folder = pattern;
        // The reporter captures this fixture, so TearDown has to remove it before the fixture is
        // destroyed.
        platform::storage::SetReporter(
            [this](platform::storage::ReportLevel, std::string_view text) { reports.emplace_back(text); });
    }
    void TearDown() override {
        platform::storage::SetReporter(nullptr);
        std::filesystem::remove_all(folder);
    }

    std::string PathOf(const std::string& name) const { return folder + "/" + name; }
    // A file that cannot be opened gives an empty string, the same as an empty file; tests that
    // care check for existence separately.
    std::string Contents(const std::string& name) const {
        std::ifstream in(PathOf(name), std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    void Put(const std::string& name, const std::string& text) const {
        // The temporary stream closes at the end of the statement, so the text can be read on
        // return. Parent directories are not created.
        std::ofstream(PathOf(name), std::ios::binary) << text;
    }

    std::string folder;
    std::vector<std::string> reports;
};
