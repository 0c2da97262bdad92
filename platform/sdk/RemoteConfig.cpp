#include "platform/sdk/RemoteConfig.h"

#include "platform/sdk/detail/SdkLog.h"

#include <fstream>
#include <sstream>

namespace platform::sdk {

bool RemoteConfig::LoadFromText(const std::string& text) {
    // Through the platform parser, whose size and nesting limits keep a hostile document from exhausting the stack.
    std::string error;
    std::optional<json::Json> parsed = json::TryParse(text, &error);
    if (!parsed || !parsed->is_object()) {
        SdkLogWrite(SdkLogLevel::Error, "RemoteConfig: the configuration document is not a JSON object" +
                                            (error.empty() ? std::string() : ": " + error));
        document_ = nlohmann::json::object();
        return false;
    }
    document_ = nlohmann::json(*parsed);
    return true;
}

bool RemoteConfig::LoadFromFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        SdkLogWrite(SdkLogLevel::Warning, "RemoteConfig: no configuration file; every item is missing");
        document_ = nlohmann::json::object();
        return false;
    }
    std::ostringstream text;
    text << file.rdbuf();
    return LoadFromText(text.str());
}

void RemoteConfig::SetDocument(nlohmann::json document) {
    document_ = document.is_object() ? std::move(document) : nlohmann::json::object();
}

const nlohmann::json* RemoteConfig::FindEntry(const std::string& typeName) const {
    auto it = document_.find(typeName);
    if (it == document_.end() || it->is_null()) return nullptr;
    return &*it;
}

void RemoteConfig::ReportBadEntry(const std::string& key, const char* what) {
    SdkLogWrite(SdkLogLevel::Error, "RemoteConfig: entry " + key + " cannot be read: " + what);
}

} // namespace platform::sdk
