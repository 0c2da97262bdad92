/*
 * Keeps the registered pages, each with its own screen, and tracks which one is current. Showing a
 * page builds its screen the first time, or each time if the page asks for it, and otherwise only
 * refreshes its values. Being current and being open are separate: a page can be shown and driven
 * by label while the debugger stays closed, and opening needs access.
 */
#include "platform/debugger/DebuggerRegistry.h"

#include "platform/log/Log.h"

#include <algorithm>

namespace platform::debugger {

namespace {
// Held by pointer so that Reset can swap in a new registry.
std::unique_ptr<DebuggerRegistry>& Slot() {
    static std::unique_ptr<DebuggerRegistry> slot = std::make_unique<DebuggerRegistry>();
    return slot;
}
} // namespace

DebuggerRegistry& DebuggerRegistry::Instance() {
    return *Slot();
}

// Destroys the old registry, so references taken from Instance() before this must not be used
// afterwards.
void DebuggerRegistry::Reset() {
    Slot() = std::make_unique<DebuggerRegistry>();
}

void DebuggerRegistry::Register(std::shared_ptr<DebuggerPage> page, bool active) {
    if (!page) return;
    auto e = std::make_unique<Entry>();
    e->page = std::move(page);
    e->active = active;
    // The screen gets a pointer back to this registry for pop-ups, closing and the clipboard.
    // Entries sit behind pointers, so current_ stays valid when the vector grows.
    e->screen = std::make_unique<DebuggerScreen>(this);
    entries_.push_back(std::move(e));
}

void DebuggerRegistry::SetActive(DebuggerPage* page, bool active) {
    if (Entry* e = EntryOf(page)) e->active = active;
}

bool DebuggerRegistry::Unregister(const DebuggerPage* page) {
    auto it = std::find_if(entries_.begin(), entries_.end(), [page](const auto& e) { return e->page.get() == page; });
    if (it == entries_.end()) return false;
    // Must come before the erase, which destroys the entry current_ points to.
    if (current_ == it->get()) current_ = nullptr;
    entries_.erase(it);
    return true;
}

std::vector<DebuggerPage*> DebuggerRegistry::Pages(bool includeInactive) const {
    std::vector<DebuggerPage*> out;
    for (const auto& e : entries_)
        if (includeInactive || e->active) out.push_back(e->page.get());
    // A stable sort keeps registration order among equals: A(0), B(5), C(0) come out as A, C, B.
    std::stable_sort(out.begin(), out.end(),
                     [](const DebuggerPage* a, const DebuggerPage* b) { return a->OrderIndex() < b->OrderIndex(); });
    return out;
}

DebuggerPage* DebuggerRegistry::FindPage(std::string_view title) const {
    for (DebuggerPage* p : Pages(true))
        if (p->Title() == title) return p;
    return nullptr;
}

DebuggerRegistry::Entry* DebuggerRegistry::EntryOf(const DebuggerPage* page) const {
    for (const auto& e : entries_)
        if (e->page.get() == page) return e.get();
    return nullptr;
}

void DebuggerRegistry::Build(Entry& e) {
    e.screen->Clear();
    // Set before the set-up runs, so a page that throws counts as built. It keeps the rows added
    // so far plus the error label, and is not tried again on each showing unless it asks to be.
    e.built = true;
    try {
        e.page->SetupScreen(*e.screen);
    } catch (const std::exception& ex) {
        Log::Exception(ex, "Debugger page \"" + e.page->Title() + "\"");
        e.screen->AddLabel(std::string("This page failed to build: ") + ex.what());
    }
}

bool DebuggerRegistry::ShowPage(DebuggerPage* page) {
    Entry* e = EntryOf(page);
    if (!e) return false;
    // Made current before building, so set-up code that asks for the current screen gets its own.
    current_ = e;
    if (!e->built || e->page->ReSetupScreenOnShown())
        Build(*e);
    else
        e->screen->Refresh();
    return true;
}

bool DebuggerRegistry::OpenPage(std::string_view title) {
    DebuggerPage* page = FindPage(title);
    if (!page) return false;
    ShowPage(page);
    // Without access the page still becomes current and the result is still true.
    if (accessGranted_) open_ = true;
    return true;
}

DebuggerPage* DebuggerRegistry::currentPage() const {
    return current_ ? current_->page.get() : nullptr;
}

DebuggerScreen* DebuggerRegistry::currentScreen() const {
    return current_ ? current_->screen.get() : nullptr;
}

DebuggerScreen* DebuggerRegistry::ScreenOf(const DebuggerPage* page) const {
    Entry* e = EntryOf(page);
    return e && e->built ? e->screen.get() : nullptr;
}

void DebuggerRegistry::SetAccessGranted(bool granted) {
    accessGranted_ = granted;
    // Taking access away also closes an open debugger.
    if (!granted) open_ = false;
}

bool DebuggerRegistry::Open() {
    if (!accessGranted_) return false;
    if (current_) {
        // Goes through ShowPage again so that values which changed while closed are brought up to
        // date.
        ShowPage(current_->page.get());
    } else {
        std::vector<DebuggerPage*> pages = Pages(false);
        if (!pages.empty()) ShowPage(pages.front());
    }
    // Opens even when no page is listed; there is then no current screen.
    open_ = true;
    return true;
}

bool DebuggerRegistry::CopyToClipboard(const std::string& text) const {
    if (!clipboard_) return false;
    // An exception from the hook is logged and reported as a failed copy, so it does not reach the
    // button that asked.
    try {
        clipboard_(text);
    } catch (const std::exception& e) {
        Log::Exception(e, "Debugger clipboard");
        return false;
    }
    return true;
}

bool DebuggerRegistry::PressButton(std::string_view label) {
    DebuggerScreen* s = currentScreen();
    return s && s->PressButton(label);
}

bool DebuggerRegistry::SubmitInput(std::string_view label, const std::string& text) {
    DebuggerScreen* s = currentScreen();
    return s && s->SubmitInput(label, text);
}

bool DebuggerRegistry::SetToggle(std::string_view label, bool on) {
    DebuggerScreen* s = currentScreen();
    return s && s->SetToggle(label, on);
}

void DebuggerRegistry::Refresh() {
    if (DebuggerScreen* s = currentScreen()) s->Refresh();
}

} // namespace platform::debugger
