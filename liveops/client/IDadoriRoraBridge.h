// How the client reaches the game: the inventory and currencies, the store, reward granting and the game's veto on
// features; and how a triggered feature is put on screen.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace liveops {

class IFeature;
class Transaction;

class IDadoriRoraBridge {
public:
    virtual ~IDadoriRoraBridge() = default;
    // True exactly when the player holds at least `amount` of the item or currency.
    virtual bool HasItemQuantity(const std::string& item, std::int32_t amount) = 0;
    // Called only after HasItemQuantity said yes; the amount is removed.
    virtual void CurrencyDebit(const std::string& currency, std::int32_t amount) = 0;
    // Starts a store purchase; its outcome comes back through the transaction.
    virtual void PurchaseIAP(const std::string& productId) = 0;
    // Grants the transaction's reward lines; false fails the payment.
    virtual bool RewardingMethod(Transaction& transaction) = 0;
    // False makes the feature invalid.
    virtual bool ValidateFeature(IFeature& feature) = 0;
};

class IUIFactory {
public:
    virtual ~IUIFactory() = default;
    virtual void ShowFeature(const std::shared_ptr<IFeature>& feature) = 0;
};

} // namespace liveops
