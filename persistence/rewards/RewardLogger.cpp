/*
 * Builds the text for a receipt: inventory receipts use the inventory's own wording plus the
 * reason, others a general form with id and value.
 */
#include "persistence/rewards/RewardLogger.h"

#include "persistence/inventory/InventoryLogger.h"

namespace persistence {

namespace {

// For "  won \n" the first kept index is 2 and the last is 4, so 4 - 2 + 1 = 3 characters remain.
// Blank text returns early, before npos could enter that sum.
std::string Trimmed(const std::string& text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

std::string ValueText(const std::variant<std::int32_t, bool>& value) {
    if (const auto* flag = std::get_if<bool>(&value)) return *flag ? "True" : "False";
    return std::to_string(std::get<std::int32_t>(value));
}

} // namespace

std::string RewardLogger::Describe(const RewardReceipt& receipt) {
    // The cast also yields null for an absent domain receipt, which then takes the general form
    // below.
    if (auto* inventory = dynamic_cast<const InventoryRewardReceipt*>(receipt.DomainReceipt.get()))
        return InventoryLogger::DescribeChange(inventory->Receipt) + ". Reason: " + Trimmed(receipt.Reason);
    std::string text = "[" + receipt.ID + "] Granted: " + ValueText(receipt.Value);
    if (receipt.DomainReceipt)
        text += std::string(" | Domain: ") + (receipt.DomainReceipt->WasSuccessful() ? "succeeded" : "failed");
    return text;
}

} // namespace persistence
