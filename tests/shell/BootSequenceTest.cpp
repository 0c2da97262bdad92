/*
 * Runs the game's start-up frame by frame against an SDK backend held in memory and checks which
 * scene it ends in. A start-up component is given a session initializer over the services a test
 * chooses, waits until the backend is started, and then loads a scene whose registered callback
 * only notes the name. Progression, settings, localization and the backend are static, so they are
 * reset around each test. Saved records and stored settings must be in place before the component
 * is made.
 */
#include "foundation/session/SessionInitializer.h"
#include "foundation/session/SessionStarter.h"
#include "persistence/inventory/InventoryFixture.h"
#include "persistence/settings/GeneralSettings.h"
#include "persistence/settings/Progression.h"
#include "platform/core/SceneManager.h"
#include "platform/core/SceneObject.h"
#include "platform/sdk/TolmicBrask.h"
#include "platform/testing/EngineHarness.h"
#include "platform/ui/Text.h"
#include "shell/boot/TolmicGameStartUpHandler.h"
#include "shell/localization/Localization.h"
#include "shell/localization/UILocalizationHelper.h"

#include <gtest/gtest.h>
#include <stdexcept>

namespace {

using namespace shell;
using platform::sdk::TolmicBrask;

class ThrowingService final : public Kettlevane::Essentials::ISessionInitializable {
public:
    int Order() const override { return 50; }
    platform::Task<void> Initialize(platform::CancellationToken) override {
        ++runs;
        throw std::runtime_error("start-up service failed");
        // This line is never reached, but it makes the function a coroutine, so the exception goes
        // into the returned task. Without it the throw would leave the call to Initialize
        // directly.
        co_return;
    }
    int runs = 0;
};

class BootSequenceTest : public fixture::InventoryTest {
protected:
    void SetUp() override {
        InventoryTest::SetUp();
        persistence::Progression::ResetCache();
        persistence::GeneralSettings::ResetCache();
        Localization::Reset();
        UILocalizationHelper::Reset();
        TolmicBrask::SetBackend(std::make_shared<platform::sdk::SdkBackend>(
            platform::sdk::SdkConfig{}, std::make_shared<platform::device::InMemoryKeyValueStorage>()));
        Start();
        for (const char* name : {"GamePlay", "MainMenu"})
            platform::SceneManager::Register(name, [this, name](platform::Scene) { loaded = name; });
    }
    void TearDown() override {
        Localization::Reset();
        UILocalizationHelper::Reset();
        TolmicBrask::Reset();
        persistence::Progression::ResetCache();
        persistence::GeneralSettings::ResetCache();
        InventoryTest::TearDown();
    }
    // The initializer is handed over before any frame is stepped. The list of session startables
    // is empty, so only the services passed in take part.
    TolmicGameStartUpHandler* Handler(std::vector<std::shared_ptr<Kettlevane::Essentials::ISessionInitializable>> s) {
        auto initializer = std::make_shared<Kettlevane::Essentials::SessionInitializer>(
            std::move(s), std::make_shared<Kettlevane::Essentials::SessionStarter>(
                              std::vector<std::shared_ptr<Kettlevane::Essentials::ISessionStartable>>{}));
        auto* handler = platform::SceneObject::Create("Boot")->AddComponent<TolmicGameStartUpHandler>();
        handler->Construct(initializer);
        return handler;
    }
    void RunFrames(int n) {
        // Stops at the first scene loaded; n is just an upper limit, so a boot that hangs shows up
        // as an empty name in the test's check.
        for (int i = 0; i < n && loaded.empty(); ++i) {
            harness.StepFrames(1);
            // Work the SDK posts for the main thread runs only when this queue is drained, so it
            // is done after every frame.
            TolmicBrask::MainThread().DrainAll();
        }
    }

    platform::EngineHarness harness;
    std::string loaded;
};

// The bar fills to about three quarters while the SDK is not ready, then a new player is set up and boots into the
// board even when a start-up service throws, a stored language is unknown and a text handler throws.
TEST_F(BootSequenceTest, ANewPlayerBootsIntoTheBoardWhateverTheLanguageAndTheServicesDo) {
    platform::storage::SettingsStore::Instance().SetString("Language", "XX");
    // The returned handle is needed to take the handler off again at the end of the test.
    auto throwingText = UILocalizationHelper::AddDynamicTexts([] { throw std::runtime_error("a handler failed"); });
    auto* text = platform::SceneObject::Create("Text");
    text->AddComponent<platform::ui::Text>();
    auto* formatted = text->AddComponent<FormattedTranslator>();
    formatted->atStart = false;
    formatted->keys = {"Generic.Level"};
    // The second placeholder is malformed on purpose, so formatting this text must not stop the
    // boot either.
    formatted->SetFormattedString("{0} {1 broken}");
    auto service = std::make_shared<ThrowingService>();
    auto* handler = Handler({service});
    harness.StepFrames(1);
    // The backend has not been started, so even after 60 frames the bar has to rest between 0.75
    // and 0.8 and the boot must not report itself ready.
    for (int i = 0; i < 60; ++i)
        harness.StepFrames(1);
    EXPECT_FALSE(handler->InitReady());
    EXPECT_GT(handler->CurrentProgress(), 0.75f);
    EXPECT_LT(handler->CurrentProgress(), 0.8f);

    // This is what the boot was waiting for; from here it may finish and load a scene.
    TolmicBrask::Backend().Start();
    RunFrames(120);
    EXPECT_EQ(loaded, "GamePlay");
    // The failing service is tried once and not repeated, and the new player's 500 coins and 5
    // lives are still granted after it.
    EXPECT_EQ(service->runs, 1);
    EXPECT_EQ(Ext::GetCoinsAmount(), 500);
    EXPECT_EQ(Ext::GetLifeAmount(), 5);
    EXPECT_TRUE(persistence::Progression::Load(true)->FirstTimeInitDone);
    EXPECT_EQ(TolmicBrask::Backend().GameInteractableCalls(), 1);
    UILocalizationHelper::RemoveDynamicTexts(throwingText);
}

TEST_F(BootSequenceTest, AReturningPlayerPastLevel16OpensTheMainMenu) {
    auto progression = std::make_shared<persistence::Progression>();
    // With this flag set the player counts as already set up, unlike the empty record in the test
    // above.
    progression->FirstTimeInitDone = true;
    // Levels are stored from 0, so 16 means the player is on level 17, the first one past level
    // 16.
    progression->CurrentLevel = 16;
    persistence::Progression::Save(progression);
    Handler({});
    TolmicBrask::Backend().Start();
    RunFrames(120);
    EXPECT_EQ(loaded, "MainMenu");
}

} // namespace
