// "Player Profile", a page of the in-app debugger: the saved name and avatar, a name field that goes through the
// service's name rules (a refused name shows the rule's message), and buttons that step or draw the avatar.
#pragma once

#include "platform/debugger/DebuggerPage.h"
#include "shell/profile/UserProfileService.h"

#include <memory>
#include <string>

namespace devtools {

class UserProfileDebugger final : public platform::debugger::CustomDebugger {
public:
    explicit UserProfileDebugger(std::shared_ptr<shell::UserProfileService> service) : service_(std::move(service)) {}

    std::string Title() const override { return "Player Profile"; }
    int OrderIndex() const override { return 30; }
    void SetupScreen(platform::debugger::DebuggerScreen& screen) override;

    // The actions of the rows, also for tests.
    void SubmitName(const std::string& typed);
    void NextAvatar();
    void RandomAvatar();
    const std::string& LastResult() const { return lastResult_; }

private:
    std::shared_ptr<shell::UserProfileService> service_;
    std::string lastResult_;
};

} // namespace devtools
