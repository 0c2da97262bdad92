/*
 * Keeps one process-wide state of ongoing transactions and receipts, and follows each transaction
 * from its start to the archive. Start and Restore go through AddPending, which subscribes
 * OnCompleted and writes the file; Initialize takes the same path for receipts the file already
 * holds. OnCompleted moves the receipt to the archive, writes again and raises the event. The
 * state is built from the file on the first call that needs it, and no lock guards it, so calls
 * must not overlap between threads.
 */
#include "liveops/transactions/TransactionRegistry.h"

#include "liveops/config/DocumentReading.h"
#include "liveops/storage/CacheSystem.h"
#include "platform/log/Log.h"

#include <algorithm>
#include <optional>

namespace liveops {
namespace {

struct RegistryState {
    CacheSystem cache{TransactionRegistry::FileName, "", IsReceiptsDocument};
    std::vector<std::shared_ptr<Transaction>> onGoing;
    TransactionReceipts receipts;
    Transaction::RewardingFunc rewardingFunc;
    platform::Event<const TransactionReceipt&, bool> completed;

    RegistryState() {
        const std::string text = cache.ReadCache();
        platform::json::ReadReport report;
        // When the text cannot be read, the lists stay empty and the registry still works; the
        // error goes to the log.
        if (auto read = ReceiptsFromText(text, report)) {
            receipts = std::move(*read);
            document::LogProblems(TransactionRegistry::FileName, report.Problems);
        } else {
            platform::Log::Error("Error deserializing transaction receipts: " + report.Summary());
        }
    }
};

// Kept apart from State so that Reset can empty the state without first building one.
std::optional<RegistryState>& Storage() {
    static std::optional<RegistryState> state;
    return state;
}

RegistryState& State() {
    auto& state = Storage();
    if (!state) state.emplace();
    return *state;
}

// Compares by address, not by id: a transaction counts only if it holds this very receipt object.
bool IsOngoing(const TransactionReceipt* receipt) {
    for (const auto& t : State().onGoing)
        if (t->Receipt().get() == receipt) return true;
    return false;
}

} // namespace

void TransactionRegistry::Initialize(Transaction::RewardingFunc rewardingFunc) {
    RegistryState& state = State();
    state.rewardingFunc = std::move(rewardingFunc);
    // Walks a copy, because OnCompleted erases from the pending list and would otherwise upset the
    // loop if a transaction completed during it. A receipt that throws is logged and stays
    // pending; the others are still resumed.
    for (const auto& receipt : std::vector(state.receipts.pendingTransactions)) {
        if (IsOngoing(receipt.get())) continue;
        try {
            AddPending(std::make_shared<Transaction>(receipt), true);
        } catch (const std::exception& e) {
            platform::Log::Error(std::string("DadoriRora: a pending receipt cannot be resumed: ") + e.what());
        }
    }
}

void TransactionRegistry::Start(const std::shared_ptr<Transaction>& transaction) {
    if (!transaction) return;
    // Written to the file before the payment starts, so a stop in between leaves a pending receipt
    // for Initialize to resume.
    AddPending(transaction, false);
    try {
        transaction->Start();
    } catch (...) {
        // A start that throws began nothing: no receipt is left pending to be resumed at the next start.
        RegistryState& state = State();
        std::erase_if(state.onGoing, [&](const auto& t) { return t == transaction; });
        auto& pending = state.receipts.pendingTransactions;
        if (auto it = std::find(pending.begin(), pending.end(), transaction->Receipt()); it != pending.end())
            pending.erase(it);
        Write();
        throw;
    }
}

void TransactionRegistry::Restore(const std::shared_ptr<Transaction>& transaction) {
    if (!transaction) return;
    AddPending(transaction, false);
    transaction->ValidatePayment();
}

void TransactionRegistry::AddPending(const std::shared_ptr<Transaction>& transaction, bool resumed) {
    RegistryState& state = State();
    // The granting function is read when the rewards are granted, so a purchase started before the bridge was
    // linked is still granted through it.
    transaction->AddRewardingFunc([](Transaction& t) {
        const auto& rewarding = State().rewardingFunc;
        return rewarding && rewarding(t);
    });
    transaction->transactionCompleted.Subscribe([](Transaction& t, bool success) { OnCompleted(t, success); });
    state.onGoing.push_back(transaction);
    // A resumed receipt is already in the pending list it came from; adding it again would list it
    // twice.
    if (resumed) return;
    state.receipts.pendingTransactions.push_back(transaction->Receipt());
    Write();
}

// Archives the receipt whether the transaction succeeded or not; success only reaches the
// listeners. They run last, when the transaction is no longer among the ongoing ones.
void TransactionRegistry::OnCompleted(Transaction& transaction, bool success) {
    RegistryState& state = State();
    std::erase_if(state.onGoing, [&](const auto& t) { return t.get() == &transaction; });
    auto receipt = transaction.Receipt();
    auto& pending = state.receipts.pendingTransactions;
    if (auto it = std::find(pending.begin(), pending.end(), receipt); it != pending.end()) pending.erase(it);
    state.receipts.archivedTransactions.push_back(receipt);
    Write();
    if (receipt) state.completed.Raise(*receipt, success);
}

void TransactionRegistry::Write() {
    RegistryState& state = State();
    state.cache.UpdateCacheIfNeeded(platform::json::WriteCompact(ReceiptsToJson(state.receipts)));
}

std::shared_ptr<Transaction> TransactionRegistry::GetTransactionByPurchaseId(const std::string& purchaseId) {
    for (const auto& t : State().onGoing)
        if (t->Receipt() && t->Receipt()->purchaseId == purchaseId) return t;
    return nullptr;
}

std::shared_ptr<Transaction> TransactionRegistry::GetTransactionBySKU(const std::string& productId) {
    for (const auto& t : State().onGoing) {
        // The cast gives null for a missing price or one of another kind, so such transactions are
        // passed over. The first match in starting order wins.
        auto price = t->Receipt() ? std::dynamic_pointer_cast<RealCurrencyPrice>(t->Receipt()->price) : nullptr;
        if (price && price->productId == productId) return t;
    }
    return nullptr;
}

std::vector<std::shared_ptr<Transaction>> TransactionRegistry::OnGoingTransactions() {
    return State().onGoing;
}

const TransactionReceipts& TransactionRegistry::Receipts() {
    return State().receipts;
}

platform::Event<const TransactionReceipt&, bool>& TransactionRegistry::transactionCompleted() {
    return State().completed;
}

// Also drops the granting function and the event's subscribers, so Initialize must run again and
// listeners must subscribe again. References from Receipts or transactionCompleted end here.
void TransactionRegistry::Reset() {
    Storage().reset();
}

} // namespace liveops
