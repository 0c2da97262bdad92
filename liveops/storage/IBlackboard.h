// A persisted key-value store of one context (a feature, a campaign, a product, the client itself). Keys are trimmed
// and lower-cased; values are kept as JSON texts and read back as the type asked for.
#pragma once

#include "platform/json/Convert.h"
#include "platform/json/DateTimeJson.h"
#include "platform/json/Record.h"
#include "platform/log/Log.h"

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

namespace liveops {

class IBlackboard {
public:
    virtual ~IBlackboard() = default;
    virtual bool HasKey(std::string_view key) const = 0;
    // Stores the value's JSON; a null value or an empty key changes nothing.
    virtual void SetJson(std::string_view key, const platform::json::Json& value) = 0;
    // The stored JSON text, or nothing.
    virtual std::optional<std::string> GetText(std::string_view key) const = 0;
    virtual std::map<std::string, std::string> GetAll() const = 0;
    virtual void Remove(std::string_view key) = 0;
    virtual void Clear() = 0;

    template <typename T> void Set(std::string_view key, const T& value) {
        if constexpr (platform::json::detail::IsOptional<T>::value) {
            if (!value) return;
        }
        SetJson(key, platform::json::WriteValue(value));
    }
    void Set(std::string_view key, const char* value) {
        if (value) Set(key, std::string(value));
    }

    // The value read as T, or T's default for a missing key, an empty text or a value of another type (logged).
    template <typename T> T Get(std::string_view key) const {
        T result{};
        const std::optional<std::string> text = GetText(key);
        if (!text || text->empty()) return result;
        T value{};
        const platform::json::ReadReport report = platform::json::ReadText(*text, value);
        if (report.Clean()) return value;
        platform::Log::Error("DadoriRora: the blackboard value of " + std::string(key) +
                             " cannot be read: " + report.Summary());
        return result;
    }

    // Trimmed and lower-cased.
    static std::string NormalizeKey(std::string_view key);
};

} // namespace liveops
