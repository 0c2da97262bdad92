// The analytics side of the SDK stand-in: every call is kept in memory for test assertions and, when a file is set,
// appended to it as one JSON object per line. Session-context parameters are attached to the events they apply to.
#pragma once

#include "platform/sdk/detail/AnalyticsRecords.h"
#include "platform/sdk/EventContext.h"

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

namespace platform::sdk {

struct AnalyticsEntry {
    std::string kind; // "custom_event", "game_started", "game_finished", "item_transaction", "attribution_token", ...
    std::string name;
    nlohmann::ordered_json data;
};

class AnalyticsRecorder {
public:
    // Lines are appended to this file (made when missing). An empty path keeps everything in memory only.
    void SetJsonLinesPath(std::string path) { path_ = std::move(path); }
    const std::string& JsonLinesPath() const { return path_; }

    void TrackCustomEvent(const std::string& name, const std::optional<ContextMap>& properties,
                          const std::optional<std::string>& eventType,
                          const std::optional<std::vector<AnalyticsProvider>>& providers, const ContextMap& context);
    void OnGameStarted(const GameStartedParameters& p) { Record("game_started", p.levelDefinitionID, ToJson(p)); }
    void OnGameFinished(const GameFinishedParameters& p) { Record("game_finished", p.levelDefinitionID, ToJson(p)); }
    void OnItemTransaction(const ItemTransactionParameters& p) { Record("item_transaction", p.itemName, ToJson(p)); }

    // A value for the context of later events; eventNames limits it to those events (none: every event). No value
    // removes the key.
    void AddSessionContextParameter(const std::string& key, std::optional<ContextValue> value,
                                    std::optional<std::vector<std::string>> eventNames);
    // The session context that applies to an event of that name.
    ContextMap SessionContextFor(const std::string& eventName) const;

    void Record(const std::string& kind, const std::string& name, nlohmann::ordered_json data);

    const std::vector<AnalyticsEntry>& Entries() const { return entries_; }
    // Entries of one kind (and name, when given).
    std::vector<AnalyticsEntry> Find(const std::string& kind, const std::string& name = {}) const;
    // Lines that could not be written to the file (the entry is still kept in memory).
    int WriteFailures() const { return writeFailures_; }
    void Clear() { entries_.clear(); }

private:
    struct SessionParameter {
        std::string key;
        ContextValue value;
        std::optional<std::vector<std::string>> eventNames;
    };
    void AppendLine(const nlohmann::ordered_json& line);

    std::string path_;
    std::vector<AnalyticsEntry> entries_;
    std::vector<SessionParameter> session_;
    int writeFailures_ = 0;
};

} // namespace platform::sdk
