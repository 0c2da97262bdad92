// The "Player Profile" page: a typed name goes through the service's rules (trimmed, refused names left alone),
// and the avatar buttons change the saved avatar.
#include "devtools/profile/UserProfileDebugger.h"

#include "persistence/inventory/InventoryFixture.h"
#include "platform/debugger/DebuggerRegistry.h"

#include <gtest/gtest.h>

namespace {

using platform::debugger::DebuggerRegistry;

// Fixes the rules the test relies on: names of 3 to 16 characters, and a refusal for text
// containing "darn" in lower case.
class AllowAll final : public shell::IUserProfileBridge {
public:
    bool IsUserProfileEnabled() override { return true; }
    bool ContainsBadWord(const std::string& text) override { return text.find("darn") != std::string::npos; }
    int GetMinNameLength() override { return 3; }
    int GetMaxNameLength() override { return 16; }
};

class UserProfileDebuggerTest : public fixture::InventoryTest {
protected:
    void SetUp() override {
        InventoryTest::SetUp();
        DebuggerRegistry::Reset();
        service = std::make_shared<shell::UserProfileService>(repo, shell::UserAvatarCatalogSO::LoadFromAssets(),
                                                              std::make_shared<AllowAll>());
        // Initialization is a task that needs frames, so it is run to its end before the page is
        // opened on the service.
        auto init = service->Initialize({});
        FramesUntil(init);
        auto& debugger = DebuggerRegistry::Instance();
        debugger.SetAccessGranted(true);
        debugger.Register(std::make_shared<devtools::UserProfileDebugger>(service));
        ASSERT_TRUE(debugger.OpenPage("Player Profile"));
    }
    void TearDown() override {
        DebuggerRegistry::Reset();
        // The registry is emptied first because the page shares ownership of the service. The
        // service then goes before the base fixture, whose repository it was built on.
        service.reset();
        InventoryTest::TearDown();
    }
    static DebuggerRegistry& debugger() { return DebuggerRegistry::Instance(); }
    std::shared_ptr<shell::UserProfileService> service;
};

TEST_F(UserProfileDebuggerTest, TypedNamesFollowTheRulesAndTheButtonsChangeTheAvatar) {
    ASSERT_TRUE(debugger().SubmitInput("Set name", "  Ann_Bee "));
    EXPECT_EQ(service->Username(), "Ann_Bee");
    // Each text breaks one rule: markup, a length of 2 below the minimum of 3, and a bad word. The
    // first and last are within the length limits, so length cannot be what refuses them.
    for (const char* refused : {"<b>Boss</b>", "ab", "darn it"}) {
        ASSERT_TRUE(debugger().SubmitInput("Set name", refused));
        EXPECT_EQ(service->Username(), "Ann_Bee") << refused;
    }
    debugger().Refresh();
    EXPECT_NE(debugger().currentScreen()->Dump().find("refused"), std::string::npos);

    const auto& avatars = service->AvatarCatalog().Avatars();
    // Starting from the last avatar makes the next step wrap round.
    service->SetAvatar(avatars.back().Id);
    ASSERT_TRUE(debugger().PressButton("Next avatar"));
    EXPECT_EQ(service->AvatarId(), avatars.front().Id) << "the last avatar steps round to the first";
    ASSERT_TRUE(debugger().PressButton("Random avatar"));
    // The random choice is not predictable, so the test asks just for an avatar the catalog knows.
    EXPECT_TRUE(service->AvatarCatalog().HasAvatar(service->AvatarId()));
    debugger().Refresh();
    EXPECT_NE(debugger().currentScreen()->Dump().find("Ann_Bee"), std::string::npos);
}

} // namespace
