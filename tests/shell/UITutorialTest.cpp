// Interface tutorials: a step brings its targets in front of its layer and waits; moved elements stay live and go
// back to their exact place however the step ends; copies are ordered by their index and cleared; the sequence's
// finished event, cancellation and failures.
#include "foundation/pooling/FindableService.h"
#include "platform/core/SceneObject.h"
#include "platform/input/Input.h"
#include "platform/testing/EngineHarness.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiQuery.h"
#include "shell/tutorial/UITutorialSequence.h"
#include "shell/tutorial/UITutorialTapTarget.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>

namespace {

using namespace Kettlevane::UITutorial;
using Kettlevane::Essentials::UniqueSO;
using platform::Handle;
using platform::SceneObject;
using platform::Transform;
using platform::ui::Button;
using platform::ui::RectTransform;
using platform::ui::UiQuery;

// A target whose reaction to being brought forward fails.
class FailingTarget : public UITutorialTarget {
public:
    // Runs once the target is already in the foreground, so the exception leaves a moved element
    // that the step still has to put back.
    void OnMoved(UITutorialStep&) override { throw std::runtime_error("target hook failed"); }
};

// Calls its action when it is hidden (a designer hook on a tutorial layer).
class OnHide : public platform::Component {
public:
    std::function<void()> action;

protected:
    void OnDisable() override {
        // An empty action is skipped, so the component can be added first and given its action
        // afterwards.
        if (action) action();
    }
};

// Builds a canvas with a bar of three buttons. Tapped buttons add their name to taps; steps and
// sequences add their events to journal, one string for both, so a single comparison checks what
// happened and in which order.
class UITutorialTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Set before the canvas exists, because the layout and the simulated taps depend on the
        // screen size.
        platform::input::Input::SetScreenSize(1080, 1920);
        harness.StepFrames(1);
        canvas = SceneObject::Create("Canvas");
        canvas->AddComponent<platform::ui::Canvas>();
        bar = Box(canvas, "Bar", {0.5f, 0.2f}, 900, 200);
        // Creation order gives the sibling indices Left 0, Middle 1 and Right 2, which the tests
        // compare after a moved element has returned.
        for (const char* name : {"Left", "Middle", "Right"}) {
            SceneObject* o = Box(bar, name, {0.5f, 0.5f}, 160, 160);
            o->AddComponent<platform::ui::Image>();
            Button* button = o->AddComponent<Button>();
            button->onClick.Subscribe([this, name] { taps += name; });
        }
        // Neighbours are 300 apart and 160 wide, which leaves 140 between them, so a tap on one
        // cannot hit another.
        Rect("Bar/Left")->SetAnchoredPosition({-300, 0});
        Rect("Bar/Right")->SetAnchoredPosition({300, 0});
    }
    // The registry of targets is static; entries left in it would be found by the steps of the
    // next test.
    void TearDown() override { Kettlevane::Essentials::FindableService<UITutorialTarget>::Reset(); }

    static SceneObject* Box(SceneObject* parent, const std::string& name, platform::Vector2 anchor, float w, float h) {
        SceneObject* o = platform::ui::CreateUiObject(name, parent);
        auto* rt = o->GetComponent<RectTransform>();
        // With both anchors on one point the size delta is the element's own size, independent of
        // the parent.
        rt->SetAnchors(anchor, anchor);
        rt->SetSizeDelta({w, h});
        return o;
    }
    // The path must exist, as the result is not checked. While a target is in the foreground its
    // old path under Bar does not resolve, so tests fetch the pointer before they start the
    // sequence.
    RectTransform* Rect(const std::string& path) const {
        return canvas->transform()->Find(path)->gameObject()->GetComponent<RectTransform>();
    }
    SceneObject* Object(const std::string& path) const { return canvas->transform()->Find(path)->gameObject(); }

    // Turns an existing element into a tutorial target. The id is what a step's rules refer to,
    // the type chooses between moving the element and copying it, and an index of -1 leaves its
    // place in the foreground unforced.
    template <typename T = UITutorialTarget>
    T* Mark(const std::string& path, const std::shared_ptr<const UniqueSO>& id, ForegroundType type, int index = -1) {
        auto* target = Object(path)->AddComponent<T>();
        target->SetUniqueSO(id);
        target->foregroundType = type;
        target->siblingIndexForced = index;
        return target;
    }

    // A step with its own layer (a dim that takes taps, the foreground, a continue button), set up before it wakes.
    UITutorialStep* MakeStep(const std::string& name, std::vector<std::shared_ptr<const UniqueSO>> rules,
                             bool withButton = false) {
        // Created after the bar, so the layer lies in front of it. Within the layer the order is
        // dim, foreground, button, which puts brought-forward targets and the button in front of
        // the dim that catches taps.
        SceneObject* layer = platform::ui::CreateUiObject(name, canvas);
        layer->GetComponent<RectTransform>()->StretchToParent();
        SceneObject* dim = platform::ui::CreateUiObject("Dim", layer);
        dim->GetComponent<RectTransform>()->StretchToParent();
        dim->AddComponent<platform::ui::Image>()->color = {0, 0, 0, 0.7f};
        SceneObject* foreground = platform::ui::CreateUiObject("Foreground", layer);
        foreground->GetComponent<RectTransform>()->StretchToParent();
        // The step sits on its own object, outside the layer, because the layer is hidden during
        // the delay and after the end while the step has to keep running.
        SceneObject* holder = SceneObject::Create(name + "Step");
        holder->SetActive(false);
        auto* step = holder->AddComponent<UITutorialStep>();
        step->targetRules = std::move(rules);
        // The tests are timed around this value: advancing 0.6 seconds passes the delay, 0.2
        // seconds stays within it.
        step->delay = 0.5f;
        step->tutorialGroup = Handle<Transform>(layer->transform());
        step->tutorialForeground = Handle<Transform>(foreground->transform());
        if (withButton) {
            SceneObject* next = Box(layer, "Continue", {0.5f, 0.8f}, 300, 120);
            next->AddComponent<platform::ui::Image>();
            step->tapToContinueBtn = Handle<Button>(next->AddComponent<Button>());
            // Starts hidden, so a successful tap on it proves that the step showed it.
            next->SetActive(false);
        }
        step->onStepStarted.event->AddListener([this, name] { journal += name + ":started "; });
        step->onStepFinished.event->AddListener([this, name] { journal += name + ":finished "; });
        holder->SetActive(true);
        return step;
    }
    // A null entry is allowed in the list, and one test passes it on purpose.
    UITutorialSequence* MakeSequence(std::vector<UITutorialStep*> steps) {
        auto* sequence = SceneObject::Create("Sequence")->AddComponent<UITutorialSequence>();
        for (UITutorialStep* s : steps)
            sequence->steps.emplace_back(s);
        sequence->onSequenceStarted.event->AddListener([this] { journal += "sequence:started "; });
        sequence->onSequenceFinished.event->AddListener([this] { journal += "sequence:finished "; });
        return sequence;
    }
    void Seconds(double s) { harness.AdvanceSeconds(s); }

    platform::EngineHarness harness;
    SceneObject* canvas = nullptr;
    SceneObject* bar = nullptr;
    std::string taps, journal;
    // Two ids to tell targets apart. The same shared object goes to Mark and to the rules of a
    // step.
    const std::shared_ptr<const UniqueSO> booster = std::make_shared<UniqueSO>("Booster");
    const std::shared_ptr<const UniqueSO> other = std::make_shared<UniqueSO>("Other");
};

