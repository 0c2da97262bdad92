/*
 * Checks a level's data and collects readable problem texts, without changing the level or
 * stopping at the first problem. Validate runs groups of checks over one shared Check, which
 * appends to a single list, so the order of the calls is the order of the texts. Totals derives
 * box, ball and customer counts from the cells, and the balance and bound checks compare other
 * fields with them. BoundProblems runs only the bound and key checks. An empty result means that
 * none of the checks run found a problem.
 */
#include "levels/validation/LevelValidator.h"

#include "levels/builder/LevelBuilder.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <set>

namespace levels {

using namespace Tessaloop::LevelEditor::Data;

namespace {

// Holds references, so the level and the problem list must outlive it; both entry points keep it
// on the stack for a single call. Grid tests use columns, filled from GridColumns(), while Header
// tests the raw _gridColumns field.
struct Check {
    const LevelDataSO& level;
    std::vector<std::string>& problems;
    int columns;

    void Add(const std::string& where, const std::string& what) {
        problems.push_back(level.name + ": " + where + ": " + what);
    }
    using Wide = std::pair<std::int64_t, std::int64_t>;
    // Widens to 64 bits and uses the overload below, so plain positions and the computed corners
    // in Span follow the same rule.
    bool OnGrid(platform::Vector2Int p) const { return OnGrid(Wide{p.x, p.y}); }
    bool OnGrid(Wide p) const {
        return p.first >= 0 && p.first < columns && p.second >= 0 && p.second < LevelValidator::GridRows;
    }
    static std::string Cell(std::size_t i) { return "cells[" + std::to_string(i) + "]"; }
    static std::string Pos(platform::Vector2Int p) { return Pos(Wide{p.x, p.y}); }
    static std::string Pos(Wide p) { return "(" + std::to_string(p.first) + ", " + std::to_string(p.second) + ")"; }

    // Zero passes here, unlike in the picture colours and ball slots, whose problem text asks for
    // 1 .. 18.
    void Colour(const std::string& where, int type) {
        if (type < 0 || type > 18)
            Add(where, "PreAssignedColorType " + std::to_string(type) + " is not a colour (0 .. 18)");
    }

    // A picture level's palette and single-ball slots name ball colours only; a box has at most nine slots.
    void PictureColours() {
        for (std::size_t i = 0; i < level.PictureColors().size(); ++i)
            if (!Dravelin::Common::IsColor(level.PictureColors()[i].ItemType))
                Add("pictureColors[" + std::to_string(i) + "].ItemType", "not a ball colour (1 .. 18)");
    }
    // Runs for cells of any category. Slots past the ninth are still checked one by one, so a list
    // that is too long can give several problems.
    void PictureSlots(const std::string& where, const CellData& c) {
        if (c.SingleBallColors.size() > 9) Add(where + ".SingleBallColors", "a box has at most 9 ball slots");
        for (std::size_t k = 0; k < c.SingleBallColors.size(); ++k)
            if (!Dravelin::Common::IsColor(c.SingleBallColors[k].ItemType))
                Add(where + ".SingleBallColors[" + std::to_string(k) + "].ItemType", "not a ball colour (1 .. 18)");
    }

    // Checks the level's own fields, independently of each other. One cause can therefore give two
    // problems: with no seeds, an active index of 0 is also outside the list, since 0 >= 0.
    void Header() {
        if (level._gridColumns < 1 || level._gridColumns > LevelDataSO::MaxGridColumns)
            Add("gridColumns", "expected 1 .. " + std::to_string(LevelDataSO::MaxGridColumns));
        if (level.Colors() < 1 || level.Colors() > 18) Add("colors", "expected 1 .. 18");
        if (level.ColorsForLoop() < 1 || level.ColorsForLoop() > 18) Add("colorsForLoop", "expected 1 .. 18");
        if (level.Seeds().empty()) Add("seeds", "a level needs at least one seed");
        if (level._activeSeedIndex < 0 || level._activeSeedIndex >= static_cast<int>(level.Seeds().size()))
            Add("activeSeedIndex", "outside the seed list");
        if (level.SeedStrategyValue() < 0 || level.SeedStrategyValue() > 2) Add("seedStrategy", "expected 0, 1 or 2");
        if (level.DockId() < 0) Add("dockId", "negative");
        if (level.LockedSpots() < 0 || level.LockedSpots() >= 30) Add("lockedSpots", "expected 0 .. 29");
        if (level.CustomerLaneDatas().empty()) Add("customerLaneDatas", "a level needs at least one lane");
        for (int c : level.RandColorList())
            if (c < 0) Add("randColorList", "negative box count");
    }

