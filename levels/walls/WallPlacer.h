// Turns wall markers (its direct children) into wall pieces by auto-tiling: each marker's eight neighbours decide
// the piece, its z angle and its mirroring through an ordered table of shape rules; then every piece gets a wall
// blocker. The result depends only on the set of wall positions, not on the order of the markers.
#pragma once

#include "platform/core/Component.h"
#include "platform/math/Vector2.h"
#include "platform/math/VectorInt.h"

#include <string>
#include <unordered_set>
#include <vector>

namespace platform {
class SceneObject;
}

namespace levels {

class WallPlacer : public platform::Component {
public:
    struct WallData {
        platform::Vector3Int Pos;
        platform::Handle<platform::SceneObject> Wall;
    };
    // A neighbour: U, D, L, R, UL, UR, DL, DR.
    enum Neighbour : unsigned { U = 1, D = 2, L = 4, R = 8, UL = 16, UR = 32, DL = 64, DR = 128 };
    struct Rule {
        const char* name;
        std::string WallPlacer::*piece;
        float angle;
        int xScale, yScale;
        unsigned wallAt, emptyAt;
    };

    platform::Vector2 Offset{};
    // Template names of the thirteen pieces.
    std::string WallFull, WallSolo, WallSide, WallCorner, WallTube, WallTubeEnd, WallInsideTwoCorners,
        WallInsideOneCorner, WallOutsideOneCorner, WallOutsideTwoCorner, WallDoubleCorner, WallCrossCorner,
        WallThreeCorners;

    void Initialize();
    void PlaceWalls();
    void MirrorLayout() {}
    void CollectWalls();
    void HandleWalls();
    void AddWallBlockers();
    platform::SceneObject* ReplaceWallPiece(platform::SceneObject* original, const std::string& newPiece,
                                            float YRotation, int xScale, int yScale);
    int CountNeighbours(platform::Vector3Int pos) const;
    bool Has(platform::Vector3Int pos) const { return _wallLookup.count(pos) > 0; }
    // The wall one step from `pos`; none past the edge of the integer grid (a hostile level's far coordinates).
    bool HasOffset(platform::Vector3Int pos, platform::Vector3Int step) const {
        platform::Vector3Int at;
        if (__builtin_add_overflow(pos.x, step.x, &at.x) || __builtin_add_overflow(pos.y, step.y, &at.y) ||
            __builtin_add_overflow(pos.z, step.z, &at.z))
            return false;
        return Has(at);
    }
    // The first rule that matches pos, or null.
    const Rule* MatchRule(platform::Vector3Int pos) const;

    static const std::vector<Rule>& Rules();
    const std::vector<WallData>& Walls() const { return _walls; }

protected:
    void Awake() override { Initialize(); }

private:
    unsigned NeighbourMask(platform::Vector3Int pos) const;

    std::vector<WallData> _walls;
    std::unordered_set<platform::Vector3Int> _wallLookup;
};

} // namespace levels
