// libFuzzer entry for the live-operations document readers: the input is read as an offers document, a shop
// document and a campaign cache; an accepted offers document is also converted into features.
#include "liveops/campaigns/CampaignProgression.h"
#include "liveops/config/FeaturesConfig.h"
#include "liveops/shop/GameShop.h"
#include "tools/fuzz/FuzzScratch.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Saved offer state is read from (and a repaired step written to) a scratch data folder.
    fuzz::QuietScratchFolder("offers-document-fuzzer");
    const std::string text(reinterpret_cast<const char*>(data), size);
    platform::json::ReadReport offersReport;
    if (auto config = liveops::OffersDocument::Read(text, offersReport)) {
        for (const auto& record : config->offers) {
            auto feature = record->ToValidFormat();
            feature->SetupItems(config->items);
            feature->IsDataValid();
        }
    }
    platform::json::ReadReport report;
    if (auto shop = liveops::shop::GameShop::Read(text, report)) shop->SetupSections();
    platform::json::ReadReport cacheReport;
    liveops::CampaignCache::FromText(text, cacheReport);
    return 0;
}
