/*
 * Builds the JSON of a level member by member and turns it into indented text. The level's own
 * members are written whatever their values, while a cell leaves out those at their defaults to
 * keep long cell lists short. Small helpers produce the nested pieces, and Common adds the members
 * that cells and stored boxes share. Write calls ToJson and formats its result.
 */
#include "levels/io/CellModifierNames.h"
#include "levels/io/ConditionDataReaders.h"
#include "levels/io/LevelFileReader.h"
#include "levels/resources/ResourceTypes.h"

namespace levels::io {

using platform::json::Json;
using namespace Tessaloop::LevelEditor::Data;

namespace {

// A plain [x, y] pair, one of the two forms the position reader accepts.
Json Pos(platform::Vector2Int p) {
    return Json::array({p.x, p.y});
}

// Gives the names of the set flags in the order of the names table, not in the order they were
// set. No flags gives an empty array.
Json Modifiers(CellModifiers m) {
    Json out = Json::array();
    for (const auto& [n, flag] : CellModifierNames)
        if (HasFlag(m, flag)) out.push_back(n);
    return out;
}

// Null entries and kinds without a writer are skipped, so the array can be shorter than the list
// and its indices need not match.
Json Conditions(const ConditionDataList& list) {
    Json out = Json::array();
    for (const auto& c : list)
        if (c)
            if (Json j = ConditionDataReaders::Write(*c); !j.is_null()) out.push_back(std::move(j));
    return out;
}

Json Lock(const LockData& l) {
    // The lock's kind goes out as a number, unlike Category and Direction, which go out by name.
    return {{"Type", static_cast<int>(l.Type)},
            {"CustomerCount", l.CustomerCount},
            {"RequiredColorType", l.RequiredColorType},
            {"PlanksCount", l.PlanksCount},
            {"RevealDelay", l.RevealDelay},
            {"LockedCellIndices", l.LockedCellIndices},
            {"ChainGroupIndex", l.ChainGroupIndex}};
}

// Adds to an object the caller has already started. Both members are absent when they say nothing:
// no modifiers, or no swap partner.
void Common(Json& out, CellModifiers modifiers, const BoxColorSlotRef& swap) {
    if (modifiers != CellModifiers::None) out["Modifiers"] = Modifiers(modifiers);
    if (!swap.IsNone())
        out["SwapColorPartner"] = {{"Kind", ToString(swap.Kind)},
                                   {"Layer", swap.Layer},
                                   {"Position", Pos(swap.Position)},
                                   {"StoredBoxIndex", swap.StoredBoxIndex}};
}

// Position and Category are written for every cell. The values compared with below must equal the
// defaults a new CellData starts with, or a member left out here would read back as something
// else.
Json Cell(const CellData& c) {
    Json out = {{"Position", Pos(c.Position)}, {"Category", ToString(c.Category)}};
    Common(out, c.Modifiers, c.SwapColorPartner);
    // Members at their defaults are left out so that files stay readable; the reader restores them.
    if (c.BoxGroupIndex != 0) out["BoxGroupIndex"] = c.BoxGroupIndex;
    if (c.Direction != Direction::None) out["Direction"] = ToString(c.Direction);
    // Here -1 means no connection and 0 is a real index, so a cell connected to cell 0 does get
    // the member.
    if (c.ConnectedToCellIndex != -1) out["ConnectedToCellIndex"] = c.ConnectedToCellIndex;
    if (c.BoxMultiplier != 1) out["BoxMultiplier"] = c.BoxMultiplier;
    if (c.PreAssignedColorType != 0) out["PreAssignedColorType"] = c.PreAssignedColorType;
    // The anchor is written by the cell's role, not by its value: an anchor at [0, 0] is kept for
    // a dependent cell, and a single cell has none.
    if (c.IsMultiCellDependent()) out["AnchorPosition"] = Pos(c.AnchorPosition);
    if (c.Layer != 0) out["Layer"] = c.Layer;
    if (c.SortOrder != 0) out["SortOrder"] = c.SortOrder;
    if (c.SiblingIndex != 0) out["SiblingIndex"] = c.SiblingIndex;
    if (c.Container) {
        Json boxes = Json::array();
        for (const auto& b : c.Container->StoredBoxes) {
            // Stored boxes write these four even at their defaults, unlike the cell around them.
            Json box = {{"BoxGroupIndex", b.BoxGroupIndex},
                        {"PreAssignedColorType", b.PreAssignedColorType},
                        {"SortOrder", b.SortOrder},
                        {"SiblingIndex", b.SiblingIndex}};
            Common(box, b.Modifiers, b.SwapColorPartner);
            if (b.Lock) box["Lock"] = Lock(*b.Lock);
            // A stored box tells a missing list from an empty one: a null pointer writes nothing,
            // an empty list writes [].
            if (b.ConditionsData) box["ConditionsData"] = Conditions(*b.ConditionsData);
            boxes.push_back(std::move(box));
        }
        // Written even when there are no boxes, so that an empty container still reads back as a
        // container.
        out["Container"] = {{"StoredBoxes", std::move(boxes)}};
    }
    if (c.Gate)
        out["Gate"] = {{"Multiplier", c.Gate->Multiplier},
                       {"SecondMultiplier", c.Gate->SecondMultiplier},
                       {"Delay", c.Gate->Delay},
                       {"BallOffset", c.Gate->BallOffset},
                       {"DoNotMultiplyAgain", c.Gate->DoNotMultiplyAgain},
                       {"DoNotCenterBalls", c.Gate->DoNotCenterBalls},
                       {"AssociatedBoxIndices", c.Gate->AssociatedBoxIndices},
                       {"AssociatedTunnelIndices", c.Gate->AssociatedTunnelIndices},
                       {"SetUpBoxesAtStart", c.Gate->SetUpBoxesAtStart}};
    if (c.Lock) out["Lock"] = Lock(*c.Lock);
    // The test looks at the list, not at what gets written: a list whose entries are all skipped
    // still gives [].
    if (!c.Conditions.empty()) out["ConditionsData"] = Conditions(c.Conditions);
    return out;
}

} // namespace

// No member is skipped here, so a level's file shows its full settings even when they are the
// defaults.
Json LevelFileWriter::ToJson(const LevelDataSO& l) {
    Json out = Json::object();
    out["hardLevel"] = l._hardLevel;
    out["veryHardLevel"] = l._veryHardLevel;
    out["dockId"] = l._dockId;
    out["lockedSpots"] = l._lockedSpots;
    out["tutorialType"] = ToString(l._tutorialType);
    // The file holds the scheme's name, not its contents, so the reader needs a lookup that knows
    // that name. No scheme is written as null.
    out["colorScheme"] = l._colorScheme ? Json(l._colorScheme->name) : Json(nullptr);
    out["colors"] = l._colors;
    out["colorsForLoop"] = l._colorsForLoop;
    out["randColorList"] = l._randColorList;
    out["seeds"] = l._seeds;
    out["activeSeedIndex"] = l._activeSeedIndex;
    out["seedStrategy"] = l._seedStrategy;
    out["evenDistribution"] = l._evenDistribution;
    out["disableColorRandomizationForUATesting"] = l._disableColorRandomizationForUATesting;
    out["excludeSwapsFromCustomers"] = l._excludeSwapsFromCustomers;
    Json lanes = Json::array();
    for (const auto& lane : l._customerLaneDatas)
        lanes.push_back({{"HiddenPercentage", lane.HiddenPercentage},
                         {"LockedCustomer", lane.LockedCustomer},
                         {"ConnectedCustomer", lane.ConnectedCustomer},
                         {"CrateCustomer", lane.CrateCustomer},
                         {"IceCustomer", lane.IceCustomer}});
    out["customerLaneDatas"] = std::move(lanes);
    Json cells = Json::array();
    // Array order is the cells' order in the level. It must be kept, because members such as
    // ConnectedToCellIndex refer to cells by index.
    for (const auto& c : l._cells)
        cells.push_back(Cell(c));
    out["cells"] = std::move(cells);
    Json walls = Json::array();
    for (const auto& w : l._walls)
        walls.push_back(Pos(w));
    out["walls"] = std::move(walls);
    const auto& o = l._boxesParentLocalPosition;
    out["boxesParentLocalPosition"] = Json::array({o.x, o.y, o.z});
    out["gridColumns"] = l._gridColumns;
    out["prefabRootXOffset"] = l._prefabRootXOffset;
    // An absent optional becomes null rather than an empty string, so the two stay distinct in the
    // file.
    out["parentLevelId"] = l._parentLevelId ? Json(*l._parentLevelId) : Json(nullptr);
    out["levelDataVersion"] = l._levelDataVersion;
    out["isMigratedLevel"] = l._isMigratedLevel;
    out["preAssignedColorOrder"] = l._preAssignedColorOrder;
    out["customerColorOrder"] = l._customerColorOrder;
    out["lastSavedUtc"] = l._lastSavedUtc ? Json(*l._lastSavedUtc) : Json(nullptr);
    return out;
}

std::string LevelFileWriter::Write(const LevelDataSO& level) {
    // The line break at the end makes the result a complete text file.
    return platform::json::WriteIndented(ToJson(level)) + "\n";
}

} // namespace levels::io
