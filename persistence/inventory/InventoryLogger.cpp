/*
 * Turns a transaction receipt into one line of text and logs it. DescribeChange compares the old
 * and new states field by field through AddDiff, which adds a part where the two differ, then
 * appends the placement, the source and, where present, the cost and product. LatestClock is not
 * compared, so a change of it alone reads as "no changes".
 */
#include "persistence/inventory/InventoryLogger.h"

#include "foundation/logging/LoggerUtils.h"

#include <cctype>
#include <sstream>

namespace persistence {

namespace {

std::string Int(const std::int32_t& v) {
    return std::to_string(v);
}
std::string Bool(const bool& v) {
    return v ? "true" : "false";
}
std::string Date(const platform::DateTime& v) {
    return InventoryLogger::FormatDate(v);
}

bool IsBlank(const std::string& text) {
    // The cast matters: isspace is undefined for a negative char, which a non-ASCII byte can be.
    // Empty text counts as blank.
    for (char c : text)
        if (!std::isspace(static_cast<unsigned char>(c))) return false;
    return true;
}

std::string Number(double value) {
    std::ostringstream out;
    // The classic locale keeps the decimal point a dot whatever the global locale is: 0.99 prints
    // as "0.99".
    out.imbue(std::locale::classic());
    out << value;
    return out.str();
}

} // namespace

std::string InventoryLogger::FormatDate(platform::DateTime dt) {
    // Both limits are matched before the conversion to UTC, which could shift them off their exact
    // values.
    if (dt == platform::DateTime::MinValue()) return "\u2014";
    if (dt == platform::DateTime::MaxValue()) return "\u221E";
    const platform::DateTime utc = dt.Kind() == platform::DateTimeKind::Utc ? dt : dt.ToUniversalTime();
    return utc.ToString("yyyy-MM-dd HH:mm:ss") + "Z";
}

std::string InventoryLogger::DescribeChange(const TransactionReceipt& receipt) {
    std::vector<std::string> parts;
    const InventoryItemState& o = receipt.OldState;
    const InventoryItemState empty;
    const InventoryItemState& n = receipt.NewState ? *receipt.NewState : empty;
    // The value shown is the amount asked for, not the difference: +3 on 4 with a cap of 5 reads
    // "Balance 4 → 5 (value: +3)".
    AddDiff<std::int32_t>(parts, "Balance", o.Amount, n.Amount, receipt.Amount, Int);
    AddDiff<std::int32_t>(parts, "Cap", o.Cap, n.Cap, receipt.Amount, Int);
    AddDiff<bool>(parts, "IsPremium", o.IsPremium, n.IsPremium, std::nullopt, Bool);
    AddDiff<platform::DateTime>(parts, "UnlimitedTill", o.UnlimitedTill, n.UnlimitedTill, receipt.Amount, Date);
    AddDiff<platform::DateTime>(parts, "LastTimeRegenerated", o.LastTimeRegenerated, n.LastTimeRegenerated,
                                std::nullopt, Date);
    std::string diffs;
    for (std::size_t i = 0; i < parts.size(); ++i)
        diffs += (i ? ", " : "") + parts[i];
    if (parts.empty()) diffs = "no changes";
    const std::string key = receipt.Item ? receipt.Item->key : std::string();
    std::string text = "[" + key + "] " + ToString(receipt.AdjustType) + ": " + diffs +
                       ". Placement: " + receipt.Cost.Placement + " (" + ToString(receipt.Cost.Source) + ")";
    if (receipt.Cost.UnitCost > 0) text += ", UnitCost: " + Number(receipt.Cost.UnitCost);
    if (!IsBlank(receipt.Cost.ProductId)) text += ", ProductId: " + receipt.Cost.ProductId;
    return text;
}

void InventoryLogger::LogInventoryChanged(const TransactionReceipt& receipt) {
    Kettlevane::Essentials::LoggerUtils::Log(DescribeChange(receipt));
}

} // namespace persistence
