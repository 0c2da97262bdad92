// A read-only tree of one JSON text, built in a single pass of the JSON library's event reader (with the platform
// parser's depth limit): every node in one array and every text in one buffer, so a document of a megabyte is read
// without the many small allocations of a full JSON value. The live-operations readers walk it; `ToJson` gives a
// full JSON value of one part where a record keeps what it was read from.
#pragma once

#include "platform/json/Json.h"
#include "platform/json/Record.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace liveops::document {

class Tree;

// One value of a tree; valid while its tree lives.
class Value {
public:
    enum class Kind : std::uint8_t { Null, Boolean, Integer, Unsigned, Float, String, Array, Object };

    Kind kind() const; // defined below, with the tree
    bool is_null() const { return kind() == Kind::Null; }
    bool is_boolean() const { return kind() == Kind::Boolean; }
    bool is_string() const { return kind() == Kind::String; }
    bool is_array() const { return kind() == Kind::Array; }
    bool is_object() const { return kind() == Kind::Object; }
    bool is_number_integer() const { return kind() == Kind::Integer || kind() == Kind::Unsigned; }
    bool is_number_unsigned() const { return kind() == Kind::Unsigned; }
    // "object", "array", "string", "integer", "number", "boolean" or "null", for reports.
    const char* KindName() const;

    bool Boolean() const;
    std::int64_t Integer() const;
    std::uint64_t Unsigned() const;
    std::string_view Text() const;
    double Number() const;

    // Entries of an array or members of an object.
    std::size_t size() const;
    // The member name of a value inside an object.
    std::string_view key() const;

    class Iterator {
    public:
        Iterator(const Tree* tree, std::uint32_t index) : tree_(tree), index_(index) {}
        Value operator*() const { return Value(tree_, index_); }
        Iterator& operator++();
        bool operator!=(const Iterator& other) const { return index_ != other.index_; }

    private:
        const Tree* tree_;
        std::uint32_t index_;
    };
    Iterator begin() const;
    Iterator end() const;

    bool operator==(const Value& other) const { return tree_ == other.tree_ && index_ == other.index_; }

private:
    friend class Tree;
    Value(const Tree* tree, std::uint32_t index) : tree_(tree), index_(index) {}

    const Tree* tree_;
    std::uint32_t index_;
};

class Tree {
public:
    // The tree of `text`, or nothing with the reason in the report's parse error (text that is not JSON, or nested
    // deeper than the platform parser accepts). Never throws but for memory.
    static std::optional<Tree> Parse(std::string_view text, platform::json::ReadReport* report = nullptr);
    // The tree of a JSON value (tests and records read from values).
    static Tree FromJson(const platform::json::Json& json);
    // A tree of its own holding one value of another tree (a record that keeps what it was read from): a copy of
    // that value's nodes and texts, far cheaper than a full JSON value.
    static Tree Copy(const Value& value);

    Value Root() const { return Value(this, 0); }

private:
    friend class Value;
    friend class Value::Iterator;
    friend struct TreeBuilder;

    struct Node {
        Value::Kind kind = Value::Kind::Null;
        std::uint32_t count = 0; // entries or members
        std::uint32_t next = 0;  // the node after this value and everything inside it
        std::uint32_t keyAt = 0; // member name in `texts_`
        std::uint32_t keyLength = 0;
        union {
            bool boolean;
            std::int64_t integer;
            std::uint64_t unsignedInteger;
            double number;
            struct {
                std::uint32_t at, length;
            } text;
        };
        Node() : integer(0) {}
    };

    std::vector<Node> nodes_;
    std::string texts_;
};

inline Value::Kind Value::kind() const {
    return tree_->nodes_[index_].kind;
}
inline std::size_t Value::size() const {
    return tree_->nodes_[index_].count;
}
inline std::string_view Value::key() const {
    const auto& node = tree_->nodes_[index_];
    return std::string_view(tree_->texts_.data() + node.keyAt, node.keyLength);
}
inline Value::Iterator& Value::Iterator::operator++() {
    index_ = tree_->nodes_[index_].next;
    return *this;
}
inline Value::Iterator Value::begin() const {
    return Iterator(tree_, index_ + 1);
}
inline Value::Iterator Value::end() const {
    return Iterator(tree_, tree_->nodes_[index_].next);
}

// The full JSON value of a part of a tree (member order kept).
platform::json::Json ToJson(const Value& value);

} // namespace liveops::document
