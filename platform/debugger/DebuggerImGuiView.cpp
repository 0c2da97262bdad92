/*
 * Draws the open debugger as one ImGui window and turns what the user does into calls on the
 * registry or its current screen. Drawing only records the choice in an Action; it is carried out
 * once the window and pop-up are finished, because a handler may rebuild or switch the page whose
 * rows are being walked. Along the way the screen rectangles of interactive rows go into a static
 * map, which RowRect reads until the next Draw clears it.
 */
#include "platform/debugger/detail/DebuggerImGuiView.h"

#include "platform/debugger/DebuggerRegistry.h"
#include "platform/ui/detail/RichText.h"

#include <imgui.h>
#include <imgui_stdlib.h>
#include <unordered_map>

namespace platform::debugger {

namespace {
struct ItemRect {
    float x0, y0, x1, y1;
};
// One map for the whole process, keyed by row id. This works across screens because ids are not
// reused between them.
std::unordered_map<std::uint64_t, ItemRect>& Rects() {
    static std::unordered_map<std::uint64_t, ItemRect> rects;
    return rects;
}
// Must directly follow the widget it records, since ImGui reports the rectangle of the last item
// submitted.
void Mark(const DebuggerRow& r) {
    ImVec2 a = ImGui::GetItemRectMin(), b = ImGui::GetItemRectMax();
    Rects()[r.id] = {a.x, a.y, b.x, b.y};
}

// At most one choice survives a frame; a later one overwrites an earlier one. The shared row
// pointer keeps the row alive while its handler runs, even if that handler clears the screen.
struct Action {
    enum class Kind { None, Press, Submit, Change, Copy, ShowPage, Refresh, Close } kind = Kind::None;
    std::shared_ptr<DebuggerRow> row;
    std::string text;
    bool on = false;
    DebuggerPage* page = nullptr;
};

// Labels may carry the toolkit's colour and bold markup; ImGui shows the colours.
void RichLabel(const std::string& text, bool warning) {
    ui::RichText rich = ui::RichText::Parse(text);
    bool first = true;
    for (const ui::TextRun& run : rich.runs) {
        if (!first) ImGui::SameLine(0, 0);
        // A run that ends its line makes the next one start afresh, with no SameLine before it.
        first = run.lineBreak;
        ImVec4 colour = warning ? ImVec4(1, 0.75f, 0.2f, 1) : ImGui::GetStyleColorVec4(ImGuiCol_Text);
        // A colour in the markup wins over the warning colour.
        if (run.style.color) colour = ImVec4(run.style.color->r, run.style.color->g, run.style.color->b, 1);
        // Passing the text through "%s" keeps percent signs in it from being read as format codes.
        ImGui::TextColored(colour, "%s", run.text.c_str());
    }
    // An empty label still submits an item, so the row takes up a line.
    if (rich.runs.empty()) ImGui::TextUnformatted("");
}

void DrawRows(const std::vector<std::shared_ptr<DebuggerRow>>& rows, Action& action);

void DrawRow(const std::shared_ptr<DebuggerRow>& row, Action& action) {
    DebuggerRow& r = *row;
    auto choose = [&](Action::Kind kind) {
        action.kind = kind;
        action.row = row;
    };
    switch (r.kind) {
    case DebuggerRowKind::Label:
        RichLabel(r.text, false);
        break;
    case DebuggerRowKind::LiveLabel:
        RichLabel(r.label + ": " + r.text, r.warning);
        break;
    case DebuggerRowKind::Button:
        if (ImGui::Button(r.label.c_str())) choose(Action::Kind::Press);
        Mark(r);
        break;
    case DebuggerRowKind::Separator:
        // Half the height goes on each side of the line: 10 gives 5 above and 5 below, besides
        // ImGui's own spacing.
        ImGui::Dummy(ImVec2(0, r.height * 0.5f));
        ImGui::Separator();
        ImGui::Dummy(ImVec2(0, r.height * 0.5f));
        break;
    case DebuggerRowKind::Space:
        ImGui::Dummy(ImVec2(0, r.height));
        break;
    case DebuggerRowKind::Foldout:
        // The row holds the open state, so a change made in code shows on the next frame. TreeNode
        // then returns the state after any click, which is stored back.
        ImGui::SetNextItemOpen(r.open, ImGuiCond_Always);
        r.open = ImGui::TreeNode(r.label.c_str());
        // Taken before the children are drawn, or the rectangle would be that of the last child.
        Mark(r);
        if (r.open) {
            DrawRows(r.children, action);
            ImGui::TreePop();
        }
        break;
    case DebuggerRowKind::CopyRow:
        RichLabel(r.label + ": " + r.text, false);
        ImGui::SameLine();
        if (ImGui::SmallButton("Copy")) choose(Action::Kind::Copy);
        // Covers the Copy button only, not the text to its left.
        Mark(r);
        break;
    case DebuggerRowKind::InputField:
        // The field edits r.text itself; the flag makes the call return true on Enter, so typing
        // alone does not submit.
        if (ImGui::InputText(r.label.c_str(), &r.text, ImGuiInputTextFlags_EnterReturnsTrue)) {
            choose(Action::Kind::Submit);
            action.text = r.text;
        }
        Mark(r);
        break;
    case DebuggerRowKind::Toggle: {
        // The checkbox works on a copy. Were r.on flipped here, Change would find the row already
        // in the new state and return without calling the handler.
        bool on = r.on;
        if (ImGui::Checkbox(r.label.c_str(), &on)) {
            choose(Action::Kind::Change);
            action.on = on;
        }
        Mark(r);
        break;
    }
    case DebuggerRowKind::RadioGroup:
        DrawRows(r.children, action);
        break;
    case DebuggerRowKind::RadioButton:
        if (ImGui::RadioButton(r.label.c_str(), r.on)) {
            choose(Action::Kind::Change);
            action.on = true;
        }
        Mark(r);
        break;
    }
}

void DrawRows(const std::vector<std::shared_ptr<DebuggerRow>>& rows, Action& action) {
    for (const auto& row : rows) {
        if (!row->visible) continue;
        if (row->sameLine && row != rows.front()) ImGui::SameLine();
        // Rows may share a label, as the Copy buttons do, so the row id tells their widgets apart.
        // The mask keeps the low 31 bits, which fit a non-negative int.
        ImGui::PushID(static_cast<int>(row->id & 0x7FFFFFFF));
        DrawRow(row, action);
        ImGui::PopID();
    }
}

void PagePicker(DebuggerRegistry& registry, Action& action) {
    DebuggerPage* current = registry.currentPage();
    std::string title = current ? current->Title() : std::string("(no page)");
    if (ImGui::BeginCombo("Page", title.c_str())) {
        // Lists active pages only, though the title above may be that of an inactive page opened
        // by other means.
        for (DebuggerPage* p : registry.Pages()) {
            if (ImGui::Selectable(p->Title().c_str(), p == current)) {
                action.kind = Action::Kind::ShowPage;
                action.page = p;
            }
        }
        ImGui::EndCombo();
    }
    ImGui::SameLine();
    if (ImGui::Button("Refresh")) action.kind = Action::Kind::Refresh;
}

void DrawPopup(DebuggerRegistry& registry) {
    const auto& popup = registry.popup();
    if (!popup) return;
    // ImGui takes the identity from the part starting at ###, so the pop-up stays the same one
    // when its title changes.
    std::string id = popup->title + "###debugger-popup";
    ImGui::OpenPopup(id.c_str());
    if (ImGui::BeginPopupModal(id.c_str(), nullptr, ImGuiWindowFlags_AlwaysAutoResize)) {
        ImGui::TextUnformatted(popup->text.c_str());
        bool ok = ImGui::Button("OK");
        ImGui::EndPopup();
        // Dismissing resets the optional that popup refers to, so it waits until the text has been
        // drawn and the pop-up ended.
        if (ok) registry.DismissPopup();
    }
}

// Row actions go to the current screen and are dropped when there is none.
void Run(DebuggerRegistry& registry, const Action& a) {
    DebuggerScreen* screen = registry.currentScreen();
    switch (a.kind) {
    case Action::Kind::None:
        break;
    case Action::Kind::Press:
        if (screen) screen->Press(*a.row);
        break;
    case Action::Kind::Submit:
        if (screen) screen->Submit(*a.row, a.text);
        break;
    case Action::Kind::Change:
        if (screen) screen->Change(*a.row, a.on);
        break;
    case Action::Kind::Copy:
        if (screen) screen->CopyValue(*a.row);
        break;
    case Action::Kind::ShowPage:
        registry.ShowPage(a.page);
        break;
    case Action::Kind::Refresh:
        registry.Refresh();
        break;
    case Action::Kind::Close:
        registry.Close();
        break;
    }
}
} // namespace

void DebuggerImGuiView::Draw(DebuggerRegistry& registry) {
    // Cleared before the open check, so a closed debugger reports no rectangles.
    Rects().clear();
    if (!registry.isOpen()) return;
    Action action;
    const ImGuiIO& io = ImGui::GetIO();
    // Position and size are fractions of the display, applied on first use only, so the user can
    // move the window afterwards. On 1280x720 it starts at 38.4, 21.6 and measures 1203.2 by 576.
    ImGui::SetNextWindowPos(ImVec2(io.DisplaySize.x * 0.03f, io.DisplaySize.y * 0.03f), ImGuiCond_FirstUseEver);
    ImGui::SetNextWindowSize(ImVec2(io.DisplaySize.x * 0.94f, io.DisplaySize.y * 0.8f), ImGuiCond_FirstUseEver);
    bool keepOpen = true;
    if (ImGui::Begin("Debugger", &keepOpen)) {
        PagePicker(registry, action);
        if (DebuggerScreen* screen = registry.currentScreen()) {
            if (!screen->headerImage().empty()) ImGui::TextDisabled("[%s]", screen->headerImage().c_str());
            ImGui::Separator();
            ImGui::BeginChild("rows");
            DrawRows(screen->rows(), action);
            ImGui::EndChild();
        }
    }
    // ImGui needs End even when Begin returned false for a collapsed window.
    ImGui::End();
    // Closing the window overrides any other choice made in the same frame.
    if (!keepOpen) action.kind = Action::Kind::Close;
    DrawPopup(registry);
    Run(registry, action);
}

// Answers from the last Draw. Labels, hidden rows and rows inside closed foldouts have no entry;
// for those it returns false and leaves the outputs as they were.
bool DebuggerImGuiView::RowRect(std::uint64_t rowId, float& x0, float& y0, float& x1, float& y1) {
    auto it = Rects().find(rowId);
    if (it == Rects().end()) return false;
    x0 = it->second.x0;
    y0 = it->second.y0;
    x1 = it->second.x1;
    y1 = it->second.y1;
    return true;
}

} // namespace platform::debugger
