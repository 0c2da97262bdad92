// Storage of objects under generation-checked ids: freed slots are reused with a new generation, so stale ids
// miss. Iteration visits live slots in slot order, which keeps query results deterministic.
#pragma once

#include "platform/physics/detail/PhysicsIds.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace platform::physics {

template <typename Id, typename T> class SlotPool {
public:
    Id Add(T value) {
        std::uint32_t index;
        if (!free_.empty()) {
            index = free_.back();
            free_.pop_back();
        } else {
            index = static_cast<std::uint32_t>(slots_.size());
            slots_.push_back({});
        }
        Slot& slot = slots_[index];
        slot.generation = slot.generation == UINT32_MAX ? 1 : slot.generation + 1;
        slot.value.emplace(std::move(value));
        ++count_;
        return Id{index, slot.generation};
    }

    bool Remove(Id id) {
        if (!Contains(id)) return false;
        slots_[id.index].value.reset();
        free_.push_back(id.index);
        --count_;
        return true;
    }

    bool Contains(Id id) const {
        return id.index < slots_.size() && id.generation != 0 && slots_[id.index].generation == id.generation &&
               slots_[id.index].value.has_value();
    }
    T* Find(Id id) { return Contains(id) ? &*slots_[id.index].value : nullptr; }
    const T* Find(Id id) const { return Contains(id) ? &*slots_[id.index].value : nullptr; }
    size_t Count() const { return count_; }
    // The live id at a slot index, or a none id.
    Id IdAt(std::uint32_t index) const {
        if (index >= slots_.size() || !slots_[index].value) return Id{};
        return Id{index, slots_[index].generation};
    }

    // Calls fn(id, value) for each live slot in slot order.
    template <typename Fn> void ForEach(Fn&& fn) {
        for (std::uint32_t i = 0; i < slots_.size(); ++i)
            if (slots_[i].value) fn(Id{i, slots_[i].generation}, *slots_[i].value);
    }
    template <typename Fn> void ForEach(Fn&& fn) const {
        for (std::uint32_t i = 0; i < slots_.size(); ++i)
            if (slots_[i].value) fn(Id{i, slots_[i].generation}, *slots_[i].value);
    }

private:
    struct Slot {
        std::uint32_t generation = 0;
        std::optional<T> value;
    };
    std::vector<Slot> slots_;
    std::vector<std::uint32_t> free_;
    size_t count_ = 0;
};

} // namespace platform::physics
