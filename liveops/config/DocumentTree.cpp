/*
 * Turns JSON text into a flat tree: one array of nodes in reading order, and one string holding
 * the names and texts that nodes point into by offset and length. Tree::Parse first runs
 * DirectReader and, when that gives up, starts again with the JSON library's event reader; both
 * feed a TreeBuilder, so the result has one shape. A node's next index leads past its whole
 * subtree, which lets Copy cut out a value as one slice. A Value reads through a pointer to its
 * tree, so the tree must outlive it.
 */
#include "liveops/config/DocumentTree.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

namespace liveops::document {

using Kind = Value::Kind;
using platform::json::Json;

// Receives the reader's events and appends one node per value; open containers wait on a stack for their end.
struct TreeBuilder {
    using number_integer_t = Json::number_integer_t;
    using number_unsigned_t = Json::number_unsigned_t;
    using number_float_t = Json::number_float_t;
    using string_t = Json::string_t;
    using binary_t = Json::binary_t;

    Tree& tree;
    // Indices of the containers not yet closed, innermost last. Indices stay right when the node
    // array grows, where pointers would not.
    std::vector<std::uint32_t> open;
    // The member name of the next value, already in the tree's texts.
    std::uint32_t keyAt = 0, keyLength = 0;
    bool hasKey = false;
    std::string error;

    // For {"a":[1,2],"b":3} the nodes are the object, the array, 1, 2 and 3, with next values 5,
    // 4, 3, 4 and 5; the object and the array each count 2. The returned reference holds only
    // until the next Add, which may move the array.
    Tree::Node& Add(Kind kind) {
        Tree::Node node;
        node.kind = kind;
        if (hasKey) {
            node.keyAt = keyAt;
            node.keyLength = keyLength;
            // A name belongs to one value only; left set, it would also be given to the first
            // entry of an array it names.
            hasKey = false;
        }
        if (!open.empty()) ++tree.nodes_[open.back()].count;
        tree.nodes_.push_back(node);
        // Final for a plain value. For a container this is provisional until Close moves it past
        // the contents.
        tree.nodes_.back().next = static_cast<std::uint32_t>(tree.nodes_.size());
        return tree.nodes_.back();
    }
    bool Open(Kind kind) {
        // Only containers count towards the depth, so a plain value may stand inside MaxDepth open
        // ones. Returning false stops either reader.
        if (open.size() >= static_cast<std::size_t>(platform::json::MaxDepth)) {
            error = "JSON nesting is deeper than " + std::to_string(platform::json::MaxDepth) + " levels";
            return false;
        }
        // Add comes before the push, so the new container is counted in its parent and not in
        // itself.
        Add(kind);
        open.push_back(static_cast<std::uint32_t>(tree.nodes_.size() - 1));
        return true;
    }
    bool Close() {
        // The index just after the last descendant; an empty container points to the node right
        // behind it.
        tree.nodes_[open.back()].next = static_cast<std::uint32_t>(tree.nodes_.size());
        open.pop_back();
        return true;
    }

    bool null() { return Add(Kind::Null), true; }
    bool boolean(bool value) { return Add(Kind::Boolean).boolean = value, true; }
    bool number_integer(number_integer_t value) { return Add(Kind::Integer).integer = value, true; }
    // 5 becomes an Integer node and 9223372036854775808, one above the signed maximum, an Unsigned
    // one. Int32 in the document reader accepts only the Integer kind, so small numbers must
    // arrive as that.
    bool number_unsigned(number_unsigned_t value) {
        // Values within the signed range read as signed ones, as the JSON library's own values do not.
        if (value <= static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()))
            return Add(Kind::Integer).integer = static_cast<std::int64_t>(value), true;
        return Add(Kind::Unsigned).unsignedInteger = value, true;
    }
    bool number_float(number_float_t value, const string_t&) { return Add(Kind::Float).number = value, true; }
    bool string(string_t& value) {
        Tree::Node& node = Add(Kind::String);
        // The start is the size of the texts before the append, so this line must come before the
        // next one.
        node.text = {static_cast<std::uint32_t>(tree.texts_.size()), static_cast<std::uint32_t>(value.size())};
        tree.texts_ += value;
        return true;
    }
    // JSON text has no binary values; the method is there because the library's event interface
    // asks for it.
    bool binary(binary_t&) { return false; }
    // The size argument is not used: Add counts the members as they come.
    bool start_object(std::size_t) { return Open(Kind::Object); }
    bool key(string_t& name) {
        keyAt = static_cast<std::uint32_t>(tree.texts_.size());
        keyLength = static_cast<std::uint32_t>(name.size());
        tree.texts_ += name;
        hasKey = true;
        return true;
    }
    bool end_object() { return Close(); }
    bool start_array(std::size_t) { return Open(Kind::Array); }
    bool end_array() { return Close(); }
    // The library's message is kept for Tree::Parse, which hands it on in the report.
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& e) {
        error = e.what();
        return false;
    }

    // For the direct reader below.
    std::string& Texts() { return tree.texts_; }
    // Needs at least one open container; DirectReader::Read checks that first.
    bool InObject() const { return tree.nodes_[open.back()].kind == Kind::Object; }
    // Writes to the newest node, so it must directly follow the Add of that string.
    void SetText(std::uint32_t at, std::uint32_t length) { tree.nodes_.back().text = {at, length}; }
};

