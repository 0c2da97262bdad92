/*
 * Announces the amount a flying reward holds back: all of it before the flight, 0 once
 * distributed.
 */
#include "persistence/flights/DistributionItems.h"

#include "foundation/logging/DelegateExtentions.h"

namespace persistence {

void RewardDistributionItemArgs::Prepare() {
    // Items without a reward or with amount 0 raise no event.
    if (!Reward || Reward->Amount == 0) return;
    Kettlevane::Essentials::DelegateExtentions::InvokeSafe(RewardEvents::OnFakeAmountChanged, Reward->Type,
                                                           Reward->Amount);
}

void RewardDistributionItemArgs::OnDistributed() {
    if (!Reward || Reward->Amount == 0) return;
    Kettlevane::Essentials::DelegateExtentions::InvokeSafe(RewardEvents::OnFakeAmountChanged, Reward->Type, 0);
}

} // namespace persistence
