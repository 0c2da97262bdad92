/*
 * Runs in three passes over one shared list: the child markers are read into grid cells, each is
 * swapped for the piece its neighbours call for, and each piece then gets a blocker. The passes
 * must run in that order, because matching reads the finished cell lookup and blockers hang on the
 * pieces, not on the markers. Neighbours are packed into a bit mask and compared with the rule
 * table, where the first fitting row wins. The handles in the list are what link the passes:
 * swapping a marker destroys it, so its entry is pointed at the new piece.
 */
#include "levels/walls/WallPlacer.h"

#include "levels/resources/ResourceManager.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Templates.h"
#include "platform/log/Log.h"
#include "platform/math/Mathf.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace levels {

using platform::SceneObject;
using platform::Vector3Int;

namespace {

// Rounds to the nearest cell, and exact halves go to the even number under the default rounding
// mode; SaturateCast is there for coordinates beyond the int range.
int Nearest(double v) {
    return platform::Mathf::SaturateCast<int>(std::nearbyint(v));
}

// The eight steps around a cell, all with z 0, so walls on another z are not neighbours.
const Vector3Int Directions[8] = {{0, 1, 0},   {-1, 1, 0}, {1, 1, 0}, {0, -1, 0},
                                  {-1, -1, 0}, {1, -1, 0}, {1, 0, 0}, {-1, 0, 0}};

} // namespace

// Row order is part of the logic, since MatchRule stops at the first fit. A wall with only U, L
// and R around it has mask 1 + 4 + 8 = 13 and fits both IsOutsideBottomLeftRight and
// IsTopSideWall; the stricter row stands first and wins. Neighbours named in neither wallAt nor
// emptyAt are ignored.
const std::vector<WallPlacer::Rule>& WallPlacer::Rules() {
    using P = WallPlacer;
    // Built once and kept for the whole run, so pointers to its rows stay valid and can be
    // compared.
    static const std::vector<Rule> rules = {
        {"IsCrossCorner", &P::WallCrossCorner, 0, 1, 1, U | D | L | R, UL | UR | DL | DR},
        {"IsDoubleCornerBottomRight", &P::WallDoubleCorner, 0, 1, 1, U | R, D | L | UL | UR},
        {"IsDoubleCornerBottomLeft", &P::WallDoubleCorner, 0, -1, 1, U | L, D | R | UL | UR},
        {"IsDoubleCornerTopRight", &P::WallDoubleCorner, 90, -1, -1, D | R | UR, U | L | DL | DR},
        {"IsDoubleCornerTopRight2", &P::WallDoubleCorner, 90, -1, -1, D | R, U | L | UL | UR | DL | DR},
        {"IsDoubleCornerTopLeft", &P::WallDoubleCorner, 90, -1, 1, D | L, U | R | DL | DR},
        {"IsOutsideBottomLeftRight", &P::WallOutsideTwoCorner, 0, 1, 1, U | L | R, D | UL | UR},
        {"IsOutsideRightBottom", &P::WallOutsideOneCorner, 180, 1, -1, U | L | R | UL, D | UR},
        {"IsOutsideLeftBottom", &P::WallOutsideOneCorner, 0, 1, 1, U | L | R | UR, D | UL},
        {"IsOutsideRightTop", &P::WallOutsideOneCorner, 180, 1, 1, D | L | R | DL, U | DR},
        {"IsOutsideLeftTop", &P::WallOutsideOneCorner, 180, -1, 1, D | L | R | DR, U | DL},
        {"IsMiddleLeftBottomCorner", &P::WallOutsideOneCorner, 90, 1, 1, U | D | L, R | DL},
        {"IsMiddleRightBottomCorner", &P::WallOutsideOneCorner, 90, 1, -1, U | D | R, L | DR},
        {"IsMiddleRightTopCorner", &P::WallOutsideOneCorner, 90, -1, -1, U | D | R, L | UR},
        {"IsMiddleLeftTopCorner", &P::WallOutsideOneCorner, 90, -1, 1, U | D | L, R | UL},
        {"IsTopSideWall", &P::WallSide, 0, 1, 1, U | L | R, D},
        {"IsBottomSideWall", &P::WallSide, 180, 1, 1, D | L | R | DL, U},
        {"IsRightSideWall", &P::WallSide, -90, 1, 1, U | D | R, L},
        {"IsLeftSideWall", &P::WallSide, 90, 1, 1, U | D | L, R},
        {"IsTopRightCorner", &P::WallCorner, 90, 1, 1, U | L, D | R},
        {"IsTopLeftCorner", &P::WallCorner, 0, 1, 1, U | R, D | L},
        {"IsBottomRightCorner", &P::WallCorner, 180, 1, 1, D | L, U | R},
        {"IsBottomLeftCorner", &P::WallCorner, -90, 1, 1, D | R, U | L},
        {"IsVerticalTube", &P::WallTube, 0, 1, 1, L | R, U | D},
        {"IsHorizontalTube", &P::WallTube, 90, 1, 1, U | D, L | R},
        {"IsVerticalTubeEndLeft", &P::WallTubeEnd, 0, 1, 1, R, U | D | L},
        {"IsVerticalTubeEndRight", &P::WallTubeEnd, 180, 1, 1, L, U | D | R},
        {"IsHorizontalTubeEndTop", &P::WallTubeEnd, 90, 1, 1, U, D | L | R},
        {"IsHorizontalTubeEndDown", &P::WallTubeEnd, -90, 1, 1, D, U | L | R},
        {"IsThreeCornerLeft", &P::WallThreeCorners, 90, 1, 1, U | D | L, UL | DR},
        {"IsThreeCornerRight", &P::WallThreeCorners, 180, 1, 1, U | D | R, UR | DL},
        {"IsInsideLeft", &P::WallInsideTwoCorners, 0, 1, 1, U | D | L, UL | DL},
        {"IsInsideRight", &P::WallInsideTwoCorners, 180, 1, 1, U | D | R, UR | DR},
        {"IsInsideTop", &P::WallInsideTwoCorners, 90, 1, 1, U | L | R, DL | DR},
        {"IsInsideBottom", &P::WallInsideTwoCorners, -90, 1, 1, D | L | R, UL | UR},
        {"IsInsideRightTop", &P::WallInsideOneCorner, 90, 1, 1, U | D | R | UR, DR},
        {"IsInsideLeftTop", &P::WallInsideOneCorner, 0, 1, 1, U | D | R | UL, DL},
        {"IsInsideLeftBottom", &P::WallInsideOneCorner, -90, 1, 1, U | D | R | DL, UL},
        {"IsInsideRightBottom", &P::WallInsideOneCorner, 180, 1, 1, U | D | R | DR, UR},
    };
    return rules;
}

