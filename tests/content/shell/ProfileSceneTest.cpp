// The player profile as the executable's main menu shows it, driven by taps and typed text: the top bar's avatar
// button, the profile window's grid and Save, the name window's typing rules and confirm, the shipped remote
// configuration switching the feature on, and golden images of the windows (tests/content/shell/golden/,
// TESSALOOP_UPDATE_GOLDEN=1 re-pins).
#include "ShellSceneFixture.h"
#include "content/GoldenImage.h"
#include "foundation/localization/LocalizationExtention.h"
#include "persistence/remoteconfig/RemoteConfigInitializer.h"
#include "persistence/remoteconfig/RemoteConfigsContainer.h"
#include "persistence/remoteconfig/RemoteConfigsExtensions.h"
#include "platform/assets/Assets.h"
#include "platform/core/SceneObject.h"
#include "platform/input/Input.h"
#include "platform/render/Animator.h"
#include "platform/render/RenderSystems.h"
#include "platform/render/SceneRenderer.h"
#include "platform/render/Screen.h"
#include "platform/sdl/SoftwareCanvas.h"
#include "platform/storage/StorageWriter.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextMeasurers.h"
#include "platform/ui/UiQuery.h"
#include "platform/ui/UiSystem.h"
#include "services/sdk/TolmicBridges.h"
#include "shell/localization/Localization.h"
#include "shell/localization/UILocalizationHelper.h"
#include "shell/menu/MainMenuScheduler.h"
#include "shell/profile/UserProfileWindows.h"
#include "shell/windows/WindowManager.h"

#include <cstdlib>
#include <gtest/gtest.h>

