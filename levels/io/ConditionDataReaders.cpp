#include "levels/io/ConditionDataReaders.h"

#include "levels/data/CellData.h"

#include <map>

namespace levels::io {

using Kettlevane::Essentials::ConditionData;
using Kettlevane::Essentials::ConditionType;
using platform::json::Json;

namespace {

struct Entry {
    ConditionDataReaders::Reader reader;
    ConditionDataReaders::Writer writer;
};

std::map<ConditionType, Entry> Builtins() {
    std::map<ConditionType, Entry> table;
    table[ConditionType::RemovablePillar] = {
        [](const Json& j, const std::string& path, JsonFields& f) {
            auto pillar = std::make_shared<Tessaloop::LevelEditor::Data::RemovablePillarData>();
            f.Int(j, path, "Size", pillar->Size);
            return pillar;
        },
        [](const ConditionData& d, Json& out) {
            out["Size"] = static_cast<const Tessaloop::LevelEditor::Data::RemovablePillarData&>(d).Size;
        }};
    return table;
}

std::map<ConditionType, Entry>& Table() {
    static std::map<ConditionType, Entry> table = Builtins();
    return table;
}

} // namespace

void ConditionDataReaders::Register(ConditionType type, Reader reader, Writer writer) {
    Table()[type] = {std::move(reader), std::move(writer)};
}

void ConditionDataReaders::Reset() {
    Table() = Builtins();
}

std::shared_ptr<ConditionData> ConditionDataReaders::Read(const Json& record, const std::string& path,
                                                          JsonFields& fields) {
    if (!record.is_object()) {
        fields.Error(path, "expected a condition record");
        return nullptr;
    }
    ConditionType type = ConditionType::None;
    fields.Enum(record, path, "Type", type, &Kettlevane::Essentials::ToString, 0, 600);
    auto it = Table().find(type);
    if (it == Table().end() || !it->second.reader) {
        fields.Error(path + ".Type",
                     "no level-file reader for condition kind " + std::to_string(static_cast<int>(type)));
        return nullptr;
    }
    return it->second.reader(record, path, fields);
}

Json ConditionDataReaders::Write(const ConditionData& data) {
    auto it = Table().find(data.ConditionType());
    if (it == Table().end() || !it->second.writer) return nullptr;
    Json out = Json::object();
    out["Type"] = Kettlevane::Essentials::ToString(data.ConditionType());
    it->second.writer(data, out);
    return out;
}

} // namespace levels::io
