// The shipped main menu at a 9:16 phone, a tall 9:19.5 phone and a wide window: each of its bands (the top bar,
// the title, the level strip, the live events' row, the play button, the tab bar) lies on the screen and behind no
// other, and the top bar and the tab bar keep a phone's width, centred, on a wide screen. The same holds with the
// live events running as the shipped remote configuration runs them for a player past their unlock levels: each
// event's tile in the row lies on the screen and behind no other tile or band.
#include "content/shell/ShellSceneFixture.h"
#include "content/shell/ShellScenes.h"
#include "liveevents/TestEvent.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/input/Input.h"
#include "platform/render/Screen.h"
#include "platform/text/Clock.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "shell/menu/MainMenuScheduler.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <string>
#include <vector>

namespace {
using namespace content::shell;
using platform::SceneObject;

struct Size {
    int width, height;
};

class MainMenuBands : public fixture::ShellSceneTest, public ::testing::WithParamInterface<Size> {
protected:
    void SetUp() override {
        ShellSceneTest::SetUp();
        InstallInterface();
        platform::render::Screen::SetResolution(GetParam().width, GetParam().height);
        platform::input::Input::SetScreenSize(GetParam().width, GetParam().height);
        StartShippedServices();
    }
    void TearDown() override {
        orchestrator.reset();
        platform::Clock::Reset();
        UninstallInterface();
        ::shell::MainMenuScheduler::Cancel();
        platform::render::Screen::Reset();
        ShellSceneTest::TearDown();
    }
    // The session's live events over the shipped records, on a weekday at noon, for a player at `level`.
    void RunShippedLiveEvents(int level) {
        platform::Clock::SetTestTime(platform::DateTime(2026, 3, 5, 12, 0, 0, 0, platform::DateTimeKind::Utc));
        SetCurrentLevel(level);
        bridge->level = level;
        orchestrator = StartLiveEvents(remote, bridge);
        orchestrator->TickLiveOps();
    }
    // Loads the menu and checks that what it draws lies on the screen and behind nothing else; `tiles` names the
    // live events' tiles expected in the row.
    void CheckBands(const std::vector<std::string>& tiles);

    std::shared_ptr<liveevents_tests::FakeBridge> bridge = std::make_shared<liveevents_tests::FakeBridge>();
    std::shared_ptr<liveevents::LiveOpsOrchestrator> orchestrator;
};

// Whether an object or any of its children draws something.
bool Draws(const SceneObject& o) {
    for (auto* image : o.GetComponentsInChildren<platform::ui::Image>())
        if (image->gameObject()->activeInHierarchy() && image->color.a > 0) return true;
    for (auto* text : o.GetComponentsInChildren<platform::ui::Text>())
        if (text->gameObject()->activeInHierarchy() && !text->text().empty()) return true;
    return false;
}

void MainMenuBands::CheckBands(const std::vector<std::string>& tiles) {
    const Size size = GetParam();
    ASSERT_TRUE(harness.LoadScene(ShellSceneNames::MainMenu));
    harness.StepFrames(3);
    SceneObject* canvas = SceneObject::Find("MainMenuCanvas");
    ASSERT_NE(canvas, nullptr);
    const platform::ui::Rect screen{0, 0, static_cast<float>(size.width), static_cast<float>(size.height)};
    struct Band {
        std::string name;
        platform::ui::Rect rect;
    };
    std::vector<Band> bands;
    for (platform::Transform* child : canvas->transform()->children()) {
        SceneObject* o = child->gameObject();
        if (!o->activeInHierarchy() || !Draws(*o)) continue;
        const platform::ui::Rect r = o->GetComponent<platform::ui::RectTransform>()->screenRect();
        // The backdrop lies under every band; the windows the menu's flow opens cover the menu on purpose.
        if (o->name() == "Background" || o->name() == "Windows") continue;
        // The row is as wide as the phone; what it shows are its tiles.
        if (o->name() == "LiveEvents") {
            for (platform::Transform* tile : o->transform()->Find("Widgets")->children())
                if (tile->gameObject()->activeInHierarchy())
                    bands.push_back({"LiveEvents/" + tile->gameObject()->name(),
                                     tile->gameObject()->GetComponent<platform::ui::RectTransform>()->screenRect()});
            continue;
        }
        bands.push_back({o->name(), r});
    }
    std::vector<std::string> expected{"TopBar", "Title", "LevelStrip", "PlayButton", "Tabs"};
    for (const std::string& tile : tiles)
        expected.push_back("LiveEvents/" + tile);
    for (const std::string& name : expected)
        EXPECT_TRUE(std::any_of(bands.begin(), bands.end(), [&](const Band& b) { return b.name == name; })) << name;
    constexpr float kSlack = 0.5f;
    for (std::size_t i = 0; i < bands.size(); ++i) {
        const platform::ui::Rect& r = bands[i].rect;
        EXPECT_TRUE(r.xMin() >= -kSlack && r.yMin() >= -kSlack && r.xMax() <= screen.xMax() + kSlack &&
                    r.yMax() <= screen.yMax() + kSlack)
            << bands[i].name << " leaves the screen";
        for (std::size_t j = i + 1; j < bands.size(); ++j) {
            const platform::ui::Rect both = platform::ui::Rect::Intersect(r, bands[j].rect);
            EXPECT_TRUE(both.width <= kSlack || both.height <= kSlack)
                << bands[i].name << " and " << bands[j].name << " overlap by " << both.width << " x " << both.height;
        }
    }
    // The bars along the top and the bottom: centred, and no wider than the phone's width the layout is drawn for.
    const float phoneWidth = std::min(screen.width, screen.height * 1080.0f / 1920.0f);
    for (const Band& band : bands)
        if (band.name == "TopBar" || band.name == "Tabs") {
            EXPECT_LE(band.rect.width, phoneWidth + kSlack) << band.name;
            EXPECT_NEAR(band.rect.center().x, screen.width * 0.5f, kSlack) << band.name;
        }
}

TEST_P(MainMenuBands, NoBandLiesBehindAnotherOrOffTheScreen) {
    CheckBands({});
}

TEST_P(MainMenuBands, WithTheShippedLiveEventsRunningNoTileOrBandLiesBehindAnotherOrOffTheScreen) {
    RunShippedLiveEvents(30);
    ASSERT_TRUE(orchestrator->HasStartedTicking());
    CheckBands({"LeaderboardRace", "StreakQuestWidget", "StreakJourneyWidget"});
}

INSTANTIATE_TEST_SUITE_P(Screens, MainMenuBands, ::testing::Values(Size{540, 960}, Size{1080, 2340}, Size{1280, 720}),
                         [](const auto& info) {
                             return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

} // namespace
