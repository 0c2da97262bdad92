// The kinds of board obstacle, in steps of 25, and the four traits that say how a kind affects a box.
#pragma once

#include "foundation/Essentials.h"

#include <cstdint>
#include <mutex>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace Kettlevane::Essentials {

enum class ConditionType : std::int32_t {
    None = 0,
    IceBox = 25,
    ConnectedSlots = 50,
    Lock = 75,
    Gate = 100,
    Panel = 125,
    Arrows = 150,
    MysterySlot = 175,
    HiddenBox = 200,
    GiftBox = 225,
    Pin = 250,
    LockedCustomer = 275,
    Crate = 300,
    Tunnel = 325,
    Elevator = 350,
    BlockerBalls = 375,
    IceCustomer = 400,
    CratedCustomer = 425,
    ThreeColorBox = 450,
    RemovablePillar = 475,
    ColorPanel = 500,
    ToggleBox = 525,
    CustomerKey = 550,
    ChainKey = 575,
};

// The traits, used as tag kinds of ConditionTypeTagRegistry::GetTagged.
struct PreventsBoxRevealAttribute {};
struct LocksBoxPlayAttribute {};
struct HidesBoxMarkersAttribute {};
struct GridTotalCoverAttribute {};

// Every kind, ascending by value.
const std::vector<ConditionType>& AllConditionTypes();
// The kind's own name ("Panel"); "" for a value outside the enumeration.
const char* ToString(ConditionType type);
// Whether `type` carries the trait named by the tag kind.
template <typename TAttribute> bool HasTag(ConditionType type);
template <> bool HasTag<PreventsBoxRevealAttribute>(ConditionType type);
template <> bool HasTag<LocksBoxPlayAttribute>(ConditionType type);
template <> bool HasTag<HidesBoxMarkersAttribute>(ConditionType type);
template <> bool HasTag<GridTotalCoverAttribute>(ConditionType type);

class ConditionTypeTagRegistry {
public:
    // The kinds carrying the tag, ascending; built once and the same list on every call.
    template <typename TAttribute> static const std::vector<ConditionType>& GetTagged() {
        std::lock_guard lock(SyncRoot);
        auto [it, added] = Cache.try_emplace(std::type_index(typeid(TAttribute)));
        if (added)
            for (ConditionType type : AllConditionTypes())
                if (HasTag<TAttribute>(type)) it->second.push_back(type);
        return it->second;
    }

private:
    static inline std::mutex SyncRoot;
    static inline std::unordered_map<std::type_index, std::vector<ConditionType>> Cache;
};

struct ConditionCovering {
    static const std::vector<ConditionType>& Types() {
        return ConditionTypeTagRegistry::GetTagged<PreventsBoxRevealAttribute>();
    }
};
struct ConditionLocksBoxPlay {
    static const std::vector<ConditionType>& Types() {
        return ConditionTypeTagRegistry::GetTagged<LocksBoxPlayAttribute>();
    }
};
struct ConditionHidesBoxMarkers {
    static const std::vector<ConditionType>& Types() {
        return ConditionTypeTagRegistry::GetTagged<HidesBoxMarkersAttribute>();
    }
};
struct ConditionGridTotalCover {
    static const std::vector<ConditionType>& Types() {
        return ConditionTypeTagRegistry::GetTagged<GridTotalCoverAttribute>();
    }
};

// The live state of an obstacle; it only moves forward.
enum class ConditionState : std::int32_t {
    Active = 0,
    Completing = 1,
    Completed = 2,
};

} // namespace Kettlevane::Essentials
