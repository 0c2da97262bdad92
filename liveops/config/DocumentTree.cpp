#include "liveops/config/DocumentTree.h"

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
    std::vector<std::uint32_t> open;
    // The member name of the next value, already in the tree's texts.
    std::uint32_t keyAt = 0, keyLength = 0;
    bool hasKey = false;
    std::string error;

    Tree::Node& Add(Kind kind) {
        Tree::Node node;
        node.kind = kind;
        if (hasKey) {
            node.keyAt = keyAt;
            node.keyLength = keyLength;
            hasKey = false;
        }
        if (!open.empty()) ++tree.nodes_[open.back()].count;
        tree.nodes_.push_back(node);
        tree.nodes_.back().next = static_cast<std::uint32_t>(tree.nodes_.size());
        return tree.nodes_.back();
    }
    bool Open(Kind kind) {
        if (open.size() >= static_cast<std::size_t>(platform::json::MaxDepth)) {
            error = "JSON nesting is deeper than " + std::to_string(platform::json::MaxDepth) + " levels";
            return false;
        }
        Add(kind);
        open.push_back(static_cast<std::uint32_t>(tree.nodes_.size() - 1));
        return true;
    }
    bool Close() {
        tree.nodes_[open.back()].next = static_cast<std::uint32_t>(tree.nodes_.size());
        open.pop_back();
        return true;
    }

    bool null() { return Add(Kind::Null), true; }
    bool boolean(bool value) { return Add(Kind::Boolean).boolean = value, true; }
    bool number_integer(number_integer_t value) { return Add(Kind::Integer).integer = value, true; }
    bool number_unsigned(number_unsigned_t value) {
        // Values within the signed range read as signed ones, as the JSON library's own values do not.
        if (value <= static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()))
            return Add(Kind::Integer).integer = static_cast<std::int64_t>(value), true;
        return Add(Kind::Unsigned).unsignedInteger = value, true;
    }
    bool number_float(number_float_t value, const string_t&) { return Add(Kind::Float).number = value, true; }
    bool string(string_t& value) {
        Tree::Node& node = Add(Kind::String);
        node.text = {static_cast<std::uint32_t>(tree.texts_.size()), static_cast<std::uint32_t>(value.size())};
        tree.texts_ += value;
        return true;
    }
    bool binary(binary_t&) { return false; }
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
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& e) {
        error = e.what();
        return false;
    }
};

std::optional<Tree> Tree::Parse(std::string_view text, std::string* error) {
    Tree tree;
    tree.nodes_.reserve(text.size() / 8 + 1);
    tree.texts_.reserve(text.size() / 2 + 1);
    TreeBuilder builder{tree, {}, 0, 0, false, {}};
    bool read = false;
    try {
        read = Json::sax_parse(text.begin(), text.end(), &builder);
    } catch (const Json::exception& e) {
        builder.error = e.what();
    }
    if (!read || tree.nodes_.empty()) {
        if (error) *error = builder.error.empty() ? std::string("unreadable JSON") : builder.error;
        return std::nullopt;
    }
    return tree;
}

Tree Tree::FromJson(const Json& json) {
    return *Parse(platform::json::WriteCompact(json));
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

std::string_view Value::Text() const {
    const auto& node = tree_->nodes_[index_];
    return std::string_view(tree_->texts_).substr(node.text.at, node.text.length);
}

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
        for (const Value entry : value)
            array.push_back(ToJson(entry));
        return array;
    }
    case Kind::Object: {
        Json object = Json::object();
        for (const Value member : value)
            object[std::string(member.key())] = ToJson(member);
        return object;
    }
    }
    return nullptr;
}

} // namespace liveops::document