// The ways a waiting step can end in the test below: one normal finish and two cancellations. The
// element has to return to the same place in each.
enum class Ending { TapOnTarget, Cancel, DisableSequence };

// Adds the parameter to the ordinary fixture, so its helpers serve both plain and parameterised
// tests.
class MovedTargetEnding : public UITutorialTest, public ::testing::WithParamInterface<Ending> {};

TEST_P(MovedTargetEnding, StaysLiveInFrontAndGoesBackToItsExactPlace) {
    Mark<UITutorialTapTarget>("Bar/Middle", booster, ForegroundType::Move);
    UITutorialStep* step = MakeStep("Layer", {booster});
    UITutorialSequence* sequence = MakeSequence({step});
    RectTransform* middle = Rect("Bar/Middle");
    // Two measures are needed: the screen rectangle is comparable while the element has another
    // parent, the anchored position only once it is back under the bar.
    const platform::ui::Rect before = middle->screenRect();
    const platform::Vector2 anchored = middle->anchoredPosition();

    // The returned task is not kept. The call runs up to its first wait before it returns, which
    // is why the sequence already counts as running on the next line.
    sequence->StartSequence().Forget();
    EXPECT_TRUE(sequence->IsRunning());
    EXPECT_FALSE(Object("Layer")->activeSelf()) << "hidden during its delay";
    Seconds(0.6);
    ASSERT_TRUE(Object("Layer")->activeSelf());
    ASSERT_EQ(middle->transform()->parent(), Object("Layer/Foreground")->transform());
    EXPECT_NEAR(middle->screenRect().x, before.x, 0.01f) << "in front, on the same spot of the screen";
    EXPECT_NEAR(middle->screenRect().y, before.y, 0.01f);
    EXPECT_NEAR(middle->screenRect().width, before.width, 0.01f);
    // The tap lands on the dim, so Left gets nothing; that taps stays clear of it is confirmed
    // below, where the string must equal "Middle" alone.
    EXPECT_FALSE(UiQuery::Tap("Canvas/Bar/Left")) << "the layer takes taps beside what is in front";
    EXPECT_TRUE(sequence->IsRunning()) << "and keeps waiting";

    switch (GetParam()) {
    case Ending::TapOnTarget:
        EXPECT_TRUE(UiQuery::Tap("Canvas/Layer/Foreground/Middle"));
        EXPECT_EQ(taps, "Middle") << "the element itself was tapped";
        break;
    case Ending::Cancel:
        sequence->Cancel();
        break;
    case Ending::DisableSequence:
        sequence->SetEnabled(false);
        break;
    }
    // The step unwinds over the following frames, so the element's place is checked after two of
    // them.
    harness.StepFrames(2);
    EXPECT_EQ(middle->transform()->parent(), bar->transform());
    // Back between its neighbours. Merely reattaching it to the bar would put it last, at index 2.
    EXPECT_EQ(middle->transform()->GetSiblingIndex(), 1);
    EXPECT_EQ(middle->anchoredPosition(), anchored);
    EXPECT_EQ(Object("Layer/Foreground")->transform()->childCount(), 0);
    EXPECT_FALSE(Object("Layer")->activeSelf());
    EXPECT_FALSE(sequence->IsRunning());
    EXPECT_TRUE(step->ForegroundMoved().empty());
    if (GetParam() == Ending::TapOnTarget)
        EXPECT_EQ(journal, "sequence:started Layer:started Layer:finished sequence:finished ");
    else
        EXPECT_EQ(journal, "sequence:started Layer:started ") << "a cancelled step raises no finished event";
    // With the layer hidden the dim no longer covers the bar, so the same tap that failed earlier
    // succeeds.
    EXPECT_TRUE(UiQuery::Tap("Canvas/Bar/Left")) << "the screen takes taps again";
}

