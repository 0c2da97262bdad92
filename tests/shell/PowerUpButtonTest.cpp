/*
 * Presses a power-up button against fake boosters and checks what each press launches, charges,
 * refuses or cancels. The fixture registers a finder per fake, so the button sees it through the
 * callbacks of a BoosterOnBoard while the test changes the fake's fields directly. Stock is read
 * back from the saved inventory, refusals are counted as error sounds, and popup requests through
 * a static hook. Since a press soon after an accepted one is ignored, the harness clock is moved
 * forward between presses that are meant to count.
 */
#include "ShellFixture.h"
#include "foundation/messaging/GameEvents.h"
#include "foundation/messaging/MessageBusStatic.h"
#include "gameplay/feedback/SoundManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "shell/boosters/UIPowerUpButton.h"

#include <gtest/gtest.h>

namespace shell_tests {
namespace {

using namespace shell;
namespace ge = Kettlevane::Essentials::GameEvents;

// A booster on the board as the button sees it: it runs until told to stop and may refuse to start.
struct FakeBooster {
    bool running = false, startable = true, magneting = false, canceling = false, usableBalls = true;
    float closing = 0;
    int launches = 0, cancels = 0;
    // The callbacks capture this fake, so a view must not outlive it. They read the fields when
    // called, so a flag changed by the test shows up even in a view handed out earlier.
    BoosterOnBoard View() {
        BoosterOnBoard b;
        b.InUse = [this] { return running; };
        b.Launch = [this] {
            // A refusal changes neither the counter nor the running flag, so the false result is
            // the button's only sign that nothing should be charged.
            if (!startable) return false;
            ++launches;
            running = true;
            return true;
        };
        b.HasUsableBalls = [this] { return usableBalls; };
        b.Magneting = [this] { return magneting; };
        b.Canceling = [this] { return canceling; };
        b.ClosingTimer = [this] { return closing; };
        b.Cancel = [this] {
            ++cancels;
            running = false;
        };
        return b;
    }
};

class PowerUpButton : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        // Pointers to the map's elements are captured here. That works because a std::map does not
        // move its elements, even if others are inserted.
        for (auto& [type, booster] : boosters)
            BoosterOnBoard::RegisterFinder(type, [b = &booster] { return b->View(); });
        auto* managers = platform::SceneObject::Create("Managers");
        sound = managers->AddComponent<gameplay::SoundManager>();
        UIPowerUpButton::OpenBoosterPopup = [this](PowerUpTypeEnum) {
            ++popups;
            return true;
        };
    }
    // The popup hook is static and captures this fixture, so it is cleared before the fixture goes
    // away.
    void TearDown() override {
        UIPowerUpButton::OpenBoosterPopup = nullptr;
        ShellTest::TearDown();
    }
    // Saves the level before the component exists, then sets type and handles, and finally runs a
    // frame so that the button's first-frame work finds all of them. A test that changes the level
    // afterwards would be too late for the unlock check.
    UIPowerUpButton* Make(PowerUpTypeEnum type, int currentLevel = 20) {
        auto progression = Saved();
        progression->CurrentLevel = currentLevel;
        persistence::Progression::Save(progression);
        auto* object = platform::SceneObject::Create("Booster");
        auto* button = object->AddComponent<UIPowerUpButton>();
        button->PowerUpType = type;
        button->AmountText = platform::Handle<platform::ui::Text>(
            platform::SceneObject::Create("Amount", object->transform())->AddComponent<platform::ui::Text>());
        button->UnlockLevelText = platform::Handle<platform::ui::Text>(
            platform::SceneObject::Create("Unlock", object->transform())->AddComponent<platform::ui::Text>());
        button->CantUse = platform::SceneObject::Create("CantUse", object->transform())->GetHandle();
        Frames(1);
        return button;
    }
    // Counts error sounds since the start of the test, so expected values are running totals and
    // not per press.
    int ErrorSounds() const {
        const auto& played = sound->Played();
        return static_cast<int>(std::count(played.begin(), played.end(), "ButtonClickError"));
    }
    std::map<PowerUpTypeEnum, FakeBooster> boosters{
        {PowerUpTypeEnum::Shuffle, {}}, {PowerUpTypeEnum::Magnet, {}}, {PowerUpTypeEnum::Cannon, {}}};
    gameplay::SoundManager* sound = nullptr;
    int popups = 0;
};

TEST_F(PowerUpButton, OnlyALaunchThatStartedIsCharged) {
    Ext::AdjustBooster("Shuffle", 2, persistence::TransactionCost::Free("test"));
    UIPowerUpButton* button = Make(PowerUpTypeEnum::Shuffle);
    // Read after the button has started, because its first frame can itself grant a booster on the
    // tutorial level. The checks then compare against this baseline and not against the 2 added
    // above.
    const int stock = Ext::GetBoosterAmount("Shuffle");
    boosters[PowerUpTypeEnum::Shuffle].startable = false;
    button->UsePowerUp();
    EXPECT_EQ(Ext::GetBoosterAmount("Shuffle"), stock) << "a refused launch costs nothing";
    EXPECT_EQ(ErrorSounds(), 1);
    // Without this wait the second press could be ignored for coming too soon, and the test would
    // say nothing about charging.
    harness->AdvanceSeconds(0.35);
    boosters[PowerUpTypeEnum::Shuffle].startable = true;
    button->UsePowerUp();
    EXPECT_EQ(Ext::GetBoosterAmount("Shuffle"), stock - 1);
    EXPECT_EQ(button->Used(), 1);
}

