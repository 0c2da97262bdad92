#include "persistence/repository/ISaveable.h"

namespace persistence {

bool ReadStoredRecord(const std::string& text, ISaveable& record, std::string& reason,
                      std::vector<std::string>& clamped) {
    std::string parseError;
    auto json = platform::json::TryParse(text, &parseError);
    if (!json) {
        reason = parseError.empty() ? "unreadable JSON" : parseError;
        return false;
    }
    const platform::json::ReadReport report = record.ReadJson(*json);
    // A member of the wrong type means the file is not what this game wrote: the whole record is unreadable, so
    // that the kept generation is used rather than a record with holes.
    if (!report.Clean()) {
        reason = report.WrongTopLevel && report.Problems.empty() ? "not a record object" : report.Summary();
        return false;
    }
    record.ClampToRange(clamped);
    return true;
}

} // namespace persistence
