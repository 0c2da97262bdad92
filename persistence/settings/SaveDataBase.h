// Small, often-read records kept as one JSON text each in the settings store, under the record type's short name,
// and served from a per-type cache so that every screen sees the same object. A stored text that cannot be read
// is reported, kept aside under a new key and replaced by a fresh record, so a damaged entry never blocks a start.
#pragma once

#include "foundation/locator/TypeName.h"
#include "foundation/logging/EngineLogSink.h"
#include "foundation/logging/LoggerUtils.h"
#include "platform/core/Exceptions.h"
#include "platform/json/Record.h"
#include "platform/storage/SettingsStore.h"

#include <memory>
#include <string>

namespace persistence {

template <typename T> class SaveDataBase {
public:
    static std::string Key() { return Kettlevane::Essentials::ShortTypeName<T>(); }

    // The cached record; the store is read when nothing is cached or `noCache` is set.
    static std::shared_ptr<T> Load(bool noCache = false) {
        if (_cache && !noCache) return _cache;
        auto& store = platform::storage::SettingsStore::Instance();
        const std::string text = store.GetString(Key());
        auto record = std::make_shared<T>();
        if (!text.empty()) {
            platform::json::ReadReport report = platform::json::ReadText(text, *record);
            if (!report.Usable()) {
                record = std::make_shared<T>();
                KeepAside(store, text, report);
            }
        }
        _cache = record;
        return record;
    }

    // Stores `data`, flushes the store and makes `data` the cached record.
    static void Save(std::shared_ptr<T> data) {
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
                          const platform::json::ReadReport& report) {
        const std::string aside = AsideKey(store);
        store.SetString(aside, text);
        store.DeleteKey(Key());
        store.Save();
        const std::string reason = report.ParseError.empty() ? report.Summary() : report.ParseError;
        Kettlevane::Essentials::LoggerUtils::LogException(platform::FormatException(reason),
                                                          "SaveDataBase::Unreadable settings record [" + Key() +
                                                              "] kept aside as [" + aside + "]");
    }

    static inline std::shared_ptr<T> _cache;
};

} // namespace persistence
