/*
 * Decides whether an id may stand in a file name as written. Make joins prefix, id and extension,
 * tests the result, and swaps the id for its digest when a test fails. ForBlackboard goes through
 * Make too, except that a non-global context bearing the global name is hashed at once.
 */
#include "liveops/storage/SafeFileName.h"

#include "platform/crypto/Sha256.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/SettingsStore.h"
#include "platform/text/Strings.h"

namespace liveops {
namespace {

using platform::StringComparison;
using platform::Strings::EndsWith;
using platform::Strings::Equals;
using platform::Strings::StartsWith;

// The ranges are spelled out, so the locale has no say; path separators, spaces and non-ASCII
// bytes are refused.
bool IsPlainChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '_' ||
           c == '-';
}

} // namespace

bool SafeFileName::IsPlainId(std::string_view id) {
    if (id.empty() || id == "." || id == "..") return false;
    for (char c : id)
        if (!IsPlainChar(c)) return false;
    return true;
}

bool SafeFileName::IsReserved(std::string_view fileName) {
    constexpr auto Ic = StringComparison::OrdinalIgnoreCase;
    for (const char* own : {OffersCache, ShopCache, Transactions, platform::storage::SettingsStore::FileName})
        if (Equals(fileName, own, Ic)) return true;
    // Temporary files of any write, and the repository's save files.
    for (const char* suffix : {".tmp", ".sav", ".bak"})
        if (EndsWith(fileName, suffix, Ic)) return true;
    // Keeps an unprefixed name, such as a blackboard's, off the campaign cache files.
    return StartsWith(fileName, CampaignPrefix, Ic);
}

std::string SafeFileName::ForBlackboard(std::string_view context, bool isGlobal) {
    if (!isGlobal && Equals(context, GlobalContext, StringComparison::OrdinalIgnoreCase))
        return std::string(HashedMarker) + platform::Sha256Hex(context) + ".json";
    return Make("", context, ".json");
}

std::string SafeFileName::Make(std::string_view prefix, std::string_view id, std::string_view extension) {
    std::string name = std::string(prefix) + std::string(id) + std::string(extension);
    // A caller with a prefix writes among that prefix's own names. The reserved test would refuse
    // every campaign file, so it is skipped for them.
    const bool ownPrefix = !prefix.empty() && StartsWith(name, prefix);
    const bool reserved = ownPrefix ? false : IsReserved(name);
    // An id already in the hashed form is hashed again; kept as it is, it could name the file of
    // the id whose digest it spells. The campaign "a/b" becomes the campaign prefix, "sha256-",
    // the digest and ".json".
    const bool looksHashed = StartsWith(id, HashedMarker, StringComparison::OrdinalIgnoreCase);
    if (IsPlainId(id) && !reserved && !looksHashed && platform::storage::DataFolder::IsValidName(name)) return name;
    return std::string(prefix) + HashedMarker + platform::Sha256Hex(id) + std::string(extension);
}

} // namespace liveops
