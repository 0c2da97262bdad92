/*
 * Defines how the records inside a level file are read from and written to JSON. Each record has a
 * Members table that names its fields once; ReadMembers and WriteMembers run that table in either
 * direction, and Table picks the right one by the record's type. Fields whose file form differs
 * from their type go through small wrappers that refer to the field. The FromJson and ToJson pairs
 * at the end sit in the namespaces of their types so that argument-dependent lookup finds them.
 * Readers report problems to the context and mostly store a value once it has been read whole.
 */
#include "levels/io/LevelRecords.h"

#include "levels/io/CellModifierNames.h"
#include "levels/io/ConditionDataReaders.h"
#include "levels/io/RecordMembers.h"

#include <algorithm>
#include <array>

namespace levels::io {

using namespace Tessaloop::LevelEditor::Data;

// Accepts [x, y] or an object with both x and y. The work is done on a copy, so a failed read
// leaves the position as it was.
bool FromJson(const Json& j, GridPosition& out, ReadContext& context) {
    platform::Vector2Int p = out.value;
    bool ok = false;
    if (j.is_object()) {
        // The table alone would accept an object with a member missing, so both names are checked
        // as well: {"x": 3} is refused rather than paired with the old y.
        ok = ReadMembers(j, p, context,
                         [](auto& v, platform::Vector2Int& q) {
                             v("x", q.x);
                             v("y", q.y);
                         }) &&
             j.contains("x") && j.contains("y");
    } else if (j.is_array() && j.size() == 2) {
        ok = true;
        // Stops at the first bad coordinate, so y is not read after a bad x.
        for (std::size_t i = 0; i < 2 && ok; ++i) {
            auto scope = context.Index(i);
            ok = platform::json::ReadValue(j[i], i == 0 ? p.x : p.y, context);
        }
    }
    if (!ok) {
        context.Problem("expected a grid position [x, y]");
        return false;
    }
    out.value = p;
    return true;
}

// Writes the array form whichever form was read.
Json ToJson(const GridPosition& value) {
    return Json::array({value.value.x, value.value.y});
}

namespace {

// A list of points, each read through its own record (one bad point is reported and left out).
template <class Point, class P> bool ReadPoints(const Json& j, std::vector<P>& out, ReadContext& context) {
    if (!j.is_array()) {
        context.Problem(std::string("expected an array, found ") + platform::json::KindName(j));
        return false;
    }
    // Points are gathered apart and then replace the old list, so a file's list never mixes with
    // the defaults.
    std::vector<P> list;
    for (std::size_t i = 0; i < j.size(); ++i) {
        auto scope = context.Index(i);
        P p{};
        // The wrapper refers to p, so reading through it fills p. For [[1, 2], [3], [4, 5]] the
        // list ends up with two points and a problem is reported at index 1.
        Point point{p};
        if (FromJson(j[i], point, context)) list.push_back(p);
    }
    out = std::move(list);
    return true;
}

// Each point is copied in the loop because the wrapper needs a changeable value to refer to, and
// the list is const.
template <class Point, class P> Json WritePoints(const std::vector<P>& points) {
    Json out = Json::array();
    for (P p : points)
        out.push_back(ToJson(Point{p}));
    return out;
}

} // namespace

bool FromJson(const Json& j, GridPositions& out, ReadContext& context) {
    return ReadPoints<GridPosition>(j, out.value, context);
}

Json ToJson(const GridPositions& value) {
    return WritePoints<GridPosition>(value.value);
}

namespace {

// Exactly n numbers in an array, or a problem naming the expected form.
bool ReadFloats(const Json& j, float* out, std::size_t n, const char* form, ReadContext& context) {
    if (!j.is_array() || j.size() != n) {
        context.Problem(std::string("expected a vector ") + form);
        return false;
    }
    // The buffer holds three numbers, so n must not exceed 3; the callers here ask for 3 and 2.
    std::array<float, 3> v{};
    for (std::size_t i = 0; i < n; ++i) {
        auto scope = context.Index(i);
        if (!platform::json::ReadValue(j[i], v[i], context)) return false;
    }
    // The caller's array is filled after every number has been read, so a failure leaves it
    // untouched.
    std::copy_n(v.begin(), n, out);
    return true;
}

} // namespace

bool FromJson(const Json& j, Triple& out, ReadContext& context) {
    // Left without a value on purpose of the read below: it is used just when ReadFloats has
    // succeeded and filled it.
    float v[3];
    if (!ReadFloats(j, v, 3, "[x, y, z]", context)) return false;
    out.value = {v[0], v[1], v[2]};
    return true;
}

Json ToJson(const Triple& value) {
    return Json::array({platform::json::WriteValue(value.value.x), platform::json::WriteValue(value.value.y),
                        platform::json::WriteValue(value.value.z)});
}

// Works as for Triple with two numbers, so [1, 2, 3] is refused here rather than cut short.
bool FromJson(const Json& j, Pair& out, ReadContext& context) {
    float v[2];
    if (!ReadFloats(j, v, 2, "[x, y]", context)) return false;
    out.value = {v[0], v[1]};
    return true;
}

Json ToJson(const Pair& value) {
    return Json::array({platform::json::WriteValue(value.value.x), platform::json::WriteValue(value.value.y)});
}

// A bad pair is dropped and the read still succeeds, whereas something other than an array fails
// as a whole.
bool FromJson(const Json& j, Pairs& out, ReadContext& context) {
    return ReadPoints<Pair>(j, out.value, context);
}

Json ToJson(const Pairs& value) {
    return WritePoints<Pair>(value.value);
}

namespace {

// Conditions of a cell (a list the cell owns) or of a stored box (a list made only when the file has one).
struct Conditions {
    ConditionDataList& value;
};
struct OptionalConditions {
    std::shared_ptr<ConditionDataList>& value;
};

// A condition that cannot be read is left out and the others are kept in order. The list is
// replaced once the whole array has been walked.
bool FromJson(const Json& j, Conditions& out, ReadContext& context) {
    if (!j.is_array()) {
        context.Problem(std::string("expected an array, found ") + platform::json::KindName(j));
        return false;
    }
    ConditionDataList list;
    for (std::size_t i = 0; i < j.size(); ++i) {
        auto scope = context.Index(i);
        if (auto data = ConditionDataReaders::Read(j[i], context)) list.push_back(std::move(data));
    }
    out.value = std::move(list);
    return true;
}

// Skips null entries and kinds for which no writer is registered, so that no null ends up in the
// array.
Json ToJson(const Conditions& value) {
    Json out = Json::array();
    for (const auto& c : value.value)
        if (c)
            if (Json j = ConditionDataReaders::Write(*c); !j.is_null()) out.push_back(std::move(j));
    return out;
}

// The new list is handed over after a successful read, so a failure keeps the old pointer. An
// empty array gives an empty list, not a null pointer.
bool FromJson(const Json& j, OptionalConditions& out, ReadContext& context) {
    auto list = std::make_shared<ConditionDataList>();
    Conditions conditions{*list};
    if (!FromJson(j, conditions, context)) return false;
    out.value = std::move(list);
    return true;
}

// A missing list becomes null, which keeps it apart from a list that is present but empty.
Json ToJson(const OptionalConditions& value) {
    return value.value ? ToJson(Conditions{*value.value}) : Json(nullptr);
}

// A colour as [r, g, b, a], each 0 .. 255.
struct Rgba {
    platform::Color32& value;
};

bool FromJson(const Json& j, Rgba& out, ReadContext& context) {
    // Reads into bytes held apart from the target, so a colour is taken whole or not at all. [255,
    // 128, 0] is refused because alpha is required.
    std::array<std::uint8_t, 4> c{};
    bool ok = j.is_array() && j.size() == 4;
    for (std::size_t i = 0; ok && i < 4; ++i) {
        auto scope = context.Index(i);
        ok = platform::json::ReadValue(j[i], c[i], context);
    }
    if (!ok) {
        context.Problem("expected a colour [r, g, b, a] of 0 .. 255");
        return false;
    }
    out.value = {c[0], c[1], c[2], c[3]};
    return true;
}

Json ToJson(const Rgba& value) {
    return Json::array({value.value.r, value.value.g, value.value.b, value.value.a});
}

template <class V> void Members(V& v, levels::ColorData& d) {
    // The wrapper makes the colour a list of four numbers in the file while the field keeps its
    // own type.
    Rgba colour{d.Color};
    v("Color", colour);
    v("ItemType", d.ItemType);
    v("CreateMaterialFromColor", d.CreateMaterialFromColor);
}

template <class V> void Members(V& v, levels::SingleBallSlot& s) {
    Rgba colour{s.Color};
    v("Color", colour);
    v("ItemType", s.ItemType);
}

// Used for the swap partner of both cells and stored boxes, so a change here alters the two alike.
template <class V> void Members(V& v, BoxColorSlotRef& r) {
    GridPosition position{r.Position};
    v("Kind", r.Kind);
    v("Layer", r.Layer);
    v("Position", position);
    v("StoredBoxIndex", r.StoredBoxIndex);
}

// Names entered here are the ones a file may use; leaving a field out would make it an unknown
// member when read and lose it when written.
template <class V> void Members(V& v, LockData& l) {
    v("Type", l.Type), v("CustomerCount", l.CustomerCount);
    v("RequiredColorType", l.RequiredColorType), v("PlanksCount", l.PlanksCount);
    v("RevealDelay", l.RevealDelay), v("LockedCellIndices", l.LockedCellIndices);
    v("ChainGroupIndex", l.ChainGroupIndex);
}

template <class V> void Members(V& v, GateData& g) {
    v("Multiplier", g.Multiplier), v("SecondMultiplier", g.SecondMultiplier);
    v("Delay", g.Delay), v("BallOffset", g.BallOffset);
    v("DoNotMultiplyAgain", g.DoNotMultiplyAgain), v("DoNotCenterBalls", g.DoNotCenterBalls);
    v("AssociatedBoxIndices", g.AssociatedBoxIndices), v("AssociatedTunnelIndices", g.AssociatedTunnelIndices);
    v("SetUpBoxesAtStart", g.SetUpBoxesAtStart);
}

template <class V> void Members(V& v, ContainerData& c) {
    v("StoredBoxes", c.StoredBoxes);
}

// The conditions go through the optional wrapper, because a stored box has a list just when the
// file gives one. A cell owns its list and uses the plain wrapper.
template <class V> void Members(V& v, BoxItemData& b) {
    OptionalConditions conditions{b.ConditionsData};
    v("BoxGroupIndex", b.BoxGroupIndex), v("Modifiers", b.Modifiers), v("SwapColorPartner", b.SwapColorPartner);
    v("PreAssignedColorType", b.PreAssignedColorType), v("SortOrder", b.SortOrder), v("SiblingIndex", b.SiblingIndex);
    v("Lock", b.Lock), v("ConditionsData", conditions);
}

template <class V> void Members(V& v, CustomerLaneData& l) {
    v("HiddenPercentage", l.HiddenPercentage), v("LockedCustomer", l.LockedCustomer),
        v("ConnectedCustomer", l.ConnectedCustomer);
    v("CrateCustomer", l.CrateCustomer), v("IceCustomer", l.IceCustomer);
}

// Movement is a vector type here and needs the wrapper to become [x, y, z].
template <class V> void Members(V& v, MovingGroupData& g) {
    Triple movement{g.Movement};
    v("BoxGroupIndex", g.BoxGroupIndex), v("Movement", movement);
}

template <class V> void Members(V& v, MovingLineData& l) {
    v("Movement", l.Movement);
}

template <class V> void Members(V& v, SceneComponentData& d) {
    // From and To are single [x, y] pairs, while Route and Branch are lists of them, in which a
    // bad point is dropped on its own.
    Pair from{d.From}, to{d.To};
    Pairs route{d.Route}, branch{d.Branch};
    v("Type", d.Type), v("From", from), v("To", to), v("Color", d.Color), v("Text", d.Text), v("Bend", d.Bend);
    v("Route", route), v("Branch", branch), v("Junction", d.Junction), v("Speed", d.Speed);
}

// The table serves reading and writing, so the order of these calls also sets the order in which
// members are offered to the writer.
template <class V> void Members(V& v, CellData& c) {
    GridPosition position{c.Position}, anchor{c.AnchorPosition};
    Conditions conditions{c.Conditions};
    v("Position", position), v("Category", c.Category), v("Modifiers", c.Modifiers);
    v("BoxGroupIndex", c.BoxGroupIndex), v("Direction", c.Direction), v("ConnectedToCellIndex", c.ConnectedToCellIndex);
    v("SwapColorPartner", c.SwapColorPartner), v("BoxMultiplier", c.BoxMultiplier),
        v("PreAssignedColorType", c.PreAssignedColorType);
    v("AnchorPosition", anchor), v("Layer", c.Layer), v("SortOrder", c.SortOrder);
    v("SiblingIndex", c.SiblingIndex), v("Container", c.Container), v("Gate", c.Gate);
    v("Lock", c.Lock), v("ConditionsData", conditions), v("SingleBallColors", c.SingleBallColors);
    v("DockLockKey", c.DockLockKey), v("MultiColors", c.MultiColors);
}

// Lets one object stand for all the Members overloads: the record's type selects the overload at
// compile time. Put a new overload above this line, since ordinary lookup in a template sees just
// what is declared before it.
inline constexpr auto Table = [](auto& v, auto& record) { Members(v, record); };

// Starts from a new record, so members missing from the file get the type's defaults and not
// values left from an earlier record. The old pointer survives a failed read.
template <class T> bool ReadShared(const Json& j, std::shared_ptr<T>& out, ReadContext& context) {
    auto record = std::make_shared<T>();
    if (!ReadMembers(j, *record, context, Table)) return false;
    out = std::move(record);
    return true;
}

// A null pointer is written as null. Compact is off unless asked for, and the callers below do not
// ask.
template <class T> Json WriteShared(const std::shared_ptr<T>& value, bool compact = false) {
    return value ? WriteMembers(*value, Table, compact) : Json(nullptr);
}

// Counts from 0 to N - 1, so the enumeration's values must run without gaps from 0: N = 5 covers
// values 0 to 4. The table keeps views of the names, so the function must return strings that
// last, and never null.
template <class E, std::size_t N> std::array<std::pair<E, std::string_view>, N> NamesOf(const char* (*name)(E)) {
    std::array<std::pair<E, std::string_view>, N> table{};
    for (std::size_t i = 0; i < N; ++i)
        table[i] = {static_cast<E>(i), name(static_cast<E>(i))};
    return table;
}

// The counts must grow with their enumerations; a value added past the end would have no name in
// the table.
const auto CategoryNames = NamesOf<CellCategory, 16>(&ToString);
const auto DirectionNames = NamesOf<Direction, 5>(&ToString);
const auto TutorialNames = NamesOf<TutorialType, 5>(&ToString);
const auto SlotKindNames = NamesOf<BoxColorSlotKind, 4>(&ToString);
// Spelled out pair by pair, so these do not depend on the numbers behind the values.
constexpr std::pair<SceneComponentKind, std::string_view> SceneComponentNames[] = {
    {SceneComponentKind::Rope, "Rope"},
    {SceneComponentKind::BendyBar, "BendyBar"},
    {SceneComponentKind::RouteSwitch, "RouteSwitch"}};
constexpr std::pair<LockType, std::string_view> LockNames[] = {{LockType::Key, "Key"},
                                                               {LockType::Customer, "Customer"},
                                                               {LockType::Pin, "Pin"},
                                                               {LockType::Crate, "Crate"},
                                                               {LockType::Chain, "Chain"}};

// The nine lowest bits, 0 to 8. A modifier on a higher bit needs this raised, or its numeric form
// is refused.
constexpr std::int32_t AllModifiers = 511;

} // namespace
} // namespace levels::io