namespace {

using namespace content::shell;
using platform::SceneObject;
using platform::ui::InputField;
using platform::ui::UiQuery;
using shell::UserProfileService;
using shell::UserProfileValidationService;

// Names the button's object, which also carries the avatar picture, so the same path serves for
// tapping and for ShownAvatar.
constexpr const char* kButton = "MainMenuCanvas/TopBar/Profile";

// The path of an object from its root, as UiQuery takes it.
std::string ObjectPath(const SceneObject* o) {
    // Starts with the object's own name and puts each parent's name in front until there is no
    // parent left, so Panel under Window under Canvas gives Canvas/Window/Panel. The object must
    // not be null.
    std::string path = o->name();
    for (const platform::Transform* t = o->transform()->parent(); t; t = t->parent())
        path = t->gameObject()->name() + "/" + path;
    return path;
}

// Runs the profile feature in the real menu scene, with input going through UiQuery taps and
// InputField's static text and key calls. A test calls StartProfile first, which builds the
// backend, the remote configuration and the service, and then OpenMenu, since the menu shows its
// button according to the service's state. The window helpers look objects up again on each call,
// so they need the window in question to have been opened once. Checks compare what the windows
// show with what the service holds and what the save file contains.
class ProfileScene : public fixture::ShellSceneTest {
protected:
    void SetUp() override {
        ShellSceneTest::SetUp();
        shell::Localization::Reset();
        shell::UILocalizationHelper::Reset();
        shell::RegisterLocalizationBridge();
        // The language is fixed because two of the name window's messages are compared with
        // literal English text.
        shell::Localization::SetLanguage("EN");
        platform::ui::UiSystem::Install(harness.engine());
        platform::render::RenderSystems::Install(harness.engine());
    }
    void TearDown() override {
        // The fixture's members live on until after TearDown, so this reference is let go by hand
        // while the systems reset below are still in place.
        service.reset();
        platform::render::RenderSystems::Uninstall(harness.engine());
        ::shell::MainMenuScheduler::Cancel();
        platform::ui::UiSystem::ResetStatics();
        platform::render::Screen::Reset();
        platform::input::Input::Reset();
        persistence::RemoteConfigsExtensions::Reset();
        shell::Localization::Reset();
        shell::UILocalizationHelper::Reset();
        Kettlevane::Essentials::LocalizationExtention::Reset();
        ShellSceneTest::TearDown();
    }
    // The session's profile: the shipped remote configuration (or none), the shipped list and catalogue.
    void StartProfile(bool shippedRemoteConfig = true) {
        platform::sdk::SdkConfig config;
        // Without a path the backend has no remote configuration to read, and the profile stays
        // off. The test of the switched-off feature relies on this.
        if (shippedRemoteConfig) config.remoteConfigPath = *platform::Assets::FullPath("sdk/remote_config.json");
        auto backend = std::make_shared<platform::sdk::SdkBackend>(
            config, std::make_shared<platform::device::InMemoryKeyValueStorage>());
        platform::sdk::TolmicBrask::SetBackend(backend);
        backend->Start();
        backend->CompleteInit();
        auto remote = persistence::RemoteConfigsContainer::CreateDefault();
        // The profile's entry is added before the initializer gets the container, so that it is
        // there when the configuration is applied.
        remote->remoteConfigs.push_back(std::make_shared<services::UserProfileData>());
        auto initializer = std::make_shared<persistence::RemoteConfigInitializer>(remote);
        Kettlevane::Essentials::ServiceLocator::RegisterOrReplace(initializer);
        persistence::RemoteConfigsExtensions::Reset();
        // As the session makes them: the service exists before the remote configuration is applied.
        service = std::make_shared<UserProfileService>(
            repo, catalog,
            std::make_shared<services::UserProfileBridge>(services::UserProfileBridge::ShippedBadWords()));
        // The configuration is applied to its end before the service initializes, so the service
        // starts from the applied values.
        auto applied = initializer->Initialize({});
        FramesUntil(applied);
        auto init = service->Initialize({});
        FramesUntil(init);
        ASSERT_TRUE(init.IsCompletedSuccessfully());
    }
    void OpenMenu() {
        ASSERT_TRUE(harness.LoadScene(ShellSceneNames::MainMenu));
        harness.StepFrames(3);
    }
    // Null when there is no manager, when the window was never made, or when it is of another
    // type, so a caller need not tell these apart.
    template <typename W> W* Window() const {
        auto* manager = Kettlevane::Windows::WindowSystemInstaller::Manager();
        return manager ? dynamic_cast<W*>(manager->TryGetWindowByType(&Kettlevane::Windows::WindowType::Of<W>()))
                       : nullptr;
    }
    // A closed window can still be found through the manager, so finding it is not enough and its
    // state is compared too.
    template <typename W> bool IsOpen() const {
        W* w = Window<W>();
        return w && w->State() == Kettlevane::Windows::WindowState::Opened;
    }
    // Builds a path such as MainMenuCanvas/Windows/.../Panel/Save from the window's place in the
    // scene. The window is dereferenced, so it must exist.
    std::string Within(const Kettlevane::Windows::Window* w, const std::string& child) const {
        return ObjectPath(w->gameObject()) + "/Panel/" + child;
    }
    // The cell's index is the avatar's index in the catalogue, counted from 0.
    std::string CellPath(int index) const {
        return Within(Window<shell::UIUserProfile>(), "Avatars/Avatar" + std::to_string(index));
    }
    shell::UIAvatarButton* Cell(int index) const { return UiQuery::Find<shell::UIAvatarButton>(CellPath(index)); }
    // A missing picture gives a readable text that matches no sprite name in the checks, so the
    // comparison fails without a null being dereferenced.
    std::string ShownAvatar(const std::string& path) const {
        auto* picture = UiQuery::Find<shell::UIAvatarPicture>(path);
        return picture ? picture->ShownName() : "(none)";
    }
    InputField* Field() const {
        return UiQuery::Find<InputField>(Within(Window<shell::UIUserProfileNameEdit>(), "Input"));
    }
    std::string Message() const { return UiQuery::Text(Within(Window<shell::UIUserProfileNameEdit>(), "Message")); }
    // Types as a keyboard does, one character a frame.
    void Type(const std::string& text) {
        // Goes byte by byte, so the text has to be plain ASCII; a longer UTF-8 character would be
        // cut into pieces. The frame after each character lets the window react to it alone, as
        // the refusal tests need.
        for (char c : text) {
            InputField::SendTextInput(std::string(1, c));
            harness.StepFrames(1);
        }
    }
    void ClearField() {
        // No frame is stepped here, so the loop relies on each Backspace shortening the text at
        // once. SendKey names no field, so the name field must have the focus.
        while (!Field()->text().empty())
            InputField::SendKey(InputField::EditKey::Backspace);
    }
    std::string Saved() {
        // The comma makes both calls the loop's body, so each of the three rounds steps the
        // harness and then runs a frame of the fixture.
        for (int i = 0; i < 3; ++i)
            harness.StepFrames(1), Frame();
        // The writer is flushed before the file is read, otherwise the contents could be those
        // from before the latest change.
        platform::storage::StorageWriter::Flush();
        return Contents("UserProfile.sav");
    }
    static std::string Translation(const char* key) {
        return Kettlevane::Essentials::LocalizationExtention::GetTranslation(key);
    }

