// A small offers document for the tests: one feature of every "type" and one price of every kind.
#pragma once

#include "platform/json/Json.h"

#include <string>

namespace liveops::testing {

// Tests rely on the order and number of these records: error paths such as offers[5] mean the duo,
// and the offer count is checked as 8, so add or move records with care. What is left out matters
// too. The duo's steps share a title and have no id, the trio's have neither, and the chain names
// its own, which covers the ways a step gets its id. Only the duo has a buy-all price, and the
// chain's second step is the one step that is not free.
inline constexpr const char* EveryTypeDocument = R"({
  "items": [{"id": "c", "name": "Coins"}, {"id": "m", "name": "Magnet"}, {"id": "n", "name": "NoAds"}],
  "config": {"CohortIds": "cohort-7", "AbTestIds": "ab-3"},
  "offers": [
    {"type": "1PO", "id": "iap", "name": "Iap", "triggers": ["AppOpen"],
     "reward": {"hashId": "h_iap", "items": [{"itemId": "n", "quantity": 1}]},
     "price": {"type": "IAP", "productId": "p_iap"}},
    {"type": "1PO", "id": "coins", "name": "Coins", "triggers": ["LevelLose"],
     "reward": {"hashId": "h_coins", "items": [{"itemId": "m", "quantity": 1}]},
     "price": {"type": "VIRTUAL_CURRENCY", "currencyType": "Coins", "amount": 300}},
    {"type": "1PO", "id": "video", "name": "Video", "triggers": ["LevelLose"],
     "reward": {"hashId": "h_video", "items": [{"itemId": "c", "quantity": 50}]},
     "price": {"type": "REWARD_VIDEO", "amount": 2}},
    {"type": "SPIN", "id": "wheel", "name": "Wheel", "triggers": ["LevelWin"], "spinType": "SPIN_FIRST",
     "probabilities": [50, 30, 20], "rerollLimit": 2,
     "rewards": [{"hashId": "w0", "items": [{"itemId": "c", "quantity": 10}]},
                 {"hashId": "w1", "items": [{"itemId": "c", "quantity": 20}]},
                 {"hashId": "w2", "items": [{"itemId": "m", "quantity": 1}]}],
     "spinPrice": {"type": "FREE"}, "rerollPrice": {"type": "FREE"}},
    {"type": "SPIN_SET", "id": "wheels", "triggers": ["LevelWin"],
     "Features": [{"type": "SPIN", "id": "inner", "triggers": ["LevelWin"], "probabilities": [1],
                   "rewards": [{"items": [{"itemId": "c", "quantity": 1}]}], "spinPrice": {"type": "FREE"}}]},
    {"type": "2PO", "id": "duo", "name": "Duo", "triggers": ["AppOpen"], "buyAllPrice": {"type": "FREE"},
     "Features": [{"type": "1PO", "title": "Gift", "price": {"type": "FREE"},
                   "reward": {"items": [{"itemId": "c", "quantity": 100}]}},
                  {"type": "1PO", "title": "Gift", "price": {"type": "FREE"},
                   "reward": {"items": [{"itemId": "c", "quantity": 200}, {"itemId": "m", "quantity": 1}]}}]},
    {"type": "3PO", "id": "trio", "triggers": ["AppOpen"],
     "Features": [{"type": "1PO", "price": {"type": "FREE"}, "reward": {"items": [{"itemId": "c", "quantity": 1}]}},
                  {"type": "1PO", "price": {"type": "FREE"}, "reward": {"items": [{"itemId": "c", "quantity": 2}]}},
                  {"type": "1PO", "price": {"type": "FREE"}, "reward": {"items": [{"itemId": "c", "quantity": 3}]}}]},
    {"type": "NPO", "id": "chain", "name": "Chain", "triggers": ["AppOpen"], "isChained": true,
     "Features": [{"type": "1PO", "id": "s0", "title": "First", "price": {"type": "FREE"},
                   "reward": {"items": [{"itemId": "c", "quantity": 5}]}},
                  {"type": "1PO", "id": "s1", "title": "Second",
                   "price": {"type": "VIRTUAL_CURRENCY", "currencyType": "Coins", "amount": 40},
                   "reward": {"items": [{"itemId": "m", "quantity": 1}]}}]}
  ],
  "nonConsumableProductToItems": {"android": {"p_iap": ["NoAds"]}}
})";

// Parses anew on each call, so the caller owns a copy it may change freely. The result is
// dereferenced without a check, so the text above must stay valid JSON.
inline platform::json::Json EveryTypeJson() {
    return *platform::json::TryParse(EveryTypeDocument);
}

// The offer record of that id in a document.
inline platform::json::Json& OfferIn(platform::json::Json& document, const std::string& id) {
    // Returns a reference into the caller's document, so an edit through it changes that document.
    // It must not outlive the document or be kept while offers are added.
    for (auto& offer : document["offers"])
        if (offer["id"] == id) return offer;
    // A misspelt id stops the test with that id as the message, before a wrong record can be
    // edited.
    throw std::out_of_range(id);
}

} // namespace liveops::testing
