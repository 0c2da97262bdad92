// The shipped main menu on a version below the remote `MinUpdateVersion`: the update prompt is the menu flow's first
// window (ahead of the core streak's onboarding), "Update now" asks the store page once and is reported, and closing
// the prompt lets the flow go on. A forced update has no close button.
#include "ShellSceneFixture.h"
#include "content/GoldenImage.h"
#include "shell/localization/UILocalizationHelper.h"
#include "content/shell/FlightWindows.h"
#include "persistence/flights/BurstItem.h"
#include "platform/core/Application.h"
#include "platform/ui/Text.h"
#include "platform/core/SceneObject.h"
#include "platform/json/Json.h"
#include "platform/ui/UiQuery.h"
#include "services/softupdate/SoftUpdateService.h"
#include "services/softupdate/SoftUpdateWindows.h"
#include "shell/menu/MainMenuScheduler.h"
#include "shell/windows/WindowManager.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace {
using namespace content::shell;
using platform::ui::UiQuery;

// Drives the main menu through its scene paths and judges the update windows from outside: window
// state, visible objects, the coin balance and the analytics file. Each test first goes through
// StartWith, directly or through StartWithSoftUpdate, which writes an edited copy of the remote
// records, starts the services from it and builds the update service and its scheduler. Only then
// does it load the menu and run about a second of frames before looking. SoftUpdateShot reuses the
// same path to compare one golden image per window.
constexpr const char* kPrompt = "MainMenuCanvas/Windows/SoftUpdateWindow(Clone)";
constexpr const char* kReward = "MainMenuCanvas/Windows/SoftUpdateRewardWindow(Clone)";
constexpr const char* kError = "MainMenuCanvas/Windows/SoftUpdateErrorWindow(Clone)";

