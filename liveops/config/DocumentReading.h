// Typed reads of the members of a downloaded document or a cache file, on the platform's record layer: every read
// runs under the member path of the platform's read context, so a refusal names where it happened
// ("offers[2].price.amount: expected a 32-bit integer, found a string"). Member names match exactly or, failing
// that, ignoring case; a missing or null member keeps the caller's default; a member of the wrong kind throws
// DocumentError, which the document readers catch to reject the whole document (or one entry of a list). Members
// no reader asked for are reported to the context as unknown and otherwise ignored.
#pragma once

#include "liveops/config/DocumentTree.h"
#include "platform/json/Json.h"
#include "platform/json/ReadContext.h"
#include "platform/json/Record.h"
#include "platform/text/DateTime.h"

#include <array>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace liveops {

class DocumentError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

namespace document {

using platform::json::ReadContext;

// The refusal at the context's current path.
[[noreturn]] void Fail(const ReadContext& context, std::string_view text);
[[noreturn]] void Expected(const ReadContext& context, std::string_view expected, const Value& found);

// The members of one JSON object, read through one context. What is asked for is remembered: when the object is
// left normally, members never asked for are reported as unknown.
class Object {
public:
    // DocumentError when `value` is not an object.
    Object(const Value& value, ReadContext& context);
    ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    // The member, or nothing when absent or null. Of two members of one name, the later one counts.
    std::optional<Value> Member(std::string_view name);
    ReadContext& Context() { return context_; }
    // The path is extended by `name` while the returned scope lives.
    [[nodiscard]] ReadContext::Scope Enter(std::string_view name) { return context_.Member(name); }

    // `read(member)` under the member's path when the member is present and not null; whether it was.
    template <typename ReadOne> bool With(std::string_view name, ReadOne read) {
        const std::optional<Value> value = Member(name);
        if (!value) return false;
        auto scope = Enter(name);
        read(*value);
        return true;
    }
    // Each entry of the array member `name` (nothing when absent or null), under its path.
    template <typename Each> void EachOf(std::string_view name, Each each);

    void Read(std::string_view name, std::string& out);
    void Read(std::string_view name, bool& out);
    void Read(std::string_view name, std::int32_t& out);
    void Read(std::string_view name, std::vector<std::string>& out);
    void Read(std::string_view name, std::vector<std::int32_t>& out);
    // ISO 8601 text.
    void Read(std::string_view name, std::optional<platform::DateTime>& out);
    // "hh:mm:ss" text.
    void ReadTimeOfDay(std::string_view name, platform::TimeSpan& out);
    // A member name (ignoring case) or its number; `names[i]` is the member of value i.
    void ReadEnum(std::string_view name, const std::vector<std::string_view>& names, std::int32_t& out);

private:
    void ReportUnknown();

    Value json_;
    ReadContext& context_;
    // A bit per length of the members' names (most asks are for members a record may lack), and of the names
    // asked for.
    std::uint64_t lengths_ = 0, askedLengths_ = 0;
    // Only the first `askedCount_` are set.
    std::array<std::string_view, 32> asked_;
    std::size_t askedCount_ = 0;
    std::size_t found_ = 0;
    int uncaught_;
};

// Each entry of an array member, under its index in the path.
template <typename Each> void ForEach(const Value& value, ReadContext& context, Each each) {
    if (!value.is_array()) Expected(context, "an array", value);
    std::size_t i = 0;
    for (const Value entry : value) {
        auto scope = context.Index(i++);
        each(entry);
    }
}

// The "type" member that selects a feature or price record; "Missing type property" without one.
std::string RequireType(Object& object);

// One warning per problem of a read, naming the file or document it came from.
void LogProblems(std::string_view source, const std::vector<std::string>& problems);

template <typename Each> void Object::EachOf(std::string_view name, Each each) {
    With(name, [&](const Value& list) { ForEach(list, context_, each); });
}

// Parses `text` into a tree (the platform parser's depth limit applies) and reads it with `read(root, context)`: the
// value, or nothing when the text is not JSON or `read` refused it (the refusal first in the report's problems,
// before the problems found until then). Never throws.
template <typename ReadAll> auto ReadTree(const Value& root, platform::json::ReadReport& report, ReadAll read)
    -> std::optional<std::invoke_result_t<ReadAll, const Value&, ReadContext&>> {
    ReadContext context;
    try {
        auto value = read(root, context);
        report.Problems = context.TakeProblems();
        return value;
    } catch (const std::exception& e) {
        report.WrongTopLevel = true;
        report.Problems = context.TakeProblems();
        report.Problems.insert(report.Problems.begin(), e.what());
        return std::nullopt;
    }
}
template <typename ReadAll> auto ReadText(std::string_view text, platform::json::ReadReport& report, ReadAll read)
    -> std::optional<std::invoke_result_t<ReadAll, const Value&, ReadContext&>> {
    auto tree = Tree::Parse(text, &report);
    if (!tree) return std::nullopt;
    return ReadTree(tree->Root(), report, read);
}
template <typename ReadAll>
auto ReadJson(const platform::json::Json& json, platform::json::ReadReport& report, ReadAll read)
    -> std::optional<std::invoke_result_t<ReadAll, const Value&, ReadContext&>> {
    const Tree tree = Tree::FromJson(json);
    return ReadTree(tree.Root(), report, read);
}
// Why a read gave nothing: the parse error or the refusal.
std::string Refusal(const platform::json::ReadReport& report);

std::string Text(const Value& value, const ReadContext& context);
std::int32_t Int32(const Value& value, const ReadContext& context);
std::int32_t Enum(const Value& value, const std::vector<std::string_view>& names, const ReadContext& context);

} // namespace document
} // namespace liveops
