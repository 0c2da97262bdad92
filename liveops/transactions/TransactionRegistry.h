// The ongoing transactions and every receipt, kept in "dadorirora_local_transactions.json" so that a purchase under
// way when the application stopped can still be answered and rewarded at the next launch. Receipts move from the
// pending list to the archive when their transaction completes; the archive is never pruned.
#pragma once

#include "liveops/transactions/Transaction.h"

#include <memory>
#include <string>
#include <vector>

namespace liveops {

class TransactionRegistry {
public:
    static constexpr const char* FileName = "dadorirora_local_transactions.json";

    // Stores the granting function and resumes the pending receipts of the file (not started; receipts that
    // already have an ongoing transaction are not resumed twice).
    static void Initialize(Transaction::RewardingFunc rewardingFunc);
    // Adds as pending, writes the file, starts the payment.
    static void Start(const std::shared_ptr<Transaction>& transaction);
    // Adds as pending, writes the file, validates the payment at once.
    static void Restore(const std::shared_ptr<Transaction>& transaction);

    static std::shared_ptr<Transaction> GetTransactionByPurchaseId(const std::string& purchaseId);
    // Only store-priced transactions.
    static std::shared_ptr<Transaction> GetTransactionBySKU(const std::string& productId);
    static std::vector<std::shared_ptr<Transaction>> OnGoingTransactions();
    static const TransactionReceipts& Receipts();

    // Raised after a transaction finished and the file was written.
    static platform::Event<const TransactionReceipt&, bool>& transactionCompleted();

    // Tests and reloads of the data folder: forgets everything; the file is read again at the next use.
    static void Reset();

private:
    static void AddPending(const std::shared_ptr<Transaction>& transaction, bool resumed);
    static void OnCompleted(Transaction& transaction, bool success);
    static void Write();
};

} // namespace liveops
