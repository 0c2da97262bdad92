/*
 * Converts condition records between level-file JSON and their data classes through one table
 * keyed by condition kind. Read takes the kind from "Type" and hands the record to that kind's
 * reader; Write picks the writer by the data's own kind and adds "Type" itself. Three kinds are
 * built in, and Register and Reset change the single table that all callers share. A failed read
 * adds a problem to the context and returns null.
 */
#include "levels/io/ConditionDataReaders.h"

#include "levels/data/CellData.h"
#include "levels/io/RecordMembers.h"

#include <map>

namespace levels::io {

using Kettlevane::Essentials::ConditionData;
using Kettlevane::Essentials::ConditionType;
using Tessaloop::LevelEditor::Data::BlockerBallsData;
using Tessaloop::LevelEditor::Data::RemovablePillarData;
using Tessaloop::LevelEditor::Data::ToggleBoxConditionData;

namespace {

struct Entry {
    ConditionDataReaders::Reader reader;
    ConditionDataReaders::Writer writer;
};

// One list of members serves both directions, so the reader and the writer can't drift apart in
// their names.
constexpr auto PillarMembers = [](auto& v, RemovablePillarData& p) { v("Size", p.Size); };
constexpr auto BlockerMembers = [](auto& v, BlockerBallsData& b) { v("BallsAmount", b.BallsAmount); };
constexpr auto ToggleMembers = [](auto& v, ToggleBoxConditionData& t) { v("StartsLocked", t.StartsLocked); };

// The reader and writer of a record kind from its member table.
template <class T, class Members> Entry RecordEntry(Members members) {
    return {[members](const Json& j, ReadContext& context) -> std::shared_ptr<ConditionData> {
                auto record = std::make_shared<T>();
                ReadMembers(j, *record, context, members, {"Type"});
                // The cast is unchecked: an entry must be stored under the kind that T itself
                // reports, or the writer would treat one class as another.
                return record;
            },
            [members](const ConditionData& d) { return WriteMembers(static_cast<const T&>(d), members); }};
}

std::map<ConditionType, Entry> Builtins() {
    std::map<ConditionType, Entry> table;
    table[ConditionType::RemovablePillar] = RecordEntry<RemovablePillarData>(PillarMembers);
    table[ConditionType::ToggleBox] = RecordEntry<ToggleBoxConditionData>(ToggleMembers);
    table[ConditionType::BlockerBalls] = RecordEntry<BlockerBallsData>(BlockerMembers);
    // A box holds exactly its share of blocker balls.
    const auto readAny = table[ConditionType::BlockerBalls].reader;
    // Wraps the general reader, captured as a copy because this assignment replaces the one in the
    // table.
    table[ConditionType::BlockerBalls].reader = [readAny](const Json& j,
                                                          ReadContext& context) -> std::shared_ptr<ConditionData> {
        auto record = readAny(j, context);
        auto* blockers = static_cast<BlockerBallsData*>(record.get());
        // A null record from the inner reader is passed on as it is; a record with any other
        // amount is refused as a whole, not corrected.
        if (blockers && blockers->BallsAmount != BlockerBallsData::BallsPerBox) {
            // The scope has to be alive when the problem is reported, so that the report points at
            // this member.
            auto scope = context.Member("BallsAmount");
            context.Problem("a box holds " + std::to_string(BlockerBallsData::BallsPerBox) + " blocker balls");
            return nullptr;
        }
        return record;
    };
    return table;
}

std::map<ConditionType, Entry>& Table() {
    // Built on first use, so Register also works when called during static initialisation.
    static std::map<ConditionType, Entry> table = Builtins();
    return table;
}

// The kind named by "Type": a kind's name or number.
bool ReadType(const Json& record, ConditionType& type, ReadContext& context) {
    auto scope = context.Member("Type");
    auto it = record.find("Type");
    if (it == record.end()) {
        context.Problem("missing condition kind");
        return false;
    }
    if (it->is_string()) {
        // Names are found by trying the numbers 0 to 600, so a kind above 600 can't be given by
        // name. Numbers with a null or empty name are skipped, which keeps an empty "Type" from
        // matching one of them.
        for (int v = 0; v <= 600; ++v)
            if (const char* n = Kettlevane::Essentials::ToString(static_cast<ConditionType>(v));
                n && *n && it->get_ref<const std::string&>() == n) {
                type = static_cast<ConditionType>(v);
                return true;
            }
        context.Problem("unknown name \"" + it->get_ref<const std::string&>() + "\"");
        return false;
    }
    return platform::json::ReadValue(*it, type, context);
}

} // namespace

void ConditionDataReaders::Register(ConditionType type, Reader reader, Writer writer) {
    // Replaces both functions of a kind already present, built-in ones included. An empty reader
    // makes Read report a problem; an empty writer makes Write return JSON null.
    Table()[type] = {std::move(reader), std::move(writer)};
}

void ConditionDataReaders::Reset() {
    // Drops every registered kind and undoes replaced built-in ones.
    Table() = Builtins();
}

std::shared_ptr<ConditionData> ConditionDataReaders::Read(const Json& record, ReadContext& context) {
    // Has to come first, since ReadType searches the record for a member.
    if (!ExpectObject(record, context)) return nullptr;
    ConditionType type = ConditionType::None;
    if (!ReadType(record, type, context)) return nullptr;
    auto it = Table().find(type);
    if (it == Table().end() || !it->second.reader) {
        auto scope = context.Member("Type");
        context.Problem("no level-file reader for condition kind " + std::to_string(static_cast<int>(type)));
        return nullptr;
    }
    return it->second.reader(record, context);
}

Json ConditionDataReaders::Write(const ConditionData& data) {
    auto it = Table().find(data.ConditionType());
    // A kind that can't be written gives JSON null without any report, so the caller has to check
    // for it.
    if (it == Table().end() || !it->second.writer) return nullptr;
    Json out = Json::object();
    out["Type"] = Kettlevane::Essentials::ToString(data.ConditionType());
    for (auto& [name, value] : it->second.writer(data).items())
        out[name] = value;
    return out;
}

} // namespace levels::io