INSTANTIATE_TEST_SUITE_P(UITutorial, MovedTargetEnding,
                         ::testing::Values(Ending::TapOnTarget, Ending::Cancel, Ending::DisableSequence));

TEST_F(UITutorialTest, ForcedIndicesOrderTheFrontAndCopiesAreClearedLeavingTheOriginals) {
    // The forced indices run against the bar's order, Left 5 and Right 2, so a foreground filled
    // in bar order would fail the test.
    Mark("Bar/Left", booster, ForegroundType::Duplicate, 5);
    Mark("Bar/Middle", other, ForegroundType::Move);
    Mark("Bar/Right", booster, ForegroundType::Duplicate, 2);
    // The second rule names a target again: it still comes forward once and goes home.
    UITutorialStep* step = MakeStep("Layer", {booster, nullptr, other, other});
    // Fetched now because the path stops resolving once the element has moved; later it also
    // proves that the element itself came forward and not a copy.
    SceneObject* middle = Object("Bar/Middle");
    MakeSequence({step})->StartSequence().Forget();
    Seconds(0.6);

    Transform* front = Object("Layer/Foreground")->transform();
    // Two copies and one moved element. The null rule adds nothing and the repeated one does not
    // bring Middle forward twice.
    ASSERT_EQ(front->childCount(), 3);
    EXPECT_EQ(front->GetChild(0)->name(), "Right(Clone)") << "index 2 first";
    EXPECT_EQ(front->GetChild(1)->name(), "Left(Clone)") << "index 5 second";
    EXPECT_EQ(front->GetChild(2)->gameObject(), middle) << "no index: after the others";
    EXPECT_EQ(step->ForegroundDuplicated().size(), 2u);
    EXPECT_EQ(Object("Bar/Left")->transform()->parent(), bar->transform()) << "a copy leaves its original in place";
    EXPECT_NEAR(front->GetChild(0)->gameObject()->GetComponent<RectTransform>()->screenRect().x,
                Rect("Bar/Right")->screenRect().x, 0.01f)
        << "the copy sits over its original";

    // Ends the waiting step from code, without a tap.
    step->CompleteStep();
    harness.StepFrames(2);
    EXPECT_EQ(front->childCount(), 0) << "copies destroyed, the moved element home";
    ASSERT_EQ(bar->transform()->childCount(), 3);
    EXPECT_EQ(bar->transform()->GetChild(1)->name(), "Middle");
    // The three originals. The copies are made from elements that carry a target component, so a
    // copy that stayed registered would raise the count.
    EXPECT_EQ(Kettlevane::Essentials::FindableService<UITutorialTarget>::Count(), 3u) << "no copy left registered";
}

