/*
 * Builds the debugger rows that show and change the player's name and avatar, all through the one
 * profile service the page holds. Live rows read the service again through callbacks, while the
 * name field and buttons call the action methods below. SubmitName leaves its outcome in
 * lastResult_, which the "Last result" row reads back; the avatar actions do not touch it.
 */
#include "devtools/profile/UserProfileDebugger.h"

namespace devtools {

using platform::debugger::DebuggerScreen;

void UserProfileDebugger::SetupScreen(DebuggerScreen& screen) {
    // Without the service the page ends at this label, since the callbacks below dereference
    // service_ unchecked.
    if (!service_) {
        screen.AddLabel("UserProfileService: missing");
        return;
    }
    auto* self = this;
    screen.AddLiveLabel("Feature", [self] { return self->service_->IsEnabled() ? "on" : "off"; });
    screen.AddLiveLabel("Name", [self] {
        return self->service_->IsInitialized() ? "\"" + self->service_->Username() + "\"" : "(not started)";
    });
    screen.AddLiveLabel("Avatar", [self] {
        const shell::UserAvatarSprite* sprite = self->service_->GetAvatarSprite();
        return sprite ? sprite->name : "(not started)";
    });
    screen.AddCopyRow("Avatar id", [self] { return self->service_->AvatarId(); });
    screen.AddSeparator();
    screen.AddInputField(
        "Set name", service_->Username(), [self](const std::string& typed) { self->SubmitName(typed); },
        [self] { return self->service_->Username(); });
    screen.AddLiveLabel("Last result", [self] { return self->lastResult_; });
    screen.AddButton("Next avatar", [self] { self->NextAvatar(); });
    screen.AddButton("Random avatar", [self] { self->RandomAvatar(); });
}

void UserProfileDebugger::SubmitName(const std::string& typed) {
    if (!service_) return;
    // The same trimmed text is validated and saved, so the rules judge exactly what is stored.
    const std::string name = shell::UserProfileValidationService::Trimmed(typed);
    std::string message;
    if (!service_->Validation().TryValidateName(name, message)) {
        lastResult_ = "refused: " + message;
        return;
    }
    lastResult_ = service_->SetUsername(name) ? "saved" : "refused: the profile has not started";
}

void UserProfileDebugger::NextAvatar() {
    if (!service_) return;
    const auto& avatars = service_->AvatarCatalog().Avatars();
    if (avatars.empty()) return;
    // Stays 0, the first avatar, when the catalog does not know the current id. The subtraction
    // below needs GetById to point into this same list: with 3 avatars, index 2 gives (2 + 1) % 3
    // = 0.
    std::size_t next = 0;
    if (const shell::UserAvatarEntry* current = service_->AvatarCatalog().GetById(service_->AvatarId()))
        next = (static_cast<std::size_t>(current - avatars.data()) + 1) % avatars.size();
    service_->SetAvatar(avatars[next].Id);
}

void UserProfileDebugger::RandomAvatar() {
    if (service_) service_->SetAvatar(service_->GetRandomAvatarId());
}

} // namespace devtools
