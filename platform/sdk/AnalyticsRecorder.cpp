#include "platform/sdk/detail/AnalyticsRecorder.h"

#include "platform/sdk/detail/SdkLog.h"

#include <algorithm>
#include <fstream>

namespace platform::sdk {

void AnalyticsRecorder::TrackCustomEvent(const std::string& name, const std::optional<ContextMap>& properties,
                                         const std::optional<std::string>& eventType,
                                         const std::optional<std::vector<AnalyticsProvider>>& providers,
                                         const ContextMap& context) {
    nlohmann::ordered_json data;
    data["properties"] = properties ? ToJson(*properties) : nullptr;
    data["eventType"] = eventType ? nlohmann::ordered_json(*eventType) : nullptr;
    if (providers) {
        data["providers"] = nlohmann::ordered_json::array();
        for (auto p : *providers)
            data["providers"].push_back(static_cast<int>(p));
    } else {
        data["providers"] = nullptr;
    }
    ContextMap merged = SessionContextFor(name);
    merged.Merge(context);
    data["context"] = ToJson(merged);
    Record("custom_event", name, std::move(data));
}

void AnalyticsRecorder::AddSessionContextParameter(const std::string& key, std::optional<ContextValue> value,
                                                   std::optional<std::vector<std::string>> eventNames) {
    session_.erase(std::remove_if(session_.begin(), session_.end(), [&key](const auto& p) { return p.key == key; }),
                   session_.end());
    if (value) session_.push_back({key, std::move(*value), std::move(eventNames)});
}

ContextMap AnalyticsRecorder::SessionContextFor(const std::string& eventName) const {
    ContextMap map;
    for (const auto& p : session_) {
        if (p.eventNames && std::find(p.eventNames->begin(), p.eventNames->end(), eventName) == p.eventNames->end())
            continue;
        map.Set(p.key, p.value);
    }
    return map;
}

void AnalyticsRecorder::Record(const std::string& kind, const std::string& name, nlohmann::ordered_json data) {
    entries_.push_back({kind, name, data});
    if (path_.empty()) return;
    nlohmann::ordered_json line;
    line["kind"] = kind;
    line["name"] = name;
    line["data"] = std::move(data);
    AppendLine(line);
}

void AnalyticsRecorder::AppendLine(const nlohmann::ordered_json& line) {
    try {
        // Replacement of invalid UTF-8 keeps one bad text from failing the whole line.
        std::string text = line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
        std::ofstream file(path_, std::ios::app | std::ios::binary);
        file << text << '\n';
        file.flush();
        if (file) return;
    } catch (...) {}
    if (writeFailures_++ == 0) SdkLogWrite(SdkLogLevel::Warning, "Analytics: cannot append to the analytics file");
}

std::vector<AnalyticsEntry> AnalyticsRecorder::Find(const std::string& kind, const std::string& name) const {
    std::vector<AnalyticsEntry> found;
    for (const auto& e : entries_)
        if (e.kind == kind && (name.empty() || e.name == name)) found.push_back(e);
    return found;
}

} // namespace platform::sdk
