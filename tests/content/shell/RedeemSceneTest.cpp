// The redeem pop-up of the shipped settings panel against a fake backend: the button is offered only with the
// backend's settings, a bad code shows its message under the field without a request, an accepted code closes the
// pop-up, grants its rewards and shows them, a second tap while the request runs sends nothing more, and closing
// the pop-up during the request grants nothing.
#include "ShellSceneFixture.h"
#include "content/GoldenImage.h"
#include "content/shell/FlightWindows.h"
#include "platform/assets/Assets.h"
#include "persistence/rewards/RewardContext.h"
#include "persistence/rewards/RewardServiceExtensions.h"
#include "platform/net/FakeHttpClient.h"
#include "platform/ui/Button.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiQuery.h"
#include "services/redeem/RedeemInstaller.h"
#include "services/redeem/RedeemWindows.h"
#include "shell/localization/UILocalizationHelper.h"
#include "shell/menu/MainMenuScheduler.h"
#include "shell/windows/WindowManager.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <gtest/gtest.h>

namespace {
using namespace content::shell;
using platform::ui::UiQuery;

// The tests drive the main menu by scene paths and simulated taps, stepping frames so that windows
// and requests can move on. Install puts a redeem service over the fake HTTP client, OpenMenu
// starts the game's services and opens the settings, and OpenPopUp goes on to the redeem pop-up;
// Install has to come first. The tests steer the service through two shared members: `fake`, which
// scripts the answers and records the requests, and `reachable`. The golden-image suite reuses the
// same helpers at several screen sizes.
constexpr const char* kSettings = "MainMenuCanvas/Windows/SettingsWindow(Clone)";
constexpr const char* kRedeem = "MainMenuCanvas/Windows/SettingsWindow(Clone)/Panel/RedeemHolder/Redeem";
constexpr const char* kPopUp = "MainMenuCanvas/Windows/PopUpRedeem(Clone)";
constexpr const char* kRewards = "MainMenuCanvas/Windows/RedeemRewardsWindow(Clone)";

class RedeemSceneTest : public fixture::ShellSceneTest {
protected:
    void SetUp() override {
        ShellSceneTest::SetUp();
        // Sets the language to English, so the localized messages and the golden images do not
        // depend on what an earlier test selected.
        InstallInterface();
    }
    void TearDown() override {
        // Undone before the base tear-down, which resets the SDK backend and the streak service
        // that the loaded scene was started with.
        UninstallInterface();
        ::shell::MainMenuScheduler::Cancel();
        // The installed lambda captures this fixture, so it must not stay in the static installer
        // after the test object is gone.
        services::InstallerRedeem::Reset();
        persistence::RewardServiceExtensions::Reset();
        ShellSceneTest::TearDown();
    }
    // With `configured` false the address and the key keep their defaults and the installer's last
    // field is false as well, which is the case where the button is hidden.
    void Install(bool configured) {
        services::RedeemConfig config;
        if (configured) {
            config.SupabaseUrl = "https://redeem.example.test";
            config.SupabaseAnonKey = "test-key";
        }
        // `reachable` is read through `this` at each call, so a test can change it after
        // installing. The other two lambdas return fixed strings, which keeps the requests the
        // same on every machine.
        services::InstallerRedeem::Install(
            {std::make_shared<services::RedeemService>(
                 config, fake, [] { return std::string("device"); }, [] { return std::string("0.1.0"); }),
             std::make_shared<services::RedeemRewardGranter>(), [this] { return reachable; }, configured});
    }
    // `support`: the support button's record switched on with an address, so that the panel shows both buttons.
    void OpenMenu(bool support = false) {
        // The ASSERT macros return from the function they stand in, so the helpers that use them
        // have to return void.
        platform::sdk::SdkConfig config;
        if (support) {
            std::string error;
            auto records = platform::Assets::ReadJson("sdk/remote_config.json", &error);
            ASSERT_TRUE(records) << error;
            (*records)["SupportButtonTuneConfig"]["IsActive"] = true;
            (*records)["SupportButtonTuneConfig"]["SupportEmail"] = "support@studio.example";
            // A copy of the shipped records is edited and named here; StartShippedServices falls
            // back to the shipped file when this path is empty.
            config.remoteConfigPath = folder + "/remote_support.json";
            // The temporary stream is destroyed at the end of the statement, so the file is
            // written and closed before the services read it.
            std::ofstream(config.remoteConfigPath) << records->dump(2);
        }
        StartShippedServices(config);
        // Registered before the scene loads, so that rewards are granted into this test's own
        // inventory, replacing a context left by an earlier test.
        Kettlevane::Essentials::ServiceLocator::RegisterOrReplace(
            std::make_shared<persistence::RewardContext>(inventory, bridge));
        Kettlevane::Essentials::ServiceLocator::RegisterOrReplace(items);
        persistence::RewardServiceExtensions::Reset();
        ASSERT_TRUE(harness.LoadScene(ShellSceneNames::MainMenu));
        harness.AdvanceSeconds(1);
        ASSERT_TRUE(UiQuery::Tap("MainMenuCanvas/TopBar/Settings"));
        harness.StepFrames(2);
    }
    // Needs Install(true) beforehand: without the backend's settings there is no redeem button and
    // the tap fails.
    void OpenPopUp(bool support = false) {
        OpenMenu(support);
        ASSERT_TRUE(UiQuery::Tap(kRedeem));
        harness.StepFrames(2);
        ASSERT_TRUE(Open(kPopUp));
    }
    // False both for a window that does not exist and for one in another state, such as still
    // opening or closing.
    static bool Open(const std::string& path) {
        auto* window = UiQuery::Find<Kettlevane::Windows::Window>(path);
        return window && window->State() == Kettlevane::Windows::WindowState::Opened;
    }
    // Sets the text directly, without key strokes. The pop-up must be open, because the field is
    // used as soon as it is looked up.
    static void Type(const std::string& code) {
        UiQuery::Find<platform::ui::InputField>(std::string(kPopUp) + "/Panel/CodeField/Input")->SetText(code);
    }
    // An empty string means that no error label is in the scene, so comparing with a message also
    // proves that the label exists.
    static std::string Error() {
        auto* label = UiQuery::Find<platform::ui::Text>(std::string(kPopUp) + "/Panel/Error/Label");
        return label ? label->text() : std::string();
    }
    // The body is copied into the handler, which stays in force until another one is set. The
    // status is 200 even for a refusal: the outcome is told by the JSON alone.
    void Answer(std::string body) {
        fake->SetHandler([body](const platform::net::HttpRequest&) {
            platform::net::HttpResponse response;
            response.StatusCode = 200;
            response.Body = body;
            return std::optional<platform::net::HttpResponse>(response);
        });
    }

