// The offers' scene tests' fixture: the executable's scenes over the shipped offers document, store catalogue,
// reward mapping and remote configuration, an analytics file read back event by event, and the integration started
// through its real start-up service with the offer windows linked.
#pragma once

#include "content/GoldenImage.h"
#include "content/shell/ShellSceneFixture.h"
#include "content/offers/OfferWindows.h"
#include "content/shell/Autoplay.h"
#include "liveops/ClientReset.h"
#include "liveops/client/DadoriRora.h"
#include "liveops/conditions/ConditionDates.h"
#include "liveops/features/FeatureSet.h"
#include "liveops/features/FeatureStatus.h"
#include "liveops/features/NPO.h"
#include "offers/integration/DadoriRoraInitializer.h"
#include "offers/integration/PurchaseContexts.h"
#include "offers/integration/TLPurchaseEvents.h"
#include "offers/integration/UtcDateTimeProvider.h"
#include "offers/purchase/PurchaseWindows.h"
#include "offers/ui/DadoriRoraUIFactory.h"
#include "offers/ui/OfferPopupWindow.h"
#include "persistence/inventory/InventoryServiceExtensions.h"
#include "platform/input/Input.h"
#include "platform/render/RenderSystems.h"
#include "platform/render/Screen.h"
#include "platform/storage/SettingsStore.h"
#include "platform/text/Clock.h"
#include "platform/time/Time.h"
#include "platform/ui/TextMeasurers.h"
#include "platform/ui/UiQuery.h"
#include "platform/ui/UiSystem.h"
#include "shell/windows/WindowManager.h"
#include <filesystem>
#include <fstream>
#include <iostream>

#include <gtest/gtest.h>

