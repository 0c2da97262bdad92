// Debugger pages headless: built, listed in order, opened by title, rebuilt on show when they ask, and their rows
// pressed, submitted, toggled and copied.
#include "platform/debugger/DebuggerRegistry.h"
#include "platform/log/LogCapture.h"

#include <gtest/gtest.h>

using namespace platform::debugger;

namespace {
// Shared by both pages and the test, which owns it; the pages hold references, so it has to
// outlive the registry. `setups` adds up the builds of both pages.
struct Counters {
    int setups = 0, opened = 0, value = 5;
    bool initialised = false;
    std::string selected = "None";
    std::function<void()> onInitialised;
};

// An entry page: a placeholder until its service is ready, then the real button, and a link to another page.
class EntryPage : public DebuggerPage {
public:
    explicit EntryPage(Counters& c) : c_(c) {}
    std::string Title() const override { return "Entry"; }
    int OrderIndex() const override { return 0; }
    // Builds one of two layouts depending on `initialised`. The early return matters: without it a
    // ready page would also get the placeholder and overwrite the pending callback.
    void SetupScreen(DebuggerScreen& screen) override {
        ++c_.setups;
        screen.SetHeaderImage("logo");
        screen.AddButton("Time Controls", [&screen] { screen.debugger()->OpenPage("Time Controls"); });
        if (c_.initialised) return AddOpen(screen);
        DebuggerRowHandle placeholder = screen.AddButton("!!! not initialized", nullptr);
        // The handle is copied, but the screen is captured by reference, so the callback may run
        // only while this screen exists. It hides the placeholder and appends the real button to
        // the page already built.
        c_.onInitialised = [this, placeholder, &screen] {
            placeholder.Hide();
            AddOpen(screen);
        };
    }

private:
    void AddOpen(DebuggerScreen& screen) {
        screen.AddButton("Open", [this] { ++c_.opened; });
    }
    Counters& c_;
};

// Has one row of nearly every kind, with `value` behind several of them, so a change made through
// one row can be seen in another.
class TimePage : public DebuggerPage {
public:
    explicit TimePage(Counters& c) : c_(c) {}
    std::string Title() const override { return "Time Controls"; }
    int OrderIndex() const override { return 100; }
    // Makes the registry run SetupScreen again on each show. The "Offset" label needs this, since
    // its text is fixed when the page is built.
    bool ReSetupScreenOnShown() const override { return true; }
    void SetupScreen(DebuggerScreen& screen) override {
        ++c_.setups;
        screen.AddLabel("Offset: " + std::to_string(c_.value));
        screen.BeginFoldout("State", true);
        screen.AddLiveLabel("Value", [this] { return std::to_string(c_.value); });
        // Throws on each read to show that one failing label turns into "(error)" and a log entry
        // while the rows after it are still built. The last argument gives the "(!)" mark in the
        // dump.
        screen.AddLiveLabel(
            "Broken", []() -> std::string { throw std::runtime_error("no service"); }, true);
        screen.EndFoldout();
        screen.AddSeparator(10);
        screen.AddInputField(
            "Target", std::to_string(c_.value),
            [this](const std::string& t) {
                // Accepts digits only: "42" is stored, while "4x2" has a non-digit at index 1 and
                // is dropped before std::stoi could read it as 4. The getter after this callback
                // then restores the shown text.
                if (!t.empty() && t.find_first_not_of("0123456789") == std::string::npos) c_.value = std::stoi(t);
            },
            [this] { return std::to_string(c_.value); });
        screen.AddToggle("Override", false, [this](bool on) { c_.value = on ? 1 : 0; });
        screen.BeginRadioGroup();
        for (const char* s : {"None", "Joined"})
            screen.AddRadioButton(s, std::string(s) == "None", [this, s](bool on) {
                // Ignores the call with false, so a button being switched off cannot overwrite the
                // new choice. `s` points to a string literal, which makes keeping the pointer in
                // the callback valid.
                if (on) c_.selected = s;
            });
        screen.EndRadioGroup();
        screen.AddCopyRow("Id", [] { return std::string("abc-123"); });
        screen.AddButton("Popup", [&screen] { screen.ShowPopup("Done", "Restart to apply."); });
        screen.AddButton("Close", [&screen] { screen.CloseDebugger(); });
        screen.AddButton("Fail", [] { throw std::runtime_error("boom"); });
    }

private:
    Counters& c_;
};

struct Named : DebuggerPage {
    std::string title;
    int order;
    Named(std::string t, int o) : title(std::move(t)), order(o) {}
    std::string Title() const override { return title; }
    int OrderIndex() const override { return order; }
    void SetupScreen(DebuggerScreen&) override {}
};

std::vector<std::string> Titles(const std::vector<DebuggerPage*>& pages) {
    std::vector<std::string> out;
    for (auto* p : pages)
        out.push_back(p->Title());
    return out;
}
} // namespace

