// The player profile on screen: the main menu's round button with the avatar, the profile window (the name, the
// chosen avatar, a grid of every avatar, Edit and Save) and the name window (a text input that refuses a keystroke
// breaking the typing rules at once and checks every rule on confirm, with a message that shakes). The templates
// that hold these components are built by the content layer.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/tasks/Cancellation.h"
#include "shell/profile/UserProfileService.h"
#include "shell/windows/Window.h"

#include <functional>
#include <memory>
#include <string>

namespace platform {
class Transform;
namespace render {
class Animator;
}
namespace ui {
class Button;
class Image;
class InputField;
class Text;
} // namespace ui
} // namespace platform

namespace Kettlevane::Windows {
class WindowManager;
}

namespace shell {

// A procedural avatar picture: a coloured disc (`plate`) and a white symbol on it.
class UIAvatarPicture : public platform::Component {
public:
    platform::Handle<platform::ui::Image> plate, symbol;
    // Shows the picture; null shows nothing.
    void Show(const UserAvatarSprite* sprite);
    // The name of the picture shown; empty when none.
    const std::string& ShownName() const { return shown_; }

private:
    std::string shown_;
};

// The main menu's profile button: hides itself while the feature is off; shows the saved avatar and opens the
// profile window.
class UserProfileButton : public platform::Component {
public:
    platform::Handle<UIAvatarPicture> avatarIcon;
    platform::Handle<platform::ui::Button> button;

    void Construct(Kettlevane::Windows::WindowManager* windowManager, UserProfileService* userProfileService) {
        _windowManager = windowManager;
        _userProfileService = userProfileService;
    }
    void RefreshIcon();
    void OnButtonClicked();

protected:
    void Start() override;
    void OnDestroy() override;

private:
    Kettlevane::Windows::WindowManager* _windowManager = nullptr;
    UserProfileService* _userProfileService = nullptr;
    std::shared_ptr<platform::CancellationTokenSource> _cts;
    platform::EventToken clickToken_ = 0, profileToken_ = 0;
};

// One cell of the profile window's avatar grid; its animator's bool "Selected" shows the highlight.
class UIAvatarButton : public platform::Component {
public:
    static constexpr const char* ANIM_PARAM_SELECTED = "Selected";

    platform::Handle<UIAvatarPicture> avatarImage;
    platform::Handle<platform::SceneObject> selectionFrame;
    platform::Handle<platform::ui::Button> button;
    platform::Handle<platform::render::Animator> animator;

    const std::string& AvatarId() const { return _avatarId; }
    void Initialize(const UserAvatarEntry& entry, std::function<void(const std::string&)> onSelected);
    void SetSelectedAnimation(bool selected);
    bool IsSelected() const { return selected_; }
    void OnClicked();

protected:
    void OnDestroy() override;

private:
    std::string _avatarId;
    std::function<void(const std::string&)> _onSelected;
    platform::EventToken clickToken_ = 0;
    bool selected_ = false;
};

// The label of the name window's messages; each message plays the animator's trigger "Feedback" (a short shake).
class UIValidationMessage : public platform::Component {
public:
    static constexpr const char* ANIM_TRIGGER_FEEDBACK = "Feedback";

    platform::Handle<platform::render::Animator> animator;
    platform::Handle<platform::ui::Text> messageText;

    void Show(const std::string& message);
};

class UIUserProfileNameEdit : public Kettlevane::Windows::Window {
public:
    platform::Handle<platform::ui::InputField> inputField;
    platform::Handle<platform::ui::Button> confirmButton;
    platform::Handle<UIValidationMessage> validationMessage;

    void Construct(const UserProfileValidationService* validationService) { _validationService = validationService; }
    void Initialize(const std::string& currentName, std::function<void(const std::string&)> onConfirmed);
    void OnInputFieldChanged(const std::string& value);
    void OnConfirmClicked();

protected:
    void OnAwake() override;
    void OnWindowDestroyed() override;
    void StartShowProcess() override;

private:
    const UserProfileValidationService* _validationService = nullptr;
    std::function<void(const std::string&)> _onConfirmed;
    std::string _lastValidValue;
    platform::EventToken confirmToken_ = 0, changedToken_ = 0, submitToken_ = 0;
};

class UIUserProfile : public Kettlevane::Windows::Window {
public:
    platform::Handle<platform::ui::Button> saveButton, editNameButton;
    platform::Handle<platform::Transform> avatarContainer;
    std::string avatarButtonPrefab; // the template of a grid cell (a UIAvatarButton)

    platform::Handle<platform::ui::Text> _userName;
    platform::Handle<UIAvatarPicture> _userAvatar;

    void Construct(Kettlevane::Windows::WindowManager* windowManager, UserProfileService* profileService,
                   const UserAvatarCatalogSO* avatarCatalog);
    void PopulateAvatarGrid();
    void ClearAvatarGrid();
    void RefreshUI();
    const UserAvatarSprite* GetSelectedAvatarSprite() const;
    void UpdateAvatarSelection();
    void OnAvatarSelected(const std::string& avatarId);
    void OnSaveButtonClicked();
    void OnEditNameClicked();
    void OnNameConfirmed(const std::string& newName);
    void OnProfileChanged() { RefreshUI(); }

    const std::string& SelectedAvatarId() const { return _selectedAvatarId; }

protected:
    void OnAwake() override;
    void OnWindowDestroyed() override;
    void StartShowProcess() override;

private:
    template <typename F> void ForEachCell(F&& visit) const;

    Kettlevane::Windows::WindowManager* _windowManager = nullptr;
    UserProfileService* _profileService = nullptr;
    const UserAvatarCatalogSO* _avatarCatalog = nullptr;
    std::string _selectedAvatarId;
    std::shared_ptr<platform::CancellationTokenSource> _cts;
    platform::EventToken saveToken_ = 0, editToken_ = 0, profileToken_ = 0;
};

// Shows a player-given name in a label: as plain text, never as markup.
void ShowPlayerName(platform::ui::Text& label, const std::string& name);

} // namespace shell
