/*
 * Checks which look the quick restart panel takes for a given win streak, using a stub service
 * whose streak the test changes directly. Activating the panel chooses between the lives and the
 * streak screen, and ResolveState makes the choice again on demand. The service and the handles
 * are put in place while the root is inactive, since the first activation already uses them.
 */
#include "ShellFixture.h"
#include "platform/ui/Text.h"
#include "shell/lose/QuickRestartScreen.h"

#include <gtest/gtest.h>

namespace shell_tests {
namespace {

using namespace shell;

class Streak : public ICoreStreakService {
public:
    int streak = 0, steps = 5;
    bool IsUnlockedAndEnabled() const override { return true; }
    // Reaching the step count is enough: 5 of 5 is full, while 2 of 5 is a streak that still shows
    // the streak screen with the plain look.
    bool IsStreakFull() const override { return streak >= steps; }
    int CurrentStreak() const override { return streak; }
    int EgpDiscount() const override { return 100; }
    float PreviousCoinMultiplier() const override { return 1; }
    float CurrentCoinMultiplier() const override { return 1; }
};

TEST_F(ShellTest, QuickRestartShowsLivesWithoutAStreakAndTheFullLookWithAFullOne) {
    auto streak = std::make_shared<Streak>();
    auto* root = platform::SceneObject::Create("QuickRestart");
    root->SetActive(false);
    auto* panel = root->AddComponent<QuickRestartScreen>();
    panel->Construct(streak);
    panel->livesScreen = platform::SceneObject::Create("Lives", root->transform())->GetHandle();
    auto* streakScreen = platform::SceneObject::Create("Streak", root->transform());
    panel->coreStreakScreen = streakScreen->GetHandle();
    panel->coreStreakBackgroundImage =
        platform::Handle<platform::ui::Image>(streakScreen->AddComponent<platform::ui::Image>());
    panel->coreStreakBackgroundSprite = platform::ui::Sprite::Shape(platform::ui::SpriteShape::RoundedRect, "plain");
    panel->coreStreakFullBackgroundSprite = platform::ui::Sprite::Shape(platform::ui::SpriteShape::Star, "full");
    // The translator writes into the text on its own object, so both components sit together and
    // the key ends up as the sentence checked below.
    streakScreen->AddComponent<platform::ui::Text>();
    panel->coreStreakTranslator = platform::Handle<Translator>(streakScreen->AddComponent<Translator>());

    root->SetActive(true);
    EXPECT_TRUE(panel->livesScreen->activeSelf());
    EXPECT_FALSE(streakScreen->activeSelf()) << "a streak of 0";

    streak->streak = 5;
    // Changing the stub does not notify the panel, so it is switched off and on to make it read
    // the streak again.
    root->SetActive(false);
    root->SetActive(true);
    EXPECT_FALSE(panel->livesScreen->activeSelf());
    EXPECT_TRUE(streakScreen->activeSelf());
    EXPECT_EQ(panel->coreStreakBackgroundImage->sprite.name, "full");
    EXPECT_EQ(panel->coreStreakTranslator->key, "CoreStreak.OutOfSpaceFull");
    EXPECT_EQ(streakScreen->GetComponent<platform::ui::Text>()->text(), "Your full win streak is at stake!");

    streak->streak = 2;
    // Here the panel stays active and is asked directly. The plain sprite and key must replace the
    // full ones, so nothing of the earlier look may stick.
    panel->ResolveState();
    EXPECT_EQ(panel->coreStreakBackgroundImage->sprite.name, "plain");
    EXPECT_EQ(panel->coreStreakTranslator->key, "CoreStreak.OutOfSpace");
}

} // namespace
} // namespace shell_tests