TEST(DebuggerRegistryTest, ListsPagesByOrderThenRegistrationIncludingInactiveOnRequest) {
    DebuggerRegistry r;
    r.Register(std::make_shared<Named>("B", 10));
    r.Register(std::make_shared<Named>("A", 0));
    r.Register(std::make_shared<Named>("C", 10));
    r.Register(std::make_shared<Named>("Hidden", 5), false);
    // B and C share order 10 and keep their registration order. Hidden, with order 5, falls
    // between A and B once inactive pages are requested.
    EXPECT_EQ(Titles(r.Pages()), (std::vector<std::string>{"A", "B", "C"}));
    EXPECT_EQ(Titles(r.Pages(true)), (std::vector<std::string>{"A", "Hidden", "B", "C"}));
    // Opening a page by title works without access and sets the current page; the overlay itself
    // stays closed until access is granted and Open() is called.
    EXPECT_TRUE(r.OpenPage("Hidden")) << "inactive pages open by title";
    EXPECT_FALSE(r.OpenPage("Missing"));
    EXPECT_EQ(r.currentPage()->Title(), "Hidden");
    EXPECT_FALSE(r.isOpen()) << "no debug access, no overlay";
    EXPECT_FALSE(r.Open());
    r.SetAccessGranted(true);
    EXPECT_TRUE(r.Open());
    // Withdrawing access closes an overlay that is already open.
    r.SetAccessGranted(false);
    EXPECT_FALSE(r.isOpen());
}

