// A drawn frame compared with a committed image, channel by channel within a tolerance. TESSALOOP_UPDATE_GOLDEN=1
// rewrites the committed image first; on a mismatch the actual image is written to the working directory.
#pragma once

#include "platform/sdl/SoftwareCanvas.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <string>

namespace fixture {

inline void ExpectMatchesGolden(const platform::sdl::Image& actual, const std::string& folder, const std::string& name,
                                int tolerance = 2) {
    const std::string golden = folder + "/" + name;
    std::string error;
    if (const char* update = std::getenv("TESSALOOP_UPDATE_GOLDEN"); update && std::string(update) == "1") {
        ASSERT_TRUE(platform::sdl::SavePng(actual, golden, error)) << error;
    }
    platform::sdl::Image expected;
    ASSERT_TRUE(platform::sdl::LoadPng(golden, expected, error)) << error;
    ASSERT_EQ(expected.width, actual.width);
    ASSERT_EQ(expected.height, actual.height);
    int differing = 0;
    for (int y = 0; y < actual.height; ++y)
        for (int x = 0; x < actual.width; ++x) {
            const platform::Color32 a = actual.At(x, y), e = expected.At(x, y);
            differing +=
                std::abs(a.r - e.r) > tolerance || std::abs(a.g - e.g) > tolerance || std::abs(a.b - e.b) > tolerance;
        }
    if (differing > 0) platform::sdl::SavePng(actual, name + ".actual.png", error);
    EXPECT_EQ(differing, 0) << "actual image written to " << name << ".actual.png in the working directory";
}

} // namespace fixture