namespace Tessaloop::LevelEditor::Data {

using levels::io::ReadMembers;
using levels::io::Table;
using levels::io::WriteMembers;

// clang-format off
bool FromJson(const Json& j, CellCategory& out, ReadContext& c) { return levels::io::ReadNamedEnum<CellCategory>(j, out, c, levels::io::CategoryNames); }
// Each enumeration writes through the table its reader uses, so a name that is written can also be
// read back.
Json ToJson(CellCategory value) { return levels::io::WriteNamedEnum<CellCategory>(value, levels::io::CategoryNames); }
bool FromJson(const Json& j, Direction& out, ReadContext& c) { return levels::io::ReadNamedEnum<Direction>(j, out, c, levels::io::DirectionNames); }
Json ToJson(Direction value) { return levels::io::WriteNamedEnum<Direction>(value, levels::io::DirectionNames); }
// Uses the table listed by hand, so a new lock kind needs a line there before files can name it.
bool FromJson(const Json& j, LockType& out, ReadContext& c) { return levels::io::ReadNamedEnum<LockType>(j, out, c, levels::io::LockNames); }
Json ToJson(LockType value) { return levels::io::WriteNamedEnum<LockType>(value, levels::io::LockNames); }
bool FromJson(const Json& j, TutorialType& out, ReadContext& c) { return levels::io::ReadNamedEnum<TutorialType>(j, out, c, levels::io::TutorialNames); }
Json ToJson(TutorialType value) { return levels::io::WriteNamedEnum<TutorialType>(value, levels::io::TutorialNames); }
bool FromJson(const Json& j, BoxColorSlotKind& out, ReadContext& c) { return levels::io::ReadNamedEnum<BoxColorSlotKind>(j, out, c, levels::io::SlotKindNames); }
Json ToJson(BoxColorSlotKind value) { return levels::io::WriteNamedEnum<BoxColorSlotKind>(value, levels::io::SlotKindNames); }
bool FromJson(const Json& j, SceneComponentKind& out, ReadContext& c) { return levels::io::ReadNamedEnum<SceneComponentKind>(j, out, c, levels::io::SceneComponentNames); }
Json ToJson(SceneComponentKind value) { return levels::io::WriteNamedEnum<SceneComponentKind>(value, levels::io::SceneComponentNames); }
// clang-format on

bool FromJson(const Json& j, CellModifiers& out, ReadContext& context) {
    // Anything but an array is read as the combined flags in one number.
    if (!j.is_array()) {
        std::int32_t bits = 0;
        if (!platform::json::ReadValue(j, bits, context)) return false;
        // One bit outside the mask refuses the whole number: 512 & ~511 is 512, so it fails, while
        // 511 passes. Negative numbers fail too, as their high bits are set.
        if ((bits & ~levels::io::AllModifiers) != 0) {
            context.Problem("unknown modifier flags " + std::to_string(bits));
            return false;
        }
        out = static_cast<CellModifiers>(bits);
        return true;
    }
    // Starts from no flags, so the file's list replaces the modifiers already there instead of
    // adding to them.
    CellModifiers value = CellModifiers::None;
    for (std::size_t i = 0; i < j.size(); ++i) {
        bool known = false;
        // The kind is checked first because asking a non-string for its string reference throws. A
        // name given twice has no further effect, as the flags are combined with or.
        if (j[i].is_string())
            for (const auto& [name, flag] : levels::io::CellModifierNames)
                if (j[i].get_ref<const std::string&>() == name) {
                    value = value | flag;
                    known = true;
                }
        // The index is put on the path just for the report. An unknown entry does not end the
        // read: the known flags are still stored, and the problem is what marks the level as bad.
        auto scope = context.Index(i);
        if (!known) context.Problem("unknown modifier");
    }
    out = value;
    return true;
}

// Writes the list form even if the file held a number, so a saved level shows its modifiers by
// name.
Json ToJson(CellModifiers value) {
    Json out = Json::array();
    for (const auto& [name, flag] : levels::io::CellModifierNames)
        if (HasFlag(value, flag)) out.push_back(name);
    return out;
}

bool FromJson(const Json& j, BoxColorSlotRef& out, ReadContext& c) {
    return ReadMembers(j, out, c, Table);
}
Json ToJson(const BoxColorSlotRef& value) {
    // A reference to nothing is written as null instead of an object full of defaults.
    return value.IsNone() ? Json(nullptr) : WriteMembers(value, Table);
}
// The overload takes the pointer, not the record, so that an absent lock can be told from one with
// default values. LockData's namespace counts for lookup on a shared_ptr to it, so this is found
// here.
bool FromJson(const Json& j, std::shared_ptr<LockData>& out, ReadContext& c) {
    return levels::io::ReadShared(j, out, c);
}
Json ToJson(const std::shared_ptr<LockData>& value) {
    return levels::io::WriteShared(value);
}
// A gate is created by the read itself, so a cell has one just when the file gives it.
bool FromJson(const Json& j, std::shared_ptr<GateData>& out, ReadContext& c) {
    return levels::io::ReadShared(j, out, c);
}
Json ToJson(const std::shared_ptr<GateData>& value) {
    return levels::io::WriteShared(value);
}
// Reading a container leads on to its stored boxes, each read by the BoxItemData pair below.
bool FromJson(const Json& j, std::shared_ptr<ContainerData>& out, ReadContext& c) {
    return levels::io::ReadShared(j, out, c);
}
Json ToJson(const std::shared_ptr<ContainerData>& value) {
    return levels::io::WriteShared(value);
}
bool FromJson(const Json& j, BoxItemData& out, ReadContext& c) {
    return ReadMembers(j, out, c, Table);
}
Json ToJson(const BoxItemData& value) {
    // Compact with no list of names to keep, so a box at its defaults takes very little room.
    return WriteMembers(value, Table, true);
}
bool FromJson(const Json& j, CustomerLaneData& out, ReadContext& c) {
    return ReadMembers(j, out, c, Table);
}
// Lanes are written in full, without the compact form used for cells and boxes.
Json ToJson(const CustomerLaneData& value) {
    return WriteMembers(value, Table);
}
bool FromJson(const Json& j, MovingGroupData& out, ReadContext& c) {
    return ReadMembers(j, out, c, Table);
}
Json ToJson(const MovingGroupData& value) {
    return WriteMembers(value, Table);
}
// Movement goes through v without a wrapper here, unlike the group's vector of the same name.
bool FromJson(const Json& j, MovingLineData& out, ReadContext& c) {
    return ReadMembers(j, out, c, Table);
}
Json ToJson(const MovingLineData& value) {
    return WriteMembers(value, Table);
}
bool FromJson(const Json& j, SceneComponentData& out, ReadContext& c) {
    return ReadMembers(j, out, c, Table);
}
// Members at their defaults are left out: a rope needs only its ends.
Json ToJson(const SceneComponentData& value) {
    return WriteMembers(value, Table, true, {"Type"});
}
bool FromJson(const Json& j, CellData& out, ReadContext& c) {
    return ReadMembers(j, out, c, Table);
}
// Members at their defaults are left out so that files stay readable; the reader restores them.
Json ToJson(const CellData& value) {
    // The two listed members are written even at their defaults, so a cell at [0, 0] still states
    // where it is and what it is.
    return WriteMembers(value, Table, true, {"Position", "Category"});
}

} // namespace Tessaloop::LevelEditor::Data

namespace levels {

using platform::json::Json;
using platform::json::ReadContext;

// These two types live in the outer namespace, so their overloads must too; placed beside the
// others they would not be found by argument-dependent lookup. They still use the same table
// object.
bool FromJson(const Json& j, ColorData& out, ReadContext& c) {
    return io::ReadMembers(j, out, c, io::Table);
}
Json ToJson(const ColorData& value) {
    return io::WriteMembers(value, io::Table);
}
bool FromJson(const Json& j, SingleBallSlot& out, ReadContext& c) {
    return io::ReadMembers(j, out, c, io::Table);
}
// The slot's colour is written by the same wrapper as ColorData's, so both appear as [r, g, b, a].
Json ToJson(const SingleBallSlot& value) {
    return io::WriteMembers(value, io::Table);
}

} // namespace levels
