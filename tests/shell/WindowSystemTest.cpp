// The window system: a window's state and notifications through show, close and destruction; the manager's reuse,
// reopen and lookups; the builder's cache and roots; waiting for a window to close.
#include "platform/core/Templates.h"
#include "platform/testing/EngineHarness.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "shell/windows/Window.h"
#include "shell/windows/WindowManager.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace {

using namespace Kettlevane::Windows;
using platform::SceneObject;

using Journal = std::vector<std::string>;

// A window that writes down what happens to it, in the form "what@state". The state is read at the
// moment of the call, so the journal proves both the order of the notifications and whether they
// come before or after the state changes.
class Popup : public Window {
public:
    // Not owned, and null until Watch(). It must outlive the window, since destroying an open
    // window still raises Closed.
    Journal* journal = nullptr;
    void Note(const std::string& what) {
        if (journal) journal->push_back(what + "@" + ToString(State()));
    }
    // Call it once per window, as a second call would write the four events twice. The
    // BeforeClosing and Cleanup overrides use the same journal without a subscription.
    void Watch(Journal& j) {
        journal = &j;
        Opening.Subscribe([this] { Note("Opening"); });
        Opened.Subscribe([this] { Note("Opened"); });
        Closing.Subscribe([this] { Note("Closing"); });
        Closed.Subscribe([this] { Note("Closed"); });
    }
    int closes = 0;
    // Counts calls, also those on a window already closed, before handing over to the base. A
    // close button that reached the base directly would leave the count at 0.
    void Close() override {
        ++closes;
        Window::Close();
    }

protected:
    void BeforeClosing() override { Note("BeforeClosing"); }
    void Cleanup() override { Note("Cleanup"); }
};
// The type whose registry entry asks for destruction on close.
class OtherPopup : public Window {};
// Derived from Popup to show that lookups go by the exact type and not by inheritance.
class SpecialPopup : public Popup {};
// A component that is no Window, for the path on which the manager opens something it does not
// track.
class Banner : public platform::Component {};

class Child : public platform::Component, public IWindowChild {
public:
    Journal* journal = nullptr;
    bool throws = false;
    void OnParentWindowEnabled() override {
        if (journal) journal->push_back(gameObject()->name() + ":on");
        // Thrown after the journal entry, so the call is on record even though it fails.
        if (throws) throw std::runtime_error("child failed");
    }
    void OnParentWindowDisabled() override {
        if (journal) journal->push_back(gameObject()->name() + ":off");
    }
};

// Registers a recipe that puts a canvas and a T on the root it is given. Without the canvas a
// window would still open, but it would show nothing and not tell its children.
template <typename T> void RegisterTemplate(const std::string& path) {
    platform::Templates::Register(path, [](SceneObject& root) {
        root.AddComponent<platform::ui::Canvas>();
        root.AddComponent<T>();
    });
}