// The common case, read directly from the text into the tree: strict JSON with no byte-order mark, strings of
// well-formed UTF-8, finite numbers, nesting within the depth limit. It builds the same nodes and texts as the
// library's event reader; whatever it does not take (every fault, and the rare forms above) is left to that reader,
// which then gives the tree or the library's own message.
class DirectReader {
public:
    DirectReader(std::string_view text, TreeBuilder& builder)
        : at_(text.data()), end_(text.data() + text.size()), builder_(builder) {}

    // Each turn of the outer loop starts one value, and the inner loop then closes the containers
    // that end there. For [1,{}] the turns read '[', then 1 up to the comma, then the empty
    // object, after which ']' closes the array. No recursion is used, so nesting does not grow the
    // call stack.
    bool Read() {
        for (;;) {
            SkipSpace();
            if (at_ == end_) return false;
            const char c = *at_;
            if (c == '{' || c == '[') {
                ++at_;
                if (!builder_.Open(c == '{' ? Kind::Object : Kind::Array)) return false;
                SkipSpace();
                if (at_ == end_) return false;
                // An immediate end is accepted only right after the opening. In [1,] the comma
                // leads to a new value, ']' is not one, and the read gives up.
                if (*at_ == (c == '{' ? '}' : ']')) {
                    ++at_;
                    builder_.Close();
                } else {
                    // In an object the first name is read here and its value in the next turn; in
                    // an array the next turn reads the first entry directly.
                    if (c == '{' && !Key()) return false;
                    continue;
                }
            } else if (!Scalar()) {
                return false;
            }
            // A value is complete: close what ends here, then a separator asks for the next value.
            for (;;) {
                SkipSpace();
                // With nothing left open the root is complete, and only white space may follow: "1
                // 2" is left to the library.
                if (builder_.open.empty()) return at_ == end_;
                if (at_ == end_) return false;
                const bool object = builder_.InObject();
                if (*at_ == ',') {
                    ++at_;
                    if (object) {
                        SkipSpace();
                        if (!Key()) return false;
                    }
                    break;
                }
                if (*at_ != (object ? '}' : ']')) return false;
                ++at_;
                builder_.Close();
            }
        }
    }

private:
    void SkipSpace() {
        while (at_ != end_ && (*at_ == ' ' || *at_ == '\n' || *at_ == '\r' || *at_ == '\t'))
            ++at_;
    }

    // A member name and its colon.
    bool Key() {
        std::uint32_t at = 0, length = 0;
        if (!String(at, length)) return false;
        SkipSpace();
        if (at_ == end_ || *at_ != ':') return false;
        ++at_;
        // Has the effect of TreeBuilder::key, but String has already put the name into the texts.
        builder_.keyAt = at;
        builder_.keyLength = length;
        builder_.hasKey = true;
        return true;
    }

    bool Scalar() {
        switch (*at_) {
        case '"': {
            std::uint32_t at = 0, length = 0;
            if (!String(at, length)) return false;
            // The text was appended before the node is added, so a failed string leaves no node
            // behind.
            builder_.Add(Kind::String);
            builder_.SetText(at, length);
            return true;
        }
        case 't':
            // The node is added only if the whole word matches. For "truex" the word is taken, and
            // the 'x' then fails as a separator.
            return Literal("true") && builder_.boolean(true);
        case 'f':
            return Literal("false") && builder_.boolean(false);
        case 'n':
            return Literal("null") && builder_.null();
        default:
            return Number();
        }
    }

    bool Literal(std::string_view word) {
        if (static_cast<std::size_t>(end_ - at_) < word.size() || std::string_view(at_, word.size()) != word)
            return false;
        at_ += word.size();
        return true;
    }

