// The demo screen headless: every widget found by path, taps and typing reach their handlers, the list scrolls to
// its last row, and the frame's draw commands match the committed golden dump.
#include "content/demo_ui/DemoUiScreen.h"

#include "platform/input/Input.h"
#include "platform/testing/EngineHarness.h"
#include "platform/ui/DrawListDump.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextMeasurers.h"
#include "platform/ui/UiQuery.h"
#include "platform/ui/UiSystem.h"

#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

using namespace platform;
using namespace platform::ui;

namespace {
class DemoUiTest : public ::testing::Test {
protected:
    // Static input and text measurement are reset first, so fonts set by another test in the same
    // process cannot change the layout. The frame stepped at the end lets the installed interface
    // system run once before a test looks at the screen.
    DemoUiTest() {
        input::Input::Reset();
        input::Input::SetScreenSize(540, 960); // half the reference resolution: the scaler halves everything
        TextMeasurement::Reset();
        content::demo::BuildDemoUiScreen();
        UiSystem::Install(h.engine());
        h.StepFrames(1);
    }
    ~DemoUiTest() override { input::Input::Reset(); }
    EngineHarness h;
};

const std::string kPanel = "DemoCanvas/Panel/";

// Press and release go in as two separate samples at one position, so the pointer does not move
// between them.
void TapAt(Vector2 p) {
    PointerSample s;
    s.pointerId = 0;
    s.position = p;
    s.pressed = true;
    UiSystem::ProcessPointers({s});
    s.pressed = false;
    s.released = true;
    UiSystem::ProcessPointers({s});
}
} // namespace

TEST_F(DemoUiTest, WidgetsAreFoundAndAnswerTapsAndTyping) {
    EXPECT_EQ(UiQuery::Text(kPanel + "Title"), "Interface Demo");
    EXPECT_EQ(UiQuery::Text(kPanel + "Status"), "Ready");
    EXPECT_EQ(UiQuery::Find(kPanel + "List/Viewport/Content")->transform()->childCount(), content::demo::kDemoRowCount);
    // Row names count from 0 and their labels from 1, so Row49 is the fiftieth row.
    EXPECT_EQ(UiQuery::Text(kPanel + "List/Viewport/Content/Row49"), "Row 50");

    EXPECT_TRUE(UiQuery::Tap(kPanel + "Buttons/PlayButton"));
    EXPECT_EQ(UiQuery::Text(kPanel + "Status"), "Play tapped");
    EXPECT_TRUE(UiQuery::Tap(kPanel + "Buttons/ShopButton"));
    EXPECT_EQ(UiQuery::Text(kPanel + "Status"), "Shop tapped");
    EXPECT_TRUE(UiQuery::Tap(kPanel + "SoundToggle"));
    EXPECT_EQ(UiQuery::Text(kPanel + "Status"), "Sound on");

    // The typed text has 22 characters; the first 12, counting the space (3 + 1 + 8), are "Ada
    // Lovelace".
    EXPECT_TRUE(UiQuery::Type(kPanel + "NameField", "Ada Lovelace the first", true));
    EXPECT_EQ(UiQuery::Text(kPanel + "Status"), "Name: Ada Lovelace") << "the field keeps 12 characters";
    EXPECT_FALSE(UiQuery::Find(kPanel + "NameField/Placeholder")->GetComponent<Text>()->enabled());

    auto* rich = UiQuery::Find<Text>(kPanel + "Rich");
    ASSERT_NE(rich, nullptr);
    // Taps the middle of each run that belongs to a link; a negative link marks plain text. Run
    // positions are in layout units measured down from the top left, while screen y grows upwards,
    // hence the subtraction from yMax. With k = 0.5, a run at x 100 and 40 wide is tapped (100 +
    // 20) * 0.5 = 60 pixels from the left edge.
    for (const PlacedRun& run : rich->layout().runs) {
        if (run.link < 0) continue;
        Rect r = rich->rectTransform()->screenRect();
        float k = rich->rectTransform()->worldScale().x;
        TapAt({r.xMin() + (run.position.x + run.width / 2) * k, r.yMax() - (run.position.y + run.lineHeight / 2) * k});
    }
    // Had no link run been found, the status would still show the name typed above.
    EXPECT_EQ(UiQuery::Text(kPanel + "Status"), "Link: terms");
}

TEST_F(DemoUiTest, ListScrollsToItsLastRow) {
    auto* scroll = UiQuery::Find<ScrollRect>(kPanel + "List");
    ASSERT_NE(scroll, nullptr);
    RectTransform* viewport = scroll->viewport();
    auto* last = UiQuery::Find(kPanel + "List/Viewport/Content/Row49")->GetComponent<RectTransform>();
    EXPECT_FALSE(viewport->ContainsScreenPoint(last->screenRect().center()));
    // 1 is the top of the list and 0 the bottom, so the list starts at its first row.
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 1);
    // No frame is stepped after this, so the checks below also require the new position to take
    // effect at once.
    scroll->SetVerticalNormalizedPosition(0);
    EXPECT_TRUE(viewport->ContainsScreenPoint(last->screenRect().center()));
    EXPECT_FALSE(UiQuery::Tap(kPanel + "List/Viewport/Content/Row00")) << "scrolled out of the mask";
}

// The comparison is exact text with no tolerance, so any change in the dumped commands fails it.
TEST_F(DemoUiTest, DrawCommandsMatchTheGoldenDump) {
    DrawList list;
    UiSystem::Render(list);
    std::string dump = DumpDrawList(list);
    const std::string path = std::string(TESSALOOP_SOURCE_DIR) + "/tests/content/golden/demo_ui_drawlist.txt";
    // Setting the variable to any value rewrites the file, and the test then counts as skipped,
    // not passed.
    if (std::getenv("TESSALOOP_UPDATE_GOLDEN")) {
        std::ofstream(path) << dump;
        GTEST_SKIP() << "golden written";
    }
    std::ifstream in(path);
    ASSERT_TRUE(in) << "missing golden file; run with TESSALOOP_UPDATE_GOLDEN=1 to write it";
    std::stringstream expected;
    expected << in.rdbuf();
    EXPECT_EQ(dump, expected.str());
}
