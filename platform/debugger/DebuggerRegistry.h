// The in-app debugger: the registered pages, the page on show, pop-up dialogs, the clipboard hook and whether the
// debugger is open. It opens only when debug access was granted. Headless, tests drive it through the same calls
// the overlay uses.
#pragma once

#include "platform/debugger/DebuggerPage.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform::debugger {

class DebuggerRegistry {
public:
    struct Popup {
        std::string title, text;
    };

    DebuggerRegistry() = default;
    DebuggerRegistry(const DebuggerRegistry&) = delete;
    DebuggerRegistry& operator=(const DebuggerRegistry&) = delete;

    // The process-wide debugger; Reset() empties it (tests).
    static DebuggerRegistry& Instance();
    static void Reset();

    // Inactive pages are not listed but can still be opened by title.
    void Register(std::shared_ptr<DebuggerPage> page, bool active = true);
    template <typename T, typename... Args> T* Register(Args&&... args) {
        auto page = std::make_shared<T>(std::forward<Args>(args)...);
        T* raw = page.get();
        Register(std::move(page));
        return raw;
    }
    void SetActive(DebuggerPage* page, bool active);
    // Removes the page (closing it when it is on show); false when it is not registered.
    bool Unregister(const DebuggerPage* page);
    // By order index, ties in registration order.
    std::vector<DebuggerPage*> Pages(bool includeInactive = false) const;
    // The first page, inactive ones included, with this title; null when none.
    DebuggerPage* FindPage(std::string_view title) const;

    // Shows the page with this title, building its screen (again, when it asks to be rebuilt on show), and opens
    // the debugger when access allows. False when no page has the title.
    bool OpenPage(std::string_view title);
    bool ShowPage(DebuggerPage* page);
    DebuggerPage* currentPage() const;
    DebuggerScreen* currentScreen() const;
    // The page's screen as last built (null before its first showing).
    DebuggerScreen* ScreenOf(const DebuggerPage* page) const;

    bool accessGranted() const { return accessGranted_; }
    void SetAccessGranted(bool granted);
    bool isOpen() const { return open_; }
    // Opens on the current page, or the first listed one; refused without access.
    bool Open();
    void Close() { open_ = false; }
    bool Toggle() { return open_ ? (Close(), false) : Open(); }

    void ShowPopup(std::string title, std::string text) { popup_ = Popup{std::move(title), std::move(text)}; }
    const std::optional<Popup>& popup() const { return popup_; }
    void DismissPopup() { popup_.reset(); }

    void SetClipboard(std::function<void(const std::string&)> clipboard) { clipboard_ = std::move(clipboard); }
    // False when no clipboard is connected.
    bool CopyToClipboard(const std::string& text) const;

    // The current screen's rows by label (see DebuggerScreen); false without a current page.
    bool PressButton(std::string_view label);
    bool SubmitInput(std::string_view label, const std::string& text);
    bool SetToggle(std::string_view label, bool on);
    void Refresh();

private:
    struct Entry {
        std::shared_ptr<DebuggerPage> page;
        bool active = true;
        std::unique_ptr<DebuggerScreen> screen;
        bool built = false;
    };
    Entry* EntryOf(const DebuggerPage* page) const;
    void Build(Entry& e);

    std::vector<std::unique_ptr<Entry>> entries_;
    Entry* current_ = nullptr;
    bool open_ = false;
    bool accessGranted_ = false;
    std::optional<Popup> popup_;
    std::function<void(const std::string&)> clipboard_;
};

} // namespace platform::debugger