    static bool Digit(char c) { return c >= '0' && c <= '9'; }

    // Checks the JSON number grammar by hand, because from_chars is looser and would accept "01".
    // Any fraction or exponent makes the number a Float, even a whole one such as 1.0 or 1e2.
    bool Number() {
        const char* start = at_;
        const bool negative = at_ != end_ && *at_ == '-';
        if (negative) ++at_;
        if (at_ == end_ || !Digit(*at_)) return false;
        // A leading 0 stands alone: in "01" the 1 is left over and fails as a separator.
        if (*at_ == '0')
            ++at_;
        else
            while (at_ != end_ && Digit(*at_))
                ++at_;
        bool integer = true;
        if (at_ != end_ && *at_ == '.') {
            ++at_;
            if (at_ == end_ || !Digit(*at_)) return false;
            while (at_ != end_ && Digit(*at_))
                ++at_;
            integer = false;
        }
        if (at_ != end_ && (*at_ == 'e' || *at_ == 'E')) {
            ++at_;
            if (at_ != end_ && (*at_ == '+' || *at_ == '-')) ++at_;
            if (at_ == end_ || !Digit(*at_)) return false;
            while (at_ != end_ && Digit(*at_))
                ++at_;
            integer = false;
        }
        if (integer) {
            // Integers out of the 64-bit ranges read as floating numbers, as the library reads them.
            if (negative) {
                std::int64_t value = 0;
                if (std::from_chars(start, at_, value).ec == std::errc()) return builder_.number_integer(value);
            } else {
                // 18446744073709551616, one above the unsigned maximum, does not fit and falls
                // through to the floating read below.
                std::uint64_t value = 0;
                if (std::from_chars(start, at_, value).ec == std::errc()) return builder_.number_unsigned(value);
            }
        }
        double value = 0;
        const auto [end, failed] = std::from_chars(start, at_, value);
        // A number out of range for a double, such as 1e999, is not decided here but left to the
        // library.
        if (failed != std::errc() || end != at_ || !std::isfinite(value)) return false;
        return builder_.number_float(value, empty_);
    }

    static int Hex(char c) {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    }
    // The four hex digits after "\\u", or -1.
    int CodeUnit() {
        // The position moves only when all four digits are good. For 20AC the unit grows 2, 32,
        // 522, 8364.
        if (end_ - at_ < 4) return -1;
        int unit = 0;
        for (int i = 0; i < 4; ++i) {
            const int digit = Hex(at_[i]);
            if (digit < 0) return -1;
            unit = unit * 16 + digit;
        }
        at_ += 4;
        return unit;
    }

