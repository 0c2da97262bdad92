// A designer-edited data asset identified by a text id: two assets are equal, and hash alike, when their ids are
// equal under ordinal comparison, so either can serve as the key of the other.
#pragma once

#include "foundation/Essentials.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace Kettlevane::Essentials {

class UniqueSO {
public:
    UniqueSO() = default;
    explicit UniqueSO(std::string assetId) : id(std::move(assetId)) {}
    virtual ~UniqueSO() = default;

    const std::string& ID() const { return id; }

    // Ordinal equality of the ids.
    virtual bool Equals(const UniqueSO* other) const { return other && other->id == id; }
    // 0 for an empty id, else a 32-bit FNV-1a hash of its bytes.
    virtual std::int32_t GetHashCode() const;
    virtual std::string ToString() const { return id; }
    virtual void OnBeforeSerialize() {}
    virtual void OnAfterDeserialize() {}

    // The same asset (both absent included), or both present with equal ids.
    static bool Same(const UniqueSO* a, const UniqueSO* b) {
        if (a == b) return true;
        if (!a || !b) return false;
        return a->id == b->id;
    }
    friend bool operator==(const UniqueSO& a, const UniqueSO& b) { return a.id == b.id; }

    std::string id;
};

// Key helpers for maps keyed by shared asset pointers.
struct UniqueSOHash {
    std::size_t operator()(const std::shared_ptr<const UniqueSO>& so) const {
        return so ? static_cast<std::uint32_t>(so->GetHashCode()) : 0u;
    }
};
struct UniqueSOEqual {
    bool operator()(const std::shared_ptr<const UniqueSO>& a, const std::shared_ptr<const UniqueSO>& b) const {
        return UniqueSO::Same(a.get(), b.get());
    }
};

} // namespace Kettlevane::Essentials

template <> struct std::hash<Kettlevane::Essentials::UniqueSO> {
    std::size_t operator()(const Kettlevane::Essentials::UniqueSO& so) const {
        return static_cast<std::uint32_t>(so.GetHashCode());
    }
};
