/*
 * Checks which pages a player sees after a loss, in which order, and which analytics events go
 * with them. Handler builds a page list, Walk resolves it and steps through it as the close button
 * would, and the tests compare the names collected. Resolving shows the first page and, unless
 * suppressed, reports its impression. The analytics keep static state: a flow has to be started
 * before events are sent, and ending it silences them again.
 */
#include "ShellFixture.h"
#include "shell/lose/LoseFlowStepHandler.h"

#include <gtest/gtest.h>

namespace shell_tests {
namespace {

using namespace shell;

// A page with a fixed priority, as the live-event pages are built.
class FixedStep : public LoseFlowStep {
public:
    std::string Name;
    int Prio = 0;
    bool Active = true;
    std::string AnalyticsName() const override { return Name; }
    int Priority() const override { return Prio; }
    bool ReserveAdditionalStep() const override { return false; }
    bool IsActive() const override { return Active; }
};

class LoseFlow : public ShellTest {
protected:
    // Adds lives first and out of space last, the reverse of their usual showing order, so a
    // correct walk can't come from the list order alone.
    LoseFlowStepHandler* Handler(const std::vector<std::pair<std::string, int>>& eventPages) {
        auto* root = platform::SceneObject::Create("ReviveScreen");
        auto* handler = root->AddComponent<LoseFlowStepHandler>();
        auto add = [&](LoseFlowStep* step) { handler->steps.emplace_back(step); };
        add(platform::SceneObject::Create("Lives", root->transform())->AddComponent<LoseFlowStepLives>());
        for (const auto& [name, priority] : eventPages) {
            auto* step = platform::SceneObject::Create(name, root->transform())->AddComponent<FixedStep>();
            step->Name = name;
            step->Prio = priority;
            add(step);
        }
        add(platform::SceneObject::Create("OutOfSpace", root->transform())->AddComponent<LoseFlowStepOutOfSpace>());
        return handler;
    }
    // The pages shown from the first to the last, as the close button walks them.
    static std::vector<std::string> Walk(LoseFlowStepHandler& handler) {
        std::vector<std::string> shown;
        handler.ResolveSteps(false);
        // Resolving has already put the first page up, so it is recorded before the first step
        // forward. Every active page is collected, so two pages open at once would appear as an
        // extra name.
        do {
            for (const auto& step : handler.steps)
                if (step->gameObject()->activeSelf()) shown.push_back(step->AnalyticsName());
        } while (handler.TryShowNextStep());
        return shown;
    }
    std::vector<std::string> ImpressionScreens() const {
        std::vector<std::string> out;
        for (const auto& e : Events("lose_flow_impression"))
            out.push_back(e.data["context"]["screen_name"].get<std::string>());
        return out;
    }
};

TEST_F(LoseFlow, PagesFollowTheirPrioritiesWithinTheShowCount) {
    struct Case {
        const char* what;
        std::vector<std::pair<std::string, int>> pages;
        std::vector<std::string> shown;
    };
    // Lower numbers come first: -1 goes before 0, and lives follow even a page with priority 1.
    // Out of space leads although another page has a negative priority.
    const Case cases[] = {
        {"only the always-active pages", {}, {"LoseFlow_OutOfSpace", "LoseFlow_Lives"}},
        {"the race (priority 1) before lives",
         {{"LoseFlow_streak_tournament", 1}},
         {"LoseFlow_OutOfSpace", "LoseFlow_streak_tournament", "LoseFlow_Lives"}},
        {"a race moved to -1 comes right after out of space",
         {{"LoseFlow_CoreStreak", 0}, {"LoseFlow_streak_tournament", -1}},
         {"LoseFlow_OutOfSpace", "LoseFlow_streak_tournament", "LoseFlow_CoreStreak", "LoseFlow_Lives"}},
    };
    for (const Case& c : cases) {
        LoseFlowStepHandler* handler = Handler(c.pages);
        EXPECT_EQ(Walk(*handler), c.shown) << c.what;
        // Destroyed at once, so the pages of one case are gone before the next handler is built.
        platform::Object::DestroyImmediate(handler->gameObject());
    }
}

TEST_F(LoseFlow, AShowCountOfZeroLeavesOnlyTheReservedPage) {
    // Out of space holds a place outside the count, so a limit of 0 still leaves that one page.
    Config<LoseFlowPriorityData>().maxShowCount = 0;
    LoseFlowStepHandler* handler = Handler({{"LoseFlow_CoreStreak", 0}});
    EXPECT_EQ(Walk(*handler), std::vector<std::string>{"LoseFlow_OutOfSpace"});
    Config<LoseFlowPriorityData>().maxShowCount = 3;
    // Moves lives ahead of the event page at 0. The same handler is walked again without being
    // rebuilt, so the new values must be read while resolving.
    Config<LoseFlowPriorityData>().livesPriority = -5;
    EXPECT_EQ(Walk(*handler),
              (std::vector<std::string>{"LoseFlow_OutOfSpace", "LoseFlow_Lives", "LoseFlow_CoreStreak"}))
        << "priorities are read at every loss";
}

TEST_F(LoseFlow, AllSixPagesShowOutOfSpaceAndThreeEventPagesOnly) {
    // Kept as specified: with every page active the race and the lives pages never show.
    LoseFlowStepHandler* handler = Handler({{"LoseFlow_CoreStreak", 0},
                                            {"LoseFlow_lava_quest", 0},
                                            {"LoseFlow_lava_journey", 0},
                                            {"LoseFlow_streak_tournament", 1}});
    const auto shown = Walk(*handler);
    // Out of space plus three counted pages. The three pages at priority 0 use up the count, so
    // the race at 1 and the lives page drop out.
    ASSERT_EQ(shown.size(), 4u);
    EXPECT_EQ(shown.front(), "LoseFlow_OutOfSpace");
    for (const auto& name : shown) {
        EXPECT_NE(name, "LoseFlow_Lives");
        EXPECT_NE(name, "LoseFlow_streak_tournament");
    }
    EXPECT_FALSE(handler->TryShowNextStep()) << "closing the fourth gives up";
}

TEST_F(LoseFlow, AnalyticsTrailCarriesOneFlowIdAndSkipsEventsOutsideAFlow) {
    LoseFlowAnalytics::TriggerNextLoseFlowStep("LoseFlow_OutOfSpace");
    LoseFlowAnalytics::LoseFlowAction("close_button");
    EXPECT_TRUE(Events("lose_flow_impression").empty());
    // One trigger has moved the index to 2 although nothing was sent. Starting a flow must
    // therefore reset it, as the first impression below has index 1.
    EXPECT_EQ(LoseFlowAnalytics::stepIndex, 2) << "the fields move even without a flow";

    auto progression = Saved();
    // The saved level counts from zero, so 6 is reported as game level 7.
    progression->CurrentLevel = 6;
    persistence::Progression::Save(progression);
    LoseFlowAnalytics::StartNewLoseFlowAnalytics();
    const std::string id = LoseFlowAnalytics::flowId;
    ASSERT_EQ(id.size(), 36u);
    // Compares the id with a lower-cased copy of itself, which fails on any upper-case letter.
    EXPECT_EQ(id, [&] {
        std::string lower = id;
        // The cast to unsigned char matters because tolower is undefined for negative character
        // values.
        for (char& ch : lower)
            ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
        return lower;
    }());
    LoseFlowStepHandler* handler = Handler({});
    // Sends the first impression by itself, which is why the trail starts with out of space at
    // step 1.
    handler->ResolveSteps(false);
    // The extra details are joined to the action with underscores, giving purchase_success_pack_7,
    // and the event names the page open at that moment.
    LoseFlowAnalytics::LoseFlowAction("purchase_success", {"pack", "7"});
    LoseFlowAnalytics::TriggerNextLoseFlowStep("LoseFlow_Shop");
    // Going back counts as a step of its own: out of space is reported again with index 3 and
    // marked as a return view.
    LoseFlowAnalytics::ReturnToPreviousScreenStep();
    LoseFlowAnalytics::EndLoseFlowAnalytics();
    // Sent after the end of the flow, so it must leave no event; the single action found below is
    // the purchase.
    LoseFlowAnalytics::LoseFlowAction("close_button");

    EXPECT_EQ(ImpressionScreens(),
              (std::vector<std::string>{"LoseFlow_OutOfSpace", "LoseFlow_Shop", "LoseFlow_OutOfSpace"}));
    const auto impressions = Events("lose_flow_impression");
    const auto& first = impressions.front().data["context"];
    EXPECT_EQ(first["flow_id"], id);
    EXPECT_EQ(first["step_index"], 1);
    EXPECT_EQ(first["game_level"], 7);
    EXPECT_EQ(first["level_difficulty"], "Easy");
    EXPECT_EQ(first["is_return_view"], false);
    EXPECT_EQ(impressions.back().data["context"]["is_return_view"], true);
    EXPECT_EQ(impressions.back().data["context"]["step_index"], 3);
    const auto actions = Events("lose_flow_action");
    ASSERT_EQ(actions.size(), 1u) << "nothing after the flow ended";
    EXPECT_EQ(actions[0].data["context"]["action_detail"], "purchase_success_pack_7");
    EXPECT_EQ(actions[0].data["context"]["screen_name"], "LoseFlow_OutOfSpace");
}

TEST_F(LoseFlow, SuppressedAnalyticsStillShowThePages) {
    LoseFlowAnalytics::StartNewLoseFlowAnalytics();
    LoseFlowStepHandler* handler = Handler({});
    // A flow is running here, so the missing impression is due to the suppress argument and not to
    // the lack of a flow.
    handler->ResolveSteps(true);
    EXPECT_TRUE(handler->steps.back()->gameObject()->activeSelf());
    EXPECT_TRUE(Events("lose_flow_impression").empty());
}

} // namespace
} // namespace shell_tests