    // Splits a code point into six-bit groups behind a lead byte: 0x20AC gives E2 82 AC. The
    // caller must not pass a surrogate or a code above 0x10FFFF; Escape keeps to that.
    void AppendUtf8(std::uint32_t code) {
        std::string& out = builder_.Texts();
        if (code < 0x80) {
            out += static_cast<char>(code);
        } else if (code < 0x800) {
            out += static_cast<char>(0xC0 | (code >> 6));
            out += static_cast<char>(0x80 | (code & 0x3F));
        } else if (code < 0x10000) {
            out += static_cast<char>(0xE0 | (code >> 12));
            out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (code & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (code >> 18));
            out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (code & 0x3F));
        }
    }

    // One escape after its backslash.
    bool Escape() {
        if (at_ == end_) return false;
        const char c = *at_++;
        switch (c) {
        case '"':
        case '\\':
        case '/':
            builder_.Texts() += c;
            return true;
        case 'b':
            builder_.Texts() += '\b';
            return true;
        case 'f':
            builder_.Texts() += '\f';
            return true;
        case 'n':
            builder_.Texts() += '\n';
            return true;
        case 'r':
            builder_.Texts() += '\r';
            return true;
        case 't':
            builder_.Texts() += '\t';
            return true;
        case 'u': {
            const int unit = CodeUnit();
            // Refuses bad hex digits and a low surrogate without its high one.
            if (unit < 0 || (unit >= 0xDC00 && unit <= 0xDFFF)) return false;
            if (unit < 0xD800 || unit > 0xDBFF) {
                AppendUtf8(static_cast<std::uint32_t>(unit));
                return true;
            }
            // A high surrogate must be followed by its low one.
            if (end_ - at_ < 2 || at_[0] != '\\' || at_[1] != 'u') return false;
            at_ += 2;
            const int low = CodeUnit();
            // A failed CodeUnit gives -1, which this range test refuses too.
            if (low < 0xDC00 || low > 0xDFFF) return false;
            // Each half carries ten bits: D83D and DE00 give 0x10000 + 0xF400 + 0x200 = 0x1F600.
            AppendUtf8(0x10000 + ((static_cast<std::uint32_t>(unit) - 0xD800) << 10) +
                       (static_cast<std::uint32_t>(low) - 0xDC00));
            return true;
        }
        default:
            return false;
        }
    }

    // One well-formed UTF-8 sequence of two to four bytes.
    bool Utf8() {
        // char may be signed, so bytes are compared as unsigned. The caller makes sure there is at
        // least one byte.
        const auto byte = [this](std::ptrdiff_t i) { return static_cast<unsigned char>(at_[i]); };
        const unsigned char lead = byte(0);
        int length = 0;
        unsigned char low = 0x80, high = 0xBF; // range of the second byte
        // C0 and C1 are left out because they could only start overlong forms of ASCII; 80 to BF
        // cannot start a sequence.
        if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3;
            // The narrower second byte keeps out overlong forms (after E0 and F0), encoded
            // surrogates (after ED) and codes above 0x10FFFF (after F4).
            if (lead == 0xE0) low = 0xA0;
            if (lead == 0xED) high = 0x9F;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4;
            if (lead == 0xF0) low = 0x90;
            if (lead == 0xF4) high = 0x8F;
        } else {
            return false;
        }
        // The length is tested first, so no byte past the end is read.
        if (end_ - at_ < length || byte(1) < low || byte(1) > high) return false;
        for (int i = 2; i < length; ++i)
            if (byte(i) < 0x80 || byte(i) > 0xBF) return false;
        builder_.Texts().append(at_, static_cast<std::size_t>(length));
        at_ += length;
        return true;
    }

    // A string from its opening quote, appended to the tree's texts.
    bool String(std::uint32_t& at, std::uint32_t& length) {
        if (at_ == end_ || *at_ != '"') return false;
        ++at_;
        std::string& out = builder_.Texts();
        const std::size_t first = out.size();
        for (;;) {
            // Plain ASCII is gathered as a run and appended in one go; only a quote, a backslash,
            // a control character or a non-ASCII byte ends the run.
            const char* run = at_;
            while (at_ != end_) {
                const auto c = static_cast<unsigned char>(*at_);
                if (c == '"' || c == '\\' || c < 0x20 || c >= 0x80) break;
                ++at_;
            }
            out.append(run, static_cast<std::size_t>(at_ - run));
            if (at_ == end_) return false;
            const auto c = static_cast<unsigned char>(*at_);
            if (c == '"') {
                ++at_;
                break;
            }
            if (c == '\\') {
                ++at_;
                if (!Escape()) return false;
            } else if (c < 0x20 || !Utf8()) {
                return false;
            }
        }
        at = static_cast<std::uint32_t>(first);
        // Counted in bytes after decoding: an escape such as \n adds one byte, not two.
        length = static_cast<std::uint32_t>(out.size() - first);
        return true;
    }

    // The next unread byte; the reader keeps pointers into the caller's text, which must stay
    // alive during Read.
    const char* at_;
    const char* end_;
    TreeBuilder& builder_;
    // Passed to number_float, which wants the number's source text but ignores it.
    const Json::string_t empty_;
};

std::optional<Tree> Tree::Parse(std::string_view text, platform::json::ReadReport* report) {
    Tree tree;
    // Rough guesses that save regrowth; a text that needs more still grows the arrays.
    tree.nodes_.reserve(text.size() / 8 + 1);
    tree.texts_.reserve(text.size() / 2 + 1);
    {
        TreeBuilder direct{tree, {}, 0, 0, false, {}};
        if (DirectReader(text, direct).Read()) return tree;
    }
    // The direct reader may have stopped halfway, so its nodes and texts are dropped and a fresh
    // builder starts with no open containers or pending name.
    tree.nodes_.clear();
    tree.texts_.clear();
    TreeBuilder builder{tree, {}, 0, 0, false, {}};
    bool read = false;
    try {
        read = Json::sax_parse(text.begin(), text.end(), &builder);
    } catch (const Json::exception& e) {
        builder.error = e.what();
    }
    if (!read || tree.nodes_.empty()) {
        // The report may be null. The fixed text stands in when the reader stopped without giving
        // a message.
        if (report) report->ParseError = builder.error.empty() ? std::string("unreadable JSON") : builder.error;
        return std::nullopt;
    }
    return tree;
}

