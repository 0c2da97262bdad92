#include "platform/ui/UiSystem.h"

#include "platform/core/SceneObject.h"
#include "platform/core/StructureChanges.h"
#include "platform/input/Input.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/InputField.h"
#include "platform/ui/LayoutRebuilder.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/TextMeasurers.h"
#include "platform/ui/detail/LayoutInputs.h"
#include "platform/ui/detail/UiTraversal.h"

namespace platform::ui {

std::uint64_t UiSystem::Install(Engine& engine) {
    return engine.AddSystem(Phase::AfterUpdate, 0, [] { RebuildLayouts(); });
}

void UiSystem::ResetStatics() {
    TextMeasurement::Reset();
    Canvas::ResetSortingLayers();
    EventSystem::ResetCurrent();
    InputField::ResetFocus();
}

namespace {
// What the last layout of the root canvases read, kept when that pass changed nothing: while all of it is the same,
// a pass would change nothing again.
struct LaidOut {
    bool valid = false;
    std::uint64_t structure = 0, inputs = 0;
    Vector2 screen;
    const ITextMeasurer* measurer = nullptr;
    struct Root {
        Canvas* canvas;
        float scaleFactor;
        bool operator==(const Root&) const = default;
    };
    std::vector<Root> roots;
};

LaidOut& LastLayout() {
    // Never freed: read by passes that may run while static destruction is under way.
    static auto* last = new LaidOut();
    return *last;
}

void ReadRoots(const std::vector<Canvas*>& canvases, std::vector<LaidOut::Root>& out) {
    out.clear();
    for (Canvas* canvas : canvases)
        out.push_back({canvas, canvas->scaleFactor()});
}

// Whether everything the last pass read is as it was (the watched fields are asked every time, so that each keeps
// what it has now).
bool StillLaidOut(const std::vector<Canvas*>& canvases) {
    LaidOut& last = LastLayout();
    bool fieldsChanged = detail::LayoutFieldsWatch::AnyChanged();
    if (!last.valid || fieldsChanged) return false;
    if (last.structure != StructureChanges::Count() || last.inputs != detail::LayoutInputs::ChangeCount()) return false;
    if (last.screen != Canvas::ScreenSize() || last.measurer != &TextMeasurement::Instance()) return false;
    if (last.roots.size() != canvases.size()) return false;
    for (std::size_t i = 0; i < canvases.size(); ++i)
        if (!(last.roots[i] == LaidOut::Root{canvases[i], canvases[i]->scaleFactor()})) return false;
    return true;
}
} // namespace

void UiSystem::RebuildLayouts() {
    ReusedVector<Canvas*, 1> roots;
    SortedRootCanvases(roots.get());
    if (StillLaidOut(roots.get())) return;
    LaidOut& last = LastLayout();
    last.valid = false;
    const std::uint64_t structure = StructureChanges::Count(), inputs = detail::LayoutInputs::ChangeCount();
    for (Canvas* canvas : roots.get())
        if (auto* rt = canvas->gameObject()->GetComponent<RectTransform>())
            LayoutRebuilder::ForceRebuildLayoutImmediate(rt);
    // A pass that moved or resized anything (or ran code that changed the hierarchy) may give another result when run
    // again: only a pass that changed nothing is taken as settled.
    if (structure != StructureChanges::Count() || inputs != detail::LayoutInputs::ChangeCount()) return;
    last.structure = structure;
    last.inputs = inputs;
    last.screen = Canvas::ScreenSize();
    last.measurer = &TextMeasurement::Instance();
    ReadRoots(roots.get(), last.roots);
    last.valid = !detail::LayoutFieldsWatch::AnyChanged();
}

void UiSystem::ProcessPointers(const std::vector<PointerSample>& samples) {
    RebuildLayouts();
    EventSystem::GetOrCreate()->Process(samples);
}

namespace {
// Masked graphics entirely outside their mask (the hidden rows of a long list) are not drawn at all.
bool OutsideClip(const UiDrawItem& item) {
    if (!item.clipped) return false;
    RectTransform* rt = item.graphic->rectTransform();
    if (!rt) return false;
    Rect r = rt->screenRect();
    const Rect& c = item.clip;
    return r.xMax() < c.xMin() || r.xMin() > c.xMax() || r.yMax() < c.yMin() || r.yMin() > c.yMax();
}
} // namespace

void UiSystem::Render(DrawList& list) {
    RebuildLayouts();
    UiDrawContext ctx(list, Canvas::ScreenSize().y);
    ReusedVector<UiDrawItem, 0> items;
    CollectDrawItems(items.get());
    for (const UiDrawItem& item : items.get()) {
        switch (item.kind) {
        case UiDrawItem::Kind::PushClip:
            ctx.PushClip(item.clip);
            break;
        case UiDrawItem::Kind::PopClip:
            ctx.PopClip();
            break;
        case UiDrawItem::Kind::Graphic:
            if (!item.visible || item.alpha <= 0 || OutsideClip(item)) break;
            ctx.alpha = item.alpha;
            item.graphic->Draw(ctx);
            break;
        }
    }
}

std::vector<PointerSample> UiSystem::SamplesFromInput() {
    std::vector<PointerSample> samples;
    SamplesFromInput(samples);
    return samples;
}

void UiSystem::SamplesFromInput(std::vector<PointerSample>& samples) {
    using input::Input;
    using input::TouchPhase;
    samples.clear();
    for (const input::Touch& t : Input::touches()) {
        PointerSample s;
        s.pointerId = t.fingerId;
        s.position = t.position;
        s.pressed = t.phase == TouchPhase::Began;
        s.released = t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
        samples.push_back(s);
    }
    // No mouse sample before any pointer was seen (a headless run, a phone before its first touch): the pointer
    // is nowhere yet, so it hovers over nothing.
    if (Input::mousePresent()) {
        Vector3 m = Input::mousePosition();
        PointerSample s;
        s.pointerId = kMousePointerId;
        s.position = {m.x, m.y};
        s.scrollDelta = Input::mouseScrollDelta();
        samples.push_back(s);
    }
}

void UiSystem::ForwardTextInput() {
    using input::Input;
    using input::Key;
    if (!InputField::focused()) return;
    if (!Input::inputString().empty()) InputField::SendTextInput(Input::inputString());
    struct Binding {
        Key key;
        InputField::EditKey edit;
    };
    static const Binding kBindings[] = {
        {Key::Backspace, InputField::EditKey::Backspace}, {Key::Return, InputField::EditKey::Submit},
        {Key::Escape, InputField::EditKey::Cancel},       {Key::LeftArrow, InputField::EditKey::Left},
        {Key::RightArrow, InputField::EditKey::Right},    {Key::Delete, InputField::EditKey::Delete},
    };
    for (const Binding& b : kBindings)
        if (Input::GetKeyDown(b.key)) InputField::SendKey(b.edit);
}

} // namespace platform::ui