    // A new fixture object is made for each test, so each one starts with no recorded requests and
    // a reachable network.
    std::shared_ptr<platform::net::FakeHttpClient> fake = std::make_shared<platform::net::FakeHttpClient>();
    bool reachable = true;
};

TEST_F(RedeemSceneTest, TheButtonIsOfferedOnlyWithTheBackendsSettings) {
    Install(false);
    OpenMenu();
    ASSERT_TRUE(Open(kSettings));
    EXPECT_FALSE(UiQuery::Exists(kRedeem));
    harness.StepFrames(1);
    services::InstallerRedeem::Reset();
    Install(true);
    // The panel is closed and opened again because the button is expected on a fresh opening, not
    // on the panel that was already showing.
    UiQuery::Find<Kettlevane::Windows::Window>(kSettings)->Close();
    harness.StepFrames(2);
    ASSERT_TRUE(UiQuery::Tap("MainMenuCanvas/TopBar/Settings"));
    harness.StepFrames(2);
    EXPECT_TRUE(UiQuery::Exists(kRedeem));
}

TEST_F(RedeemSceneTest, BadCodesAreRefusedUnderTheFieldAndAGoodOneFliesItsRewardsIn) {
    Install(true);
    OpenPopUp();
    // Eleven characters without the spaces, one short of the twelve in the codes that are sent
    // further down.
    Type("abc def ghi jk");
    ASSERT_TRUE(UiQuery::Tap(std::string(kPopUp) + "/Panel/Submit"));
    harness.StepFrames(2);
    EXPECT_EQ(Error(), ::shell::UILocalizationHelper::GetLocalizedText("Redeem_invalid_code"));
    EXPECT_TRUE(fake->Requests().empty()) << "refused before sending";
    // The field is framed in red and shakes from side to side, then settles where it was.
    EXPECT_TRUE(UiQuery::Exists(std::string(kPopUp) + "/Panel/CodeField/Frame"));
    auto* input = UiQuery::Find(std::string(kPopUp) + "/Panel/CodeField/Input");
    ASSERT_NE(input, nullptr);
    float furthest = 0;
    for (int frame = 0; frame < 30; ++frame) {
        harness.StepFrames(1);
        // Keeps the largest offset of all 30 frames, since any single frame could catch the field
        // passing through the middle.
        furthest = std::max(furthest, std::abs(input->transform()->localPosition().x));
    }
    EXPECT_GT(furthest, 10) << "the field shakes";
    EXPECT_NEAR(input->transform()->localPosition().x, 0, 0.01f) << "and settles";
    EXPECT_TRUE(UiQuery::Exists(std::string(kPopUp) + "/Panel/CodeField/Frame")) << "framed while the error shows";
    // Still an incomplete code: the edit itself clears the error, without a new submit.
    Type("abcd");
    harness.StepFrames(2);
    EXPECT_FALSE(UiQuery::Exists(std::string(kPopUp) + "/Panel/Error/Label")) << "typing clears the message";
    EXPECT_FALSE(UiQuery::Exists(std::string(kPopUp) + "/Panel/CodeField/Frame")) << "and the frame";

    // The backend's own refusal, which is expected to show the same message as a malformed code.
    Answer(R"({"success":false,"error_code":"ALREADY_CLAIMED"})");
    Type("abcd-efgh-1234");
    ASSERT_TRUE(UiQuery::Tap(std::string(kPopUp) + "/Panel/Submit"));
    // Checked before any frame is stepped, while the answer has not yet been handled.
    EXPECT_FALSE(UiQuery::Find<platform::ui::Button>(std::string(kPopUp) + "/Panel/Submit")->IsInteractable())
        << "busy while the request runs";
    // The result is not asserted, because what matters is the number of requests counted below.
    UiQuery::Tap(std::string(kPopUp) + "/Panel/Submit");
    harness.StepFrames(3);
    EXPECT_EQ(fake->Requests().size(), 1u) << "one request for two taps";
    EXPECT_EQ(Error(), ::shell::UILocalizationHelper::GetLocalizedText("Redeem_invalid_code"));

    // The code is still in the field, so the lost connection is the one thing that stops this
    // submit; the count stays at 1.
    reachable = false;
    ASSERT_TRUE(UiQuery::Tap(std::string(kPopUp) + "/Panel/Submit"));
    harness.StepFrames(2);
    EXPECT_EQ(Error(), ::shell::UILocalizationHelper::GetLocalizedText("Redeem_NoInternet"));
    EXPECT_EQ(fake->Requests().size(), 1u);
    reachable = true;

    Answer(R"({"success":true,"rewards":[{"Type":"coins","Amount":500},{"Type":"Shuffle","Amount":2}]})");
    const int coins = Ext::GetCoinsAmount();
    ASSERT_TRUE(UiQuery::Tap(std::string(kPopUp) + "/Panel/Submit"));
    harness.StepFrames(4);
    // The coins are there before Claim is tapped. Claim just shows them flying: from 100 coins the
    // total is 600 here and must still be 600 at the end.
    EXPECT_EQ(Ext::GetCoinsAmount(), coins + 500);
    EXPECT_FALSE(Open(kPopUp));
    EXPECT_FALSE(Open(kSettings)) << "the settings step aside";
    ASSERT_TRUE(Open(kRewards));
    ASSERT_TRUE(UiQuery::Tap(std::string(kRewards) + "/Panel/ClaimHolder/Claim"));
    // The rewards fly to their counters through the menu's distributor, in its own window.
    auto* manager = Kettlevane::Windows::WindowSystemInstaller::Manager();
    const auto& flightType = Kettlevane::Windows::WindowType::Of<DistributorWindowView>();
    bool flew = false;
    // Polls up to 60 frames and stops at the first one with the window open, since the window may
    // open late and close again.
    for (int frame = 0; frame < 60 && !flew; ++frame) {
        harness.StepFrames(1);
        auto* flight = manager->TryGetWindowByType(&flightType);
        flew = flight && flight->State() == Kettlevane::Windows::WindowState::Opened;
    }
    EXPECT_TRUE(flew) << "the rewards fly in";
    harness.AdvanceSeconds(4);
    EXPECT_FALSE(Open(kRewards));
    EXPECT_EQ(Ext::GetCoinsAmount(), coins + 500);
}

TEST_F(RedeemSceneTest, ClosingDuringTheRequestGrantsNothing) {
    Install(true);
    OpenPopUp();
    // An empty optional leaves the request unanswered, so it is still pending when the pop-up is
    // closed.
    fake->SetHandler([](const platform::net::HttpRequest&) { return std::optional<platform::net::HttpResponse>(); });
    Type("ABCDEFGH1234");
    ASSERT_TRUE(UiQuery::Tap(std::string(kPopUp) + "/Panel/Submit"));
    harness.StepFrames(2);
    const int coins = Ext::GetCoinsAmount();
    ASSERT_TRUE(UiQuery::Tap(std::string(kPopUp) + "/Panel/Close"));
    harness.StepFrames(3);
    EXPECT_FALSE(Open(kPopUp));
    EXPECT_EQ(fake->PendingCount(), 0u) << "the request is aborted";
    EXPECT_EQ(Ext::GetCoinsAmount(), coins);
    EXPECT_FALSE(Open(kRewards));
}

// ---- golden images ----

struct Shot {
    const char* screen; // "settings", "error" (the pop-up with an error) or "rewards"
    int width, height;
};

class RedeemShot : public RedeemSceneTest, public ::testing::WithParamInterface<Shot> {};

TEST_P(RedeemShot, MatchesTheCommittedImage) {
    const Shot& shot = GetParam();
    // Fonts and screen size are set before the scene loads, so that the layout is made for the
    // size of the shot.
    auto fonts = StartShot(shot.width, shot.height);
    if (!fonts) GTEST_SKIP() << "no fonts";
    Install(true);
    const std::string screen = shot.screen;
    if (screen == "settings") {
        OpenMenu(true);
        ASSERT_TRUE(Open(kSettings));
        ASSERT_TRUE(UiQuery::Exists(std::string(kSettings) + "/Panel/SupportHolder/Support"));
    } else {
        OpenPopUp(true);
        if (screen == "error") {
            Answer(R"({"success":false,"error_code":"ALREADY_CLAIMED"})");
        } else {
            Answer(R"({"success":true,"rewards":[{"Type":"coins","Amount":500},{"Type":"Shuffle","Amount":2}]})");
        }
        Type("ABCD-EFGH-1234");
        ASSERT_TRUE(UiQuery::Tap(std::string(kPopUp) + "/Panel/Submit"));
        harness.StepFrames(4);
        // After the same taps a refusal leaves the pop-up open, while an accepted code replaces it
        // with the rewards window.
        ASSERT_TRUE(Open(screen == "error" ? kPopUp : kRewards)) << screen;
    }
    // Lets the windows' movement and the field's shake finish, so the compared frame is a still
    // one.
    harness.AdvanceSeconds(1);
    // For example, the shot {"error", 1080, 2340} is compared with redeem_error_1080x2340.png.
    const std::string name =
        "redeem_" + screen + "_" + std::to_string(shot.width) + "x" + std::to_string(shot.height) + ".png";
    content_tests::ExpectFrameMatchesGolden(fonts, shot.width, shot.height, "shell/golden", name);
    // Undoes the measuring set by StartShot, which UninstallInterface does not reset itself.
    platform::ui::TextMeasurement::Reset();
}

INSTANTIATE_TEST_SUITE_P(Windows, RedeemShot,
                         ::testing::Values(Shot{"settings", 540, 960}, Shot{"error", 540, 960},
                                           Shot{"rewards", 540, 960}, Shot{"error", 1080, 2340},
                                           Shot{"error", 1280, 960}),
                         [](const auto& info) {
                             // GoogleTest accepts letters, digits and underscores in these names,
                             // and they must be unique: error_540x960, error_1080x2340.
                             return std::string(info.param.screen) + "_" + std::to_string(info.param.width) + "x" +
                                    std::to_string(info.param.height);
                         });

} // namespace
