#include "liveops/client/DadoriRoraSettings.h"

#include "platform/assets/Assets.h"
#include "platform/log/Log.h"

namespace liveops {
namespace {

std::string DocumentAt(const platform::json::Json& settings, const char* member) {
    const auto it = settings.find(member);
    if (it == settings.end() || !it->is_string() || it->get<std::string>().empty()) return {};
    std::string error;
    auto text = platform::Assets::ReadText(it->get<std::string>(), &error);
    if (!text) platform::Log::Error("DadoriRora: " + error);
    return text.value_or(std::string());
}

bool Flag(const platform::json::Json& settings, const char* member, bool fallback) {
    const auto it = settings.find(member);
    return it != settings.end() && it->is_boolean() ? it->get<bool>() : fallback;
}

} // namespace

std::shared_ptr<DadoriRoraSettings> DadoriRoraSettings::Load() {
    if (!instance_) instance_ = ReadAsset();
    return instance_;
}

std::shared_ptr<DadoriRoraSettings> DadoriRoraSettings::ReadAsset() {
    auto settings = std::make_shared<DadoriRoraSettings>();
    std::string error;
    auto json = platform::Assets::ReadJson(AssetPath, &error);
    if (!json || !json->is_object()) {
        platform::Log::Error("DadoriRora: settings not found, using the defaults: " + error);
        return settings;
    }
    settings->isOfferEnabled = Flag(*json, "isOfferEnabled", true);
    settings->isShopEnabled = Flag(*json, "isShopEnabled", true);
    settings->offersConfig = DocumentAt(*json, "offersConfig");
    settings->shopConfig = DocumentAt(*json, "shopConfig");
    const auto draw = json->find("drawMode");
    if (draw != json->end() && draw->is_number_integer() && draw->get<int>() == 1)
        settings->drawMode = liveops::DrawMode::NoReplacement;
    return settings;
}

} // namespace liveops
