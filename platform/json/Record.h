// Reading and writing whole records: text or JSON in, a filled record and a report out. Nothing here throws;
// missing members keep their defaults, wrongly typed ones keep them too and are listed in the report.
#pragma once

#include "platform/json/Convert.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform::json {

struct ReadReport {
    std::string ParseError;            // not empty when the text is not JSON
    bool WrongTopLevel = false;        // the document is JSON but not of the record's kind (for example "null")
    std::vector<std::string> Problems; // members that kept their defaults, with their paths

    // The record was filled from the document (possibly with some members kept at their defaults).
    bool Usable() const { return ParseError.empty() && !WrongTopLevel; }
    bool Clean() const { return Usable() && Problems.empty(); }
    // One line for a log: the parse error, or the problems joined with "; ".
    std::string Summary() const;
};

// Fills `out` from `j`; members that are missing or unreadable keep their values.
template <class T> ReadReport ReadJson(const Json& j, T& out, ReadOptions options = {}) {
    ReadReport report;
    ReadContext context(options);
    try {
        report.WrongTopLevel = !ReadValue(j, out, context);
    } catch (const std::exception& error) {
        report.WrongTopLevel = true;
        context.Problem(std::string("read failed: ") + error.what());
    }
    report.Problems = context.TakeProblems();
    return report;
}

template <class T> ReadReport ReadText(std::string_view text, T& out, ReadOptions options = {}) {
    ReadReport report;
    std::optional<Json> j = TryParse(text, &report.ParseError);
    if (!j) {
        if (report.ParseError.empty()) report.ParseError = "unreadable JSON";
        return report;
    }
    return ReadJson(*j, out, options);
}

// A record built by its default constructor and filled from the text; nothing when the text is not JSON or not
// of the record's kind ("null" gives nothing).
template <class T>
std::optional<T> TryReadText(std::string_view text, ReadReport* report = nullptr, ReadOptions options = {}) {
    T record{};
    ReadReport local = ReadText(text, record, options);
    const bool usable = local.Usable();
    if (report) *report = std::move(local);
    if (!usable) return std::nullopt;
    return record;
}

template <class T> std::string WriteText(const T& value) {
    return WriteCompact(WriteValue(value));
}
template <class T> std::string WriteTextIndented(const T& value, int indent = 2) {
    return WriteIndented(WriteValue(value), indent);
}

} // namespace platform::json
