// The complete screen's bar towards the next unlock: it shows the progress before the win, fills to the progress
// after it, and at the unlock shows 100% and the banner; the flight of a coin from the board to the interface.
#include "ShellFixture.h"

#include "platform/core/SceneObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "shell/screen/UIGoToObjective.h"
#include "shell/screen/UIUnlockProgress.h"

#include <gtest/gtest.h>

namespace shell_tests {
namespace {

using namespace shell;
using platform::Handle;
using platform::SceneObject;

// The fixture builds the bar by hand from bare scene objects, and the tests steer it through the
// saved level. The order in a test is AtLevel(), Bar(), a frame, then HandleUnlockProgression(),
// and harness time moves the fill along.
class UnlockProgressTest : public ShellTest {
protected:
    SceneObject* Ui(const std::string& name, SceneObject* parent) {
        auto* o = SceneObject::Create(name);
        o->AddComponent<platform::ui::RectTransform>();
        if (parent) o->transform()->SetParent(parent->transform(), false);
        return o;
    }
    UIUnlockProgress* Bar() {
        SceneObject* root = Ui("Unlock", nullptr);
        auto* bar = root->AddComponent<UIUnlockProgress>();
        panel = Ui("Panel", root);
        banner = Ui("Banner", panel);
        container = Ui("Bar", panel);
        bar->ProgressPanel = panel->GetHandle();
        bar->UnlockCompleteBanner = banner->GetHandle();
        bar->ProgressBarContainer = container->GetHandle();
        bar->ProgressBar = Handle<platform::ui::Image>(Ui("Fill", container)->AddComponent<platform::ui::Image>());
        bar->ProgressText = Handle<platform::ui::Text>(Ui("Percent", container)->AddComponent<platform::ui::Text>());
        bar->UnlockTxt = Handle<platform::ui::Text>(Ui("Name", panel)->AddComponent<platform::ui::Text>());
        bar->UnlockImg = Handle<platform::ui::Image>(Ui("Picture", panel)->AddComponent<platform::ui::Image>());
        bar->UnlockCompletedImg = Handle<platform::ui::Image>(Ui("Done", panel)->AddComponent<platform::ui::Image>());
        auto unlocks = std::make_shared<UnlockProgressionSO>();
        // The last number of an entry is the level its unlock is reached at. Level 3 expects 2/4 =
        // 50% before the win and 3/4 = 75% after it; level 4 goes from 3/4 to 4/4 and unlocks.
        // Level 9 lies beyond the 8 of the last entry.
        unlocks->Unlocks = {{"Tutorial.Booster.Magnet", 0, 4}, {"Tutorial.Booster.Shuffle", 1, 8}};
        bar->_unlockProgression = unlocks;
        return bar;
    }
    // Changes just the level in the progression already saved and writes it back, so the other
    // saved values stay as they were.
    void AtLevel(int index) {
        auto progression = Saved();
        progression->CurrentLevel = index;
        persistence::Progression::Save(progression);
    }
    // Set by Bar() and not owned. A second Bar() in the same test points them at the newer
    // hierarchy.
    SceneObject *panel = nullptr, *banner = nullptr, *container = nullptr;
};

TEST_F(UnlockProgressTest, TheBarFillsFromBeforeTheWinToAfterItAndRevealsTheUnlock) {
    struct Case {
        int level;
        const char* before;
        const char* after;
        bool unlocked;
    };
    for (const Case& c : {Case{3, "50%", "75%", false}, Case{4, "75%", "100%", true}}) {
        SCOPED_TRACE(c.level);
        AtLevel(c.level);
        UIUnlockProgress* bar = Bar();
        Frames(1);
        bar->HandleUnlockProgression();
        EXPECT_TRUE(panel->activeSelf());
        EXPECT_EQ(bar->ProgressText->text(), c.before);
        harness->AdvanceSeconds(0.3);
        EXPECT_EQ(bar->ProgressText->text(), c.before) << "the fill waits half a second";
        // This makes 1.3 s since the start. With the half second of waiting, the fill has at most
        // 0.8 s to finish; a longer one would still show a value in between.
        harness->AdvanceSeconds(1.0);
        EXPECT_EQ(bar->ProgressText->text(), c.after);
        EXPECT_EQ(banner->activeSelf(), c.unlocked);
        EXPECT_EQ(container->activeSelf(), !c.unlocked);
        EXPECT_EQ(bar->UnlockCompletedImg->gameObject()->activeSelf(), c.unlocked);
        EXPECT_EQ(bar->UnlockImg->gameObject()->activeSelf(), !c.unlocked);
    }
}

TEST_F(UnlockProgressTest, PastTheLastUnlockTheBarHides) {
    AtLevel(9);
    UIUnlockProgress* bar = Bar();
    Frames(1);
    // Bar() leaves this flag at its default, so the bar in the test above fills with the same
    // setting.
    EXPECT_TRUE(bar->DisablePrgoress) << "off until an author switches it on";
    bar->HandleUnlockProgression();
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_FALSE(bar->UnlockImg->gameObject()->activeSelf());
}

TEST_F(UnlockProgressTest, ACoinFliesToItsTargetAfterItsDelayAndIsGoneOnArrival) {
    SceneObject* target = Ui("Target", nullptr);
    target->GetComponent<platform::ui::RectTransform>()->SetSizeDelta({100, 100});
    target->transform()->SetPosition({300, 700, 0});
    SceneObject* coin = Ui("Coin", nullptr);
    auto* flight = coin->AddComponent<UIGoToObjective>();
    // The flight is gone by the end of the test, so its life is asked through a handle; the raw
    // pointer would dangle.
    auto handle = Handle<UIGoToObjective>(flight);
    flight->GoToUI(target->GetComponent<platform::ui::RectTransform>());
    harness->AdvanceSeconds(0.4);
    ASSERT_TRUE(handle.Alive());
    EXPECT_EQ(coin->transform()->position().y, 0.0f) << "it waits at its start";
    // Now 1.2 s have passed. The delay must last longer than 0.4 s, and delay and flight together
    // must fit in 1.2 s.
    harness->AdvanceSeconds(0.8);
    EXPECT_FALSE(handle.Alive()) << "destroyed where it lands";
}

} // namespace
} // namespace shell_tests
