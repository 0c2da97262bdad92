// Remote configuration answered from a local JSON document whose members are keyed by record type name
// ({"ReviveConfig": {...}}). A missing or unreadable entry gives nothing; the failure is logged, never thrown.
#pragma once

#include "platform/di/TypeName.h"
#include "platform/json/Record.h"

#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

namespace platform::sdk {

class RemoteConfig {
public:
    // Replaces the document; false (document emptied) when the text is not a JSON object.
    bool LoadFromText(const std::string& text);
    // False when the file is missing or unreadable.
    bool LoadFromFile(const std::string& path);
    void SetDocument(nlohmann::json document);
    const nlohmann::json* FindEntry(const std::string& typeName) const;

    // T fills itself through nlohmann (a from_json of its own, or members read by its macros). Keyed by the short
    // type name.
    template <typename T> std::optional<T> GetItem() const { return GetItem<T>(di::TypeName<T>()); }
    template <typename T> std::optional<T> GetItem(const std::string& key) const;
    // For records that read themselves: fill returns false when the entry does not fit.
    template <typename T> std::optional<T> GetItem(const std::function<bool(const nlohmann::json&, T&)>& fill) const;

private:
    static void ReportBadEntry(const std::string& key, const char* what);
    nlohmann::json document_ = nlohmann::json::object();
};

template <typename T> std::optional<T> RemoteConfig::GetItem(const std::string& key) const {
    const nlohmann::json* entry = FindEntry(key);
    if (!entry) return std::nullopt;
    try {
        T item{};
        if constexpr (json::Record<T>) {
            // Records read field by field with range checks; a plain conversion would cast any number.
            json::ReadReport report = json::ReadJson(json::Json(*entry), item);
            if (!report.Usable()) {
                ReportBadEntry(key, report.Summary().c_str());
                return std::nullopt;
            }
        } else {
            entry->get_to(item);
        }
        return item;
    } catch (const std::exception& e) {
        ReportBadEntry(key, e.what());
        return std::nullopt;
    }
}

template <typename T>
std::optional<T> RemoteConfig::GetItem(const std::function<bool(const nlohmann::json&, T&)>& fill) const {
    const std::string& key = di::TypeName<T>();
    const nlohmann::json* entry = FindEntry(key);
    if (!entry || !fill) return std::nullopt;
    try {
        T item{};
        if (fill(*entry, item)) return item;
        ReportBadEntry(key, "the record did not accept it");
    } catch (const std::exception& e) {
        ReportBadEntry(key, e.what());
    }
    return std::nullopt;
}

// The debug selection the remote-configuration SDK keeps; the desktop has none saved.
enum class TolmicTuneServerType { tech = 0, staging = 1, dev = 2 };
enum class TolmicTuneStatus { live = 0, wip = 1, history = 2 };

struct TolmicTuneSelection {
    std::string Id;
};

struct TolmicTunePersistentData {
    static TolmicTuneServerType SavedServer() { return TolmicTuneServerType::tech; }
    static std::vector<TolmicTuneSelection> SavedCohorts() { return {}; }
    static std::vector<TolmicTuneSelection> SavedSegments() { return {}; }
    static std::vector<TolmicTuneSelection> SavedABTests() { return {}; }
    static std::optional<TolmicTuneSelection> SavedSandbox() { return std::nullopt; }
    static std::string SavedAppId() { return {}; }
    static std::string SavedVersionId() { return {}; }
    static TolmicTuneStatus SavedStatus() { return TolmicTuneStatus::live; }
};

struct TolmicBraskVariables {
    // The publisher's targeting parameters: none on the desktop.
    static std::optional<std::map<std::string, std::string>> GetTBParams() {
        return std::map<std::string, std::string>{};
    }
};

} // namespace platform::sdk
