#include "platform/sdk/EventContext.h"

#include <cmath>

namespace platform::sdk {

void ContextMap::Set(const std::string& key, ContextValue value) {
    for (auto& entry : entries_) {
        if (entry.first == key) {
            entry.second = std::move(value);
            return;
        }
    }
    entries_.emplace_back(key, std::move(value));
}

bool ContextMap::Remove(const std::string& key) {
    for (auto it = entries_.begin(); it != entries_.end(); ++it) {
        if (it->first == key) {
            entries_.erase(it);
            return true;
        }
    }
    return false;
}

const ContextValue* ContextMap::Find(const std::string& key) const {
    for (const auto& entry : entries_)
        if (entry.first == key) return &entry.second;
    return nullptr;
}

void ContextMap::Merge(const ContextMap& other) {
    for (const auto& entry : other)
        Set(entry.first, entry.second);
}

nlohmann::ordered_json ToJson(const ContextValue& value) {
    return std::visit(
        [](const auto& v) -> nlohmann::ordered_json {
            using V = std::decay_t<decltype(v)>;
            // JSON has no NaN or infinity; such a value is written as null rather than breaking the line.
            if constexpr (std::is_same_v<V, float>) {
                if (!std::isfinite(v)) return nullptr;
            }
            return v;
        },
        value);
}

nlohmann::ordered_json ToJson(const ContextMap& map) {
    nlohmann::ordered_json object = nlohmann::ordered_json::object();
    for (const auto& [key, value] : map)
        object[key] = ToJson(value);
    return object;
}

} // namespace platform::sdk
