// File names made from ids and names found in downloaded documents. An id is kept as it is only when it is a plain
// name ([A-Za-z0-9._-]+, not "." or "..") and the file would not be one of the client's own files or of the data
// folder's; otherwise the name carries the SHA-256 of the id, so no id can leave the folder or overwrite a file.
#pragma once

#include <string>
#include <string_view>

namespace liveops {

class SafeFileName {
public:
    static constexpr const char* OffersCache = "dadorirora_local_offers_cache.json";
    static constexpr const char* ShopCache = "dadorirora_local_shop_cache.json";
    static constexpr const char* Transactions = "dadorirora_local_transactions.json";
    static constexpr const char* CampaignPrefix = "dadorirora_campaigns_cache_";
    static constexpr const char* HashedMarker = "sha256-";

    // prefix + (the id, or HashedMarker + its digest) + extension.
    static std::string Make(std::string_view prefix, std::string_view id, std::string_view extension);
    static constexpr const char* GlobalContext = "DadoriRora_Global";

    // A blackboard's file: the context name + ".json". Only the client's own global blackboard may use the global
    // context's file; a feature with that id gets a file of its own.
    static std::string ForBlackboard(std::string_view context, bool isGlobal = false);
    // A campaign's cache file.
    static std::string ForCampaign(std::string_view name) { return Make(CampaignPrefix, name, ".json"); }

    static bool IsPlainId(std::string_view id);
    // Names that only the client itself (or the data folder's other owners) may write, compared ignoring case.
    static bool IsReserved(std::string_view fileName);
};

} // namespace liveops