    void Cells(const MechanicDescriptorRegistry& registry, const LevelValidationOptions& options) {
        // Maps layer and position to the index of the first cell found there. The layer is part of
        // the key, so cells may be stacked on different layers.
        std::map<std::pair<int, std::pair<int, int>>, std::size_t> occupied;
        std::set<std::pair<int, int>> walls;
        for (const auto& w : level.Walls()) {
            if (!OnGrid(w)) Add("walls", "wall " + Pos(w) + " is outside the grid");
            // Walls outside the grid are remembered too, so a cell on such a wall is reported both
            // for its position and for the wall.
            if (!walls.insert({w.x, w.y}).second) Add("walls", "wall " + Pos(w) + " is listed twice");
        }
        const auto& cells = level.Cells();
        for (std::size_t i = 0; i < cells.size(); ++i) {
            const CellData& c = cells[i];
            if (c.Category == CellCategory::Empty) {
                // An empty cell is a placed empty slot of the board: plain or an open entry, on the board's layer.
                if (c.Layer != 0) Add(Cell(i), "an empty slot lies on layer 0");
                // Compares whole values and not single flags, so OpenAtStart combined with any
                // other modifier is reported.
                if (c.Modifiers != CellModifiers::None && c.Modifiers != CellModifiers::OpenAtStart)
                    Add(Cell(i), "an empty slot takes no modifier but OpenAtStart");
            }
            if (c.DockLockKey < 0 || c.DockLockKey >= 30) Add(Cell(i), "DockLockKey expected 0 .. 29");
            if (c.DockLockKey > 0 && c.Category != CellCategory::Box) Add(Cell(i), "only a box holds a dock lock key");
            if (!OnGrid(c.Position)) Add(Cell(i), "position " + Pos(c.Position) + " is outside the grid");
            // Walls only conflict with layer 0; cells on other layers may share a wall's position.
            if (c.Layer == 0 && walls.count({c.Position.x, c.Position.y}))
                Add(Cell(i), "stands on the wall at " + Pos(c.Position));
            // emplace keeps the earlier cell when the key is taken, so a third cell at the same
            // place is reported against the first one and not the second.
            auto [it, fresh] = occupied.emplace(std::pair{c.Layer, std::pair{c.Position.x, c.Position.y}}, i);
            if (!fresh)
                Add(Cell(i),
                    "shares " + Pos(c.Position) + " on layer " + std::to_string(c.Layer) + " with " + Cell(it->second));
            Colour(Cell(i), c.PreAssignedColorType);
            PictureSlots(Cell(i), c);
            if (options.NormalBoxesOnly && !LevelValidationOptions::IsPlayedCell(c))
                Add(Cell(i), "only boxes and mechanics the board plays, on layer 0, are allowed here");
            // A negative index means no connection; 0 is a real target, the cell at index 0.
            if (c.ConnectedToCellIndex >= 0) Connection(i, c);
            if (c.Container)
                for (std::size_t k = 0; k < c.Container->StoredBoxes.size(); ++k)
                    Colour(Cell(i) + ".Container.StoredBoxes[" + std::to_string(k) + "]",
                           c.Container->StoredBoxes[k].PreAssignedColorType);
            // Dependent cells have no span of their own to test. The loop below checks them
            // against their anchor instead, so their problems follow those of the other cell
            // checks.
            if (!c.IsMultiCellDependent()) Span(i, c, registry);
        }
        for (std::size_t i = 0; i < cells.size(); ++i)
            if (cells[i].IsMultiCellDependent()) Anchor(i, cells[i], registry);
    }

