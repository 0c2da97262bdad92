// The purchase events every part of the game listens to: a buy action started a purchase, the purchase succeeded or
// failed (with its transaction, or none for a legacy store product or when no transaction is known), and the
// purchase overlay was shown or finished presenting the outcome. Raisers go through Raise*, which runs each handler
// on its own and reports one that throws without stopping the others.
#pragma once

#include "foundation/logging/DelegateExtentions.h"
#include "platform/core/Event.h"

namespace liveops {
class Transaction;
}

namespace offers {

class TLPurchaseEvents {
public:
    // Never destroyed: handlers owned by services that other statics tear down at exit still unsubscribe then.
    static inline platform::Event<>& OnPurchaseStarted = *new platform::Event<>();
    static inline platform::Event<liveops::Transaction*>& OnPurchaseSuccess =
        *new platform::Event<liveops::Transaction*>();
    static inline platform::Event<liveops::Transaction*>& OnPurchaseFailed =
        *new platform::Event<liveops::Transaction*>();
    static inline platform::Event<>& OnBlockerShown = *new platform::Event<>();
    static inline platform::Event<>& OnBlockerHidden = *new platform::Event<>();

    static void RaisePurchaseStarted() { Kettlevane::Essentials::DelegateExtentions::InvokeSafe(&OnPurchaseStarted); }
    static void RaisePurchaseSuccess(liveops::Transaction* transaction) {
        Kettlevane::Essentials::DelegateExtentions::InvokeSafe(&OnPurchaseSuccess, transaction);
    }
    static void RaisePurchaseFailed(liveops::Transaction* transaction) {
        Kettlevane::Essentials::DelegateExtentions::InvokeSafe(&OnPurchaseFailed, transaction);
    }
    static void RaiseBlockerShown() { Kettlevane::Essentials::DelegateExtentions::InvokeSafe(&OnBlockerShown); }
    static void RaiseBlockerHidden() { Kettlevane::Essentials::DelegateExtentions::InvokeSafe(&OnBlockerHidden); }

    // Tests: forgets every handler.
    static void Reset() {
        OnPurchaseStarted.Clear();
        OnPurchaseSuccess.Clear();
        OnPurchaseFailed.Clear();
        OnBlockerShown.Clear();
        OnBlockerHidden.Clear();
    }
};

} // namespace offers
