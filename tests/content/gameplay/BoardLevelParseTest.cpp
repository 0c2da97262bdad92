/*
 * Feeds JSON text to ParseBoardLevel and checks both outcomes: a filled level, or no level and an
 * error that names the file and what was wrong. One test reads a good level, one runs a table of
 * bad ones, and the last covers input nested too deeply.
 */
#include "content/gameplay/BoardLevel.h"

#include <gtest/gtest.h>

namespace {
using content::gameplay::ParseBoardLevel;

TEST(BoardLevelParse, ReadsALevel) {
    auto r =
        ParseBoardLevel(R"({"name":"L","seed":3,"lanes":2,"cells":[{"x":0,"y":0,"color":2,"open":true}]})", "l.json");
    // Stops here when parsing failed, since the lines below dereference the level.
    ASSERT_TRUE(r.level) << r.error;
    EXPECT_EQ(r.level->Seed, 3);
    ASSERT_EQ(r.level->Cells.size(), 1u);
    EXPECT_TRUE(r.level->Cells[0].OpenAtStart);
}

TEST(BoardLevelParse, BadInputGivesAnErrorNamingTheLevel) {
    struct Case {
        const char* json;
        // A fragment the error must contain, not its whole text; a fault inside a cell is named by
        // its path, as in cells[0].open.
        const char* mentions;
    } cases[] = {
        {"not json", "not a JSON object"},
        {R"({"name":"L","cells":[]})", "cells"},
        {R"({"name":"L","cells":[{"x":0,"y":0,"color":40}]})", "color"},
        {R"({"name":"L","lanes":"3","cells":[{"x":0,"y":0}]})", "lanes"},
        {R"({"name":"L","cells":[{"x":0,"y":0},{"x":0,"y":0}]})", "two boxes"},
        {R"({"name":"L","seed":-4,"cells":[{"x":0,"y":0}]})", "seed"},
        {R"({"name":"L","cells":[{"x":0,"y":0,"open":1}]})", "cells[0].open"},
        {R"({"name":"L","colours":4,"cells":[{"x":0,"y":0}]})", "colours: unknown member"},
        {R"({"name":"L","cells":[{"x":0,"y":0},{"x":1,"y":0,"PreAssignedColour":2}]})",
         "cells[1].PreAssignedColour: unknown member"},
        {R"([{"x":0,"y":0}])", "not a JSON object"},
    };
    for (const auto& c : cases) {
        auto r = ParseBoardLevel(c.json, "bad.json");
        EXPECT_FALSE(r.level) << c.json;
        EXPECT_NE(r.error.find(c.mentions), std::string::npos) << r.error;
        EXPECT_NE(r.error.find("bad.json"), std::string::npos) << r.error;
    }
}

TEST(BoardLevelParse, NestingPastTheParserDepthLimitIsRefused) {
    // The brackets balance, 5000 opened and 5000 closed, so it is the depth that gets this text
    // refused.
    const std::string deep = R"({"cells":)" + std::string(5000, '[') + std::string(5000, ']') + "}";
    auto r = ParseBoardLevel(deep, "deep.json");
    EXPECT_FALSE(r.level);
    EXPECT_NE(r.error.find("deep.json: not a JSON object"), std::string::npos) << r.error;
}

} // namespace