    // A plain box on layer 0 (or stacked under an elevator), or a box spawner or gate holding only plain boxes.
    void Connection(std::size_t i, const CellData& c) {
        // The product is taken in 64 bits so that a large column count cannot overflow it. Valid
        // indices end at columns * GridRows - 1, and anything beyond must be stopped before it is
        // turned into a position.
        if (c.ConnectedToCellIndex >= std::int64_t(columns) * LevelValidator::GridRows) {
            Add(Cell(i), "ConnectedToCellIndex " + std::to_string(c.ConnectedToCellIndex) + " is outside the grid");
            return;
        }
        const auto partner = CellData::IndexToPosition(c.ConnectedToCellIndex, columns);
        // The target must be a box on the same layer. Only this direction is checked: whether the
        // partner names this cell in return is not tested.
        for (const auto& other : level.Cells())
            if (other.Category == CellCategory::Box && other.Layer == c.Layer && other.Position == partner) return;
        Add(Cell(i), "connected to " + Pos(partner) + ", where there is no box");
    }

    void Span(std::size_t i, const CellData& c, const MechanicDescriptorRegistry& registry) {
        const auto span = registry.GetSpan(c.Category, c.Direction, &c);
        // A mechanic of one cell covers just its own position, which Cells has already tested.
        if (span.x == 1 && span.y == 1) return;
        const auto o = registry.GetSpanOrigin(c.Category, c.Direction, &c);
        // Wide arithmetic: a position from a file may sit at the end of the integer range.
        const Wide first{std::int64_t(c.Position.x) + o.x, std::int64_t(c.Position.y) + o.y};
        // Both corners are inclusive, hence the - 1: position 2 with origin offset -1 and span 3
        // covers 1 .. 3. Since the grid is a rectangle, testing two opposite corners is enough.
        const Wide last{first.first + span.x - 1, first.second + span.y - 1};
        if (span.x < 1 || span.y < 1 || !OnGrid(first) || !OnGrid(last))
            Add(Cell(i), std::string(ToString(c.Category)) + " covers " + Pos(first) + " .. " + Pos(last) +
                             ", outside the grid");
    }

    void Anchor(std::size_t i, const CellData& c, const MechanicDescriptorRegistry& registry) {
        for (const auto& a : level.Cells()) {
            // An anchor must be an independent cell on the same layer, at exactly the named
            // position. If several cells qualify, one that covers this cell is enough.
            if (a.IsMultiCellDependent() || a.Position != c.AnchorPosition || a.Layer != c.Layer) continue;
            const auto span = registry.GetSpan(a.Category, a.Direction, &a);
            const auto o = registry.GetSpanOrigin(a.Category, a.Direction, &a);
            const std::int64_t x0 = std::int64_t(a.Position.x) + o.x, y0 = std::int64_t(a.Position.y) + o.y;
            // The far edge is exclusive: with x0 = 1 and a span of 3, the columns 1, 2 and 3 are
            // covered and 4 is not.
            if (c.Position.x >= x0 && c.Position.x < x0 + span.x && c.Position.y >= y0 && c.Position.y < y0 + span.y)
                return;
        }
        Add(Cell(i), "AnchorPosition " + Pos(c.AnchorPosition) + " names no mechanic that covers " + Pos(c.Position));
    }

