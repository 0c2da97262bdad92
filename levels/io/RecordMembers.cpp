/*
 * Holds the parts of record reading that do not depend on the record's type, so the header's
 * templates can share them. Asset reading fills a report, while the object, member and enumeration
 * checks write to the read context. ReadAssetRecord later copies the context's problems into the
 * report with the file name in front.
 */
#include "levels/io/RecordMembers.h"

#include "platform/assets/Assets.h"

namespace levels::io {

bool MemberNames::Contains(std::string_view name) const {
    for (auto n : names_)
        if (n == name) return true;
    return false;
}

// Either failure leaves the result empty and sets ParseError. The parser's message gets the file
// name added here; the asset layer's message is passed on as it is.
std::optional<Json> ReadAssetJson(const std::string& file, platform::json::ReadReport& report) {
    std::string error;
    auto text = platform::Assets::ReadText(file, &error);
    if (!text) {
        report.ParseError = error;
        return std::nullopt;
    }
    std::optional<Json> out = platform::json::TryParse(*text, &error);
    if (!out) report.ParseError = file + ": not valid JSON: " + error;
    return out;
}

void AppendReport(const platform::json::ReadReport& report, std::vector<std::string>& errors) {
    if (!report.ParseError.empty()) errors.push_back(report.ParseError);
    errors.insert(errors.end(), report.Problems.begin(), report.Problems.end());
}

bool ExpectObject(const Json& j, ReadContext& context) {
    if (j.is_object()) return true;
    context.Problem(std::string("expected an object, found ") + platform::json::KindName(j));
    return false;
}

// Goes on after an unknown member, so one read reports them all.
void ReportUnknownMembers(const Json& object, const MemberNames& known,
                          std::initializer_list<std::string_view> alsoKnown, ReadContext& context) {
    for (const auto& [name, value] : object.items()) {
        (void)value;
        bool listed = known.Contains(name);
        for (auto other : alsoKnown)
            listed = listed || other == name;
        if (listed) continue;
        // Must be open when the problem is recorded, so that its path includes this member.
        auto scope = context.Member(name);
        context.Problem("unknown member");
    }
}

// A string is only compared with names, so "2" in quotes is not taken as the number 2. On failure
// raw is left unchanged.
bool ReadEnumValue(const Json& j, std::int32_t& raw, ReadContext& context,
                   std::span<const std::pair<std::int32_t, std::string_view>> names) {
    if (j.is_string()) {
        const auto& text = j.get_ref<const std::string&>();
        for (const auto& [value, name] : names)
            if (name == text) {
                raw = value;
                return true;
            }
        context.Problem("unknown name \"" + text + "\"");
        return false;
    }
    std::int32_t number = 0;
    if (!platform::json::ReadValue(j, number, context)) return false;
    for (const auto& [value, name] : names)
        if (value == number) {
            raw = value;
            return true;
        }
    context.Problem("no value " + std::to_string(number));
    return false;
}

} // namespace levels::io
