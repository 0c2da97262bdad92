/*
 * Reads the settings asset once and caches the result for later callers. The asset names its two
 * documents by path, and ReadAsset replaces each path with the text found there. A missing or
 * unreadable asset is logged and leaves the defaults in use.
 */
#include "liveops/client/DadoriRoraSettings.h"

#include "platform/assets/Assets.h"
#include "platform/json/Record.h"
#include "platform/log/Log.h"

namespace liveops {
namespace {

// The asset's form; a member of the wrong kind keeps its default and is reported.
struct SettingsAsset {
    // Here the two config members hold asset paths; the members of the same names in
    // DadoriRoraSettings hold the documents' texts.
    bool isOfferEnabled = true;
    bool isShopEnabled = true;
    std::string offersConfig;
    std::string shopConfig;
    std::int32_t drawMode = 0;
    template <class V> void Fields(V& v) {
        v("isOfferEnabled", isOfferEnabled);
        v("isShopEnabled", isShopEnabled);
        v("offersConfig", offersConfig);
        v("shopConfig", shopConfig);
        v("drawMode", drawMode);
    }
};

// An empty path means no document is shipped and is not an error. A path that cannot be read is
// logged and gives the same empty text.
std::string DocumentAt(const std::string& path) {
    if (path.empty()) return {};
    std::string error;
    auto text = platform::Assets::ReadText(path, &error);
    if (!text) platform::Log::Error("DadoriRora: " + error);
    return text.value_or(std::string());
}

} // namespace

std::shared_ptr<DadoriRoraSettings> DadoriRoraSettings::Load() {
    // Defaults returned after a failed read are cached too, so the asset is not tried again until
    // Reset. An instance given to SetInstance beforehand keeps the asset from being read.
    if (!instance_) instance_ = ReadAsset();
    return instance_;
}

std::shared_ptr<DadoriRoraSettings> DadoriRoraSettings::ReadAsset() {
    auto settings = std::make_shared<DadoriRoraSettings>();
    std::string error;
    const auto text = platform::Assets::ReadText(AssetPath, &error);
    platform::json::ReadReport report;
    const auto asset = text ? platform::json::TryReadText<SettingsAsset>(*text, &report) : std::nullopt;
    if (!asset) {
        platform::Log::Error("DadoriRora: settings not found, using the defaults: " +
                             (text ? report.Summary() : error));
        return settings;
    }
    for (const auto& problem : report.Problems)
        platform::Log::Warning("DadoriRora: " + std::string(AssetPath) + ": " + problem);
    settings->isOfferEnabled = asset->isOfferEnabled;
    settings->isShopEnabled = asset->isShopEnabled;
    settings->offersConfig = DocumentAt(asset->offersConfig);
    settings->shopConfig = DocumentAt(asset->shopConfig);
    // Only 1 selects NoReplacement; another number, such as 2, keeps Replacement.
    if (asset->drawMode == 1) settings->drawMode = liveops::DrawMode::NoReplacement;
    return settings;
}

} // namespace liveops
