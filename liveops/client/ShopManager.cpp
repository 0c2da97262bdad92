/*
 * Loads the shop at start-up. Init fetches the remote text, and Load walks the candidate texts in
 * order of preference and keeps the first one that reads as a catalogue. That text becomes the
 * payload, its sections are set up, and only then are the cache refreshed and the outcome tracked.
 * Product lookups work on whichever catalogue Load left behind.
 */
#include "liveops/client/ShopManager.h"

#include "liveops/analytics/AnalyticsTracker.h"
#include "liveops/client/DadoriRoraSettings.h"
#include "liveops/config/ConfigLoader.h"
#include "liveops/config/DocumentReading.h"
#include "platform/log/Log.h"
#include "platform/sdk/TolmicBrask.h"
#include "platform/text/Format.h"

#include <algorithm>
#include <stdexcept>

namespace liveops {

ShopManager::ShopManager() : cache_(CacheFileName, DadoriRoraSettings::Load()->ShopConfig()) {}

platform::Task<void> ShopManager::Init() {
    // The coroutine's own shared pointer keeps the manager alive until the fetch ends, even if the
    // caller lets go of it. shared_from_this throws when no shared pointer owns the manager.
    return InitAsync(shared_from_this());
}

platform::Task<void> ShopManager::InitAsync(std::shared_ptr<ShopManager> self) {
    ConfigResponse response = co_await ConfigLoader::GetConfigAsync(self->urlHandler_.GetURL(), -1);
    // Stored before Load, which passes it to the tracker at its end.
    self->configResponse_ = response;
    self->Load(response.json);
}

void ShopManager::Load(const std::optional<std::string>& fetched) {
    const std::string candidates[] = {fetched.value_or(std::string()), cache_.ReadCache(),
                                      DadoriRoraSettings::Load()->ShopConfig()};
    std::optional<shop::GameShop> read;
    bool anyText = false;
    for (std::size_t i = 0; i < std::size(candidates) && !read; ++i) {
        const auto& candidate = candidates[i];
        // A text equal to an earlier candidate has already been refused, so it is not parsed and
        // logged again: when the cache holds the shipped text and fails at index 1, index 2 is
        // skipped. Empty texts leave anyText false, which selects the "not found" message below.
        if (candidate.empty() || std::find(candidates, candidates + i, candidate) != candidates + i) continue;
        anyText = true;
        const char* sources[] = {"the shop document", CacheFileName, "the shipped shop document"};
        platform::json::ReadReport report;
        if ((read = shop::GameShop::Read(candidate, report))) {
            payload_ = candidate;
            document::LogProblems(sources[i], report.Problems);
        } else {
            platform::Log::Error("DadoriRora: the shop document cannot be read: " + document::Refusal(report));
        }
    }
    if (!read) {
        const std::string message = anyText ? "DadoriRora: No readable shop document; the shop is empty"
                                            : "DadoriRora: No cache or default data found for the shop";
        platform::Log::Error(message);
        platform::sdk::TolmicBrask::LogException(std::runtime_error(message));
        _gameShop = shop::GameShop{};
        // Leaving here keeps the cache file as it was.
        return;
    }
    _gameShop = std::move(*read);
    _gameShop.SetupSections();
    cache_.UpdateCacheIfNeeded(payload_);
    platform::Log::Info(
        platform::Format("{0}: Loaded game shop with {1} sections.", LogTag, _gameShop.sections.size()));
    AnalyticsTracker::TrackShopConfigStatus(configResponse_, _gameShop.id);
}

std::shared_ptr<shop::Product> ShopManager::GetProductByIapId(const std::string& iapId) const {
    for (const auto& product : _gameShop.ShopProducts)
        if (product && product->price.GetProductIAPId() == iapId) return product;
    platform::Log::Info("The following product was not found: '" + iapId + "'");
    return nullptr;
}

} // namespace liveops