// Sets up the chain an open goes through: the registry finds the entry for a type and identifier,
// the builder makes or reuses the instance from the entry's template, and the manager tracks the
// open windows. Tests that open by root type call MakeRoot() first; tests that open under a parent
// need no root.
class WindowSystemTest : public ::testing::Test {
protected:
    void SetUp() override {
        harness.StepFrames(1);
        RegisterTemplate<Popup>("ui/Popup");
        RegisterTemplate<Popup>("ui/PopupGold");
        RegisterTemplate<OtherPopup>("ui/Other");
        RegisterTemplate<SpecialPopup>("ui/Special");
        RegisterTemplate<Banner>("ui/Banner");
        registry = std::make_shared<UIRegistry>();
        Add("Popup", "", "ui/Popup");
        // The same type under an identifier, with its own template path. An empty identifier marks
        // the plain entry.
        Add("Popup", "gold", "ui/PopupGold");
        Add("OtherPopup", "", "ui/Other", true);
        Add("SpecialPopup", "", "ui/Special");
        Add("Banner", "", "ui/Banner");
        builder = std::make_shared<WindowBuilder>(registry);
        manager = std::make_unique<WindowManager>(builder);
        // These events are shared by all windows, so the journal also receives "global" lines from
        // windows that nobody watches. Tests therefore clear it after their preparation.
        global.subscribeOpened = WindowsEvents::OnWindowOpened().Subscribe([this](Window* w) { Global("opened", w); });
        global.subscribeClosed = WindowsEvents::OnWindowClosed().Subscribe([this](Window* w) { Global("closed", w); });
    }
    // The handlers capture this fixture while the events live on beyond it, so they must be taken
    // off here. That happens before the harness is destroyed, so windows going down with it add no
    // global lines.
    void TearDown() override {
        WindowsEvents::OnWindowOpened().Unsubscribe(global.subscribeOpened);
        WindowsEvents::OnWindowClosed().Unsubscribe(global.subscribeClosed);
        manager.reset();
    }
    void Global(const std::string& what, Window* w) {
        journal.push_back("global " + what + "@" + ToString(w->State()));
    }
    void Add(std::string type, std::string id, std::string path, bool destroyOnClose = false) {
        auto e = std::make_shared<UIEntry>();
        e->typeName = std::move(type);
        e->identifier = std::move(id);
        e->defaultPath = std::move(path);
        e->destroyOnClose = destroyOnClose;
        registry->AddEntry(e);
    }
    // The type and the builder are set before the frame is stepped, because the root registers on
    // that frame. The order of the calls matters to a test: among roots of one type the last
    // registered one receives the windows.
    UIRoot* MakeRoot(const std::string& name, UIRootType type = UIRootType::Local) {
        auto* root = SceneObject::Create(name)->AddComponent<UIRoot>();
        root->RootType = type;
        root->Construct(builder);
        harness.StepFrames(1); // roots register on their first frame
        return root;
    }
    // Visibility is a matter of the canvas and not of the object's active flag. A window without a
    // canvas counts as not visible.
    static bool Visible(Window* w) { return w->Canvas() && w->Canvas()->enabled(); }

    // Outlives the engine: windows destroyed with it still write their notifications.
    Journal journal;
    platform::EngineHarness harness;
    std::shared_ptr<UIRegistry> registry;
    std::shared_ptr<WindowBuilder> builder;
    std::unique_ptr<WindowManager> manager;
    struct {
        platform::EventToken subscribeOpened = 0, subscribeClosed = 0;
    } global;
};

TEST_F(WindowSystemTest, ShowAndCloseRaiseTheTableInOrderAndACloseWhenClosedRaisesNothing) {
    auto* o = SceneObject::Create("Popup");
    o->AddComponent<platform::ui::Canvas>();
    auto* w = o->AddComponent<Popup>();
    EXPECT_EQ(w->State(), WindowState::Closed);
    w->Watch(journal);
    w->Show();
    // Each window event comes before the change it announces: Opening while still Closed, Opened
    // while still Opening. The global event follows when the state is Opened.
    EXPECT_EQ(journal, (Journal{"Opening@Closed", "Opened@Opening", "global opened@Opened"}));
    EXPECT_TRUE(Visible(w));
    journal.clear();
    w->Show(); // shown again while open: the same sequence again
    EXPECT_EQ(journal, (Journal{"Opening@Opened", "Opened@Opening", "global opened@Opened"}));
    journal.clear();
    w->Close();
    // Closing differs from opening: the state is already Closing when the hook before it runs.
    // Cleanup comes last, after the global event, when the window is Closed.
    EXPECT_EQ(journal, (Journal{"BeforeClosing@Closing", "Closing@Closing", "Closed@Closing", "global closed@Closed",
                                "Cleanup@Closed"}));
    EXPECT_FALSE(Visible(w));
    EXPECT_TRUE(o->activeSelf()); // hidden by its canvas, the object stays active
    journal.clear();
    w->Close();
    EXPECT_TRUE(journal.empty());
    EXPECT_EQ(w->State(), WindowState::Closed);
}

TEST_F(WindowSystemTest, DestructionWhileOpenRaisesClosedOnceAndADestroyOnCloseWindowNothingMore) {
    auto* o = SceneObject::Create("Popup");
    auto* w = o->AddComponent<Popup>();
    w->Watch(journal);
    w->Show();
    journal.clear();
    platform::Object::Destroy(o);
    harness.StepFrames(1);
    // Destroying skips the closing steps. There is no BeforeClosing, Closing, global event or
    // Cleanup, and Closed arrives with the state already set to Closed, where Close() raises it
    // during Closing.
    EXPECT_EQ(journal, (Journal{"Closed@Closed"}));

    journal.clear();
    auto* o2 = SceneObject::Create("Popup2");
    auto* w2 = o2->AddComponent<Popup>();
    w2->Watch(journal);
    w2->SetDestroyOnClose(true);
    w2->Show();
    journal.clear();
    // After the frame below, w2 and o2 point at a destroyed object, so the handle is what can
    // still be asked.
    platform::Handle<SceneObject> h2(o2);
    w2->Close();
    harness.StepFrames(1);
    EXPECT_FALSE(h2.Alive());
    // The sequence is that of a normal close. The destruction that follows finds the window closed
    // and raises no second Closed.
    EXPECT_EQ(journal, (Journal{"BeforeClosing@Closing", "Closing@Closing", "Closed@Closing", "global closed@Closed",
                                "Cleanup@Closed"}));
}