TEST(DebuggerRegistryTest, PageIsBuiltOpenedAndItsRowsDrivenHeadless) {
    platform::LogCapture log;
    Counters c;
    DebuggerRegistry r;
    r.SetAccessGranted(true);
    std::vector<std::string> clipboard;
    // Copied text goes into a vector instead of the system clipboard, so the test can read back
    // exactly what was written.
    r.SetClipboard([&](const std::string& t) { clipboard.push_back(t); });
    r.Register<EntryPage>(c);
    r.Register<TimePage>(c);

    ASSERT_TRUE(r.Open());
    EXPECT_EQ(r.currentPage()->Title(), "Entry") << "the first listed page";
    EXPECT_EQ(r.currentScreen()->headerImage(), "logo");
    EXPECT_EQ(r.currentScreen()->Dump(), "[Button] Time Controls\n[Button] !!! not initialized\n");
    // The page shows its placeholder, so no row named "Open" exists yet and the press reports
    // false.
    EXPECT_FALSE(r.PressButton("Open"));
    c.initialised = true;
    c.onInitialised(); // the service finished starting while the page was built
    EXPECT_EQ(r.currentScreen()->Dump(), "[Button] Time Controls\n[Button] Open\n");
    EXPECT_TRUE(r.PressButton("Open"));
    EXPECT_EQ(c.opened, 1);

    ASSERT_TRUE(r.PressButton("Time Controls"));
    EXPECT_EQ(r.currentPage()->Title(), "Time Controls");
    DebuggerScreen* s = r.currentScreen();
    // Rows inside a foldout or radio group are indented by two spaces. The mark before a foldout
    // shows it open, and the filled circle shows the chosen radio button.
    EXPECT_EQ(s->Dump(), "Offset: 5\n"
                         "[-] State\n"
                         "  Value: 5\n"
                         "  Broken: (error) (!)\n"
                         "---- 10\n"
                         "Target [5]\n"
                         "[ ] Override\n"
                         "(radio group)\n"
                         "  (o) None\n"
                         "  ( ) Joined\n"
                         "Id: abc-123 [Copy]\n"
                         "[Button] Popup\n"
                         "[Button] Close\n"
                         "[Button] Fail\n");

    EXPECT_TRUE(r.SubmitInput("Target", "42"));
    EXPECT_EQ(c.value, 42);
    // True means that the row was found and its callback ran, not that the page accepted the text.
    EXPECT_TRUE(r.SubmitInput("Target", "4x2")) << "the page ignores what it cannot parse";
    EXPECT_EQ(s->FindRow("Target", DebuggerRowKind::InputField)->text, "42") << "refreshed from the page";
    // Live labels are read again on refresh, so the value 42 set through the input field appears
    // only after this call.
    r.Refresh();
    EXPECT_EQ(s->FindRow("Value", DebuggerRowKind::LiveLabel)->text, "42");
    EXPECT_TRUE(r.SetToggle("Override", true));
    EXPECT_EQ(c.value, 1);
    EXPECT_TRUE(s->SelectRadio("Joined"));
    EXPECT_EQ(c.selected, "Joined");
    EXPECT_FALSE(s->FindRow("None", DebuggerRowKind::RadioButton)->on);
    EXPECT_TRUE(s->Copy("Id"));
    EXPECT_EQ(clipboard, (std::vector<std::string>{"abc-123"}));
    EXPECT_TRUE(r.PressButton("Fail")) << "a failing button is logged, not thrown";
    EXPECT_TRUE(log.Contains("boom"));
    EXPECT_TRUE(log.Contains("no service"));
    EXPECT_TRUE(r.PressButton("Popup"));
    ASSERT_TRUE(r.popup().has_value());
    EXPECT_EQ(r.popup()->title, "Done");
    r.DismissPopup();
    EXPECT_TRUE(r.PressButton("Close"));
    EXPECT_FALSE(r.isOpen());

    // Remembered just before reopening, because the count already includes builds of both pages
    // and the checks below depend on the difference.
    int setups = c.setups;
    ASSERT_TRUE(r.Open());
    EXPECT_EQ(c.setups, setups + 1) << "rebuilt on show";
    // The toggle set `value` to 1 earlier, so the rebuilt label differs from the "Offset: 5" of
    // the first build. Ten characters cover that first line with its line break.
    EXPECT_EQ(r.currentScreen()->Dump().substr(0, 10), "Offset: 1\n");
    ASSERT_TRUE(r.OpenPage("Entry"));
    EXPECT_EQ(c.setups, setups + 1) << "kept: the entry page is not rebuilt on show";
}

namespace {

// A row marked for the same line joins the previous visible one with " | ", giving "a | 1". The
// hidden b leaves no separator behind. After an open foldout the mark has no effect, since the
// line before belongs to the foldout's contents.
TEST(DebuggerScreenTest, RowsOnTheLineBeforeAreDumpedOnItAndAHiddenOneLeavesTheLine) {
    platform::debugger::DebuggerScreen s;
    s.AddButton("a", [] {});
    s.AddLabel("1").SetSameLine();
    auto hidden = s.AddButton("b", [] {});
    hidden.SetSameLine();
    hidden.Hide();
    s.AddButton("c", [] {});
    s.BeginFoldout("Open", true);
    s.AddLabel("inside");
    s.EndFoldout();
    s.AddButton("after an open foldout", [] {}).SetSameLine();
    EXPECT_EQ(s.Dump(), "[Button] a | 1\n[Button] c\n[-] Open\n  inside\n[Button] after an open foldout\n");
}

} // namespace
