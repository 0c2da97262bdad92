// Turns a level's grid into the scene tree of one board: the level root with its controller, the boxes root with a
// folder per box group, one object per cell, the links between connected boxes and between chain keys and chain
// locks, and the walls. Problems in the data are logged as warnings and the build goes on.
#pragma once

#include "levels/board/BoardComponents.h"
#include "levels/builder/LevelBuilderConfigSO.h"
#include "levels/data/LevelDataSO.h"
#include "levels/data/MechanicDescriptorRegistry.h"
#include "platform/core/Event.h"
#include "platform/math/Vector3.h"

#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace platform {
class SceneObject;
class Transform;
} // namespace platform

namespace levels {

namespace Data = Tessaloop::LevelEditor::Data;

class LevelBuilder {
public:
    // Raised at the end of every build.
    static platform::Event<> OnGridElementsBuilt;

    // The level's root. Built for play (with its runtime), a level beyond the board's bounds or with locks no key
    // opens (LevelValidator::BoundProblems) is refused: nothing, each problem reported by level and cell. Without its
    // runtime it is reported and built within the bounds.
    static platform::SceneObject* Build(const Data::LevelDataSO& level, const LevelBuilderConfigSO& config,
                                        const Data::MechanicDescriptorRegistry& registry,
                                        platform::Vector3 spawnPosition, bool skipRuntimeInitialization);

    static platform::Vector3 GridToWorld(platform::Vector2Int position);
    static platform::Vector3 CellToWorld(platform::Vector2Int position);

    static void ClaimNearestLock(board::BoxComponentBase& keyBox, platform::Vector3 referencePosition, int chainGroup,
                                 const std::vector<board::BoxLockComponentBase*>& candidates,
                                 std::set<const board::BoxLockComponentBase*>& claimed);
    // The chain-key template of a group from the last build's config; nothing without one.
    static std::optional<std::string> TryGetChainKeyPrefab(int chainGroupIndex);

    static float DirectionToZRotation(Data::Direction d);
    static float PinDirectionToZRotation(Data::Direction d);
    static board::WorldDirections DirectionToWorldDirection(Data::Direction d);
    static Data::LockType InferLockType(Data::CellCategory category);

    // The builder's shared state, as the last build left it.
    static int GridColumns() { return _gridColumns; }
    static platform::Vector3 SpawnOffset() { return _spawnOffset; }
    // Clears the shared state and the event's subscribers (done at start-up).
    static void Reset();

private:
    friend struct BuildPass;
    static inline int _gridColumns = 7;
    static inline platform::Vector3 _spawnOffset{};
    static inline std::map<int, platform::Handle<platform::SceneObject>> _boxGroups;
    static inline std::optional<LevelBuilderConfigSO> _cachedConfig;
};

} // namespace levels