TEST_F(WindowSystemTest, CloseButtonsSkipEmptyEntriesAndCallTheSubclassClose) {
    auto* o = SceneObject::Create("Popup");
    auto* button = SceneObject::Create("X", o->transform())->AddComponent<platform::ui::Button>();
    // The object is inactive while the window is added, so that the button list can be filled
    // before the window starts up. Activating it afterwards lets the window connect its buttons
    // with the list complete.
    o->SetActive(false);
    auto* w = o->AddComponent<Popup>();
    w->_closeButtons = {nullptr, platform::Handle<platform::ui::Button>(button)};
    o->SetActive(true);
    w->Show();
    w->CloseButtonsState(false);
    EXPECT_FALSE(button->interactable());
    // Made pressable again, since the press below is meant to reach the window.
    w->CloseButtonsState(true);
    button->Press();
    // Exactly one call: the button went through the overriding Close() and was connected once. The
    // null entry in front of it did no harm.
    EXPECT_EQ(w->closes, 1);
    EXPECT_EQ(w->State(), WindowState::Closed);
}

TEST_F(WindowSystemTest, ChildrenAreToldAlsoWhenInactiveAndAThrowingChildIsReported) {
    Journal told;
    auto* o = SceneObject::Create("Popup");
    o->AddComponent<platform::ui::Canvas>();
    auto* a = SceneObject::Create("A", o->transform())->AddComponent<Child>();
    auto* bObject = SceneObject::Create("B", o->transform());
    auto* b = bObject->AddComponent<Child>();
    bObject->SetActive(false);
    a->journal = b->journal = &told;
    a->throws = true;
    auto* w = o->AddComponent<Popup>();
    w->Show();
    w->Close();
    // A throws while being told, yet B still hears of the opening although its object is inactive,
    // and A is told of the closing as usual. The error goes to the log under the window's name.
    EXPECT_EQ(told, (Journal{"A:on", "B:on", "A:off", "B:off"}));
    EXPECT_TRUE(harness.log().Contains("Popup-ResolveChildren:True"));

    // Without a canvas the state still changes but nothing is shown and the children are not told.
    told.clear();
    auto* bare = SceneObject::Create("Bare");
    SceneObject::Create("C", bare->transform())->AddComponent<Child>()->journal = &told;
    auto* wb = bare->AddComponent<Popup>();
    wb->Show();
    EXPECT_EQ(wb->State(), WindowState::Opened);
    EXPECT_TRUE(told.empty());
}

TEST_F(WindowSystemTest, OpeningAnOpenTypeReusesItAndAClosedKeptWindowIsShownAgain) {
    MakeRoot("Root");
    auto* first = manager->OpenWindowAsync<Popup>();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->State(), WindowState::Opened);
    EXPECT_EQ(manager->ActiveWindows().size(), 1u);
    // Watched only after the first open, so the journal covers the second open alone.
    first->Watch(journal);
    journal.clear();
    EXPECT_EQ(manager->OpenWindowAsync<Popup>(), first);
    EXPECT_TRUE(journal.empty()); // brought to the front, nothing raised again
    first->Close();
    // Closing takes the window off the active list but keeps the instance, which is why the next
    // open returns the same pointer and runs the full opening sequence.
    EXPECT_TRUE(manager->ActiveWindows().empty());
    journal.clear();
    EXPECT_EQ(manager->OpenWindowAsync<Popup>(), first);
    EXPECT_EQ(journal, (Journal{"Opening@Closed", "Opened@Opening", "global opened@Opened"}));
    EXPECT_EQ(manager->ActiveWindows().size(), 1u);
    // A subclass is not found when asking for its base, nor the base for the subclass.
    auto* special = manager->OpenWindowAsync<SpecialPopup>();
    ASSERT_NE(special, nullptr);
    EXPECT_NE(static_cast<Popup*>(special), first);
    EXPECT_EQ(manager->TryGetWindowByType(&WindowType::Of<Popup>()), first);
    EXPECT_EQ(manager->TryGetWindowByType(&WindowType::Of<SpecialPopup>()), special);
}

