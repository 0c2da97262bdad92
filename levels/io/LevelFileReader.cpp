#include "levels/io/LevelFileReader.h"

#include "levels/io/CellModifierNames.h"
#include "levels/io/ConditionDataReaders.h"
#include "levels/io/JsonFields.h"
#include "levels/resources/ResourceTypes.h"

namespace levels::io {

using platform::json::Json;
using namespace Tessaloop::LevelEditor::Data;

namespace {

std::string At(const std::string& path, std::size_t i) {
    return path + "[" + std::to_string(i) + "]";
}

// Calls read(element, path) for each element of j[name] when it is a list; true when the member was a list.
template <typename F> bool EachOf(const Json& j, const std::string& path, const char* name, JsonFields& f, F read) {
    auto it = j.find(name);
    if (it == j.end() || it->is_null()) return false;
    if (!it->is_array()) {
        f.Error(path + "." + name, std::string("expected a list, found ") + platform::json::KindName(*it));
        return false;
    }
    for (std::size_t i = 0; i < it->size(); ++i)
        read((*it)[i], At(path + "." + name, i));
    return true;
}

void ReadModifiers(const Json& j, const std::string& path, JsonFields& f, CellModifiers& out) {
    auto it = j.find("Modifiers");
    if (it == j.end() || it->is_null()) return;
    if (!it->is_array()) {
        std::int32_t bits = 0;
        if (f.ToInt(*it, path + ".Modifiers", bits)) out = static_cast<CellModifiers>(bits);
        return;
    }
    CellModifiers value = CellModifiers::None;
    for (std::size_t i = 0; i < it->size(); ++i) {
        const Json& e = (*it)[i];
        bool known = false;
        if (e.is_string())
            for (const auto& [n, flag] : CellModifierNames)
                if (e.get_ref<const std::string&>() == n) {
                    value = value | flag;
                    known = true;
                }
        if (!known) f.Error(At(path + ".Modifiers", i), "unknown modifier");
    }
    out = value;
}

void ReadSlotRef(const Json& j, const std::string& path, JsonFields& f, BoxColorSlotRef& out) {
    auto it = j.find("SwapColorPartner");
    if (it == j.end() || it->is_null()) return;
    const std::string where = path + ".SwapColorPartner";
    if (!it->is_object()) {
        f.Error(where, "expected a slot record");
        return;
    }
    f.Enum(*it, where, "Kind", out.Kind, &ToString, 0, 3);
    f.Int(*it, where, "Layer", out.Layer);
    f.Position(*it, where, "Position", out.Position);
    f.Int(*it, where, "StoredBoxIndex", out.StoredBoxIndex);
}

void ReadConditions(const Json& j, const std::string& path, JsonFields& f, ConditionDataList& out) {
    ConditionDataList list;
    if (EachOf(j, path, "ConditionsData", f, [&](const Json& e, const std::string& p) {
            if (auto data = ConditionDataReaders::Read(e, p, f)) list.push_back(std::move(data));
        }))
        out = std::move(list);
}

std::shared_ptr<LockData> ReadLock(const Json& j, const std::string& path, JsonFields& f) {
    auto it = j.find("Lock");
    if (it == j.end() || it->is_null()) return nullptr;
    const std::string where = path + ".Lock";
    if (!it->is_object()) {
        f.Error(where, "expected a lock record");
        return nullptr;
    }
    auto lock = std::make_shared<LockData>();
    f.Enum(
        *it, where, "Type", lock->Type,
        +[](LockType t) -> const char* {
            static const char* const n[] = {"Key", "Customer", "Pin", "Crate", "Chain"};
            auto i = static_cast<int>(t);
            return i >= 0 && i < 5 ? n[i] : "";
        },
        0, 4);
    f.Int(*it, where, "CustomerCount", lock->CustomerCount);
    f.Int(*it, where, "RequiredColorType", lock->RequiredColorType);
    f.Int(*it, where, "PlanksCount", lock->PlanksCount);
    f.Float(*it, where, "RevealDelay", lock->RevealDelay);
    f.IntList(*it, where, "LockedCellIndices", lock->LockedCellIndices);
    f.Int(*it, where, "ChainGroupIndex", lock->ChainGroupIndex);
    return lock;
}

BoxItemData ReadStoredBox(const Json& j, const std::string& path, JsonFields& f) {
    BoxItemData box;
    if (!j.is_object()) {
        f.Error(path, "expected a stored box record");
        return box;
    }
    f.Int(j, path, "BoxGroupIndex", box.BoxGroupIndex);
    ReadModifiers(j, path, f, box.Modifiers);
    ReadSlotRef(j, path, f, box.SwapColorPartner);
    f.Int(j, path, "PreAssignedColorType", box.PreAssignedColorType);
    f.Int(j, path, "SortOrder", box.SortOrder);
    f.Int(j, path, "SiblingIndex", box.SiblingIndex);
    box.Lock = ReadLock(j, path, f);
    if (j.contains("ConditionsData")) {
        box.ConditionsData = std::make_shared<ConditionDataList>();
        ReadConditions(j, path, f, *box.ConditionsData);
    }
    return box;
}

std::shared_ptr<GateData> ReadGate(const Json& j, const std::string& path, JsonFields& f) {
    auto it = j.find("Gate");
    if (it == j.end() || it->is_null()) return nullptr;
    const std::string where = path + ".Gate";
    if (!it->is_object()) {
        f.Error(where, "expected a gate record");
        return nullptr;
    }
    auto gate = std::make_shared<GateData>();
    f.Int(*it, where, "Multiplier", gate->Multiplier);
    f.Int(*it, where, "SecondMultiplier", gate->SecondMultiplier);
    f.Float(*it, where, "Delay", gate->Delay);
    f.Float(*it, where, "BallOffset", gate->BallOffset);
    f.Bool(*it, where, "DoNotMultiplyAgain", gate->DoNotMultiplyAgain);
    f.Bool(*it, where, "DoNotCenterBalls", gate->DoNotCenterBalls);
    f.IntList(*it, where, "AssociatedBoxIndices", gate->AssociatedBoxIndices);
    f.IntList(*it, where, "AssociatedTunnelIndices", gate->AssociatedTunnelIndices);
    f.Bool(*it, where, "SetUpBoxesAtStart", gate->SetUpBoxesAtStart);
    return gate;
}

void ReadCell(const Json& j, const std::string& path, JsonFields& f, CellData& cell) {
    if (!j.is_object()) {
        f.Error(path, "expected a cell record");
        return;
    }
    f.Position(j, path, "Position", cell.Position);
    f.Enum(j, path, "Category", cell.Category, &ToString, 0, 15);
    ReadModifiers(j, path, f, cell.Modifiers);
    f.Int(j, path, "BoxGroupIndex", cell.BoxGroupIndex);
    f.Enum(j, path, "Direction", cell.Direction, &ToString, 0, 4);
    f.Int(j, path, "ConnectedToCellIndex", cell.ConnectedToCellIndex);
    ReadSlotRef(j, path, f, cell.SwapColorPartner);
    f.Int(j, path, "BoxMultiplier", cell.BoxMultiplier);
    f.Int(j, path, "PreAssignedColorType", cell.PreAssignedColorType);
    f.Position(j, path, "AnchorPosition", cell.AnchorPosition);
    f.Int(j, path, "Layer", cell.Layer);
    f.Int(j, path, "SortOrder", cell.SortOrder);
    f.Int(j, path, "SiblingIndex", cell.SiblingIndex);
    if (auto it = j.find("Container"); it != j.end() && !it->is_null()) {
        cell.Container = std::make_shared<ContainerData>();
        if (it->is_object())
            EachOf(*it, path + ".Container", "StoredBoxes", f, [&](const Json& e, const std::string& p) {
                cell.Container->StoredBoxes.push_back(ReadStoredBox(e, p, f));
            });
        else
            f.Error(path + ".Container", "expected a container record");
    }
    cell.Gate = ReadGate(j, path, f);
    cell.Lock = ReadLock(j, path, f);
    ReadConditions(j, path, f, cell.Conditions);
}

CustomerLaneData ReadLane(const Json& j, const std::string& path, JsonFields& f) {
    CustomerLaneData lane;
    if (!j.is_object()) {
        f.Error(path, "expected a lane record");
        return lane;
    }
    f.Float(j, path, "HiddenPercentage", lane.HiddenPercentage);
    f.IntList(j, path, "LockedCustomer", lane.LockedCustomer);
    f.IntList(j, path, "ConnectedCustomer", lane.ConnectedCustomer);
    f.IntList(j, path, "CrateCustomer", lane.CrateCustomer);
    f.IntList(j, path, "IceCustomer", lane.IceCustomer);
    return lane;
}

void ReadLevel(const Json& j, JsonFields& f, LevelDataSO& level, const LevelFileReader::SchemeLookup& schemes) {
    const std::string root = "level";
    f.Bool(j, root, "hardLevel", level._hardLevel);
    f.Bool(j, root, "veryHardLevel", level._veryHardLevel);
    f.Int(j, root, "dockId", level._dockId);
    f.Int(j, root, "lockedSpots", level._lockedSpots);
    f.Enum(j, root, "tutorialType", level._tutorialType, &ToString, 0, 4);
    std::optional<std::string> scheme;
    f.OptString(j, root, "colorScheme", scheme);
    if (scheme && !scheme->empty()) {
        level._colorScheme = schemes ? schemes(*scheme) : nullptr;
        if (!level._colorScheme) f.Error(root + ".colorScheme", "unknown colour scheme \"" + *scheme + "\"");
    }
    f.Int(j, root, "colors", level._colors);
    f.Int(j, root, "colorsForLoop", level._colorsForLoop);
    f.IntList(j, root, "randColorList", level._randColorList);
    f.IntList(j, root, "seeds", level._seeds);
    f.Int(j, root, "activeSeedIndex", level._activeSeedIndex);
    f.Int(j, root, "seedStrategy", level._seedStrategy);
    f.Bool(j, root, "evenDistribution", level._evenDistribution);
    f.Bool(j, root, "disableColorRandomizationForUATesting", level._disableColorRandomizationForUATesting);
    f.Bool(j, root, "excludeSwapsFromCustomers", level._excludeSwapsFromCustomers);
    std::vector<CustomerLaneData> lanes;
    if (EachOf(j, root, "customerLaneDatas", f,
               [&](const Json& e, const std::string& p) { lanes.push_back(ReadLane(e, p, f)); }))
        level._customerLaneDatas = std::move(lanes);
    EachOf(j, root, "cells", f, [&](const Json& e, const std::string& p) {
        CellData cell;
        ReadCell(e, p, f, cell);
        level._cells.push_back(std::move(cell));
    });
    EachOf(j, root, "walls", f, [&](const Json& e, const std::string& p) {
        platform::Vector2Int pos;
        if (f.ToPosition(e, p, pos)) level._walls.push_back(pos);
    });
    f.Vector(j, root, "boxesParentLocalPosition", level._boxesParentLocalPosition);
    // The board is built column by column: a width past the widest board would build walls for ever.
    std::int32_t columns = level._gridColumns;
    f.Int(j, root, "gridColumns", columns);
    if (columns > Data::LevelDataSO::MaxGridColumns)
        f.Error(root + ".gridColumns", "expected at most " + std::to_string(Data::LevelDataSO::MaxGridColumns));
    else
        level._gridColumns = columns;
    f.Float(j, root, "prefabRootXOffset", level._prefabRootXOffset);
    f.OptString(j, root, "parentLevelId", level._parentLevelId);
    f.Int(j, root, "levelDataVersion", level._levelDataVersion);
    f.Bool(j, root, "isMigratedLevel", level._isMigratedLevel);
    f.IntList(j, root, "preAssignedColorOrder", level._preAssignedColorOrder);
    f.IntList(j, root, "customerColorOrder", level._customerColorOrder);
    f.OptString(j, root, "lastSavedUtc", level._lastSavedUtc);
}

} // namespace

LevelReadResult LevelFileReader::Parse(std::string_view text, const std::string& name, const std::string& file,
                                       const SchemeLookup& schemes) {
    std::string error;
    auto parsed = platform::json::TryParse(text, &error);
    if (!parsed) return {nullptr, {file + ": not valid JSON: " + error}};
    return FromJson(*parsed, name, file, schemes);
}

LevelReadResult LevelFileReader::FromJson(const Json& document, const std::string& name, const std::string& file,
                                          const SchemeLookup& schemes) {
    LevelReadResult result;
    if (!document.is_object()) {
        result.Errors.push_back(file + ": a level file holds one JSON object");
        return result;
    }
    auto level = std::make_shared<LevelDataSO>();
    level->name = name;
    JsonFields fields(file, &result.Errors);
    try {
        ReadLevel(document, fields, *level, schemes);
    } catch (const std::exception& e) {
        // The typed reads check kinds first; this only guards against a reader added without those checks.
        result.Errors.push_back(file + ": " + e.what());
    }
    result.Level = std::move(level);
    return result;
}

} // namespace levels::io