// Blockers come last because they become children of the final pieces; on a marker they would be
// attached to an object about to be destroyed.
void WallPlacer::Initialize() {
    CollectWalls();
    HandleWalls();
    AddWallBlockers();
}

// Tiles without adding blockers. Pieces are created under this same transform at their marker's
// position, so a later call reads them as markers again.
void WallPlacer::PlaceWalls() {
    CollectWalls();
    HandleWalls();
}

// Rebuilds the list and the lookup from the current children, dropping whatever an earlier call
// left.
void WallPlacer::CollectWalls() {
    _walls.clear();
    for (platform::Transform* child : transform()->children()) {
        // Cells are 1.5 units wide. The 0.001 pushes exact halves upward: with no offset, x = 0.75
        // gives 0.501 and cell 1, where plain 0.5 would round to the even 0.
        const platform::Vector3 w = child->position();
        Vector3Int pos{Nearest(w.x / 1.5 + Offset.x + 0.001), Nearest(w.y / 1.5 + Offset.y + 0.001),
                       Nearest(w.z / 1.5)};
        _walls.push_back({pos, child->gameObject()->GetHandle()});
    }
    // Duplicates are reported but kept: two markers on one cell log two lines and both become
    // pieces, while the lookup holds the cell once.
    std::map<std::tuple<int, int, int>, int> counts;
    for (const auto& w : _walls)
        ++counts[{w.Pos.x, w.Pos.y, w.Pos.z}];
    for (const auto& w : _walls)
        if (counts[{w.Pos.x, w.Pos.y, w.Pos.z}] > 1)
            platform::Log::Info("> Duplicate wall: (" + std::to_string(w.Pos.x) + ", " + std::to_string(w.Pos.y) +
                                ", " + std::to_string(w.Pos.z) + ")");
    // Orders by x, then y; walls equal in both keep their child order because the sort is stable.
    std::stable_sort(_walls.begin(), _walls.end(), [](const WallData& a, const WallData& b) {
        return a.Pos.x != b.Pos.x ? a.Pos.x < b.Pos.x : a.Pos.y < b.Pos.y;
    });
    // Must be complete before any wall is matched, since a wall's neighbours may come later in the
    // list.
    _wallLookup.clear();
    for (const auto& w : _walls)
        _wallLookup.insert(w.Pos);
}

// Sets one bit per occupied neighbour cell, with y growing upward: for a wall at (3, 4, 0), one at
// (3, 5, 0) sets U and one at (2, 3, 0) sets DL.
unsigned WallPlacer::NeighbourMask(Vector3Int p) const {
    auto at = [&](int dx, int dy) { return HasOffset(p, {dx, dy, 0}); };
    unsigned m = 0;
    if (at(0, 1)) m |= U;
    if (at(0, -1)) m |= D;
    if (at(-1, 0)) m |= L;
    if (at(1, 0)) m |= R;
    if (at(-1, 1)) m |= UL;
    if (at(1, 1)) m |= UR;
    if (at(-1, -1)) m |= DL;
    if (at(1, -1)) m |= DR;
    return m;
}

