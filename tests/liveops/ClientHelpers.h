// Helpers of the feature tests: a feature client built from a document text, status recorders and a granting
// function that can be told to refuse.
#pragma once

#include "liveops/client/FeatureClient.h"
#include "liveops/transactions/ItemCatalog.h"
#include "liveops/transactions/TransactionRegistry.h"

#include <memory>
#include <string>
#include <vector>

namespace liveops::testing {

// A client that has read `document` (as fetched), installed as the item catalogue.
inline std::shared_ptr<FeatureClient> ClientOf(const std::string& document) {
    auto client = std::make_shared<FeatureClient>();
    client->SetPayload(document);
    client->ProcessPayload();
    ItemCatalog::Set(client);
    return client;
}

template <typename T = IFeature> std::shared_ptr<T> Find(FeatureClient& client, const std::string& id) {
    return std::dynamic_pointer_cast<T>(client.GetFeatureById(id));
}

// Every status the feature announces, in order.
struct StatusLog {
    explicit StatusLog(IFeature& feature) {
        feature.statusChanged().Subscribe([this](const std::string& s, IFeature&) { statuses.push_back(s); });
    }
    std::vector<std::string> statuses;
};

// Grants every transaction (or refuses all when `refuse`), remembering what was granted.
struct Granting {
    Granting() {
        TransactionRegistry::Initialize([this](Transaction& t) {
            purchaseIds.push_back(t.Receipt()->purchaseId);
            lines.push_back(**t.Rewards());
            return !refuse;
        });
    }
    bool refuse = false;
    std::vector<std::string> purchaseIds;
    std::vector<std::vector<ItemToQuantity>> lines;
};

} // namespace liveops::testing
