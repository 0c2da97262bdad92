// Small offers for the live-operations tests.
#pragma once

#include "liveops/features/Feature.h"

#include <memory>
#include <string>
#include <vector>

namespace liveops::testing {

inline std::shared_ptr<Offer> MakeOffer(const std::string& id, std::vector<std::string> triggers = {"appopen"},
                                        std::shared_ptr<IPrice> price = std::make_shared<FreePrice>()) {
    auto offer = std::make_shared<Offer>();
    offer->SetId(id);
    offer->SetName(id + "_name");
    offer->SetType("1PO");
    offer->SetTriggers(std::move(triggers));
    offer->price = std::move(price);
    offer->reward =
        std::make_shared<Reward>(Reward{"reward_" + id, {ItemToQuantity{"coins", 100, Item{"coins", "Coins"}}}});
    return offer;
}

// One trigger attempt; a triggered offer is shown and closed as the queue and its window would.
inline bool ShowCycle(Offer& offer, const std::string& trigger = "appopen") {
    if (!offer.TryTrigger(trigger, false)) return false;
    offer.SetStatus("Shown");
    offer.SetStatus("Closed");
    return true;
}

} // namespace liveops::testing
