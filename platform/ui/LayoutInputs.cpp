#include "platform/ui/detail/LayoutInputs.h"

#include <vector>

namespace platform::ui::detail {

namespace {
// Never freed: components may be destroyed after static destruction began.
std::vector<LayoutFieldsWatch*>& Watches() {
    static auto* watches = new std::vector<LayoutFieldsWatch*>();
    return *watches;
}
} // namespace

LayoutFieldsWatch::LayoutFieldsWatch() : index_(Watches().size()) {
    Watches().push_back(this);
}

LayoutFieldsWatch::LayoutFieldsWatch(const LayoutFieldsWatch&) : LayoutFieldsWatch() {}

LayoutFieldsWatch::~LayoutFieldsWatch() {
    auto& watches = Watches();
    watches[index_] = watches.back();
    watches[index_]->index_ = index_;
    watches.pop_back();
    // A component gone is also a change of the hierarchy; counting it here keeps a pass from being skipped even
    // when it went without one.
    LayoutInputs::NoteChange();
}

bool LayoutFieldsWatch::AnyChanged() {
    bool changed = false;
    for (LayoutFieldsWatch* w : Watches())
        changed = w->LayoutFieldsChanged() || changed;
    return changed;
}

} // namespace platform::ui::detail