TEST_F(WindowSystemTest, IdentifiersSelectOnlyTheirOwnEntryAndAreShownAgainFromTheCache) {
    MakeRoot("Root");
    auto* gold = static_cast<Popup*>(manager->OpenWindowAsync(&WindowType::Of<Popup>(), UIRootType::Local, "gold"));
    ASSERT_NE(gold, nullptr);
    // The cache is keyed by type and identifier together, so building the gold variant leaves the
    // plain key empty.
    EXPECT_TRUE(builder->IsWindowCached(&WindowType::Of<Popup>(), "gold"));
    EXPECT_FALSE(builder->IsWindowCached(&WindowType::Of<Popup>(), ""));
    gold->Watch(journal);
    journal.clear();
    // An identifier open skips reuse: the cached instance is shown again even while open.
    EXPECT_EQ(manager->OpenWindowAsync(&WindowType::Of<Popup>(), UIRootType::Local, "gold"), gold);
    EXPECT_EQ(journal, (Journal{"Opening@Opened", "Opened@Opening", "global opened@Opened"}));
    // While the variant is open and tracked, a plain open of the type brings it to the front; once it has closed,
    // the plain open builds the plain entry's window.
    EXPECT_EQ(manager->OpenWindowAsync<Popup>(), gold);
    gold->Close();
    auto* plain = manager->OpenWindowAsync<Popup>();
    ASSERT_NE(plain, nullptr);
    EXPECT_NE(plain, gold);

    struct Case {
        const char* type;
        const char* identifier;
        const char* error;
    };
    // Leaves the type with nothing but an identified entry, so a plain request has something it
    // could wrongly pick.
    registry->RemoveEntry("SpecialPopup", "");
    Add("SpecialPopup", "only", "ui/Special");
    // A plain request does not take an identified entry, an unknown identifier does not fall back
    // to the plain one, and an identifier that looks like a path is just a key without an entry.
    // In all three the registry and the builder each log an error and the result is null.
    for (const Case& c :
         {Case{"SpecialPopup", "", "[UIRegistry] Failed to find UI entry for type: SpecialPopup"},
          Case{"OtherPopup", "gold", "[UIRegistry] Failed to find UI entry for type: OtherPopup with identifier: gold"},
          Case{"Popup", "../../etc/passwd", "with identifier: ../../etc/passwd"}}) {
        // Cleared in each round, so a message from the case before cannot satisfy the check.
        harness.log().Clear();
        const WindowType* type = std::string(c.type) == "SpecialPopup" ? &WindowType::Of<SpecialPopup>()
                                 : std::string(c.type) == "OtherPopup" ? &WindowType::Of<OtherPopup>()
                                                                       : &WindowType::Of<Popup>();
        EXPECT_EQ(manager->OpenWindowAsync(type, UIRootType::Local, c.identifier), nullptr) << c.type;
        EXPECT_TRUE(harness.log().Contains(c.error)) << c.type;
        EXPECT_TRUE(harness.log().Contains("[UiWindowBuilder] No entry found in UIRegistry for")) << c.type;
    }
    // Bad arguments: a missing type, a type that is no scene component.
    EXPECT_EQ(manager->OpenWindowAsync(nullptr, UIRootType::Local), nullptr);
    EXPECT_TRUE(harness.log().Contains("[WindowManager] windowType parameter is null"));
    EXPECT_EQ(manager->OpenWindowAsync(&WindowType::Of<std::string>(), UIRootType::Local), nullptr);
    EXPECT_TRUE(harness.log().Contains("[WindowManager] Type "));
}