    // A moving part slides by at most the board's height, and a moving group names a box group of the level.
    void MovingParts() {
        // Infinite and NaN values fail as well as large ones; the limit itself, 10.5 in either
        // direction, passes.
        const auto within = [](float v) { return std::isfinite(v) && std::abs(v) <= 10.5f; };
        for (std::size_t i = 0; i < level._movingGroups.size(); ++i) {
            const auto& g = level._movingGroups[i];
            const std::string where = "movingGroups[" + std::to_string(i) + "]";
            if (!within(g.Movement.x) || !within(g.Movement.y) || !within(g.Movement.z))
                Add(where + ".Movement", "expected -10.5 .. 10.5 units");
            // Only cells of category Box count, so a group index found solely on other mechanics
            // is still reported.
            const bool boxes = std::any_of(level.Cells().begin(), level.Cells().end(), [&](const CellData& c) {
                return c.Category == CellCategory::Box && c.BoxGroupIndex == g.BoxGroupIndex;
            });
            if (!boxes) Add(where + ".BoxGroupIndex", "no box of group " + std::to_string(g.BoxGroupIndex));
        }
        for (std::size_t i = 0; i < level._movingLines.size(); ++i)
            if (!within(level._movingLines[i].Movement))
                Add("movingLines[" + std::to_string(i) + "].Movement", "expected -10.5 .. 10.5 units");
    }

    // A multi-colour box's entries: two or three, each a colour or 0 (filled at the start), no colour twice, on a
    // box that is not a three-colour box.
    void MultiColours(const std::string& where, const CellData& c) {
        if (c.MultiColors.empty()) return;
        if (c.Category != CellCategory::Box || HasFlag(c.Modifiers, CellModifiers::ThreeColorBox))
            Add(where + ".MultiColors", "only a box that is not a three-colour box has colour entries");
        if (c.MultiColors.size() < 2 || c.MultiColors.size() > 3)
            Add(where + ".MultiColors", "expected 2 or 3 colour entries");
        std::set<int> seen;
        for (std::size_t k = 0; k < c.MultiColors.size(); ++k) {
            const int type = c.MultiColors[k];
            // Range comes first, so a value that is not a colour never enters the set. Zeros may
            // repeat: {0, 0, 5} passes, while {5, 5} is reported at entry 1.
            if (type < 0 || type > 18)
                Add(where + ".MultiColors[" + std::to_string(k) + "]", "not a colour (0 .. 18)");
            else if (type != 0 && !seen.insert(type).second)
                Add(where + ".MultiColors[" + std::to_string(k) + "]", "colour " + std::to_string(type) + " twice");
        }
    }

    // Scenery stays near the board (a few cells around it), with short roads, a short label and a rider that moves.
    void Scenery() {
        constexpr float margin = 4;
        const auto near = [&](platform::Vector2 p) {
            // The margin is added on both sides of the cell range: with 8 columns, x may run from
            // -4 to 11. Points that are not finite fail first.
            return std::isfinite(p.x) && std::isfinite(p.y) && p.x >= -margin && p.x <= columns - 1 + margin &&
                   p.y >= -margin && p.y <= LevelValidator::GridRows - 1 + margin;
        };
        for (std::size_t i = 0; i < level._sceneComponents.size(); ++i) {
            const SceneComponentData& d = level._sceneComponents[i];
            const std::string where = "sceneComponents[" + std::to_string(i) + "]";
            // The number of points is reported once per list, but each distant point separately.
            // The lower limit of 2 applies only when the list is needed, as it is in both calls
            // below.
            const auto points = [&](const char* name, const std::vector<platform::Vector2>& list, bool needed) {
                if (list.size() > static_cast<std::size_t>(LevelValidator::MaxScenePoints) ||
                    (needed && list.size() < 2))
                    Add(where + "." + name,
                        "expected 2 .. " + std::to_string(LevelValidator::MaxScenePoints) + " points");
                for (std::size_t k = 0; k < list.size(); ++k)
                    if (!near(list[k]))
                        Add(where + "." + name + "[" + std::to_string(k) + "]", "too far from the board");
            };
            if (d.Color < 0 || d.Color > 18) Add(where + ".Color", "not a colour (0 .. 18)");
            if (d.Text.size() > 16) Add(where + ".Text", "at most 16 characters");
            // A route switch is judged by its route, branch, junction and speed, other kinds by
            // their end points and bend. The continue keeps a switch from being reported for From,
            // To and Bend.
            if (d.Type == SceneComponentKind::RouteSwitch) {
                points("Route", d.Route, true);
                points("Branch", d.Branch, true);
                // Junction is an index into Route, so with an empty route any value is reported,
                // in addition to the missing points.
                if (d.Junction < 0 || d.Junction >= static_cast<int>(d.Route.size()))
                    Add(where + ".Junction", "not a knot of the route");
                // The finite test is needed for NaN, which is neither below 0.1 nor above 20 and
                // would pass the two comparisons.
                if (!std::isfinite(d.Speed) || d.Speed < 0.1f || d.Speed > 20)
                    Add(where + ".Speed", "expected 0.1 .. 20 cells per second");
                continue;
            }
            for (auto [name, p] : {std::pair{"From", d.From}, std::pair{"To", d.To}})
                if (!near(p)) Add(where + "." + name, "too far from the board");
            if (d.From == d.To) Add(where + ".To", "the same point as From");
            if (!std::isfinite(d.Bend) || std::abs(d.Bend) > 3) Add(where + ".Bend", "expected -3 .. 3 cells");
        }
    }