    // Loaded while the fixture is constructed, thus before SetUp, and shared by every service that
    // StartProfile makes.
    std::shared_ptr<shell::UserAvatarCatalogSO> catalog = shell::UserAvatarCatalogSO::LoadFromAssets();
    // Empty until StartProfile has run, so a test must call that before it touches the service.
    std::shared_ptr<UserProfileService> service;
};

TEST_F(ProfileScene, TheShippedConfigurationShowsTheButtonAndSaveChangesTheAvatarAtOnce) {
    StartProfile();
    ASSERT_TRUE(service->IsEnabled()) << "the shipped remote configuration switches the profile on";
    // Set before the menu is built, so the button has to pick up the saved avatar on its own.
    // Index 2 also differs from the first entry, which a default might show.
    service->SetAvatar(catalog->Avatars()[2].Id);
    OpenMenu();
    ASSERT_TRUE(UiQuery::Exists(kButton));
    EXPECT_EQ(ShownAvatar(kButton), catalog->Avatars()[2].Sprite.name);

    ASSERT_TRUE(UiQuery::Tap(kButton));
    harness.StepFrames(1);
    ASSERT_TRUE(IsOpen<shell::UIUserProfile>());
    auto* window = Window<shell::UIUserProfile>();
    EXPECT_EQ(UiQuery::Text(Within(window, "Name")), service->Username());
    EXPECT_FALSE(UiQuery::Find<platform::ui::Text>(Within(window, "Name"))->richText) << "a player's name is no markup";
    for (int i = 0; i < static_cast<int>(catalog->Avatars().size()); ++i) {
        ASSERT_NE(Cell(i), nullptr) << i;
        // Covers every cell, so a second selected cell fails as well as a missing one.
        EXPECT_EQ(Cell(i)->IsSelected(), i == 2) << i;
    }
    // A choice closed away without Save is forgotten; the next showing selects the saved avatar again.
    ASSERT_TRUE(UiQuery::Tap(CellPath(7)));
    harness.StepFrames(2);
    EXPECT_TRUE(Cell(7)->IsSelected());
    // Selection is single: choosing 7 takes the mark from 2. The window's large picture follows
    // the choice while the service still holds 2.
    EXPECT_FALSE(Cell(2)->IsSelected());
    EXPECT_EQ(ShownAvatar(Within(window, "Avatar")), catalog->Avatars()[7].Sprite.name);
    EXPECT_TRUE(UiQuery::Find(CellPath(7) + "/Frame")) << "the selected cell's frame is shown";
    ASSERT_TRUE(UiQuery::Tap(Within(window, "Close")));
    harness.StepFrames(2);
    EXPECT_FALSE(IsOpen<shell::UIUserProfile>());
    EXPECT_EQ(service->AvatarId(), catalog->Avatars()[2].Id);
    EXPECT_EQ(ShownAvatar(kButton), catalog->Avatars()[2].Sprite.name);
    ASSERT_TRUE(UiQuery::Tap(kButton));
    harness.StepFrames(2);
    EXPECT_TRUE(Cell(2)->IsSelected());
    EXPECT_FALSE(Cell(7)->IsSelected());
    EXPECT_EQ(ShownAvatar(Within(window, "Avatar")), catalog->Avatars()[2].Sprite.name);

    ASSERT_TRUE(UiQuery::Tap(CellPath(7)));
    harness.StepFrames(1);
    // The same choice as before, now kept: only this tap moves the service from avatar 2 to avatar
    // 7.
    ASSERT_TRUE(UiQuery::Tap(Within(window, "Save")));
    harness.StepFrames(1);
    EXPECT_FALSE(IsOpen<shell::UIUserProfile>());
    EXPECT_EQ(service->AvatarId(), catalog->Avatars()[7].Id);
    EXPECT_EQ(ShownAvatar(kButton), catalog->Avatars()[7].Sprite.name) << "the button follows at once";
    EXPECT_NE(Saved().find(catalog->Avatars()[7].Id), std::string::npos);
}

TEST_F(ProfileScene, TheNameWindowRefusesBadKeystrokesAndSavesTheConfirmedName) {
    StartProfile();
    OpenMenu();
    // Whatever name the service starts with is remembered, to show later that a refused confirm
    // leaves it alone.
    const std::string before = service->Username();
    ASSERT_TRUE(UiQuery::Tap(kButton));
    harness.StepFrames(1);
    // Used again after the name window has closed, since the profile window stays open beneath it.
    auto* profile = Window<shell::UIUserProfile>();
    ASSERT_TRUE(UiQuery::Tap(Within(profile, "Edit")));
    harness.StepFrames(1);
    ASSERT_TRUE(IsOpen<shell::UIUserProfileNameEdit>());
    ASSERT_NE(Field(), nullptr);
    EXPECT_EQ(Field()->text(), before);
    // Type and ClearField send their input without naming a field, so everything below depends on
    // the window giving its field the focus.
    ASSERT_TRUE(Field()->isFocused());

    ClearField();
    Type("Ann");
    Type("-");
    EXPECT_EQ(Field()->text(), "Ann") << "the hyphen never shows";
    // Three is the place after the last letter. A refused character must leave the caret alone as
    // well as the text.
    EXPECT_EQ(Field()->caretPosition(), 3);
    EXPECT_EQ(Message(), Translation(UserProfileValidationService::KEY_NAME_INVALID_CHARS));
    auto* animator =
        UiQuery::Find<platform::render::Animator>(Within(Window<shell::UIUserProfileNameEdit>(), "Message"));
    ASSERT_NE(animator, nullptr);
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Feedback")) << "the message shakes";
    // Waiting until the animator is back in Idle shows that the next Feedback is a new shake, not
    // the first one still running.
    harness.AdvanceSeconds(1);
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Idle"));
    Type("-");
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Feedback")) << "the same message shakes again";
    EXPECT_EQ(Field()->text(), "Ann");

    ClearField();
    // The letters a to q are 17, and a to p are the 16 that fit.
    Type("abcdefghijklmnopq");
    EXPECT_EQ(Field()->text(), "abcdefghijklmnop") << "the 17th character is refused while typing";
    EXPECT_EQ(Message(), "The name can be at most 16 characters long.");

    ClearField();
    Type("Al");
    ASSERT_TRUE(UiQuery::Tap(Within(Window<shell::UIUserProfileNameEdit>(), "Confirm")));
    harness.StepFrames(1);
    EXPECT_TRUE(IsOpen<shell::UIUserProfileNameEdit>()) << "two letters pass while typing, not on confirm";
    EXPECT_EQ(Message(), "The name must be at least 3 characters long.");
    EXPECT_EQ(service->Username(), before);

    // The field still holds Al, so this makes "Alice ", which is trimmed to the five letters of
    // Alice and passes the minimum of three.
    Type("ice ");
    ASSERT_TRUE(UiQuery::Tap(Within(Window<shell::UIUserProfileNameEdit>(), "Confirm")));
    harness.StepFrames(1);
    EXPECT_FALSE(IsOpen<shell::UIUserProfileNameEdit>());
    EXPECT_EQ(UiQuery::Text(Within(profile, "Name")), "Alice") << "the trailing space is trimmed";
    EXPECT_EQ(service->Username(), "Alice");
    // Saved at once: closing the profile window without Save keeps the name.
    ASSERT_TRUE(UiQuery::Tap(Within(profile, "Close")));
    harness.StepFrames(1);
    // Key and value are searched together, so the name turning up in some other field would not
    // count.
    EXPECT_NE(Saved().find("\"Username\":\"Alice\""), std::string::npos);
}

TEST_F(ProfileScene, WithTheFeatureOffThereIsNoButtonAndNoWindow) {
    StartProfile(false);
    ASSERT_FALSE(service->IsEnabled());
    OpenMenu();
    EXPECT_FALSE(UiQuery::Exists(kButton));
    EXPECT_FALSE(UiQuery::Tap(kButton));
    harness.StepFrames(1);
    // Null means that the window was never made, which says more than its being closed.
    EXPECT_EQ(Window<shell::UIUserProfile>(), nullptr);
}

// ---- golden images ----

struct Shot {
    const char* screen; // "menu", "profile" or "name"
    int width, height;
};

// Adds the parameter to the existing fixture, so the image tests share its helpers while the plain
// tests above run without one.
class ProfileShot : public ProfileScene, public ::testing::WithParamInterface<Shot> {};

TEST_P(ProfileShot, MatchesTheCommittedImage) {
    auto fonts = std::make_shared<platform::sdl::SdlFonts>();
    if (!fonts->ok()) GTEST_SKIP() << fonts->error();
    // Set before the menu is built, so that texts are measured with the same fonts the picture is
    // drawn with.
    platform::ui::TextMeasurement::Set(fonts);
    const Shot& shot = GetParam();
    platform::render::Screen::SetResolution(shot.width, shot.height);
    platform::input::Input::SetScreenSize(shot.width, shot.height);
    StartProfile();
    // A fixed name and avatar keep the picture from depending on what the service starts with.
    service->SetUsername("Player4711");
    service->SetAvatar(catalog->Avatars()[1].Id);
    OpenMenu();
    const std::string screen = shot.screen;
    // The name picture goes through the profile window as a player would, so both share this step.
    // Cell 9 is tapped but not saved, so the picture shows a choice that differs from the saved
    // avatar 1.
    if (screen != "menu") {
        ASSERT_TRUE(UiQuery::Tap(kButton));
        harness.StepFrames(1);
        ASSERT_TRUE(UiQuery::Tap(CellPath(9)));
        harness.StepFrames(1);
    }
    if (screen == "name") {
        ASSERT_TRUE(UiQuery::Tap(Within(Window<shell::UIUserProfile>(), "Edit")));
        harness.StepFrames(1);
        ClearField();
        // The hyphen is refused, which leaves Ann in the field and the message about invalid
        // characters on show.
        Type("Ann-");
    }
    // One second is enough for the message's shake to return to Idle, so the picture is taken at
    // rest.
    harness.AdvanceSeconds(1);

    const std::string name =
        "profile_" + screen + "_" + std::to_string(shot.width) + "x" + std::to_string(shot.height) + ".png";
    content_tests::ExpectFrameMatchesGolden(fonts, shot.width, shot.height, "shell/golden", name);
    // This test sets the static measurer itself, outside SetUp, and so puts it back itself.
    platform::ui::TextMeasurement::Reset();
}

INSTANTIATE_TEST_SUITE_P(Windows, ProfileShot,
                         ::testing::Values(Shot{"menu", 540, 960}, Shot{"profile", 540, 960}, Shot{"name", 540, 960},
                                           Shot{"profile", 1080, 2340}, Shot{"profile", 1280, 960}),
                         [](const auto& info) {
                             // GoogleTest allows only letters, digits and underscores in these
                             // names, hence forms such as menu_540x960.
                             return std::string(info.param.screen) + "_" + std::to_string(info.param.width) + "x" +
                                    std::to_string(info.param.height);
                         });

} // namespace
