/*
 * Looks up a currency's symbol in a fixed table built on the first call; JPY and CNY share one
 * symbol, so it cannot be turned back into a code.
 */
#include "liveops/utilities/CurrencyHelper.h"

#include <map>

namespace liveops {

std::string CurrencyHelper::GetCurrencyCharacter(const std::string& isoCurrencyCode) {
    static const std::map<std::string, std::string> Symbols = {
        {"USD", "$"}, {"EUR", "€"},   {"GBP", "£"}, {"JPY", "¥"},  {"CNY", "¥"}, {"KRW", "₩"},
        {"INR", "₹"}, {"RUB", "₽"}, {"TRY", "₺"}, {"BRL", "R$"}, {"UAH", "₴"}, {"VND", "₫"}};
    const auto it = Symbols.find(isoCurrencyCode);
    return it != Symbols.end() ? it->second : isoCurrencyCode;
}

} // namespace liveops