// The entry's flag reaches the window and keeps it out of the cache. As long as it is open the
// manager still finds it among its active windows; once closed there is nothing to show again, so
// the next open has to build.
TEST_F(WindowSystemTest, DestroyOnCloseWindowsAreNeverCachedAndBuiltAnewAtEveryOpen) {
    MakeRoot("Root");
    auto* first = manager->OpenWindowAsync<OtherPopup>();
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->GetDestroyOnClose());
    EXPECT_FALSE(builder->IsWindowCached(&WindowType::Of<OtherPopup>(), ""));
    EXPECT_EQ(manager->OpenWindowAsync<OtherPopup>(), first); // while open: brought to the front
    platform::Handle<OtherPopup> h(first);
    // Compared instead of the pointer, because the new window may be placed at the address the
    // destroyed one had.
    const int firstId = first->InstanceId();
    first->Close();
    harness.StepFrames(1);
    EXPECT_FALSE(h.Alive());
    auto* second = manager->OpenWindowAsync<OtherPopup>();
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second->InstanceId(), firstId);
    EXPECT_EQ(second->State(), WindowState::Opened);
    EXPECT_EQ(manager->ActiveWindows().size(), 1u);
}

TEST_F(WindowSystemTest, WindowsGoUnderTheLastRegisteredRootOfTheirType) {
    auto* a = MakeRoot("RootA");
    auto* b = MakeRoot("RootB");
    // Registered last but of another type, so it must not attract the local window opened next.
    MakeRoot("Offers", UIRootType::EgpOffer);
    auto* inB = manager->OpenWindowAsync<Popup>();
    ASSERT_NE(inB, nullptr);
    EXPECT_EQ(inB->transform()->parent(), b->transform());
    // Takes RootB and the popup below it away together, without a Close(). The manager and the
    // builder both have to notice that their window is gone.
    platform::Object::Destroy(b->gameObject());
    harness.StepFrames(1);
    auto* inA = manager->OpenWindowAsync<OtherPopup>();
    ASSERT_NE(inA, nullptr);
    EXPECT_EQ(inA->transform()->parent(), a->transform());
    // The window that went with its root's scene counts as absent: the next open builds a new one under A.
    auto* again = manager->OpenWindowAsync<Popup>();
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->transform()->parent(), a->transform());
    EXPECT_EQ(manager->OpenWindowAsync<Popup>(UIRootType::Global), again); // reuse does not look at the root type
    harness.log().Clear();
    // This type has no open instance, so reuse cannot hide the missing root as it did for the
    // popup above.
    EXPECT_EQ(manager->OpenWindowAsync(&WindowType::Of<SpecialPopup>(), UIRootType::Global), nullptr);
    EXPECT_TRUE(harness.log().Contains("Cannot find UiRoot of type Global"));
}

// The banner is built and active, but it is neither listed nor announced. The popup at the end
// raises the counter to 1, which shows that the handler was working when the banner left it at 0.
TEST_F(WindowSystemTest, APlainComponentIsActivatedButNotTracked) {
    MakeRoot("Root");
    int opened = 0;
    manager->OnNewWindowOpened.Subscribe([&](Window*) { ++opened; });
    auto* banner = static_cast<Banner*>(manager->OpenWindowAsync(&WindowType::Of<Banner>(), UIRootType::Local));
    ASSERT_NE(banner, nullptr);
    EXPECT_TRUE(banner->gameObject()->activeInHierarchy());
    EXPECT_TRUE(manager->ActiveWindows().empty());
    EXPECT_EQ(opened, 0);
    manager->OpenWindowAsync<Popup>();
    EXPECT_EQ(opened, 1);
}

// No root is created, as the given parent takes its place. Reuse looks under that parent: the
// closed window in A is shown again for A, while B gets an instance of its own.
TEST_F(WindowSystemTest, UnderAParentOnlyThatParentsInstanceIsReused) {
    auto* parentA = SceneObject::Create("A");
    auto* parentB = SceneObject::Create("B");
    auto* inA = manager->OpenWindowAsync<Popup>(parentA);
    ASSERT_NE(inA, nullptr);
    EXPECT_EQ(inA->transform()->parent(), parentA->transform());
    inA->Close();
    EXPECT_EQ(manager->OpenWindowAsync<Popup>(parentA), inA);
    EXPECT_EQ(inA->State(), WindowState::Opened);
    auto* inB = manager->OpenWindowAsync<Popup>(parentB);
    EXPECT_NE(inB, inA);
    // The null selects the overload taking a parent object, which logs the error and returns null.
    EXPECT_EQ(manager->OpenWindowAsync<Popup>(nullptr), nullptr);
    EXPECT_TRUE(harness.log().Contains("[WindowManager] OpenWindowAsync called with null parent"));
}