TEST_F(UITutorialTest, AStepWithoutTargetsShowsAndWaitsForItsButton) {
    UITutorialStep* step = MakeStep("Layer", {}, true);
    UITutorialSequence* sequence = MakeSequence({step});
    sequence->StartSequence().Forget();
    // Far beyond the delay of 0.5 seconds: the step has no time limit and goes on waiting for its
    // button.
    Seconds(3);
    EXPECT_TRUE(Object("Layer")->activeSelf());
    EXPECT_TRUE(step->IsOngoing());
    EXPECT_EQ(journal, "sequence:started Layer:started ");
    ASSERT_TRUE(UiQuery::Tap("Canvas/Layer/Continue"));
    harness.StepFrames(2);
    EXPECT_FALSE(Object("Layer")->activeSelf());
    EXPECT_FALSE(sequence->IsRunning());
    EXPECT_EQ(journal, "sequence:started Layer:started Layer:finished sequence:finished ");
}

TEST_F(UITutorialTest, ACancellationBetweenStepsFinishesTheSequenceOneInsideAStepDoesNot) {
    // Between: completed during its delay, the first step shows and ends at once; its layer's hiding cancels,
    // which the sequence sees before the second step.
    {
        UITutorialStep* first = MakeStep("One", {});
        UITutorialStep* second = MakeStep("Two", {});
        // The leading null is passed over and the sequence goes on to the first real step.
        UITutorialSequence* sequence = MakeSequence({nullptr, first, second});
        // Attached before the start, so the hook is in place when the step hides the layer.
        Object("One")->AddComponent<OnHide>()->action = [sequence] { sequence->Cancel(); };
        sequence->StartSequence().Forget();
        sequence->StartSequence().Forget();
        Seconds(0.2);
        // At 0.2 seconds the delay is still running. Completing now raises the finished event at
        // once, while the started event follows when the delay ends, which is why the journal
        // shows One:finished before One:started.
        first->CompleteStep();
        // 0.2 + 0.6 = 0.8 seconds, past the first step's delay of 0.5, so it has shown, ended and
        // hidden its layer, and the hook has cancelled.
        Seconds(0.6);
        EXPECT_EQ(journal, "sequence:started One:finished One:started sequence:finished ")
            << "started once (the second start while running is ignored); the second step never starts";
        EXPECT_FALSE(sequence->IsRunning());
        EXPECT_FALSE(Object("One")->activeSelf());
    }
    // The journal still holds the first half's events, and the comparisons below expect the second
    // half's alone.
    journal.clear();
    // Inside: an outside token cancelled while the step waits.
    {
        UITutorialStep* step = MakeStep("Three", {});
        UITutorialSequence* sequence = MakeSequence({step});
        platform::CancellationTokenSource outside;
        // The task is kept this time, to see how it ends when the cancellation comes from the
        // caller's token rather than from Cancel.
        auto run = sequence->StartSequence(outside.Token());
        Seconds(0.6);
        outside.Cancel();
        harness.StepFrames(2);
        EXPECT_EQ(journal, "sequence:started Three:started ");
        EXPECT_TRUE(run.IsCompletedSuccessfully()) << "the sequence's own task ends normally";
        EXPECT_FALSE(Object("Three")->activeSelf());
        EXPECT_FALSE(sequence->IsRunning());
        // It can run again afterwards.
        sequence->StartSequence().Forget();
        // The earlier cancellation must not stick to the sequence: a new start without the outside
        // token runs again.
        EXPECT_TRUE(sequence->IsRunning());
    }
}

TEST_F(UITutorialTest, AFailingStepIsLoggedAndStillPutsItsTargetsBack) {
    SceneObject* middle = Object("Bar/Middle");
    Mark<FailingTarget>("Bar/Middle", booster, ForegroundType::Move);
    UITutorialStep* step = MakeStep("Layer", {booster});
    // A second step that must not be reached, so the test can tell a failure that ends the
    // sequence from one that merely skips a step.
    UITutorialStep* after = MakeStep("After", {});
    UITutorialSequence* sequence = MakeSequence({step, after});
    auto run = sequence->StartSequence();
    Seconds(0.6);
    harness.StepFrames(1);
    // The exception does not reach the caller through the task; it shows up in the engine's log,
    // which is checked below.
    EXPECT_TRUE(run.IsCompletedSuccessfully());
    EXPECT_FALSE(sequence->IsRunning());
    EXPECT_EQ(journal, "sequence:started Layer:started ") << "no later step, no finished event";
    EXPECT_TRUE(harness.log().Contains("target hook failed"));
    EXPECT_EQ(middle->transform()->parent(), bar->transform()) << "moved before its hook failed";
    // The clean-up after a failure restores the exact index as well, just as a normal end does.
    EXPECT_EQ(middle->transform()->GetSiblingIndex(), 1);
    EXPECT_FALSE(Object("Layer")->activeSelf());
}

} // namespace
