/*
 * Keeps one line of UTF-8 text, edits it as code points and mirrors it to a label and a
 * placeholder. The static senders pass typed text and keys to the field held in one shared focus
 * slot. Text set from code and typed text go through the same character test, and edits end in
 * Changed, which updates the caret and display before raising the value event. Activating a field
 * first ends editing in the previous one.
 */
#include "platform/ui/InputField.h"

#include "platform/core/SceneObject.h"
#include "platform/log/Log.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Text.h"
#include "platform/ui/detail/Utf8.h"

#include <algorithm>

namespace platform::ui {

namespace {
Handle<InputField>& FocusSlot() {
    static Handle<InputField> slot;
    return slot;
}

std::u32string Decode32(std::string_view s) {
    auto v = utf8::Decode(s);
    return {v.begin(), v.end()};
}

std::string Encode32(const std::u32string& s) {
    return utf8::Encode(std::vector<char32_t>(s.begin(), s.end()));
}

void Raise(const Event<std::string>& e, const std::string& value, const char* what) {
    e.InvokeSafe(what, value);
}
} // namespace

// `position` is where cp would go in `current`. For integers a minus fits only at the front, and
// nothing may go before it: with "-5" and the caret at 0, both "3" and "-" are refused.
bool InputField::Accepts(char32_t cp, int position, const std::u32string& current) const {
    // Control characters, newline included, and the Unicode replacement character are refused for
    // every content type.
    if (cp < 0x20 || cp == 0x7F || cp == 0xFFFD) return false;
    switch (contentType_) {
    case ContentType::Standard:
        return true;
    case ContentType::Alphanumeric:
        return (cp >= U'0' && cp <= U'9') || (cp >= U'a' && cp <= U'z') || (cp >= U'A' && cp <= U'Z');
    case ContentType::IntegerNumber:
        if (cp >= U'0' && cp <= U'9') return !(position == 0 && !current.empty() && current[0] == U'-');
        return cp == U'-' && position == 0 && (current.empty() || current[0] != U'-');
    }
    return false;
}

// Tests each character against what was kept so far, not against the raw input: as an integer,
// "1-2" gives "12".
std::string InputField::Filter(std::string_view value) const {
    std::u32string out;
    for (char32_t cp : Decode32(value)) {
        if (characterLimit_ > 0 && out.size() >= static_cast<std::size_t>(characterLimit_)) break;
        if (Accepts(cp, static_cast<int>(out.size()), out)) out.push_back(cp);
    }
    return Encode32(out);
}

void InputField::SetText(std::string_view value) {
    std::string filtered = Filter(value);
    // Compared after filtering, so a value that filters down to the present text raises no event.
    if (filtered == text_) return;
    text_ = std::move(filtered);
    Changed(true);
}

void InputField::SetTextWithoutNotify(std::string_view value) {
    text_ = Filter(value);
    Changed(false);
}

void InputField::SetCharacterLimit(int limit) {
    characterLimit_ = std::max(0, limit);
    // Filter returns a new string before text_ is assigned, so passing text_ itself works.
    SetTextWithoutNotify(text_);
}

void InputField::SetContentType(ContentType type) {
    contentType_ = type;
    SetTextWithoutNotify(text_);
}

void InputField::SetCaretPosition(int position) {
    caret_ = std::clamp(position, 0, static_cast<int>(utf8::Length(text_)));
    Refresh();
}

void InputField::Changed(bool notify) {
    // The new text may be shorter than the old caret position. Listeners run last, so they find
    // the caret and label up to date.
    caret_ = std::clamp(caret_, 0, static_cast<int>(utf8::Length(text_)));
    Refresh();
    if (notify) Raise(onValueChanged, text_, "InputField.onValueChanged");
}

void InputField::ActivateInputField() {
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    // The other field ends its editing, onEndEdit included, before this one takes the slot.
    if (InputField* other = FocusSlot().Get(); other && other != this) other->DeactivateInputField();
    FocusSlot() = this;
    if (!focused_) caret_ = static_cast<int>(utf8::Length(text_));
    focused_ = true;
    Refresh();
}

void InputField::DeactivateInputField() {
    if (!focused_) return;
    // Cleared before the event, so a listener that calls this again returns at once and onEndEdit
    // is not repeated.
    focused_ = false;
    if (FocusSlot().Get() == this) FocusSlot().Reset();
    Refresh();
    Raise(onEndEdit, text_, "InputField.onEndEdit");
}

Text* InputField::textComponent() const {
    return textComponent_.Get();
}

Text* InputField::placeholder() const {
    return placeholder_.Get();
}

void InputField::SetTextComponent(Text* t) {
    textComponent_ = t;
    Refresh();
}

void InputField::SetPlaceholder(Text* t) {
    placeholder_ = t;
    Refresh();
}

void InputField::ProcessTextInput(std::string_view utf8In) {
    if (!focused_) return;
    std::u32string current = Decode32(text_);
    bool changed = false;
    for (char32_t cp : Decode32(utf8In)) {
        if (characterLimit_ > 0 && current.size() >= static_cast<std::size_t>(characterLimit_)) break;
        if (!Accepts(cp, caret_, current)) continue;
        current.insert(current.begin() + caret_, cp);
        ++caret_;
        changed = true;
    }
    // One event covers the whole batch: with limit 5 and text "123", typing "4567" at the end
    // inserts 4 and 5 and raises onValueChanged once.
    if (!changed) return;
    text_ = Encode32(current);
    Changed(true);
}

void InputField::ProcessKey(EditKey key) {
    if (!focused_) return;
    std::u32string current = Decode32(text_);
    int length = static_cast<int>(current.size());
    switch (key) {
    case EditKey::Backspace:
    case EditKey::Delete: {
        // Backspace at caret 2 of "abc" removes b and moves the caret to 1; Delete there removes c
        // and leaves it at 2.
        int at = key == EditKey::Backspace ? caret_ - 1 : caret_;
        if (at < 0 || at >= length) return;
        current.erase(current.begin() + at);
        caret_ = at;
        text_ = Encode32(current);
        return Changed(true);
    }
    case EditKey::Left:
        return SetCaretPosition(caret_ - 1);
    case EditKey::Right:
        return SetCaretPosition(caret_ + 1);
    case EditKey::Home:
        return SetCaretPosition(0);
    case EditKey::End:
        return SetCaretPosition(length);
    case EditKey::Submit: {
        // An onSubmit listener may destroy the field, so the handle is checked before editing
        // ends.
        Handle<InputField> self(this);
        Raise(onSubmit, text_, "InputField.onSubmit");
        if (self.Alive()) DeactivateInputField();
        return;
    }
    case EditKey::Cancel:
        return DeactivateInputField();
    }
}

InputField* InputField::focused() {
    InputField* f = FocusSlot().Get();
    return f && f->isActiveAndEnabled() ? f : nullptr;
}

void InputField::ResetFocus() {
    FocusSlot().Reset();
}

bool InputField::SendTextInput(std::string_view utf8In) {
    InputField* f = focused();
    if (!f) return false;
    f->ProcessTextInput(utf8In);
    return true;
}

bool InputField::SendKey(EditKey key) {
    InputField* f = focused();
    if (!f) return false;
    f->ProcessKey(key);
    return true;
}

void InputField::OnPointerClick(PointerEventData&) {
    ActivateInputField();
}

void InputField::OnSelect() {
    Selectable::OnSelect();
}

void InputField::OnDeselect() {
    Selectable::OnDeselect();
    DeactivateInputField();
}

void InputField::OnDisable() {
    Selectable::OnDisable();
    DeactivateInputField();
}

void InputField::LateUpdate() {
    // Overwrites what other code did to the label or placeholder since the last refresh.
    Refresh();
}

void InputField::Refresh() {
    if (Text* t = textComponent()) {
        t->richText = false;
        t->SetText(text_);
        t->caretIndex = focused_ ? caret_ : -1;
    }
    if (Text* p = placeholder()) p->SetEnabled(text_.empty() && !focused_);
}

} // namespace platform::ui