namespace offer_scene {

using Kettlevane::Windows::UIRootType;
using Kettlevane::Windows::Window;
using Kettlevane::Windows::WindowState;
using Kettlevane::Windows::WindowSystemInstaller;
using offers::DadoriRoraUIFactory;
using offers::TLPurchaseEvents;
using platform::ui::UiQuery;
using Ext = persistence::InventoryServiceExtensions;

// Answers that a no-ads offer need not be hidden, whatever the player owns. StartOffers hands it
// to the initializer, so a test about such an offer does not depend on the player's purchases.
class NoAdsShown final : public offers::INoAdsVisibilityPolicy {
public:
    bool ShouldHideNoAds() override { return false; }
};

// SetUp prepares the services but starts no offers. A test calls StartOffers first, then loads a
// scene with LoadMenu or LoadGameplay, and only then works on windows. Show needs that order too,
// since the initializer is null until StartOffers has run.
class OfferSceneTest : public fixture::ShellSceneTest {
protected:
    // The client's and the integration's statics outlive a test within one process, so both are
    // reset before the base set-up builds anything on them.
    void SetUp() override {
        liveops::testing::ResetClient();
        ResetIntegration();
        fixture::ShellSceneTest::SetUp();
        // The process id keeps test processes running side by side from sharing one file. The
        // removal below matters when an id comes round again: OfferEvents would otherwise read the
        // events of an older run.
        analytics = std::filesystem::temp_directory_path() / ("offer_windows_" + std::to_string(::getpid()) + ".jsonl");
        std::filesystem::remove(analytics);
        platform::sdk::SdkConfig config;
        config.analyticsFilePath = analytics.string();
        StartShippedServices(config);
        // The path is dereferenced unchecked, so the catalogue has to be among the assets.
        Store().LoadCatalogueFromFile(*platform::Assets::FullPath("sdk/products.json"));
        mapper = offers::DadoriRoraRewardMapper::Load(*items);
        // Both handlers hold this fixture by pointer, which is why TearDown resets the purchase
        // events before the object goes away. The counters are new for each test.
        TLPurchaseEvents::OnPurchaseFailed.Subscribe([this](liveops::Transaction*) { ++failed; });
        TLPurchaseEvents::OnPurchaseSuccess.Subscribe([this](liveops::Transaction*) { ++succeeded; });
        fonts = std::make_shared<platform::sdl::SdlFonts>();
        // The same fonts measure the layout here and are handed to the golden image comparison.
        platform::ui::TextMeasurement::Set(fonts);
        Resize(540, 960);
    }
    // The integration's start-up with the offer windows linked: "appopen" fires before any scene exists.
    void StartOffers() {
        // The result windows of a purchase, as the installer registers them.
        auto registry = std::make_shared<offers::PurchaseCompletionRegistry>();
        registry->Register(std::make_shared<offers::DefaultPurchaseCompletionHandler>(nullptr, mapper));
        // A static, set before the initializer runs so that the first purchase finds its result
        // windows. ResetIntegration empties it again.
        offers::TLPurchaseBlocker::SharedRegistry = registry;
        initializer = std::make_shared<offers::DadoriRoraInitializer>(mapper, inventory, policy,
                                                                      offers::DadoriRoraInitializer::OfferWindows{});
        auto task = initializer->Initialize({});
        // Start-up finishes only as the executor is drained and frames pass, so it is pumped here.
        // The limit of 600 frames turns a start-up that hangs into a failed assertion below.
        for (int i = 0; i < 600 && !task.IsCompleted(); ++i)
            Step();
        // A fatal assertion in a helper leaves only the helper: the calling test runs on and
        // reports its own failures after this one.
        ASSERT_TRUE(task.IsCompletedSuccessfully());
    }
    // Screen and input take the same size, so taps land where things are drawn. The UI system is
    // installed last, after the render systems were reset and the new size is known. The tests
    // call this before they load a scene.
    void Resize(int width, int height) {
        platform::render::RenderSystems::Reset();
        platform::render::Screen::SetResolution(width, height);
        platform::input::Input::SetScreenSize(width, height);
        platform::ui::UiSystem::Install(harness.engine());
    }
    // The clock, time scale and screen are reset here whether or not the test changed them. The
    // initializer is released before the integration and client it was started with are reset, and
    // the analytics file is removed after the base tear-down.
    void TearDown() override {
        platform::Clock::Reset();
        platform::ui::UiSystem::ResetStatics();
        platform::render::RenderSystems::Reset();
        platform::render::Screen::Reset();
        platform::input::Input::Reset();
        platform::Time::SetTimeScale(1);
        initializer.reset();
        ResetIntegration();
        liveops::testing::ResetClient();
        fixture::ShellSceneTest::TearDown();
        std::filesystem::remove(analytics);
    }
    // Runs at both ends of a test, so it has to work when no integration was ever started.
    static void ResetIntegration() {
        TLPurchaseEvents::Reset();
        offers::ResetPurchaseContexts();
        offers::UtcDateTimeProvider::ResetForTests();
        offers::TLPurchaseBlocker::SharedRegistry.reset();
        offers::DadoriRoraInitializer::StartClient = nullptr;
        DadoriRoraUIFactory::ResetForTests();
    }
    static platform::sdk::Store& Store() { return platform::sdk::TolmicBrask::Backend().GetStore(); }
    // The executor is drained before each frame, so that frame already sees the results of queued
    // callbacks. Work queued during a frame waits for the next one, which is why a purchase needs
    // several steps.
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            platform::sdk::TolmicBrask::Backend().Executor().DrainAll();
            harness.StepFrames(1);
        }
    }
    // Leaves the "appopen" offers open, unlike LoadGameplay.
    void LoadMenu() {
        ASSERT_TRUE(harness.LoadScene(content::shell::ShellSceneNames::MainMenu));
        Step(3);
    }
    // The top open window the manager shows, when it is a T.
    template <typename T> static T* Top() {
        auto* manager = WindowSystemInstaller::Manager();
        if (!manager) return nullptr;
        const auto& windows = manager->ActiveWindows();
        // Goes from the newest window down and stops at the first one that is open, so windows
        // still opening or closing are passed over. That window alone decides: with a success
        // window above an offer, asking for the offer gives null.
        for (auto it = windows.rbegin(); it != windows.rend(); ++it)
            if (Window* w = it->Get(); w && w->State() == WindowState::Opened) return dynamic_cast<T*>(w);
        return nullptr;
    }
    static std::string PathOf(const platform::Component& c) {
        return content::shell::Autoplay::PathOf(*c.gameObject());
    }
    // False for a missing object as well as for a hidden one, so a negative check cannot tell the
    // two apart.
    static bool Active(const std::string& path) {
        platform::SceneObject* o = platform::SceneObject::Find(path);
        return o && o->activeInHierarchy();
    }
    // The gameplay scene (where lose offers show) with the "appopen" offers closed by their close buttons.
    void LoadGameplay() {
        ASSERT_TRUE(harness.LoadScene(content::shell::ShellSceneNames::GamePlay));
        Step(3);
        CloseOpenOffers();
    }
    void CloseOpenOffers() {
        // Closing one offer can let the queue show the next, hence up to five rounds of a tap and
        // two frames. Rounds with nothing open cost no frames, and an offer still open after the
        // fifth fails the assertion below.
        for (int i = 0; i < 5; ++i)
            if (auto* open = Top<offers::OfferPopupWindow>()) {
                ASSERT_TRUE(UiQuery::Tap(PathOf(*open) + "/Panel/Close"));
                Step(2);
            }
        ASSERT_EQ(Top<offers::OfferPopupWindow>(), nullptr);
    }
    std::shared_ptr<liveops::IFeature> Feature(const std::string& id) {
        return liveops::DadoriRora::GetFeatureClient()->GetFeatureById(id);
    }
    // Shows the feature through the client's factory, as the queue does.
    offers::OfferPopupWindow* Show(const std::shared_ptr<liveops::IFeature>& feature) {
        // The wait is taken before the call because the result can be set before ShowFeature
        // returns, as it is for a spin.
        auto wait = DadoriRoraUIFactory::AwaitNextShowResult();
        initializer->UIFactory()->ShowFeature(feature);
        Step(2);
        // Null means either that no result came within two frames or that the factory opened no
        // window.
        return wait.IsCompleted() ? wait.GetResult() : nullptr;
    }
    // The offer events of the analytics file, "name:offer id", in order (the home screen's widgets report their
    // badges apart).
    std::vector<std::string> OfferEvents() const {
        std::vector<std::string> names;
        std::ifstream in(analytics);
        for (std::string line; std::getline(in, line);) {
            auto json = platform::json::TryParse(line);
            // Lines that do not parse or carry no name are skipped, so they never fail a test by
            // themselves.
            if (!json || !json->contains("name")) continue;
            const std::string name = (*json)["name"].get<std::string>();
            // rfind with position 0 tests for a prefix: "offer_shown" stays, while "offer_badge_"
            // names and names without "offer_" are dropped.
            if (name.rfind("offer_", 0) != 0 || name.rfind("offer_badge_", 0) == 0) continue;
            const auto& context = (*json)["data"]["context"];
            // An event without an offer id keeps its colon, so "offer_shown" alone is listed as
            // "offer_shown:".
            names.push_back(name + ":" + (context.contains("offer_id") ? context["offer_id"].get<std::string>() : ""));
        }
        return names;
    }

    std::filesystem::path analytics;
    std::shared_ptr<offers::DadoriRoraRewardMapper> mapper;
    std::shared_ptr<NoAdsShown> policy = std::make_shared<NoAdsShown>();
    std::shared_ptr<offers::DadoriRoraInitializer> initializer;
    std::shared_ptr<platform::sdl::SdlFonts> fonts;
    // Announced purchase results since SetUp. A test that checks several purchases in a row sets
    // the counter back itself.
    int failed = 0, succeeded = 0;
};

} // namespace offer_scene