// Goes through text, so a Json gets the same node kinds as a download: an unsigned 5 becomes an
// Integer here as well.
Tree Tree::FromJson(const Json& json) {
    return *Parse(platform::json::WriteCompact(json));
}

// Copies the nodes from the value up to its next index. Taking "a" out of {"a":[1,2],"b":3} copies
// nodes 1 to 3, and their next values 4, 3 and 4 become 3, 2 and 3.
Tree Tree::Copy(const Value& value) {
    const Tree& from = *value.tree_;
    const std::uint32_t first = value.index_, last = from.nodes_[first].next;
    Tree tree;
    tree.nodes_.assign(from.nodes_.begin() + first, from.nodes_.begin() + last);
    // A value's texts were appended in reading order, after its own member name: they are one run of the texts.
    Node& root = tree.nodes_.front();
    // The copy is a root and has no name, so the old name is dropped and kept out of the text
    // range below.
    root.keyAt = root.keyLength = 0;
    std::uint32_t low = std::numeric_limits<std::uint32_t>::max(), high = 0;
    const auto widen = [&](std::uint32_t at, std::uint32_t length) {
        low = std::min(low, at);
        high = std::max(high, at + length);
    };
    for (std::size_t i = 0; i < tree.nodes_.size(); ++i) {
        const Node& node = tree.nodes_[i];
        if (i > 0 && node.keyLength > 0) widen(node.keyAt, node.keyLength);
        if (node.kind == Kind::String) widen(node.text.at, node.text.length);
    }
    // No node had a text or name, so the range was never set; an empty run at 0 is taken.
    if (low > high) low = high;
    tree.texts_.assign(from.texts_, low, high - low);
    for (std::size_t i = 0; i < tree.nodes_.size(); ++i) {
        Node& node = tree.nodes_[i];
        node.next -= first;
        // A name of length 0 took no part in the range, so it gets offset 0; subtracting low could
        // wrap below zero.
        if (i > 0) node.keyAt = node.keyLength > 0 ? node.keyAt - low : 0;
        if (node.kind == Kind::String) node.text.at = node.text.length > 0 ? node.text.at - low : 0;
    }
    return tree;
}

const char* Value::KindName() const {
    switch (kind()) {
    case Kind::Object:
        return "object";
    case Kind::Array:
        return "array";
    case Kind::String:
        return "string";
    case Kind::Integer:
    // Both integer kinds share one word, since these names serve the messages built by Expected.
    case Kind::Unsigned:
        return "integer";
    case Kind::Float:
        return "number";
    case Kind::Boolean:
        return "boolean";
    case Kind::Null:
        break;
    }
    return "null";
}

// This and the accessors below do not check the kind; the caller must have tested it first.
bool Value::Boolean() const {
    return tree_->nodes_[index_].boolean;
}

std::int64_t Value::Integer() const {
    return tree_->nodes_[index_].integer;
}

std::uint64_t Value::Unsigned() const {
    return tree_->nodes_[index_].unsignedInteger;
}

double Value::Number() const {
    return tree_->nodes_[index_].number;
}

// The view points into the tree's own texts and is valid only while that tree lives unchanged.
std::string_view Value::Text() const {
    const auto& node = tree_->nodes_[index_];
    return std::string_view(tree_->texts_).substr(node.text.at, node.text.length);
}

// Calls itself once per nested value; the depth stays within MaxDepth, because TreeBuilder::Open
// allows no deeper tree.
Json ToJson(const Value& value) {
    switch (value.kind()) {
    case Kind::Null:
        return nullptr;
    case Kind::Boolean:
        return value.Boolean();
    case Kind::Integer:
        return value.Integer();
    case Kind::Unsigned:
        return value.Unsigned();
    case Kind::Float:
        return Json(value.Number());
    case Kind::String:
        return std::string(value.Text());
    case Kind::Array: {
        Json array = Json::array();
        auto& entries = array.get_ref<Json::array_t&>();
        entries.reserve(value.size());
        for (const Value entry : value)
            entries.push_back(ToJson(entry));
        return array;
    }
    case Kind::Object: {
        Json object = Json::object();
        auto& members = object.get_ref<Json::object_t&>();
        members.reserve(value.size());
        // Of two members of one name, the later value counts, in the earlier one's place.
        for (const Value member : value) {
            auto [at, added] = members.emplace(std::string(member.key()), ToJson(member));
            // Converted again because the first result may already have been moved from.
            // {"a":1,"b":2,"a":3} becomes {"a":3,"b":2}.
            if (!added) at->second = ToJson(member);
        }
        return object;
    }
    }
    return nullptr;
}

} // namespace liveops::document
