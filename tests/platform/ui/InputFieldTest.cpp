// Input fields: limits in code points, content-type filters, caret editing, and which edits raise which events.
#include "platform/ui/InputField.h"

#include "UiFixture.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiQuery.h"

namespace uitest {

namespace {
// A field with its label and a record of what each of its events carried.
struct Field {
    InputField* field;
    Text* label;
    std::vector<std::string> changes, endEdits, submits;
};

std::unique_ptr<Field> MakeField(SceneObject* canvas, const std::string& name) {
    // The listeners below keep the address of this object, so it lives on the heap, where
    // returning it does not move it.
    auto f = std::make_unique<Field>();
    SceneObject* o = UiTest::Box(canvas, name, {100, 100, 600, 100});
    UiTest::Fill(o);
    f->field = o->AddComponent<InputField>();
    f->label = UiTest::Box(o, "Text", {0, 0, 600, 100})->AddComponent<Text>();
    f->field->SetTextComponent(f->label);
    Field* raw = f.get();
    f->field->onValueChanged.Subscribe([raw](const std::string& s) { raw->changes.push_back(s); });
    f->field->onEndEdit.Subscribe([raw](const std::string& s) { raw->endEdits.push_back(s); });
    f->field->onSubmit.Subscribe([raw](const std::string& s) { raw->submits.push_back(s); });
    return f;
}
} // namespace

TEST_F(UiTest, InputFieldLimitsAndFiltersWhatIsTypedOrSet) {
    struct Case {
        const char* what;
        InputField::ContentType type;
        int limit;
        const char* typed;
        const char* expected;
    };
    using T = InputField::ContentType;
    // In "-12a-3.5" the first minus is kept, while the letter, the second minus and the point are
    // dropped, leaving -1235. The limit of 4 keeps five bytes, as the accented letter takes two.
    // The literal after \xFF is split because a following b would be read as another hex digit.
    const Case cases[] = {
        {"limit counts code points", T::Standard, 4, "h\xC3\xA9llo!", "h\xC3\xA9ll"},
        {"no limit", T::Standard, 0, "any text at all", "any text at all"},
        {"control characters dropped", T::Standard, 0, "a\tb\nc\x7F", "abc"},
        {"bad bytes dropped", T::Standard, 0,
         "a\xFF"
         "b",
         "ab"},
        {"integer keeps digits and a leading minus", T::IntegerNumber, 0, "-12a-3.5", "-1235"},
        {"integer minus only first", T::IntegerNumber, 0, "4-2", "42"},
        {"integer limit", T::IntegerNumber, 3, "123456", "123"},
        {"alphanumeric", T::Alphanumeric, 0, "Name_01 \xC3\xA9!", "Name01"},
    };
    SceneObject* canvas = MakeCanvas();
    for (const Case& c : cases) {
        auto f = MakeField(canvas, "Field");
        f->field->SetContentType(c.type);
        f->field->SetCharacterLimit(c.limit);
        f->field->ActivateInputField();
        f->field->ProcessTextInput(c.typed);
        EXPECT_EQ(f->field->text(), c.expected) << c.what << " (typed)";
        // Setting replaces the typed text, so the same filter and limit apply from an empty start.
        f->field->SetText(c.typed);
        EXPECT_EQ(f->field->text(), c.expected) << c.what << " (set)";
        // Frees the name for the next case while `f`, which the listeners write to, still exists.
        Object::DestroyImmediate(f->field->gameObject());
    }
}

TEST_F(UiTest, InputFieldEditsAtTheCaretAndRaisesItsEvents) {
    SceneObject* canvas = MakeCanvas();
    auto f = MakeField(canvas, "Name");
    f->field->SetTextWithoutNotify("<b>Bo</b>");
    EXPECT_TRUE(f->changes.empty());
    EXPECT_EQ(UiQuery::Text("Canvas/Name"), "<b>Bo</b>") << "player text is shown without markup";

    ASSERT_TRUE(UiQuery::Tap("Canvas/Name"));
    ASSERT_TRUE(f->field->isFocused());
    // The tap puts the caret at the end: three characters of opening tag, two of name and four of
    // closing tag.
    EXPECT_EQ(f->field->caretPosition(), 9);
    f->field->SetTextWithoutNotify("Bob");
    f->field->SetCaretPosition(1);
    InputField::SendTextInput("\xC3\xA9");
    EXPECT_EQ(f->field->text(), "B\xC3\xA9ob");
    // The caret counts code points: the inserted letter is two bytes but moves it by one.
    EXPECT_EQ(f->field->caretPosition(), 2);
    InputField::SendKey(InputField::EditKey::Backspace);
    InputField::SendKey(InputField::EditKey::Home);
    InputField::SendKey(InputField::EditKey::Backspace); // nothing before the caret
    InputField::SendKey(InputField::EditKey::Delete);
    EXPECT_EQ(f->field->text(), "ob");
    // One entry for the insertion, one for the first Backspace and one for Delete. The Backspace
    // at the start changed nothing and the silent sets do not report, so none of them appear.
    EXPECT_EQ(f->changes, (std::vector<std::string>{"B\xC3\xA9ob", "Bob", "ob"}));
    EXPECT_EQ(f->label->caretIndex, 0);

    // Submit raises both events with the same text and then gives up the focus.
    InputField::SendKey(InputField::EditKey::Submit);
    EXPECT_EQ(f->submits, (std::vector<std::string>{"ob"}));
    EXPECT_EQ(f->endEdits, (std::vector<std::string>{"ob"}));
    EXPECT_FALSE(f->field->isFocused());
    EXPECT_FALSE(InputField::SendTextInput("x")) << "no field has focus";

    ASSERT_TRUE(UiQuery::Type("Canvas/Name", "!"));
    // The field spans x 100 to 700 and y 100 to 200, so this press is well outside it.
    UiSystem::ProcessPointers({Sample({900, 1500}, true, false)}); // a press elsewhere ends editing
    UiSystem::ProcessPointers({Sample({900, 1500}, false, true)});
    EXPECT_EQ(f->endEdits.back(), "ob!");
    EXPECT_FALSE(f->field->isFocused());
    // -1 stands for no caret, unlike the 0 seen earlier for a caret at the start.
    EXPECT_EQ(f->label->caretIndex, -1);
}

} // namespace uitest
