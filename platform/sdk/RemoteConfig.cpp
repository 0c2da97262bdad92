#include "platform/sdk/RemoteConfig.h"

#include "platform/sdk/detail/SdkLog.h"

#include <fstream>
#include <sstream>

namespace platform::sdk {

bool RemoteConfig::LoadFromText(const std::string& text) {
    nlohmann::json parsed = nlohmann::json::parse(text, nullptr, false);
    if (parsed.is_discarded() || !parsed.is_object()) {
        SdkLogWrite(SdkLogLevel::Error, "RemoteConfig: the configuration document is not a JSON object");
        document_ = nlohmann::json::object();
        return false;
    }
    document_ = std::move(parsed);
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