    // Counts the board would choke on: stored boxes, gate multipliers, panel counts and colours.
    void Bounds() {
        // Scenery and multi-colour entries are checked from here, so BoundProblems reports them
        // too, while Cells and Header are left to Validate.
        Scenery();
        const auto& cells = level.Cells();
        const LevelTotals t = LevelValidator::Totals(level);
        for (std::size_t i = 0; i < cells.size(); ++i) {
            const CellData& c = cells[i];
            MultiColours(Cell(i), c);
            if (c.Container && static_cast<int>(c.Container->StoredBoxes.size()) > LevelValidator::MaxStoredBoxes)
                Add(Cell(i) + ".Container.StoredBoxes", std::to_string(c.Container->StoredBoxes.size()) +
                                                            " boxes; at most " +
                                                            std::to_string(LevelValidator::MaxStoredBoxes));
            // Tested wherever a cell carries gate data, whatever its category, and each multiplier
            // is reported under its own name.
            if (c.Gate)
                for (auto [name, value] : {std::pair{"Multiplier", c.Gate->Multiplier},
                                           std::pair{"SecondMultiplier", c.Gate->SecondMultiplier}})
                    if (value < 1 || value > LevelValidator::MaxGateMultiplier)
                        Add(Cell(i) + ".Gate." + name, std::to_string(value) + " is outside 1 .. " +
                                                           std::to_string(LevelValidator::MaxGateMultiplier));
            if (c.Category == CellCategory::Panel && c.Lock) {
                // The upper limit is at least 1, so a count of 1 passes even when the level's
                // balls fill no customer; otherwise the level's customer total is the limit.
                if (c.Lock->CustomerCount < 1 || c.Lock->CustomerCount > std::max(1, t.Customers))
                    Add(Cell(i) + ".Lock.CustomerCount", std::to_string(c.Lock->CustomerCount) +
                                                             " customers cannot be served; the level has " +
                                                             std::to_string(t.Customers));
                // Zero passes as no required colour; any other value must lie in 1 .. 18.
                if (c.Lock->RequiredColorType != 0 && (c.Lock->RequiredColorType < 1 || c.Lock->RequiredColorType > 18))
                    Add(Cell(i) + ".Lock.RequiredColorType",
                        std::to_string(c.Lock->RequiredColorType) + " is not a ball colour (1 .. 18)");
            }
        }
    }

