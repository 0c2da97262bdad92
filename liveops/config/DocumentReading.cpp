/*
 * Reads typed members out of a parsed JSON object and turns a wrong kind or range into a
 * DocumentError that carries the member path. The Read overloads find their value through
 * Object::Member, which also notes the name; the destructor compares those notes with the members
 * present and reports the rest as unknown. Output arguments are left alone when a member is absent
 * or null. Path scopes must be open when Fail runs, since it takes the path from the context at
 * that moment.
 */
#include "liveops/config/DocumentReading.h"

#include "platform/log/Log.h"
#include "platform/text/Strings.h"
#include "platform/text/TimeSpan.h"

#include <exception>
#include <limits>

namespace liveops::document {
namespace {

bool SameName(std::string_view a, std::string_view b) {
    return a.size() == b.size() && platform::Strings::Equals(a, b, platform::StringComparison::OrdinalIgnoreCase);
}

// One bit per name length, with lengths of 63 and more sharing the top bit. Members of lengths 4
// and 7 give the mask 0x90; asking for a name of length 5 tests 0x20 and is answered without a
// scan.
std::uint64_t LengthBit(std::size_t length) {
    return std::uint64_t{1} << (length < 63 ? length : 63);
}

// False for most pairs of names that differ even ignoring case, by their length and their first and last letters
// (letter case is ASCII's): a cheap test before the comparison.
bool MaybeSameName(std::string_view a, std::string_view b) {
    // Clearing bit 0x20 ignores ASCII letter case but also lets through pairs such as '@' and '`',
    // so a true result still needs SameName.
    if (a.size() != b.size()) return false;
    if (a.empty()) return true;
    return ((a.front() ^ b.front()) & ~0x20) == 0 && ((a.back() ^ b.back()) & ~0x20) == 0;
}

} // namespace

std::string RequireType(Object& object) {
    const std::optional<Value> type = object.Member("type");
    // Fails before the path is extended, so a missing type is reported at the object itself; a
    // type that is not a text is reported under "type".
    if (!type) Fail(object.Context(), "Missing type property");
    auto scope = object.Enter("type");
    return Text(*type, object.Context());
}

std::string Refusal(const platform::json::ReadReport& report) {
    if (!report.ParseError.empty()) return report.ParseError;
    // ReadTree puts the refusal at the front of the problems, so the first one is the reason the
    // read failed.
    return report.Problems.empty() ? std::string("unreadable document") : report.Problems.front();
}

void LogProblems(std::string_view source, const std::vector<std::string>& problems) {
    for (const auto& problem : problems)
        platform::Log::Warning("DadoriRora: " + std::string(source) + ": " + problem);
}

void Fail(const ReadContext& context, std::string_view text) {
    const std::string& path = context.Path();
    // At the root the path is empty, and the message reads, for example, "(document): expected an
    // object, found array".
    throw DocumentError((path.empty() ? std::string("(document)") : path) + ": " + std::string(text));
}

void Expected(const ReadContext& context, std::string_view expected, const Value& found) {
    Fail(context, "expected " + std::string(expected) + ", found " + found.KindName());
}

Object::Object(const Value& value, ReadContext& context)
    : json_(value), context_(context), uncaught_(std::uncaught_exceptions()) {
    if (!value.is_object()) Expected(context, "an object", value);
    for (const Value entry : value)
        lengths_ |= LengthBit(entry.key().size());
}

Object::~Object() {
    // A refused object is not reported member by member: the refusal says enough.
    if (std::uncaught_exceptions() > uncaught_) return;
    // Unknown members are looked for only when fewer were found than exist. Once the 32 slots for
    // names are full, later names are not remembered, so the report is skipped rather than call an
    // asked member unknown.
    if (found_ < json_.size() && askedCount_ < asked_.size()) ReportUnknown();
}

void Object::ReportUnknown() {
    // This runs inside a destructor, where an escaping exception would end the program.
    try {
        for (const Value entry : json_) {
            bool known = false;
            for (std::size_t i = 0; i < askedCount_ && !known; ++i)
                known = SameName(entry.key(), asked_[i]);
            if (known) continue;
            auto scope = context_.Member(entry.key());
            context_.Problem("unknown member, ignored");
        }
    } catch (const std::exception&) {
        // Out of memory while reporting: the read itself stands.
    }
}

// Keeps the view of the name, not a copy, so the characters behind it must live as long as this
// object; string literals do.
std::optional<Value> Object::Member(std::string_view name) {
    const std::uint64_t length = LengthBit(name.size());
    bool asked = false;
    if (askedLengths_ & length)
        for (std::size_t i = 0; i < askedCount_ && !asked; ++i)
            asked = asked_[i] == name;
    if (!asked && askedCount_ < asked_.size()) {
        asked_[askedCount_++] = name;
        askedLengths_ |= length;
    }
    // One pass: the last exact name wins (as a JSON value keeps the last of two), else the first that matches
    // ignoring case.
    if (!(lengths_ & length)) return std::nullopt;
    std::optional<Value> exact, folded;
    for (const Value entry : json_) {
        const std::string_view key = entry.key();
        if (!MaybeSameName(key, name)) continue;
        if (key == name)
            exact = entry;
        else if (!folded && SameName(key, name))
            folded = entry;
    }
    std::optional<Value> found = exact ? exact : folded;
    if (!found) return std::nullopt;
    // Counted on the first ask and before the null test, so a null member is known and not
    // reported, although the caller gets nothing.
    if (!asked) ++found_;
    if (found->is_null()) return std::nullopt;
    return found;
}

std::string Text(const Value& value, const ReadContext& context) {
    if (!value.is_string()) Expected(context, "a text", value);
    return std::string(value.Text());
}

std::int32_t Int32(const Value& value, const ReadContext& context) {
    if (value.kind() == Value::Kind::Integer) {
        const auto number = value.Integer();
        if (std::in_range<std::int32_t>(number)) return static_cast<std::int32_t>(number);
    }
    // 3000000000 ends here with "expected a 32-bit integer, found integer". So does 1.0, because a
    // number written with a fraction is of kind Float.
    Expected(context, "a 32-bit integer", value);
}

std::int32_t Enum(const Value& value, const std::vector<std::string_view>& names, const ReadContext& context) {
    if (value.is_string()) {
        const std::string_view text = value.Text();
        for (std::size_t i = 0; i < names.size(); ++i)
            if (platform::Strings::Equals(text, names[i], platform::StringComparison::OrdinalIgnoreCase))
                return static_cast<std::int32_t>(i);
        Fail(context, "unknown name \"" + std::string(text) + "\"");
    }
    const std::int32_t number = Int32(value, context);
    // With three names the numbers 0 to 2 pass, while -1 and 3 are refused. A number written as a
    // text, such as "1", is compared with the names instead.
    if (number < 0 || static_cast<std::size_t>(number) >= names.size()) Fail(context, "unknown value");
    return number;
}

// The plain members are the bulk of a document: their path is built only when one is refused.
void Object::Read(std::string_view name, std::string& out) {
    const std::optional<Value> value = Member(name);
    if (!value) return;
    if (value->is_string()) {
        out.assign(value->Text());
        return;
    }
    auto scope = Enter(name);
    Expected(context_, "a text", *value);
}

void Object::Read(std::string_view name, bool& out) {
    const std::optional<Value> value = Member(name);
    if (!value) return;
    if (value->is_boolean()) {
        out = value->Boolean();
        return;
    }
    auto scope = Enter(name);
    Expected(context_, "a flag", *value);
}

void Object::Read(std::string_view name, std::int32_t& out) {
    const std::optional<Value> value = Member(name);
    if (!value) return;
    if (value->kind() == Value::Kind::Integer && std::in_range<std::int32_t>(value->Integer())) {
        out = static_cast<std::int32_t>(value->Integer());
        return;
    }
    auto scope = Enter(name);
    // The test above has already failed, so this call throws; it is made for its message.
    Int32(*value, context_);
}

void Object::Read(std::string_view name, std::vector<std::string>& out) {
    const std::optional<Value> value = Member(name);
    if (!value) return;
    if (!value->is_array()) {
        auto scope = Enter(name);
        Expected(context_, "an array", *value);
    }
    // Cleared only once the value is known to be an array, so the entries replace the caller's
    // default instead of being added to it.
    out.clear();
    out.reserve(value->size());
    for (const Value entry : *value) {
        if (entry.is_string()) {
            out.emplace_back(entry.Text());
            continue;
        }
        auto scope = Enter(name);
        // Each accepted entry adds one element, so the size of the output is also the index of the
        // refused entry. A null entry is refused, unlike a null member.
        auto at = context_.Index(out.size());
        Expected(context_, "a text", entry);
    }
}

void Object::Read(std::string_view name, std::vector<std::int32_t>& out) {
    const std::optional<Value> value = Member(name);
    if (!value) return;
    auto scope = Enter(name);
    out.clear();
    ForEach(*value, context_, [this, &out](const Value& entry) { out.push_back(Int32(entry, context_)); });
}

void Object::Read(std::string_view name, std::optional<platform::DateTime>& out) {
    const std::optional<Value> value = Member(name);
    if (!value) return;
    auto scope = Enter(name);
    // Parsed into a local first, so a refused text leaves the caller's value as it was.
    platform::DateTime parsed;
    if (!platform::DateTime::TryParse(Text(*value, context_), parsed, platform::DateTimeStyles::RoundtripKind))
        Fail(context_, "expected a date-time");
    out = parsed;
}

void Object::ReadTimeOfDay(std::string_view name, platform::TimeSpan& out) {
    const std::optional<Value> value = Member(name);
    if (!value) return;
    auto scope = Enter(name);
    platform::TimeSpan parsed;
    // Accepts zero up to one tick short of a day; negative spans and a span of exactly one day are
    // refused.
    if (!platform::TimeSpan::TryParse(Text(*value, context_), parsed) || parsed < platform::TimeSpan::Zero() ||
        parsed.Ticks() >= platform::TimeSpan::TicksPerDay)
        Fail(context_, "expected a time of day");
    out = parsed;
}

void Object::ReadEnum(std::string_view name, const std::vector<std::string_view>& names, std::int32_t& out) {
    const std::optional<Value> value = Member(name);
    if (!value) return;
    auto scope = Enter(name);
    out = Enum(*value, names, context_);
}

} // namespace liveops::document
