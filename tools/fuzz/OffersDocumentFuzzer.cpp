// libFuzzer entry for the live-operations document readers: the input is read as an offers document, a shop
// document and a campaign cache; an accepted offers document is also converted into features.
#include "liveops/campaigns/CampaignProgression.h"
#include "liveops/config/FeaturesConfig.h"
#include "liveops/shop/GameShop.h"
#include "platform/log/Log.h"
#include "platform/storage/DataFolder.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = [] {
        platform::Log::SetSink([](const platform::LogEntry&) {});
        // Saved offer state is read from (and a repaired step written to) a scratch data folder.
        const auto folder = std::filesystem::temp_directory_path() / "offers-document-fuzzer";
        std::filesystem::create_directories(folder);
        platform::storage::DataFolder::SetCurrent(folder.string());
        return true;
    }();
    (void)quiet;
    const std::string text(reinterpret_cast<const char*>(data), size);
    if (auto config = liveops::OffersDocument::Read(text)) {
        for (const auto& record : config->offers) {
            auto feature = record->ToValidFormat();
            feature->SetupItems(config->items);
            feature->IsDataValid();
        }
    }
    if (auto shop = liveops::shop::GameShop::Read(text)) shop->SetupSections();
    std::string error;
    liveops::CampaignCache::FromText(text, error);
    return 0;
}