    // Every lock that needs a key has one: chain and key locks a chain key of their group, padlocked customers a
    // customer key each, and the dock's locked places leave room to play.
    void Keys() {
        std::map<int, int> chainKeys, keyLocks;
        int customerKeys = 0, dockKeys = 0;
        auto countKey = [&](CellModifiers m, const std::shared_ptr<LockData>& lock) {
            // A key without lock data counts for group 0. Locks without data fall into the same
            // group below, so the two still match up.
            if (HasFlag(m, CellModifiers::HasChainKey)) ++chainKeys[lock ? lock->ChainGroupIndex : 0];
            if (HasFlag(m, CellModifiers::HasCustomerKey)) ++customerKeys;
        };
        const auto& cells = level.Cells();
        for (const CellData& c : cells) {
            // A mechanic's dependent cells are left out of the counts, so that one lying over
            // several cells is counted once, through its anchor.
            if (c.IsMultiCellDependent()) continue;
            if (c.Category == CellCategory::Box) countKey(c.Modifiers, c.Lock);
            // Keys on boxes still inside a container count like those on the board, since stored
            // boxes carry modifiers and lock data of their own.
            if (c.Container)
                for (const auto& stored : c.Container->StoredBoxes)
                    countKey(stored.Modifiers, stored.Lock);
            // Adds the values and not the number of keys: cells with 2 and 3 give 5. Negative
            // values, which Cells reports, are taken as 0 so that they cannot lower the sum.
            dockKeys += std::max(0, c.DockLockKey);
        }
        for (std::size_t i = 0; i < cells.size(); ++i) {
            const CellData& c = cells[i];
            if (c.IsMultiCellDependent() || !NeedsKey(c)) continue;
            const int group = c.Lock ? c.Lock->ChainGroupIndex : 0;
            // The lock is counted before the comparison, so only locks beyond the supply are
            // reported: with 2 keys and 3 locks in a group, the third lock is named. A group
            // without keys reads as 0.
            if (++keyLocks[group] > chainKeys[group])
                Add(Cell(i), std::string(ToString(c.Category)) + " needs a key of group " + std::to_string(group) +
                                 " and the level holds " + std::to_string(chainKeys[group]) + " for " +
                                 std::to_string(keyLocks[group]) + " such locks");
        }
        int padlocked = 0;
        for (const auto& lane : level.CustomerLaneDatas())
            padlocked += static_cast<int>(lane.LockedCustomer.size());
        if (padlocked > customerKeys)
            Add("customerLaneDatas", std::to_string(padlocked) + " padlocked customers and " +
                                         std::to_string(customerKeys) + " customer keys");
        // Places that stay locked after all dock keys are used: 6 locked spots with keys adding up
        // to 4 leave 2. A negative result means a surplus of keys and passes.
        const int locked = level.LockedSpots() - dockKeys;
        if (locked > LevelValidator::DockPlaces - LevelValidator::MinFreeDockPlaces)
            Add("lockedSpots", std::to_string(level.LockedSpots()) + " locked dock places, " +
                                   std::to_string(dockKeys) + " opened by keys: fewer than " +
                                   std::to_string(LevelValidator::MinFreeDockPlaces) + " of " +
                                   std::to_string(LevelValidator::DockPlaces) + " places stay free");
    }

    // The lock cells the builder makes, with the lock type it gives them.
    static bool NeedsKey(const CellData& c) {
        switch (c.Category) {
        case CellCategory::LockedChainHorizontal:
        case CellCategory::LockedChainVertical:
        case CellCategory::LockedChainShortHorizontal:
        case CellCategory::LockedChainShortVertical:
        case CellCategory::Pin:
        case CellCategory::Crate:
        case CellCategory::Panel: {
            // The cell's own lock data wins; the type inferred from the category stands in when
            // there is none. Lock types other than Key and Chain need no key here.
            const LockType type = c.Lock ? c.Lock->Type : LevelBuilder::InferLockType(c.Category);
            return type == LockType::Key || type == LockType::Chain;
        }
        default:
            return false;
        }
    }

