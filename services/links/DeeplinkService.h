// Remembers the URL the game was opened with and every deep link that reaches it while it runs, and announces each.
// Nothing in the game reacts to links yet: this is the entry point for features that will.
#pragma once

#include "platform/core/Event.h"
#include "platform/di/Lifecycle.h"

#include <optional>
#include <string>

namespace services {

class DeeplinkService final : public platform::di::IInitializable, public platform::di::IDisposable {
public:
    // `launchUrl`: the link the process was started with (empty for none).
    explicit DeeplinkService(std::string launchUrl = {}) : launchUrl_(std::move(launchUrl)) {}

    void Initialize() override;
    void Dispose() override {}
    // A link delivered while running.
    void OnDeepLinkActivated(const std::string& url);

    const std::optional<std::string>& LastDeeplink() const { return lastDeeplink_; }
    platform::Event<const std::string&> DeeplinkReceived;

private:
    std::string launchUrl_;
    std::optional<std::string> lastDeeplink_;
};

} // namespace services
