// Small, often-read records kept as one JSON text each in the settings store, under the record type's short name,
// and served from a per-type cache so that every screen sees the same object. A stored text that cannot be read
// (not JSON, or a member of the wrong type) is reported, kept aside under a new key and replaced by the record of
// the store's previous generation, else by a fresh one, so a damaged entry never blocks a start. Members out of
// range are clamped and reported.
#pragma once

#include "foundation/locator/TypeName.h"
#include "foundation/logging/EngineLogSink.h"
#include "foundation/logging/LoggerUtils.h"
#include "platform/core/Exceptions.h"
#include "platform/json/Record.h"
#include "platform/storage/Reporter.h"
#include "platform/storage/SettingsStore.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace persistence {

template <typename T> class SaveDataBase {
public:
    static std::string Key() { return Kettlevane::Essentials::ShortTypeName<T>(); }

    // The cached record; the store is read when nothing is cached or `noCache` is set.
    static std::shared_ptr<T> Load(bool noCache = false) {
        (void)_registered;
        if (_cache && !noCache) return _cache;
        auto& store = platform::storage::SettingsStore::Instance();
        const std::string text = store.GetString(Key());
        auto record = std::make_shared<T>();
        if (!text.empty()) {
            platform::json::ReadReport report = platform::json::ReadText(text, *record);
            if (!report.Clean()) {
                // Holes from wrongly typed members would pass for real values (a level of 0): the previous
                // generation of the store is used instead, when it holds a readable one.
                record = std::make_shared<T>();
                std::optional<std::string> previous = store.GetPreviousString(Key());
                if (previous && *previous != text && platform::json::ReadText(*previous, *record).Clean()) {
                    KeepAside(store, text, report, *previous);
                } else {
                    record = std::make_shared<T>();
                    KeepAside(store, text, report, std::nullopt);
                }
            }
            Clamp(*record);
        }
        _cache = record;
        return record;
    }
    // Stores `data`, flushes the store and makes `data` the cached record.
    static void Save(std::shared_ptr<T> data) {
        (void)_registered;
        if (!data) return;
        auto& store = platform::storage::SettingsStore::Instance();
        store.SetString(Key(), platform::json::WriteText(*data));
        store.Save();
        _cache = std::move(data);
    }

    static void ForceClearSettingsStore() {
        _cache.reset();
        auto& store = platform::storage::SettingsStore::Instance();
        store.DeleteKey(Key());
        store.Save();
        Kettlevane::Essentials::WriteEngineLog("Cleared settings store key " + Key());
    }

    // Tests: forget the cached record.
    static void ResetCache() { _cache.reset(); }

private:
    // The first free key of the form "<Key>.corrupt-<n>".
    static std::string AsideKey(const platform::storage::SettingsStore& store) {
        for (int n = 1;; ++n) {
            std::string key = Key() + ".corrupt-" + std::to_string(n);
            if (!store.HasKey(key)) return key;
        }
    }

    static void KeepAside(platform::storage::SettingsStore& store, const std::string& text,
                          const platform::json::ReadReport& report, const std::optional<std::string>& recovered) {
        const std::string aside = AsideKey(store);
        store.SetString(aside, text);
        if (recovered)
            store.SetString(Key(), *recovered);
        else
            store.DeleteKey(Key());
        store.Save();
        const std::string reason = report.ParseError.empty() ? report.Summary() : report.ParseError;
        Kettlevane::Essentials::LoggerUtils::LogException(platform::FormatException(reason),
                                                          "SaveDataBase::Unreadable settings record [" + Key() +
                                                              "] kept aside as [" + aside + "]" +
                                                              (recovered ? "; the previous generation is loaded" : ""));
    }
    // Members out of their range are brought back into it and reported.
    static void Clamp(T& record) {
        if constexpr (requires(std::vector<std::string> & changes) { record.ClampToRange(changes); }) {
            std::vector<std::string> changes;
            record.ClampToRange(changes);
            for (const std::string& change : changes)
                platform::storage::Report(platform::storage::ReportLevel::Warning,
                                          "settings record " + Key() + ": " + change);
        }
    }
    // A text the record reads whole from, as the store checks it at load and before rotating its file.
    static bool ReadsWhole(const std::string& text, std::string& reason) {
        T record;
        const platform::json::ReadReport report = platform::json::ReadText(text, record);
        if (report.Clean()) return true;
        reason = report.ParseError.empty() ? report.Summary() : report.ParseError;
        return false;
    }
    static inline std::shared_ptr<T> _cache;
    static inline const bool _registered = (platform::storage::SettingsStore::RegisterRecord(Key(), &ReadsWhole), true);
};

} // namespace persistence