int WallPlacer::CountNeighbours(Vector3Int pos) const {
    int n = 0;
    for (const auto& d : Directions)
        if (HasOffset(pos, d)) ++n;
    return n;
}

// A row fits when all its wallAt bits are set and none of its emptyAt bits are. Returns null when
// no row fits, which the caller must handle.
const WallPlacer::Rule* WallPlacer::MatchRule(Vector3Int pos) const {
    const unsigned m = NeighbourMask(pos);
    for (const auto& rule : Rules())
        if ((m & rule.wallAt) == rule.wallAt && (m & rule.emptyAt) == 0) return &rule;
    return nullptr;
}

// Walks the collected list rather than the children, because each swap adds and destroys children.
// The lookup stays unchanged meanwhile, so walls already swapped still count as neighbours.
void WallPlacer::HandleWalls() {
    for (auto& w : _walls) {
        SceneObject* marker = w.Wall.Get();
        if (!marker) continue;
        const int n = CountNeighbours(w.Pos);
        // The table cannot settle these two cases: every row asks for at least one wall and at
        // least one gap.
        if (n == 0 || n == 8) {
            w.Wall = ReplaceWallPiece(marker, n == 0 ? WallSolo : WallFull, 0, 1, 1)->GetHandle();
            continue;
        }
        const Rule* rule = MatchRule(w.Pos);
        SceneObject* piece =
            rule ? ReplaceWallPiece(marker, this->*(rule->piece), rule->angle, rule->xScale, rule->yScale)
                 : ReplaceWallPiece(marker, WallSolo, 0, 1, 1);
        if (!piece) continue;
        // The marker is gone by now; without the new handle AddWallBlockers would find nothing
        // here.
        w.Wall = piece->GetHandle();
        const std::string levelName =
            transform()->parent() ? transform()->parent()->gameObject()->name() : std::string();
        // A wall without a row already stands as WallSolo; the log only reports it. The two index
        // checks below mean IsMiddleRightTopCorner and IsMiddleLeftTopCorner, so adding or moving
        // rows ahead of them shifts which rule gets logged.
        if (!rule)
            platform::Log::Error("No exact wall match found for " + piece->name() + " in level " + levelName);
        else if (rule == &Rules()[13])
            platform::Log::Info("middle right top corner_ " + piece->name());
        else if (rule == &Rules()[14])
            platform::Log::Info("middle left top corner_ " + piece->name());
    }
}

// Creates the piece in the original's place and destroys the original, so the caller must not use
// that pointer afterwards. Despite its name, YRotation is set as the z angle.
SceneObject* WallPlacer::ReplaceWallPiece(SceneObject* original, const std::string& newPiece, float YRotation,
                                          int xScale, int yScale) {
    std::string name = newPiece;
    // An unset or unknown template name falls back to WallFull, and if nothing can be instantiated
    // a bare object takes its place below, so the wall keeps an entry.
    if (name.empty() || !platform::Templates::Contains(name)) {
        platform::Log::Error("required piece if null in WallPlacer inspector! replacing with full wall!");
        name = WallFull;
    }
    SceneObject* piece = platform::Instantiate(name, transform(), false);
    if (!piece) piece = SceneObject::Create("WallFull", transform());
    piece->transform()->SetPosition(original->transform()->position());
    const platform::Vector3 e = piece->transform()->eulerAngles();
    piece->transform()->SetEulerAngles({e.x, e.y, YRotation});
    // Multiplies instead of assigning, so the template's own size survives and a factor of -1 only
    // mirrors that axis.
    platform::Vector3 s = piece->transform()->localScale();
    s.x *= static_cast<float>(xScale);
    s.y *= static_cast<float>(yScale);
    piece->transform()->SetLocalScale(s);
    // Comes last because the position is read from the original above.
    platform::Object::DestroyImmediate(original);
    return piece;
}

// Does nothing when there is no resource manager or no blocker prefab is set.
void WallPlacer::AddWallBlockers() {
    auto* resources = Dravelin::Common::ResourceManager::Instance();
    if (!resources || resources->WallBlockerPrefab.empty()) return;
    for (const auto& w : _walls) {
        SceneObject* piece = w.Wall.Get();
        if (!piece) continue;
        SceneObject* blocker = platform::Instantiate(resources->WallBlockerPrefab, piece->transform(), false);
        if (!blocker) continue;
        blocker->transform()->SetLocalPosition({0, 0, 0});
        blocker->SetName("Wall_blocker_" + std::to_string(w.Pos.x) + "_" + std::to_string(w.Pos.y));
        const platform::Vector3 ps = piece->transform()->localScale();
        // Repeats the piece's signs to cancel its mirroring: a piece with x scale -1 gets a
        // blocker with x scale -1, and -1 * -1 = 1 leaves the blocker unmirrored.
        blocker->transform()->SetLocalScale({ps.x < 0 ? -1.f : 1.f, ps.y < 0 ? -1.f : 1.f, ps.z < 0 ? -1.f : 1.f});
    }
}

} // namespace levels
