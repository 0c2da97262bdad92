// Every page of the in-app debugger the running game offers, registered in one list once the project's container has
// started, and only while the publisher SDK grants debug access (--dev-tools). Without access no page is made.
#pragma once

#include "platform/debugger/DebuggerRegistry.h"
#include "platform/di/DiContainer.h"

#include <memory>
#include <utility>

namespace devtools {

// The list's one way of adding a page: it is made with the given arguments (services taken from the container) and
// replaces a page of the same title registered earlier, so a container built again leaves one page per title.
class DebuggerPageList {
public:
    explicit DebuggerPageList(
        platform::di::DiContainer& container,
        platform::debugger::DebuggerRegistry& registry = platform::debugger::DebuggerRegistry::Instance())
        : container_(container), registry_(registry) {}

    template <typename Page, typename... Args> Page* Add(Args&&... args) {
        auto page = std::make_shared<Page>(std::forward<Args>(args)...);
        Page* raw = page.get();
        Replace(std::move(page));
        return raw;
    }
    // The container's service of type T, or null when it has none (the page shows it as missing).
    template <typename T> std::shared_ptr<T> Service() { return container_.TryResolve<T>(); }

private:
    void Replace(std::shared_ptr<platform::debugger::DebuggerPage> page);
    platform::di::DiContainer& container_;
    platform::debugger::DebuggerRegistry& registry_;
};

// Registers the game's pages (see the list in GameDebuggerPages.cpp) when debug access is granted; false, with
// nothing registered, otherwise.
bool InstallGameDebuggerPages(platform::di::DiContainer& container);

} // namespace devtools
