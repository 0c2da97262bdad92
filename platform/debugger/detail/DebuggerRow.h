// One row of an in-app debugger page (label, live value, button, separator, space, foldout, copy row, input field,
// toggle, radio group or radio button) and the handle a page keeps to change a row after building it.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace platform::debugger {

enum class DebuggerRowKind {
    Label,
    LiveLabel,
    Button,
    Separator,
    Space,
    Foldout,
    CopyRow,
    InputField,
    Toggle,
    RadioGroup,
    RadioButton
};

struct DebuggerRow {
    DebuggerRowKind kind = DebuggerRowKind::Label;
    std::string label;                  // the title, button text or field label
    std::string text;                   // a label's text, a live value or copy value as last refreshed, a field's text
    std::function<std::string()> value; // live label and copy row values, an input field's refresh
    std::function<void()> onClick;
    std::function<void(const std::string&)> onSubmit;
    std::function<void(bool)> onChanged; // toggles and radio buttons
    bool on = false;                     // toggles and radio buttons
    bool open = false;                   // foldouts
    bool visible = true;
    bool warning = false;                               // live labels shown as a warning
    bool sameLine = false;                              // drawn after the row before it, on its line
    float height = 0;                                   // separators and spaces
    std::vector<std::shared_ptr<DebuggerRow>> children; // foldouts and radio groups
    std::uint64_t id = 0;                               // unique per process, for drawing back ends
};

// Refers to a row while its page keeps the screen; empty once the page is rebuilt.
class DebuggerRowHandle {
public:
    DebuggerRowHandle() = default;
    explicit DebuggerRowHandle(std::weak_ptr<DebuggerRow> row) : row_(std::move(row)) {}
    bool Alive() const { return !row_.expired(); }
    void SetVisible(bool visible) const {
        if (auto r = row_.lock()) r->visible = visible;
    }
    void Hide() const { SetVisible(false); }
    void Show() const { SetVisible(true); }
    void SetLabel(std::string label) const {
        if (auto r = row_.lock()) r->label = std::move(label);
    }
    void SetText(std::string text) const {
        if (auto r = row_.lock()) r->text = std::move(text);
    }
    // Draws the row on the line of the row before it (buttons side by side).
    void SetSameLine(bool sameLine = true) const {
        if (auto r = row_.lock()) r->sameLine = sameLine;
    }
    // Toggles and radio buttons: sets the state without calling back.
    void SetOn(bool on) const {
        if (auto r = row_.lock()) r->on = on;
    }
    bool IsOn() const {
        auto r = row_.lock();
        return r && r->on;
    }
    bool IsVisible() const {
        auto r = row_.lock();
        return r && r->visible;
    }
    std::shared_ptr<DebuggerRow> row() const { return row_.lock(); }

private:
    std::weak_ptr<DebuggerRow> row_;
};

} // namespace platform::debugger
