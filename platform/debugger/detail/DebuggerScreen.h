// The rows of one debugger page, built by the page's SetupScreen and drawn by the overlay. Rows added between
// BeginFoldout/EndFoldout (or BeginRadioGroup/EndRadioGroup) go inside it; rows added later, after the set-up,
// go at the end of the page. Tests and the overlay act on rows by label.
#pragma once

#include "platform/debugger/detail/DebuggerRow.h"

#include <string_view>

namespace platform::debugger {

class DebuggerRegistry;

class DebuggerScreen {
public:
    explicit DebuggerScreen(DebuggerRegistry* registry = nullptr) : registry_(registry) {}

    DebuggerRowHandle AddLabel(std::string text);
    // Shown as "title: value"; the value is computed again whenever the page refreshes.
    DebuggerRowHandle AddLiveLabel(std::string title, std::function<std::string()> value, bool warning = false);
    DebuggerRowHandle AddButton(std::string label, std::function<void()> onClick);
    DebuggerRowHandle AddSeparator(float height = 10);
    DebuggerRowHandle AddSpace(float height = 10);
    DebuggerRowHandle BeginFoldout(std::string title, bool open);
    void EndFoldout();
    // A label with a value and a copy action that hands the value to the clipboard.
    DebuggerRowHandle AddCopyRow(std::string label, std::function<std::string()> value);
    // `refresh` (optional) gives the text shown again after a submit and on every refresh.
    DebuggerRowHandle AddInputField(std::string label, std::string text,
                                    std::function<void(const std::string&)> onSubmit,
                                    std::function<std::string()> refresh = {});
    DebuggerRowHandle AddToggle(std::string label, bool isOn, std::function<void(bool)> onChanged);
    DebuggerRowHandle BeginRadioGroup();
    void EndRadioGroup();
    // Switching one radio button on switches the others of its group off (each hears its new state).
    DebuggerRowHandle AddRadioButton(std::string label, bool isOn, std::function<void(bool)> onChanged);

    void SetHeaderImage(std::string name) { headerImage_ = std::move(name); }
    const std::string& headerImage() const { return headerImage_; }
    // Asks the debugger for a pop-up dialog.
    void ShowPopup(std::string title, std::string text);
    // Closes the debugger (when it is open).
    void CloseDebugger();
    DebuggerRegistry* debugger() const { return registry_; }

    const std::vector<std::shared_ptr<DebuggerRow>>& rows() const { return rows_; }
    void Clear();
    // Recomputes live values and the refresh functions of input fields.
    void Refresh();

    // Acting on rows by label (the first visible match, depth first, inside closed foldouts too). False when no
    // such row exists; a callback that throws is logged.
    bool PressButton(std::string_view label);
    bool SubmitInput(std::string_view label, const std::string& text);
    bool SetToggle(std::string_view label, bool on);
    bool SelectRadio(std::string_view label);
    bool Copy(std::string_view label);
    bool SetFoldoutOpen(std::string_view title, bool open);
    DebuggerRow* FindRow(std::string_view label, DebuggerRowKind kind) const;

    // One line per visible row, indented by nesting ("[Button] Refresh", "Segment: IAA"), for tests and logs.
    std::string Dump() const;

    // Overlay side: the same actions on a row it holds.
    void Press(DebuggerRow& row);
    void Submit(DebuggerRow& row, const std::string& text);
    void Change(DebuggerRow& row, bool on);
    void CopyValue(DebuggerRow& row);

private:
    DebuggerRowHandle Add(std::shared_ptr<DebuggerRow> row);
    std::vector<std::shared_ptr<DebuggerRow>>& Target();
    DebuggerRow* ParentOf(const DebuggerRow& row) const;

    DebuggerRegistry* registry_;
    std::vector<std::shared_ptr<DebuggerRow>> rows_;
    std::vector<std::shared_ptr<DebuggerRow>> open_; // foldouts and radio groups being built
    std::string headerImage_;
};

} // namespace platform::debugger
