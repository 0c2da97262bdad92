/*
 * Puts the player's profile on screen and carries changes back to UserProfileService. The menu
 * button opens the profile window, which in turn opens the name window; a confirmed name goes to
 * the service at once, while a picked avatar stays in the profile window until its save button is
 * pressed. Event handlers hold a Handle to their widget and look it up on each call, so an event
 * arriving after the widget is gone does nothing. Subscription tokens are kept and given back on
 * destruction, and each opener has its own cancellation source.
 */
#include "shell/profile/UserProfileWindows.h"

#include "foundation/logging/LoggerUtils.h"
#include "platform/core/Exceptions.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Templates.h"
#include "platform/render/Animator.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"
#include "shell/windows/WindowManager.h"

namespace shell {

using Kettlevane::Essentials::LoggerUtils;
using Kettlevane::Windows::UIRootType;

namespace {

// Cancels the opening still in flight and gives the token of a new one.
platform::CancellationToken Restart(std::shared_ptr<platform::CancellationTokenSource>& cts) {
    if (cts) cts->Cancel();
    cts = std::make_shared<platform::CancellationTokenSource>();
    return cts->Token();
}

// Used when the opener goes away; dropping the source makes a second call harmless.
void Stop(std::shared_ptr<platform::CancellationTokenSource>& cts) {
    if (cts) cts->Cancel();
    cts.reset();
}

// Gives null when there is no manager, when the opening is cancelled and when it fails, so a
// caller that uses the window must test for it. Only a real failure is logged, as cancelling is
// the normal result of a newer opening or of the opener's end. No exception of the opening leaves
// the click handler that called this.
template <typename W>
W* OpenWindow(Kettlevane::Windows::WindowManager* manager, std::shared_ptr<platform::CancellationTokenSource>& cts) {
    if (!manager) return nullptr;
    try {
        return manager->OpenWindowAsync<W>(UIRootType::Local, Restart(cts));
    } catch (const platform::OperationCanceledException&) {
        return nullptr;
    } catch (...) {
        LoggerUtils::LogException(std::current_exception(), "");
        return nullptr;
    }
}

// The service may end before a scene that still shows the profile: its events are left alone then.
bool Alive(const UserProfileService* service) {
    // Compares the pointer with the running instance and does not read through it, since the
    // object behind it may already be destroyed.
    return service && UserProfileService::Instance() == service;
}

// Token 0 stands for no subscription. It is reset even when the service is gone, so calling this
// again does nothing.
void Unsubscribe(UserProfileService* service, platform::EventToken& token) {
    if (token && Alive(service)) service->OnProfileChanged.Unsubscribe(token);
    token = 0;
}

// The button may be destroyed before its owner; the handle then gives null and the token is simply
// forgotten.
void Unsubscribe(platform::Handle<platform::ui::Button>& button, platform::EventToken& token) {
    if (token)
        if (platform::ui::Button* b = button.Get()) b->onClick.Unsubscribe(token);
    token = 0;
}

} // namespace

// Rich text is switched off before the name is set, so tags inside a name appear as plain
// characters and cannot style the label.
void ShowPlayerName(platform::ui::Text& label, const std::string& name) {
    label.richText = false;
    label.SetText(name);
}

// A null sprite switches both images off and empties the remembered name. Otherwise the plate
// takes the background colour and the symbol takes the shape; either image may be absent without
// affecting the other.
void UIAvatarPicture::Show(const UserAvatarSprite* sprite) {
    shown_ = sprite ? sprite->name : std::string();
    if (platform::ui::Image* image = plate.Get()) {
        image->SetEnabled(sprite != nullptr);
        if (sprite) image->color = sprite->background;
    }
    if (platform::ui::Image* image = symbol.Get()) {
        image->SetEnabled(sprite != nullptr);
        if (sprite) image->sprite = platform::ui::Sprite::Shape(sprite->symbol, sprite->name);
    }
}

// ---- the main menu's button ----

void UserProfileButton::Start() {
    // Asked once, at the start: with no service or with the profile switched off, the button hides
    // itself and subscribes to nothing.
    if (!_userProfileService || !_userProfileService->IsEnabled()) {
        gameObject()->SetActive(false);
        return;
    }
    RefreshIcon();
    if (platform::ui::Button* b = button.Get())
        clickToken_ = b->onClick.Subscribe([self = platform::Handle<UserProfileButton>(this)] {
            if (UserProfileButton* owner = self.Get()) owner->OnButtonClicked();
        });
    profileToken_ = _userProfileService->OnProfileChanged.Subscribe([self = platform::Handle<UserProfileButton>(this)] {
        if (UserProfileButton* owner = self.Get()) owner->RefreshIcon();
    });
}

void UserProfileButton::RefreshIcon() {
    UIAvatarPicture* icon = avatarIcon.Get();
    if (!icon) return;
    // Before the service has loaded its record the icon stays hidden. Without this test the empty
    // id would bring up the fallback picture.
    if (!_userProfileService || !_userProfileService->IsInitialized()) {
        icon->Show(nullptr);
        return;
    }
    icon->Show(&_userProfileService->GetAvatarSpriteById(_userProfileService->AvatarId()));
}

// The returned window needs no set-up here. A second click while the first opening is still in
// flight cancels that one and starts anew.
void UserProfileButton::OnButtonClicked() {
    OpenWindow<UIUserProfile>(_windowManager, _cts);
}

void UserProfileButton::OnDestroy() {
    Unsubscribe(button, clickToken_);
    Unsubscribe(_userProfileService, profileToken_);
    Stop(_cts);
}

// ---- a cell of the avatar grid ----

void UIAvatarButton::Initialize(const UserAvatarEntry& entry, std::function<void(const std::string&)> onSelected) {
    // The id is copied, so a click does not depend on the entry still being there.
    _avatarId = entry.Id;
    _onSelected = std::move(onSelected);
    if (UIAvatarPicture* picture = avatarImage.Get()) picture->Show(&entry.Sprite);
    if (platform::ui::Button* b = button.Get()) {
        // A cell initialised a second time gives up its old subscription first; otherwise one
        // click would be reported twice.
        Unsubscribe(button, clickToken_);
        clickToken_ = b->onClick.Subscribe([self = platform::Handle<UIAvatarButton>(this)] {
            if (UIAvatarButton* cell = self.Get()) cell->OnClicked();
        });
    }
    // Every cell starts unmarked; the window marks the chosen one after the grid is filled.
    SetSelectedAnimation(false);
}

void UIAvatarButton::SetSelectedAnimation(bool selected) {
    selected_ = selected;
    if (platform::render::Animator* a = animator.Get()) a->SetBool(ANIM_PARAM_SELECTED, selected);
}

// The cell does not mark itself. It only reports its id, and the window then sets the state of all
// cells, which also clears the previous mark.
void UIAvatarButton::OnClicked() {
    if (_onSelected) _onSelected(_avatarId);
}

void UIAvatarButton::OnDestroy() {
    Unsubscribe(button, clickToken_);
}

// ---- the message label ----

void UIValidationMessage::Show(const std::string& message) {
    // An empty message changes nothing: the earlier text stays and no shake is triggered.
    if (message.empty()) return;
    if (platform::ui::Text* t = messageText.Get()) t->SetText(message);
    if (platform::render::Animator* a = animator.Get()) a->SetTrigger(ANIM_TRIGGER_FEEDBACK);
}

// ---- the name window ----

void UIUserProfileNameEdit::OnAwake() {
    Window::OnAwake();
    platform::Handle<UIUserProfileNameEdit> self(this);
    if (platform::ui::Button* b = confirmButton.Get())
        confirmToken_ = b->onClick.Subscribe([self] {
            if (UIUserProfileNameEdit* w = self.Get()) w->OnConfirmClicked();
        });
    if (platform::ui::InputField* field = inputField.Get()) {
        changedToken_ = field->onValueChanged.Subscribe([self](const std::string& value) {
            if (UIUserProfileNameEdit* w = self.Get()) w->OnInputFieldChanged(value);
        });
        // The keyboard's enter key confirms as the button does.
        submitToken_ = field->onSubmit.Subscribe([self](const std::string&) {
            if (UIUserProfileNameEdit* w = self.Get()) w->OnConfirmClicked();
        });
    }
}

void UIUserProfileNameEdit::StartShowProcess() {
    Window::StartShowProcess();
    // The text is emptied directly on the label, because UIValidationMessage::Show ignores an
    // empty message.
    if (UIValidationMessage* m = validationMessage.Get())
        if (platform::ui::Text* t = m->messageText.Get()) t->SetText({});
}

// To be called once the window is open. The current name becomes the first text to fall back to,
// and it is put in without notifying, so it is not checked as if it had been typed.
void UIUserProfileNameEdit::Initialize(const std::string& currentName,
                                       std::function<void(const std::string&)> onConfirmed) {
    _onConfirmed = std::move(onConfirmed);
    _lastValidValue = currentName;
    if (platform::ui::InputField* field = inputField.Get()) {
        field->SetTextWithoutNotify(currentName);
        field->SetCaretPosition(static_cast<int>(currentName.size()));
        field->ActivateInputField();
    }
}

void UIUserProfileNameEdit::OnInputFieldChanged(const std::string& value) {
    std::string message;
    // Refused text is replaced by the last accepted one: after "Ann", typing "Ann!" shows the
    // message and restores "Ann". "Ann " is accepted, since another word may follow, but a second
    // space is refused. Without a validation service everything is accepted.
    if (!_validationService || _validationService->TryValidateInput(value, message)) {
        _lastValidValue = value;
        return;
    }
    if (UIValidationMessage* m = validationMessage.Get()) m->Show(message);
    if (platform::ui::InputField* field = inputField.Get()) {
        // Set back without this handler running again; the caret goes to the end of the restored text.
        field->SetTextWithoutNotify(_lastValidValue);
        field->SetCaretPosition(static_cast<int>(_lastValidValue.size()));
    }
}

void UIUserProfileNameEdit::OnConfirmClicked() {
    platform::ui::InputField* field = inputField.Get();
    // Trimmed before the check, so "Ann " is confirmed as "Ann". A missing input field counts as
    // an empty name.
    const std::string name = UserProfileValidationService::Trimmed(field ? field->text() : std::string());
    std::string message;
    // The full rules apply here, including minimum length and bad words, which typing does not
    // check. On a refusal the window stays open with the text untouched, so the player can correct
    // it.
    if (_validationService && !_validationService->TryValidateName(name, message)) {
        if (UIValidationMessage* m = validationMessage.Get()) m->Show(message);
        return;
    }
    if (_onConfirmed) _onConfirmed(name);
    Close();
}

void UIUserProfileNameEdit::OnWindowDestroyed() {
    Window::OnWindowDestroyed();
    Unsubscribe(confirmButton, confirmToken_);
    if (platform::ui::InputField* field = inputField.Get()) {
        field->onValueChanged.Unsubscribe(changedToken_);
        field->onSubmit.Unsubscribe(submitToken_);
    }
}

// ---- the profile window ----

void UIUserProfile::Construct(Kettlevane::Windows::WindowManager* windowManager, UserProfileService* profileService,
                              const UserAvatarCatalogSO* avatarCatalog) {
    // Must run before OnAwake, which subscribes to the profile service only if it is already set.
    // The three objects are held by plain pointer and not owned.
    _windowManager = windowManager;
    _profileService = profileService;
    _avatarCatalog = avatarCatalog;
    _selectedAvatarId = profileService ? profileService->AvatarId() : std::string();
}

void UIUserProfile::OnAwake() {
    Window::OnAwake();
    platform::Handle<UIUserProfile> self(this);
    if (platform::ui::Button* b = saveButton.Get())
        saveToken_ = b->onClick.Subscribe([self] {
            if (UIUserProfile* w = self.Get()) w->OnSaveButtonClicked();
        });
    if (platform::ui::Button* b = editNameButton.Get())
        editToken_ = b->onClick.Subscribe([self] {
            if (UIUserProfile* w = self.Get()) w->OnEditNameClicked();
        });
    if (_profileService)
        profileToken_ = _profileService->OnProfileChanged.Subscribe([self] {
            if (UIUserProfile* w = self.Get()) w->OnProfileChanged();
        });
}

void UIUserProfile::StartShowProcess() {
    Window::StartShowProcess();
    PopulateAvatarGrid();
    // Read again on each showing, so a pick that was not saved is dropped. The grid has just been
    // marked with the old pick; RefreshUI marks it again with the saved one.
    _selectedAvatarId = _profileService ? _profileService->AvatarId() : std::string();
    RefreshUI();
}

template <typename F> void UIUserProfile::ForEachCell(F&& visit) const {
    platform::Transform* container = avatarContainer.Get();
    if (!container) return;
    // Goes from the last child to the first, so a visitor that removes its cell does not shift the
    // ones still to come. Children without a UIAvatarButton are passed over.
    for (int i = container->childCount() - 1; i >= 0; --i) {
        platform::SceneObject* child = container->GetChild(i)->gameObject();
        if (child->IsDestroyed()) continue; // cleared this frame, gone at its end
        if (UIAvatarButton* cell = child->GetComponent<UIAvatarButton>()) visit(*cell);
    }
}

void UIUserProfile::ClearAvatarGrid() {
    // Switched off first, so the grid lays out only the new cells in the frame the old ones are still there.
    ForEachCell([](UIAvatarButton& cell) {
        cell.gameObject()->SetActive(false);
        platform::Object::Destroy(cell.gameObject());
    });
}

void UIUserProfile::PopulateAvatarGrid() {
    ClearAvatarGrid();
    platform::Transform* container = avatarContainer.Get();
    // Tested after the clearing, so a missing catalogue or template leaves an empty grid and not
    // the old cells.
    if (!_avatarCatalog || avatarButtonPrefab.empty() || !container) return;
    platform::Handle<UIUserProfile> self(this);
    for (const UserAvatarEntry& entry : _avatarCatalog->Avatars()) {
        platform::SceneObject* o = platform::Instantiate(avatarButtonPrefab, container);
        UIAvatarButton* cell = o ? o->GetComponent<UIAvatarButton>() : nullptr;
        // Every cell comes from the same template, so one failure means the rest would fail too:
        // it is logged once, the useless copy is destroyed and the loop ends.
        if (!cell) {
            LoggerUtils::LogError("Avatar cell template '" + avatarButtonPrefab + "' has no UIAvatarButton.");
            if (o) platform::Object::Destroy(o);
            break;
        }
        // The entry's distance from the start of the vector is its index, giving Avatar0, Avatar1
        // and so on. This needs the loop variable to be a reference into the vector, not a copy.
        o->SetName("Avatar" + std::to_string(&entry - _avatarCatalog->Avatars().data()));
        o->SetActive(true);
        cell->Initialize(entry, [self](const std::string& id) {
            if (UIUserProfile* w = self.Get()) w->OnAvatarSelected(id);
        });
    }
    UpdateAvatarSelection();
}

void UIUserProfile::RefreshUI() {
    if (platform::ui::Text* t = _userName.Get())
        ShowPlayerName(*t, _profileService ? _profileService->Username() : std::string());
    if (UIAvatarPicture* picture = _userAvatar.Get()) picture->Show(GetSelectedAvatarSprite());
    UpdateAvatarSelection();
}

// The avatar picked in this window comes first. If the catalogue does not have it, the service
// gives the saved avatar's picture, or its fallback for an unknown id; null is left for no service
// or one that has not loaded.
const UserAvatarSprite* UIUserProfile::GetSelectedAvatarSprite() const {
    if (_avatarCatalog)
        if (const UserAvatarEntry* entry = _avatarCatalog->GetById(_selectedAvatarId)) return &entry->Sprite;
    return _profileService ? _profileService->GetAvatarSprite() : nullptr;
}

void UIUserProfile::UpdateAvatarSelection() {
    ForEachCell([this](UIAvatarButton& cell) { cell.SetSelectedAnimation(cell.AvatarId() == _selectedAvatarId); });
}

// Changes the preview and the marks only. An id the catalogue does not know hides the picture
// here, with no fallback.
void UIUserProfile::OnAvatarSelected(const std::string& avatarId) {
    _selectedAvatarId = avatarId;
    const UserAvatarEntry* entry = _avatarCatalog ? _avatarCatalog->GetById(avatarId) : nullptr;
    if (UIAvatarPicture* picture = _userAvatar.Get()) picture->Show(entry ? &entry->Sprite : nullptr);
    UpdateAvatarSelection();
}

// SetAvatar does not compare with the saved id, so saving an unchanged avatar still writes the
// record and raises OnProfileChanged. The window closes whether or not the id was accepted.
void UIUserProfile::OnSaveButtonClicked() {
    if (_profileService) _profileService->SetAvatar(_selectedAvatarId);
    Close();
}

void UIUserProfile::OnEditNameClicked() {
    UIUserProfileNameEdit* window = OpenWindow<UIUserProfileNameEdit>(_windowManager, _cts);
    if (!window) return;
    // The name window can outlive this one, so its callback holds a handle and does nothing once
    // this window is gone.
    window->Initialize(_profileService ? _profileService->Username() : std::string(),
                       [self = platform::Handle<UIUserProfile>(this)](const std::string& name) {
                           if (UIUserProfile* w = self.Get()) w->OnNameConfirmed(name);
                       });
}

// The label is written first because the name passed on is read back from it; without a label
// newName is used directly. The service applies the full name rules again before it saves.
void UIUserProfile::OnNameConfirmed(const std::string& newName) {
    platform::ui::Text* t = _userName.Get();
    if (t) ShowPlayerName(*t, newName);
    if (_profileService) _profileService->SetUsername(t ? t->text() : newName);
}

void UIUserProfile::OnWindowDestroyed() {
    Window::OnWindowDestroyed();
    Unsubscribe(saveButton, saveToken_);
    Unsubscribe(editNameButton, editToken_);
    Unsubscribe(_profileService, profileToken_);
    // Cancels a name window still being opened, which would otherwise appear after its opener has
    // gone.
    Stop(_cts);
}

} // namespace shell
