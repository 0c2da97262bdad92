// Analytics context values and maps. A map keeps its keys in insertion order (the order events are reported in);
// setting a key again replaces its value in place.
#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace platform::sdk {

using ContextValue = std::variant<int, std::string, bool, float>;

class ContextMap {
public:
    using Entry = std::pair<std::string, ContextValue>;

    ContextMap() = default;
    ContextMap(std::initializer_list<Entry> entries) {
        for (const auto& e : entries)
            Set(e.first, e.second);
    }
    void Set(const std::string& key, ContextValue value);
    void Set(const std::string& key, const char* value) { Set(key, ContextValue(std::string(value ? value : ""))); }
    bool Remove(const std::string& key);
    const ContextValue* Find(const std::string& key) const;
    bool Contains(const std::string& key) const { return Find(key) != nullptr; }
    size_t Size() const { return entries_.size(); }
    bool Empty() const { return entries_.empty(); }
    auto begin() const { return entries_.begin(); }
    auto end() const { return entries_.end(); }
    // Adds or replaces every entry of other, in its order.
    void Merge(const ContextMap& other);

private:
    std::vector<Entry> entries_;
};

nlohmann::ordered_json ToJson(const ContextValue& value);
nlohmann::ordered_json ToJson(const ContextMap& map);

} // namespace platform::sdk