TEST_F(PowerUpButton, ATapLaunchesAlsoWhenTheButtonIsSetAfterTheComponent) {
    Ext::AdjustBooster("Shuffle", 2, persistence::TransactionCost::Free("test"));
    auto* object = platform::SceneObject::Create("Booster");
    object->AddComponent<platform::ui::Image>();
    auto* tap = object->AddComponent<platform::ui::Button>();
    // As the game screen builds it: the component wakes first, its button is set afterwards.
    auto* button = object->AddComponent<UIPowerUpButton>();
    button->Button = platform::Handle<platform::ui::Button>(tap);
    // The tap handler cannot be attached when the component wakes, since its button is not set
    // yet; this frame gives it the chance. No power-up type is set here either, so the component
    // keeps its default, which is the shuffle.
    Frames(1);
    const int stock = Ext::GetBoosterAmount("Shuffle");
    tap->Press();
    EXPECT_EQ(boosters[PowerUpTypeEnum::Shuffle].launches, 1);
    EXPECT_EQ(Ext::GetBoosterAmount("Shuffle"), stock - 1);
}

TEST_F(PowerUpButton, PressesWithinAThirdOfASecondAreIgnored) {
    Ext::AdjustBooster("Shuffle", 5, persistence::TransactionCost::Free("test"));
    UIPowerUpButton* button = Make(PowerUpTypeEnum::Shuffle);
    button->UsePowerUp();
    // The fake is stopped by hand so that a running booster cannot be the reason for refusing the
    // next press; only the elapsed time is left.
    boosters[PowerUpTypeEnum::Shuffle].running = false;
    harness->AdvanceSeconds(0.2);
    button->UsePowerUp();
    EXPECT_EQ(boosters[PowerUpTypeEnum::Shuffle].launches, 1);
    // 0.2 and 0.15 make 0.35 seconds since the accepted press. Had the ignored press restarted the
    // wait, only 0.15 would have passed and the launch count would stay at 1.
    harness->AdvanceSeconds(0.15);
    button->UsePowerUp();
    EXPECT_EQ(boosters[PowerUpTypeEnum::Shuffle].launches, 2);
}

TEST_F(PowerUpButton, ARunningBoosterRefusesOthersAndASecondMagnetPressCancelsIt) {
    Ext::AdjustBooster("Magnet", 2, persistence::TransactionCost::Free("test"));
    UIPowerUpButton* magnet = Make(PowerUpTypeEnum::Magnet);
    // Any running booster blocks the others, so the magnet button must look at more than its own
    // type.
    boosters[PowerUpTypeEnum::Shuffle].running = true;
    magnet->UsePowerUp();
    EXPECT_EQ(ErrorSounds(), 1) << "while the shuffle runs";
    boosters[PowerUpTypeEnum::Shuffle].running = false;
    harness->AdvanceSeconds(0.35);
    magnet->UsePowerUp();
    EXPECT_EQ(boosters[PowerUpTypeEnum::Magnet].launches, 1);
    EXPECT_EQ(Ext::GetBoosterAmount("Magnet"), 2) << "the magnet is charged when the board reports its use";
    harness->AdvanceSeconds(0.35);
    magnet->UsePowerUp();
    EXPECT_EQ(boosters[PowerUpTypeEnum::Magnet].cancels, 1);
    // The charge comes from this message and not from the presses: launching and cancelling leave
    // the stock at 2, and the message brings it to 1.
    Kettlevane::Essentials::MessageBusStatic::Bus().Send(ge::PowerUpUsed{PowerUpTypeEnum::Magnet});
    EXPECT_EQ(Ext::GetBoosterAmount("Magnet"), 1);
}

TEST_F(PowerUpButton, AnEmptyCannonOpensThePopupEvenWithoutBallsToTake) {
    UIPowerUpButton* cannon = Make(PowerUpTypeEnum::Cannon);
    boosters[PowerUpTypeEnum::Cannon].usableBalls = false;
    // With no stock and no usable balls, the stock check has to win. The total of one error sound
    // further down shows that this press made none.
    cannon->UsePowerUp();
    EXPECT_EQ(popups, 1);
    EXPECT_EQ(boosters[PowerUpTypeEnum::Cannon].launches, 0);
    // With one cannon in stock the press gets past the popup and meets the ball check, which
    // refuses it and leaves the stock at 1.
    Ext::AdjustBooster("Cannon", 1, persistence::TransactionCost::Free("test"));
    harness->AdvanceSeconds(0.35);
    cannon->UsePowerUp();
    EXPECT_EQ(ErrorSounds(), 1) << "no ball to take";
    EXPECT_EQ(Ext::GetBoosterAmount("Cannon"), 1);
}

TEST_F(PowerUpButton, TheTutorialLevelUnlocksAndGrantsOneBooster) {
    // No level loader in this scene: the magnet's unlock level is the built-in 1 unless set; use a loader-free
    // level equal to it.
    UIPowerUpButton* magnet = Make(PowerUpTypeEnum::Magnet, 0);
    EXPECT_TRUE(magnet->CanUse());
    EXPECT_EQ(magnet->UnlockLevelText.Get()->text(), "Lvl 01");
    EXPECT_EQ(Ext::GetBoosterAmount("Magnet"), 1) << "given on the tutorial level";
    const auto& active = Saved()->TutorialFreeBoosterActive;
    // The grant is also recorded in the save by booster name, apart from the stock itself.
    EXPECT_NE(std::find(active.begin(), active.end(), "Magnet"), active.end());
}

} // namespace
} // namespace shell_tests
