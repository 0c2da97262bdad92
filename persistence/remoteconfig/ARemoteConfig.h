// A feature's remote-configuration asset: the designer's copy of the feature's record, replaced at start-up by the
// publisher SDK's remote record of the same type when it has one.
#pragma once

#include "foundation/logging/LoggerUtils.h"
#include "platform/core/Exceptions.h"
#include "platform/di/TypeName.h"
#include "platform/json/Record.h"
#include "platform/sdk/TolmicBrask.h"

#include <initializer_list>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace persistence {

// Keeps one member of a remote record within [low, high]; a value outside is listed in `refused`
// ("ReviveDockBallCount -5") and takes `fallback` (the record's built-in default), and the asset then puts the
// designer's value in its place.
template <typename T>
void KeepWithin(T& value, T low, T high, T fallback, const char* name, std::vector<std::string>& refused) {
    if (value >= low && value <= high) return;
    refused.push_back(std::string(name) + " " + std::to_string(value));
    value = fallback;
}

// The members of `designer` that `remote` also has, through nested records; a member `remote` gives as something
// other than a record is taken whole.
inline platform::json::Json DesignerOverlap(const platform::json::Json& designer, const platform::json::Json& remote) {
    if (!designer.is_object() || !remote.is_object()) return designer;
    platform::json::Json overlap = platform::json::Json::object();
    for (const auto& [name, value] : designer.items()) {
        auto found = remote.find(name);
        if (found != remote.end()) overlap[name] = DesignerOverlap(value, *found);
    }
    return overlap;
}

// Keeps a member that names one of a few values (an enumeration carried as text) among `known`; another value is
// listed in `refused` ("OocVariant \"banner\"") like a value out of range.
inline void KeepOneOf(std::string& value, std::initializer_list<const char*> known, const std::string& fallback,
                      const char* name, std::vector<std::string>& refused) {
    for (const char* k : known)
        if (value == k) return;
    refused.push_back(std::string(name) + " \"" + value + "\"");
    value = fallback;
}

// A shipped remote record that is meant to play with other values than its designer copy says why in this member;
// like every member whose name begins with "_", the note is for people and is not read as a setting.
inline constexpr const char* kDiffersFromDesignerCopyNote = "_differsFromDesignerCopy";

class ARemoteConfig {
public:
    virtual ~ARemoteConfig() = default;
    virtual void ApplyRemote() = 0;
    // The asset's type name, the key of its designer copy in the container file ("ReviveData").
    virtual const std::string& AssetName() const = 0;
    // Fills the designer copy from authored JSON; false when the value is not a record.
    virtual bool ReadDesignerCopy(const platform::json::Json& value) = 0;
    // The key of the feature's record in the publisher SDK's remote configuration ("ReviveConfig").
    virtual const std::string& RemoteKey() const = 0;
    // The designer copy as JSON, every member written.
    virtual platform::json::Json DesignerCopyJson() const = 0;
    // A remote record as this feature reads it (members it lacks at their built-in defaults), written back as JSON;
    // nothing when it is not a record.
    virtual std::optional<platform::json::Json> ReadRemoteRecord(const platform::json::Json& value) const = 0;

protected:
    virtual void OnRemoteLoaded(bool success) { (void)success; }
};

// `TAsset` is the asset type itself (for its name); `TData` is the feature's record.
template <typename TAsset, typename TData> class ARemoteConfigOf : public ARemoteConfig {
public:
    using DataType = TData;

    // The designer's copy and the record in force (absent until ApplyRemote).
    std::shared_ptr<TData> Data = std::make_shared<TData>();
    std::shared_ptr<TData> currentData;

    std::shared_ptr<TData> GetData() const { return currentData ? currentData : Data; }

    void ApplyRemote() override {
        // Members the remote record gets wrong keep the designer's values; those it leaves out keep the built-in
        // defaults.
        std::optional<TData> item =
            platform::sdk::TolmicBrask::GetItem<TData>(std::function<bool(const nlohmann::json&, TData&)>(
                [designer = Data](const nlohmann::json& entry, TData& out) {
                    return FillFromRemote(entry, out, designer.get());
                }));
        if (item) {
            currentData = std::make_shared<TData>(std::move(*item));
            OnRemoteLoaded(true);
            return;
        }
        currentData = Data;
        OnRemoteLoaded(false);
        Kettlevane::Essentials::LoggerUtils::LogException(platform::Exception(
            "RemoteConfig::Data for " + platform::di::TypeName<TData>() + " is null! Check TolmicTune configuration."));
    }
    const std::string& AssetName() const override { return platform::di::TypeName<TAsset>(); }
    const std::string& RemoteKey() const override { return platform::di::TypeName<TData>(); }
    platform::json::Json DesignerCopyJson() const override { return platform::json::WriteValue(*Data); }
    std::optional<platform::json::Json> ReadRemoteRecord(const platform::json::Json& value) const override {
        TData record;
        if (!platform::json::ReadJson(value, record).Usable()) return std::nullopt;
        return platform::json::WriteValue(record);
    }
    bool ReadDesignerCopy(const platform::json::Json& value) override {
        auto copy = std::make_shared<TData>();
        if (!platform::json::ReadJson(value, *copy).Usable()) return false;
        Data = copy;
        return true;
    }

private:
    static void Report(const std::string& text) {
        Kettlevane::Essentials::LoggerUtils::LogException(
            platform::Exception("RemoteConfig::" + platform::di::TypeName<TData>() + text));
    }

    static bool FillFromRemote(const nlohmann::json& entry, TData& out, const TData* designer) {
        // Members whose names begin with "_" are notes for the people who edit the document, never settings.
        platform::json::Json remote(entry);
        if (remote.is_object())
            for (auto member = remote.begin(); member != remote.end();)
                member = member.key().starts_with('_') ? remote.erase(member) : std::next(member);
        const platform::json::Json designerJson =
            designer ? platform::json::WriteValue(*designer) : platform::json::WriteValue(TData{});
        // The members the remote record has start at the designer's values: one it cannot give keeps that value.
        if (remote.is_object()) platform::json::ReadJson(DesignerOverlap(designerJson, remote), out);
        platform::json::ReadOptions options;
        options.ReportUnknownMembers = true;
        const platform::json::ReadReport report = platform::json::ReadJson(remote, out, options);
        if (!report.Usable()) return false;
        // Wrongly typed and unknown members, each reported by record and member.
        for (const std::string& problem : report.Problems)
            Report(": " + problem + "; the designer's value is kept.");
        // A record that knows its members' ranges and values refuses the others: each one reported, each member
        // back at the designer's value.
        if constexpr (requires(TData & d, std::vector<std::string> & r) { d.KeepInRange(r); }) {
            std::vector<std::string> refused;
            out.KeepInRange(refused);
            if (refused.empty()) return true;
            platform::json::Json patched = platform::json::WriteValue(out);
            for (const std::string& member : refused) {
                Report("." + member + " is out of range; the designer's value is kept.");
                const std::string name = member.substr(0, member.find(' '));
                if (designerJson.contains(name)) patched[name] = designerJson[name];
            }
            platform::json::ReadJson(patched, out);
        }
        return true;
    }
};

} // namespace persistence