TEST_F(WindowSystemTest, WaitingForAClosedWindowEndsWithItAndACancelledWaitLeavesNoHandler) {
    MakeRoot("Root");
    auto* w = manager->OpenWindowAsync<Popup>();
    ASSERT_NE(w, nullptr);
    // The starting count is taken first, because the window may already have handlers of its own;
    // the checks below are relative to it.
    const std::size_t handlers = w->Closed.Count();
    auto wait = WindowExtensions::WaitForWindowClosed(*w);
    EXPECT_FALSE(wait.IsCompleted());
    w->Close();
    // No frame is stepped in between, so the wait ends inside Close(). Waiting for a window that
    // is already closed, as below, is complete from the start.
    EXPECT_TRUE(wait.IsCompletedSuccessfully());
    EXPECT_TRUE(WindowExtensions::WaitForWindowClosed(*w).IsCompleted());

    // Shows the same instance again, since this type is kept after closing. That is why w stays
    // valid to the end of the test.
    manager->OpenWindowAsync<Popup>();
    platform::CancellationTokenSource cancel;
    auto cancelled = WindowExtensions::WaitForWindowClosed(*w, cancel.Token());
    EXPECT_EQ(w->Closed.Count(), handlers + 1);
    cancel.Cancel();
    EXPECT_TRUE(cancelled.IsCanceled());
    // Back at the starting count: cancelling removes the handler at once and does not leave it
    // until the window closes.
    EXPECT_EQ(w->Closed.Count(), handlers);

    // Opening and waiting for a type without an entry completes normally after the errors.
    registry->RemoveEntry("SpecialPopup", "");
    auto none = WindowExtensions::OpenAndWaitAsync<SpecialPopup>(*manager, {});
    EXPECT_TRUE(none.IsCompletedSuccessfully());
    // The popup is still open, so this call reuses w and waits for it; closing w then completes
    // the wait.
    auto waits = WindowExtensions::OpenAndWaitAsync<Popup>(*manager, {});
    EXPECT_FALSE(waits.IsCompleted());
    w->Close();
    EXPECT_TRUE(waits.IsCompletedSuccessfully());
}

TEST(UIRegistryTest, MaintenanceKeepsOrderAndLooksUpExactly) {
    UIRegistry r;
    auto make = [](std::string type, std::string id, std::string path) {
        auto e = std::make_shared<UIEntry>();
        e->typeName = std::move(type);
        e->identifier = std::move(id);
        e->defaultPath = std::move(path);
        return e;
    };
    auto b = make("B", "", "b1");
    r.AddEntry(b);
    // The same entry again is ignored. The four counted below are this one, the null and the two
    // for "A".
    r.AddEntry(b);
    // Put in directly, past AddEntry(), to show that the lookups and the sorting cope with an
    // empty slot.
    r.entries.push_back(nullptr);
    r.AddEntry(make("A", "x", "ax"));
    r.AddEntry(make("A", "", "a"));
    EXPECT_EQ(r.entries.size(), 4u);
    // The plain entry is found although the one with the identifier "x" was added before it.
    // Identifiers are compared with their case, so "X" finds nothing.
    EXPECT_EQ(r.TryGetEntryByTypeName("A")->defaultPath, "a");
    EXPECT_EQ(r.TryGetEntryByTypeAndIdentifier("A", "x")->defaultPath, "ax");
    EXPECT_EQ(r.TryGetEntryByTypeAndIdentifier("A", "X"), nullptr);
    EXPECT_TRUE(r.HasEntry("A"));
    // Type and identifier match the existing entry, so its path changes from b1 to b2 and the list
    // does not grow.
    r.AddOrUpdateEntry(make("B", "", "b2"));
    EXPECT_EQ(r.TryGetEntryByTypeName("B")->defaultPath, "b2");
    // Drops the null, which leaves three, and orders by type and then by identifier, with the
    // empty one first. The display name is the identifier if there is one, otherwise the type:
    // "A", then "x", then the entry for "B".
    r.SortEntries();
    ASSERT_EQ(r.entries.size(), 3u);
    EXPECT_EQ(r.entries[0]->GetDisplayName(), "A");
    EXPECT_EQ(r.entries[1]->GetDisplayName(), "x");
    EXPECT_EQ(r.entries[2]->typeName, "B");
    r.RemoveEntry("A", "x");
    EXPECT_FALSE(r.TryGetEntryByTypeAndIdentifier("A", "x"));
}

} // namespace