    void Balance() {
        const LevelTotals t = LevelValidator::Totals(level);
        // Without boxes there are no balls or customers to compare with, so a single problem
        // stands for the whole group of checks.
        if (t.Boxes == 0) {
            Add("cells", "the level has no box");
            return;
        }
        // Balls reach boxes only from the board's open entries: without one no box would ever open.
        const bool entry = std::any_of(level.Cells().begin(), level.Cells().end(), [](const CellData& c) {
            return (c.Category == CellCategory::Box || c.Category == CellCategory::Empty) && c.Layer == 0 &&
                   HasFlag(c.Modifiers, CellModifiers::OpenAtStart);
        });
        if (!entry) Add("cells", "the level has no open entry (no box or empty slot marked OpenAtStart)");
        // Totals rounds the number of customers down, so balls left over would go unnoticed
        // without this test.
        if (t.Balls % LevelValidator::CustomerCapacity != 0)
            Add("cells", std::to_string(t.Balls) + " balls do not fill customers of " +
                             std::to_string(LevelValidator::CustomerCapacity));
        if (t.Boxes < level.Colors())
            Add("colors", std::to_string(level.Colors()) + " colours need at least as many boxes (" +
                              std::to_string(t.Boxes) + ")");
        // An empty order passes. Otherwise it must name exactly as many customers as the balls
        // fill.
        if (!level.CustomerColorOrder().empty() && static_cast<int>(level.CustomerColorOrder().size()) != t.Customers)
            Add("customerColorOrder", std::to_string(level.CustomerColorOrder().size()) + " customers for " +
                                          std::to_string(t.Customers) + " customers' worth of balls");
        const int lanes = static_cast<int>(level.CustomerLaneDatas().size());
        // Prevents a division by zero in the next step; Header already reports a level without
        // lanes.
        if (lanes == 0) return;
        // Rounds up, giving the length of the longest lane: 7 customers in 3 lanes give (7 + 2) /
        // 3 = 3, so the indices 0 .. 2 are accepted in each lane.
        const int perLane = (t.Customers + lanes - 1) / lanes;
        for (int l = 0; l < lanes; ++l) {
            const auto& lane = level.CustomerLaneDatas()[static_cast<std::size_t>(l)];
            if (lane.HiddenPercentage < 0 || lane.HiddenPercentage > 1)
                Add("customerLaneDatas[" + std::to_string(l) + "].HiddenPercentage", "expected 0 .. 1");
            // Visits the four lists through pointers, so nothing is copied. They share one range
            // and one problem text, which names the lane but not the list.
            for (const auto* list :
                 {&lane.LockedCustomer, &lane.ConnectedCustomer, &lane.CrateCustomer, &lane.IceCustomer})
                for (int index : *list)
                    if (index < 0 || index >= perLane)
                        Add("customerLaneDatas[" + std::to_string(l) + "]", "customer index " + std::to_string(index) +
                                                                                " is outside a lane of " +
                                                                                std::to_string(perLane));
        }
    }
};

// Decides by category alone, so stored boxes are not seen here; Totals adds them separately.
bool HoldsBalls(const CellData& c) {
    return c.Category == CellCategory::Box;
}

} // namespace

// Counts box cells plus the boxes stored in containers: 4 boxes on the board and a container
// holding 3 give 7. Dependent cells are skipped to avoid counting a mechanic twice. Balls and
// customers follow from that number, with the customers rounded down.
LevelTotals LevelValidator::Totals(const LevelDataSO& level) {
    LevelTotals t;
    for (const auto& c : level.Cells()) {
        if (c.IsMultiCellDependent()) continue;
        if (HoldsBalls(c)) ++t.Boxes;
        if (c.Container) t.Boxes += static_cast<int>(c.Container->StoredBoxes.size());
    }
    t.Balls = t.Boxes * BallsPerBox;
    t.Customers = t.Balls / CustomerCapacity;
    return t;
}

std::vector<std::string> LevelValidator::Validate(const LevelDataSO& level, const LevelValidationOptions& options) {
    std::vector<std::string> problems;
    Check check{level, problems, level.GridColumns()};
    // Created anew for each call and used only by Cells, for the spans and origins of the
    // mechanics.
    auto registry = MechanicDescriptorRegistry::CreateForRuntime();
    check.Header();
    check.PictureColours();
    check.Cells(*registry, options);
    check.MovingParts();
    check.Balance();
    check.Bounds();
    check.Keys();
    return problems;
}

// Runs the same Bounds and Keys as Validate, so a problem has the same text from either function.
// It needs no registry, because neither check looks at spans.
std::vector<std::string> LevelValidator::BoundProblems(const LevelDataSO& level) {
    std::vector<std::string> problems;
    Check check{level, problems, level.GridColumns()};
    check.Bounds();
    check.Keys();
    return problems;
}

} // namespace levels