class SoftUpdateSceneTest : public fixture::ShellSceneTest {
protected:
    // The base fixture goes first, because the interface is installed on top of what it sets up.
    // TearDown undoes the two in reverse.
    void SetUp() override {
        ShellSceneTest::SetUp();
        InstallInterface();
    }
    // The scheduler was built with a raw pointer to the service, so it is dropped before the
    // service. Both resets do nothing when StartWith never ran.
    void TearDown() override {
        UninstallInterface();
        ::shell::MainMenuScheduler::Cancel();
        scheduler.reset();
        softUpdate.reset();
        ShellSceneTest::TearDown();
    }
    // The shipped remote records with the soft update switched on for versions below 9.0.
    void StartWithSoftUpdate(bool force) {
        // Only the version and the force flag are changed here; a reward has to be set by a test
        // that calls StartWith itself.
        StartWith([force](platform::json::Json& record) {
            record["MinUpdateVersion"] = "9.0";
            record["ForceUpdate"] = force;
        });
    }
    // The shipped remote records with the soft update switched on and `change` made to its record; `previousVersion`
    // is the version the saved record knows from the start before.
    void StartWith(const std::function<void(platform::json::Json&)>& change, const std::string& previousVersion = "") {
        std::string error;
        auto records = platform::Assets::ReadJson("sdk/remote_config.json", &error);
        // The lines below dereference the records, so a failed read ends this helper here and puts
        // the reader's error in the message.
        ASSERT_TRUE(records) << error;
        (*records)["SoftUpdateConfig"]["IsEnabled"] = true;
        // The callback gets a reference into the records, so its edits end up in the file dumped
        // below. It runs after IsEnabled is set and could therefore still switch the feature off.
        change((*records)["SoftUpdateConfig"]);
        // The save has to finish before the service is created over the same repo, so that
        // Initialize already finds the earlier version. An empty version leaves the repo
        // untouched, as on a first start.
        if (!previousVersion.empty()) {
            auto saved = std::make_shared<services::SoftUpdateSaveData>();
            saved->lastKnownVersion = previousVersion;
            auto save = repo->Save(saved);
            FramesUntil(save);
        }
        platform::sdk::SdkConfig config;
        config.remoteConfigPath = folder + "/remote_soft_update.json";
        // AnalyticsFile reads this same path, so the two names must stay equal.
        config.analyticsFilePath = folder + "/analytics.jsonl";
        // The stream is a temporary: it is flushed and closed at the end of this statement, before
        // the services are started with its path.
        std::ofstream(config.remoteConfigPath) << records->dump(2);
        StartShippedServices(config);
        softUpdate = std::make_unique<services::SoftUpdateService>(repo);
        auto init = softUpdate->Initialize({});
        // Frames are run until initialization completes, so the scheduler below is built over a
        // service that is ready.
        FramesUntil(init);
        scheduler = std::make_unique<services::SoftUpdateScheduler>(softUpdate.get(), nullptr);
        scheduler->Initialize();
    }
    // UiQuery finds shown objects only.
    static bool Shown(const std::string& path) {
        platform::SceneObject* o = UiQuery::Find(path);
        // A missing object and a hidden one both give false.
        return o && o->activeInHierarchy();
    }
    // Looked up afresh on each call, so no test holds a prompt pointer across a close or a scene
    // load.
    static services::SoftUpdateWindow* Prompt() { return UiQuery::Find<services::SoftUpdateWindow>(kPrompt); }
    // Null counts as not open, so lookups can be passed in directly. Only the Opened state passes;
    // a window in any other state does not.
    static bool Open(const Kettlevane::Windows::Window* window) {
        return window && window->State() == Kettlevane::Windows::WindowState::Opened;
    }
    static bool OnboardingOpen() {
        return Open(UiQuery::Find<::shell::CoreStreakInfoWindow>("MainMenuCanvas/Windows/CoreStreakInfoWindow(Clone)"));
    }
    // Reads the whole file from the start each time, so the result holds the events of the entire
    // test so far. A file that cannot be opened gives an empty string.
    std::string AnalyticsFile() const {
        std::ifstream in(folder + "/analytics.jsonl");
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    // Declared before the scheduler because members are destroyed in reverse order, which keeps
    // the service alive for as long as the scheduler points to it.
    std::unique_ptr<services::SoftUpdateService> softUpdate;
    std::unique_ptr<services::SoftUpdateScheduler> scheduler;
};

TEST_F(SoftUpdateSceneTest, ThePromptComesFirstOpensTheStoreAndLetsTheFlowGoOn) {
    StartWithSoftUpdate(false);
    SetCurrentLevel(18); // the core streak's onboarding is due as well
    ASSERT_TRUE(harness.LoadScene(ShellSceneNames::MainMenu));
    harness.AdvanceSeconds(1);
    ASSERT_TRUE(Open(Prompt())) << "the update prompt is the flow's first window";
    // Means something only because level 18 makes the onboarding due: both windows want to open
    // and the prompt has to win.
    EXPECT_FALSE(OnboardingOpen());
    EXPECT_TRUE(Shown(std::string(kPrompt) + "/Panel/Close"));
    EXPECT_FALSE(Shown(std::string(kPrompt) + "/Panel/Reward")) << "no reward offered";

    ASSERT_TRUE(UiQuery::Tap(std::string(kPrompt) + "/Panel/UpdateNow"));
    EXPECT_EQ(platform::sdk::TolmicBrask::Backend().OpenStoreCalls(), 1);
    EXPECT_TRUE(Open(Prompt())) << "the prompt stays while the player is in the store";
    const std::string analytics = AnalyticsFile();
    EXPECT_NE(analytics.find("soft_update_impression"), std::string::npos);
    EXPECT_NE(analytics.find("update_available_with_no_reward"), std::string::npos);
    EXPECT_NE(analytics.find("update_now_button"), std::string::npos);
    // The quotes are part of the search, so only a complete string value of 9.0 matches, not a
    // longer version that contains it.
    EXPECT_NE(analytics.find("\"9.0\""), std::string::npos) << "the target version is reported";

    ASSERT_TRUE(UiQuery::Tap(std::string(kPrompt) + "/Panel/Close"));
    harness.AdvanceSeconds(1);
    EXPECT_FALSE(Open(Prompt()));
    // The file is read again here, since the copy taken above predates the tap on Close.
    EXPECT_EQ(AnalyticsFile().find("x_button"), std::string::npos) << "a pressed update is not also a dismissal";
    EXPECT_TRUE(OnboardingOpen()) << "the flow went on to the next window";

    // Once a run: the next visit has no prompt.
    ASSERT_TRUE(harness.LoadScene(ShellSceneNames::MainMenu));
    harness.AdvanceSeconds(1);
    EXPECT_FALSE(Open(Prompt()));
}

TEST_F(SoftUpdateSceneTest, AForcedUpdateHasNoCloseButton) {
    StartWithSoftUpdate(true);
    ASSERT_TRUE(harness.LoadScene(ShellSceneNames::MainMenu));
    harness.AdvanceSeconds(1);
    ASSERT_TRUE(Open(Prompt()));
    EXPECT_FALSE(Shown(std::string(kPrompt) + "/Panel/Close"));
    // Waits well past the opening, so a prompt that closed itself late would be caught too.
    harness.AdvanceSeconds(5);
    EXPECT_TRUE(Open(Prompt())) << "the prompt stays";
    EXPECT_TRUE(Shown("MainMenuCanvas/InputBlocker")) << "the flow waits on it";
}

// After moving off a broken version: the reward window with "+40" on the first menu visit, and Claim flies the coins
// in through the menu's coin burster, once.
TEST_F(SoftUpdateSceneTest, MovingOffABrokenVersionFliesTheRewardInOnce) {
    // The same version is both on the broken list and in the save, which is what makes this start
    // a move off a broken version. The image test below lists the running version instead and gets
    // the error window.
    StartWith(
        [](platform::json::Json& record) {
            record["BrokenVersions"] = {"0.0.9"};
            record["RewardAmount"] = 40;
        },
        "0.0.9");
    // Taken before the menu loads, so a payout made too early would also show in the final sum.
    const int coins = Ext::GetCoinsAmount();
    ASSERT_TRUE(harness.LoadScene(ShellSceneNames::MainMenu));
    harness.AdvanceSeconds(1);
    auto* window = UiQuery::Find<services::SoftUpdateRewardWindow>(kReward);
    ASSERT_TRUE(Open(window));
    EXPECT_EQ(UiQuery::Find<platform::ui::Text>(std::string(kReward) + "/Panel/Reward/Amount")->text(), "+40");

    ASSERT_TRUE(UiQuery::Tap(std::string(kReward) + "/Panel/Claim"));
    auto* manager = Kettlevane::Windows::WindowSystemInstaller::Manager();
    const auto& burstType = Kettlevane::Windows::WindowType::Of<CoinBursterWindowView>();
    std::string burstText;
    // Steps one frame at a time and stops at the first label with text, because the burst is on
    // screen only briefly. The limit of 120 frames ends the loop if no burst appears, and the
    // empty text then fails the check below.
    for (int frame = 0; frame < 120 && burstText.empty(); ++frame) {
        harness.StepFrames(1);
        // The burster may not be open yet on the first frames, so a null result just means trying
        // the next frame.
        if (auto* burst = manager->TryGetWindowByType(&burstType))
            for (auto* text : burst->gameObject()->GetComponentsInChildren<persistence::BurstItemText>())
                if (auto* label = text->gameObject()->GetComponentInChildren<platform::ui::Text>())
                    burstText = label->text();
    }
    EXPECT_EQ(burstText, "+40") << "the coins fly in through the coin burster";
    harness.AdvanceSeconds(4);
    EXPECT_EQ(Ext::GetCoinsAmount(), coins + 40);
    EXPECT_FALSE(Open(window));

    // The service and scheduler live on across this second load, so the check covers a repeat
    // visit within one run.
    ASSERT_TRUE(harness.LoadScene(ShellSceneNames::MainMenu));
    harness.AdvanceSeconds(1);
    EXPECT_FALSE(Open(UiQuery::Find<services::SoftUpdateRewardWindow>(kReward))) << "paid once";
    EXPECT_EQ(Ext::GetCoinsAmount(), coins + 40);
}

// ---- golden images ----

class SoftUpdateShot : public SoftUpdateSceneTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(SoftUpdateShot, MatchesTheCommittedImage) {
    auto fonts = StartShot(540, 960);
    // Without fonts the text could not match the image, so the test is skipped rather than failed.
    if (!fonts) GTEST_SKIP() << "no fonts";
    // Copied into a string so that the comparisons below compare text and not pointers.
    const std::string window = GetParam();
    if (window == "update")
        StartWith([](platform::json::Json& record) {
            record["MinUpdateVersion"] = "9.0";
            record["RewardAmount"] = 40;
        });
    else if (window == "reward")
        StartWith(
            [](platform::json::Json& record) {
                record["BrokenVersions"] = {"0.0.9"};
                record["RewardAmount"] = 40;
            },
            "0.0.9");
    else
        StartWith([](platform::json::Json& record) { record["BrokenVersions"] = {platform::Application::version()}; });
    ASSERT_TRUE(harness.LoadScene(ShellSceneNames::MainMenu));
    harness.AdvanceSeconds(1);
    const char* path = window == "update" ? kPrompt : window == "reward" ? kReward : kError;
    // Looked up by the base window type, so one check serves all three windows.
    ASSERT_TRUE(Open(UiQuery::Find<Kettlevane::Windows::Window>(path))) << window;
    // The parameter becomes part of the file name: "reward" gives soft_update_reward_540x960.png.
    // The size in the name has to follow the size passed to StartShot.
    content_tests::ExpectFrameMatchesGolden(fonts, 540, 960, "shell/golden", "soft_update_" + window + "_540x960.png");
    platform::ui::TextMeasurement::Reset();
}

// The parameter is also the test's name suffix, so new values must be unique and use only
// characters that are valid in a test name.
INSTANTIATE_TEST_SUITE_P(Windows, SoftUpdateShot, ::testing::Values("update", "reward", "error"),
                         [](const auto& info) { return std::string(info.param); });

} // namespace
