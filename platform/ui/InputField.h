// A one-line text entry: focus by tapping, typed text from the platform's text input (SDL text events fed through
// SendTextInput/SendKey by the app), a character limit in code points, a content type that filters characters,
// and the value-changed, end-edit and submit events. The text is shown without markup, with a caret while focused.
#pragma once

#include "platform/core/Event.h"
#include "platform/ui/detail/Selectable.h"

#include <string>
#include <string_view>

namespace platform::ui {

class Text;

class InputField : public Selectable, public IPointerClickHandler {
public:
    enum class ContentType { Standard, IntegerNumber, Alphanumeric };
    enum class EditKey { Backspace, Delete, Left, Right, Home, End, Submit, Cancel };

    Event<std::string> onValueChanged;
    Event<std::string> onEndEdit;
    Event<std::string> onSubmit;

    const std::string& text() const { return text_; }
    // Filtered by the content type and cut to the limit; raises onValueChanged when the text changes.
    void SetText(std::string_view value);
    void SetTextWithoutNotify(std::string_view value);

    int characterLimit() const { return characterLimit_; }
    // 0 or less: no limit. Text already longer is cut.
    void SetCharacterLimit(int limit);
    ContentType contentType() const { return contentType_; }
    void SetContentType(ContentType type);

    // In code points, 0..length.
    int caretPosition() const { return caret_; }
    void SetCaretPosition(int position);

    bool isFocused() const { return focused_; }
    void ActivateInputField();
    // Ends editing: raises onEndEdit.
    void DeactivateInputField();

    Text* textComponent() const;
    void SetTextComponent(Text* t);
    Text* placeholder() const;
    void SetPlaceholder(Text* t);

    // Inserts typed text at the caret (the characters the content type refuses are dropped).
    void ProcessTextInput(std::string_view utf8);
    void ProcessKey(EditKey key);

    // The focused field, if any; the app feeds SDL_TEXTINPUT and editing keys here.
    static InputField* focused();
    static bool SendTextInput(std::string_view utf8);
    static bool SendKey(EditKey key);
    static void ResetFocus();

    void OnPointerClick(PointerEventData& e) override;
    void OnSelect() override;
    void OnDeselect() override;

protected:
    void OnDisable() override;
    void LateUpdate() override;

private:
    bool Accepts(char32_t cp, int position, const std::u32string& current) const;
    std::string Filter(std::string_view value) const;
    void Changed(bool notify);
    void Refresh();

    std::string text_;
    int characterLimit_ = 0;
    ContentType contentType_ = ContentType::Standard;
    int caret_ = 0;
    bool focused_ = false;
    Handle<Text> textComponent_, placeholder_;
};

} // namespace platform::ui
