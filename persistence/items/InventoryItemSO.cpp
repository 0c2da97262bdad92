/*
 * Compares and hashes item keys without regard to case, lowering both through one helper so that
 * equal keys also hash equally.
 */
#include "persistence/items/InventoryItemSO.h"

#include <cctype>
#include <functional>

namespace persistence {

namespace {
char Lower(char c) {
    // tolower is undefined for most negative values, and char may be signed, hence the unsigned
    // step.
    return static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
}
} // namespace

bool KeysEqualIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (Lower(a[i]) != Lower(b[i])) return false;
    return true;
}

std::size_t KeyHashIgnoringCase(std::string_view key) {
    std::string lowered(key);
    for (char& c : lowered)
        c = Lower(c);
    return std::hash<std::string>{}(lowered);
}

} // namespace persistence
