// What a layout pass reads, as counts and watchers, so that the interface frame can skip a pass that would change
// nothing: the toolkit's setters count their changes (rectangles, texts, canvases), and the components whose public
// fields feed layout keep a copy of those fields as last seen and report when they differ.
#pragma once

#include <cstdint>

namespace platform::ui::detail {

class LayoutInputs {
public:
    // A process-wide count of changes the toolkit's setters made to what layout reads.
    static std::uint64_t ChangeCount() { return changes_; }
    static void NoteChange() { ++changes_; }
    // Stores `value` in `field`, counting a change when it differs.
    template <typename T> static void Assign(T& field, const T& value) {
        if (field == value) return;
        field = value;
        ++changes_;
    }

private:
    static inline std::uint64_t changes_ = 0;
};

// Base of the components whose public fields feed layout (texts, layout elements, groups and content fitters). Only
// the enabled ones on active objects are asked: one that comes back is a change of the hierarchy anyway.
class LayoutFieldsWatch {
public:
    virtual ~LayoutFieldsWatch() = default;
    // Asks every enabled one on an active object whether its fields changed since it was last asked; each remembers
    // them as they are now, so every one is asked.
    static bool AnyChanged();

protected:
    // Whether the fields differ from the copy kept last time (and keeps them as they are now).
    virtual bool LayoutFieldsChanged() = 0;
    template <typename T> static bool Seen(T& kept, const T& now) {
        if (kept == now) return false;
        kept = now;
        return true;
    }

private:
    // The same over the enabled components of type T on active objects.
    template <typename T> static bool AnyOfChanged();
};

} // namespace platform::ui::detail
