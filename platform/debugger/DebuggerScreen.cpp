/*
 * Holds a page's rows as a tree and runs their handlers. Page set-up appends rows; Begin calls
 * push a container on a stack and later rows land inside it until the matching End. Text from
 * value functions is cached in the row and renewed by Refresh, so drawing and dumping do not
 * evaluate anything. The view acts on a row directly, while the label-based calls find the row
 * first and then use the same handlers. Exceptions from those functions and handlers are logged
 * here and go no further.
 */
#include "platform/debugger/detail/DebuggerScreen.h"

#include "platform/debugger/DebuggerRegistry.h"
#include "platform/log/Log.h"

#include <atomic>
#include <sstream>

namespace platform::debugger {

namespace {
// Ids start at 1 and are shared by all screens, so a rebuilt page gets new ones.
std::uint64_t NextRowId() {
    static std::atomic<std::uint64_t> next{0};
    return ++next;
}

// A missing function gives empty text; one that throws gives "(error)", so a single bad value does
// not spoil the page.
std::string Evaluate(const std::function<std::string()>& fn) {
    if (!fn) return {};
    try {
        return fn();
    } catch (const std::exception& e) {
        Log::Exception(e, "Debugger value");
    } catch (...) {
        Log::Error("Debugger value: unknown error");
    }
    return "(error)";
}

template <typename F> void Guarded(const char* what, F&& fn) {
    try {
        fn();
    } catch (const std::exception& e) {
        Log::Exception(e, what);
    } catch (...) {
        Log::Error(std::string(what) + ": unknown error");
    }
}

// Visits a row before its children and stops as soon as visit returns true, passing that up
// through the recursion. Hidden rows are visited too.
template <typename F> bool Walk(const std::vector<std::shared_ptr<DebuggerRow>>& rows, F&& visit) {
    for (const auto& r : rows) {
        if (visit(r)) return true;
        if (Walk(r->children, visit)) return true;
    }
    return false;
}

// Finds the first visible match, depth first. A hidden row hides its whole subtree from the
// search, but children of a closed foldout are still found. The shared pointer keeps the row alive
// for the caller while a handler runs, even if the handler clears the screen.
std::shared_ptr<DebuggerRow> FindShared(const std::vector<std::shared_ptr<DebuggerRow>>& rows, std::string_view label,
                                        DebuggerRowKind kind) {
    std::shared_ptr<DebuggerRow> found;
    std::function<bool(const std::vector<std::shared_ptr<DebuggerRow>>&)> walk = [&](const auto& list) {
        for (const auto& r : list) {
            if (!r->visible) continue;
            // The comma stores the match and then returns true, which ends the walk at every
            // level.
            if (r->kind == kind && r->label == label) return found = r, true;
            if (walk(r->children)) return true;
        }
        return false;
    };
    walk(rows);
    return found;
}

void DumpRows(const std::vector<std::shared_ptr<DebuggerRow>>& rows, int depth, std::ostringstream& out) {
    bool lineOpen = false;
    for (const auto& r : rows) {
        if (!r->visible) continue;
        // A row drawn on the line before it is dumped on that line too.
        if (r->sameLine && lineOpen) {
            // Steps back over the newline that ended the previous row, so the separator overwrites
            // it: two buttons on one line become "[Button] A | [Button] B".
            out.seekp(-1, std::ios_base::cur);
            out << " | ";
        } else {
            out << std::string(static_cast<std::size_t>(depth) * 2, ' ');
        }
        // The next row may join this one only if no children are printed in between, as with a
        // closed foldout or a row without children.
        lineOpen = r->children.empty() || (r->kind == DebuggerRowKind::Foldout && !r->open);
        switch (r->kind) {
        case DebuggerRowKind::Label:
            out << r->text;
            break;
        case DebuggerRowKind::LiveLabel:
            out << r->label << ": " << r->text << (r->warning ? " (!)" : "");
            break;
        case DebuggerRowKind::Button:
            out << "[Button] " << r->label;
            break;
        case DebuggerRowKind::Separator:
            out << "---- " << r->height;
            break;
        case DebuggerRowKind::Space:
            out << "(space " << r->height << ")";
            break;
        case DebuggerRowKind::Foldout:
            out << (r->open ? "[-] " : "[+] ") << r->label;
            break;
        case DebuggerRowKind::CopyRow:
            out << r->label << ": " << r->text << " [Copy]";
            break;
        case DebuggerRowKind::InputField:
            out << r->label << " [" << r->text << "]";
            break;
        case DebuggerRowKind::Toggle:
            out << (r->on ? "[x] " : "[ ] ") << r->label;
            break;
        case DebuggerRowKind::RadioGroup:
            out << "(radio group)";
            break;
        case DebuggerRowKind::RadioButton:
            out << (r->on ? "(o) " : "( ) ") << r->label;
            break;
        }
        out << '\n';
        // Children are indented two spaces more per level; those of a closed foldout are left out,
        // as on screen.
        if (r->kind != DebuggerRowKind::Foldout || r->open) DumpRows(r->children, depth + 1, out);
    }
}
} // namespace

// The innermost open container, or the top level when none is open.
std::vector<std::shared_ptr<DebuggerRow>>& DebuggerScreen::Target() {
    return open_.empty() ? rows_ : open_.back()->children;
}

DebuggerRowHandle DebuggerScreen::Add(std::shared_ptr<DebuggerRow> row) {
    // Numbered before it is stored, so each row in the tree added here has its own id.
    row->id = NextRowId();
    Target().push_back(row);
    return DebuggerRowHandle(row);
}

DebuggerRowHandle DebuggerScreen::AddLabel(std::string text) {
    // The kind is not set here; a label relies on the row's default.
    auto r = std::make_shared<DebuggerRow>();
    r->text = std::move(text);
    return Add(std::move(r));
}

DebuggerRowHandle DebuggerScreen::AddLiveLabel(std::string title, std::function<std::string()> value, bool warning) {
    auto r = std::make_shared<DebuggerRow>();
    r->kind = DebuggerRowKind::LiveLabel;
    r->label = std::move(title);
    r->value = std::move(value);
    // Evaluated at once, so the label has text before the first Refresh.
    r->text = Evaluate(r->value);
    r->warning = warning;
    return Add(std::move(r));
}

DebuggerRowHandle DebuggerScreen::AddButton(std::string label, std::function<void()> onClick) {
    auto r = std::make_shared<DebuggerRow>();
    r->kind = DebuggerRowKind::Button;
    r->label = std::move(label);
    r->onClick = std::move(onClick);
    return Add(std::move(r));
}

DebuggerRowHandle DebuggerScreen::AddSeparator(float height) {
    auto r = std::make_shared<DebuggerRow>();
    r->kind = DebuggerRowKind::Separator;
    r->height = height;
    return Add(std::move(r));
}

DebuggerRowHandle DebuggerScreen::AddSpace(float height) {
    auto r = std::make_shared<DebuggerRow>();
    r->kind = DebuggerRowKind::Space;
    r->height = height;
    return Add(std::move(r));
}

DebuggerRowHandle DebuggerScreen::BeginFoldout(std::string title, bool open) {
    auto r = std::make_shared<DebuggerRow>();
    r->kind = DebuggerRowKind::Foldout;
    r->label = std::move(title);
    r->open = open;
    // Added before it is pushed, so the foldout lands in the container around it and not in
    // itself.
    DebuggerRowHandle h = Add(r);
    open_.push_back(std::move(r));
    return h;
}

void DebuggerScreen::EndFoldout() {
    // Pops only when the innermost container is a foldout; an extra or mismatched call does
    // nothing.
    if (!open_.empty() && open_.back()->kind == DebuggerRowKind::Foldout) open_.pop_back();
}

DebuggerRowHandle DebuggerScreen::AddCopyRow(std::string label, std::function<std::string()> value) {
    auto r = std::make_shared<DebuggerRow>();
    r->kind = DebuggerRowKind::CopyRow;
    r->label = std::move(label);
    r->value = std::move(value);
    r->text = Evaluate(r->value);
    return Add(std::move(r));
}

DebuggerRowHandle DebuggerScreen::AddInputField(std::string label, std::string text,
                                                std::function<void(const std::string&)> onSubmit,
                                                std::function<std::string()> refresh) {
    auto r = std::make_shared<DebuggerRow>();
    r->kind = DebuggerRowKind::InputField;
    r->label = std::move(label);
    r->text = std::move(text);
    r->onSubmit = std::move(onSubmit);
    // The refresh function is kept as the row's value but not run yet, so the field starts with
    // the given text.
    r->value = std::move(refresh);
    return Add(std::move(r));
}

DebuggerRowHandle DebuggerScreen::AddToggle(std::string label, bool isOn, std::function<void(bool)> onChanged) {
    auto r = std::make_shared<DebuggerRow>();
    r->kind = DebuggerRowKind::Toggle;
    r->label = std::move(label);
    r->on = isOn;
    r->onChanged = std::move(onChanged);
    return Add(std::move(r));
}

DebuggerRowHandle DebuggerScreen::BeginRadioGroup() {
    auto r = std::make_shared<DebuggerRow>();
    r->kind = DebuggerRowKind::RadioGroup;
    DebuggerRowHandle h = Add(r);
    // From here until EndRadioGroup, added rows become children of the group, which is how Change
    // finds the buttons to switch off.
    open_.push_back(std::move(r));
    return h;
}

void DebuggerScreen::EndRadioGroup() {
    if (!open_.empty() && open_.back()->kind == DebuggerRowKind::RadioGroup) open_.pop_back();
}

DebuggerRowHandle DebuggerScreen::AddRadioButton(std::string label, bool isOn, std::function<void(bool)> onChanged) {
    auto r = std::make_shared<DebuggerRow>();
    r->kind = DebuggerRowKind::RadioButton;
    r->label = std::move(label);
    r->on = isOn;
    r->onChanged = std::move(onChanged);
    return Add(std::move(r));
}

void DebuggerScreen::ShowPopup(std::string title, std::string text) {
    if (registry_) registry_->ShowPopup(std::move(title), std::move(text));
}

void DebuggerScreen::CloseDebugger() {
    if (registry_) registry_->Close();
}

void DebuggerScreen::Clear() {
    rows_.clear();
    // Emptying the stack matters after a set-up that threw inside a container; otherwise the next
    // build would add its rows to that old container.
    open_.clear();
    headerImage_.clear();
}

// Renews rows in closed foldouts and hidden rows as well. Value functions must not add or clear
// rows here, since the walk runs over the live lists.
void DebuggerScreen::Refresh() {
    Walk(rows_, [](const std::shared_ptr<DebuggerRow>& r) {
        bool computed = r->kind == DebuggerRowKind::LiveLabel || r->kind == DebuggerRowKind::CopyRow ||
                        r->kind == DebuggerRowKind::InputField;
        // Input fields without a refresh function keep their text.
        if (computed && r->value) r->text = Evaluate(r->value);
        // Returning false keeps the walk going to the end.
        return false;
    });
}

// The pointer is good only while the row stays alive; a rebuild can free it.
DebuggerRow* DebuggerScreen::FindRow(std::string_view label, DebuggerRowKind kind) const {
    return FindShared(rows_, label, kind).get();
}

// Compares addresses, not labels. Null for a top-level row or one that is not in this screen.
DebuggerRow* DebuggerScreen::ParentOf(const DebuggerRow& row) const {
    DebuggerRow* parent = nullptr;
    Walk(rows_, [&](const std::shared_ptr<DebuggerRow>& r) {
        for (const auto& c : r->children)
            if (c.get() == &row) return parent = r.get(), true;
        return false;
    });
    return parent;
}

void DebuggerScreen::Press(DebuggerRow& row) {
    // The handler is copied because it may clear the screen and so drop the row that holds it.
    auto fn = row.onClick;
    if (fn) Guarded("Debugger button", fn);
}

void DebuggerScreen::Submit(DebuggerRow& row, const std::string& text) {
    // Stored first, so a handler that looks at the row sees the submitted text.
    row.text = text;
    auto fn = row.onSubmit;
    auto refresh = row.value;
    if (fn) Guarded("Debugger input", [&] { fn(text); });
    // Runs after the handler so the field shows what was really accepted: if "150" is submitted
    // and the handler limits it to 100, a refresh that reads the setting puts "100" in the field.
    // The caller must keep the row alive across the handler.
    if (refresh) row.text = Evaluate(refresh);
}

// Sets the state before calling the handler. With radio button A on, choosing B turns A off and
// calls A with false, then turns B on and calls B with true.
void DebuggerScreen::Change(DebuggerRow& row, bool on) {
    if (row.kind == DebuggerRowKind::RadioButton) {
        // A radio button cannot be switched off directly, and choosing the one already on does
        // nothing.
        if (!on || row.on) return;
        if (DebuggerRow* group = ParentOf(row)) {
            // A copy of the list, so a handler that rebuilds the page does not upset the loop.
            auto siblings = group->children;
            for (const auto& s : siblings) {
                if (s.get() == &row || !s->on) continue;
                s->on = false;
                auto fn = s->onChanged;
                if (fn) Guarded("Debugger radio button", [&] { fn(false); });
            }
        }
    }
    // Setting a toggle to the state it already has does not call its handler.
    if (row.kind == DebuggerRowKind::Toggle && row.on == on) return;
    row.on = on;
    auto fn = row.onChanged;
    if (fn) Guarded("Debugger toggle", [&] { fn(on); });
}

void DebuggerScreen::CopyValue(DebuggerRow& row) {
    // Evaluated afresh, so the row shows the same text that is handed to the clipboard. If the
    // value throws, that text is "(error)".
    row.text = Evaluate(row.value);
    if (registry_) registry_->CopyToClipboard(row.text);
}

bool DebuggerScreen::PressButton(std::string_view label) {
    auto row = FindShared(rows_, label, DebuggerRowKind::Button);
    if (row) Press(*row);
    // True means the button was found; an exception in its handler is only logged.
    return row != nullptr;
}

bool DebuggerScreen::SubmitInput(std::string_view label, const std::string& text) {
    auto row = FindShared(rows_, label, DebuggerRowKind::InputField);
    if (row) Submit(*row, text);
    return row != nullptr;
}

bool DebuggerScreen::SetToggle(std::string_view label, bool on) {
    auto row = FindShared(rows_, label, DebuggerRowKind::Toggle);
    // Takes the same path as a click, so the handler runs only on a real change.
    if (row) Change(*row, on);
    return row != nullptr;
}

bool DebuggerScreen::SelectRadio(std::string_view label) {
    auto row = FindShared(rows_, label, DebuggerRowKind::RadioButton);
    if (row) Change(*row, true);
    return row != nullptr;
}

bool DebuggerScreen::Copy(std::string_view label) {
    auto row = FindShared(rows_, label, DebuggerRowKind::CopyRow);
    if (row) CopyValue(*row);
    return row != nullptr;
}

bool DebuggerScreen::SetFoldoutOpen(std::string_view title, bool open) {
    auto row = FindShared(rows_, title, DebuggerRowKind::Foldout);
    // No handler is involved; the view reads the flag when it next draws.
    if (row) row->open = open;
    return row != nullptr;
}

// Uses the cached texts, so call Refresh first when current values are wanted.
std::string DebuggerScreen::Dump() const {
    std::ostringstream out;
    DumpRows(rows_, 0, out);
    return out.str();
}

} // namespace platform::debugger
