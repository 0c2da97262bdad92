// The client's designer settings, read from the asset "liveops/DadoriRoraSettings.json": whether the offers and the
// shop run, the offers and shop documents shipped with the build, and how spins draw.
#pragma once

#include <memory>
#include <string>

namespace liveops {

enum class DrawMode { Replacement = 0, NoReplacement = 1 };

struct DadoriRoraSettings {
    static constexpr const char* AssetPath = "liveops/DadoriRoraSettings.json";
    static constexpr const char* version = "3.4.1";

    bool isOfferEnabled = true;
    bool isShopEnabled = true;
    // The shipped documents' texts (empty when none is shipped).
    std::string offersConfig;
    std::string shopConfig;
    liveops::DrawMode drawMode = liveops::DrawMode::Replacement;

    const std::string& OffersConfig() const { return offersConfig; }
    const std::string& ShopConfig() const { return shopConfig; }

    // The cached settings; read from the asset on first use (defaults, reported, when it is missing or broken).
    static std::shared_ptr<DadoriRoraSettings> Load();
    static void SetInstance(std::shared_ptr<DadoriRoraSettings> settings) { instance_ = std::move(settings); }
    static void Reset() { instance_.reset(); }

private:
    static std::shared_ptr<DadoriRoraSettings> ReadAsset();
    static inline std::shared_ptr<DadoriRoraSettings> instance_;
};

} // namespace liveops
