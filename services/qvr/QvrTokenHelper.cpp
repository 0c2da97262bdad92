/*
 * Moves the token's stored facts between the settings store and typed records, and turns ad
 * entries into the token's JSON. Records go through ReadStored and Store as text under a caller's
 * key, while counts and switches are plain integers. A record that cannot be read is logged and
 * the caller gets a default one instead. QvrPreferences keeps the testers' switches in the same
 * store.
 */
#include "services/qvr/QvrTokenHelper.h"

#include "foundation/logging/LoggerUtils.h"
#include "platform/json/Record.h"
#include "platform/sdk/TolmicBrask.h"
#include "platform/storage/SettingsStore.h"

#include <exception>

namespace services {

using platform::json::Json;
using platform::storage::SettingsStore;

namespace {

const char* ProductTypeName(platform::sdk::ProductType type) {
    switch (type) {
    case platform::sdk::ProductType::Consumable:
        return "Consumable";
    case platform::sdk::ProductType::NonConsumable:
        return "NonConsumable";
    case platform::sdk::ProductType::Subscription:
        return "Subscription";
    default:
        return "Unknown";
    }
}

// Reads the record stored under `key` into `out`; a missing entry leaves it as it is, an unreadable one too (with
// the log line of `operation`).
template <class T> void ReadStored(const char* operation, const std::string& key, T& out) {
    const SettingsStore& store = SettingsStore::Instance();
    if (!store.HasKey(key)) return;
    const std::string text = store.GetString(key);
    if (text.empty()) return;
    // The text is read into a separate record and moved to `out` only when the report is usable,
    // so a half-read record never reaches the caller.
    T read{};
    const platform::json::ReadReport report = platform::json::ReadText(text, read);
    if (!report.Usable()) {
        QvrTokenHelper::LogError(operation, key + ": " + report.Summary());
        return;
    }
    out = std::move(read);
}

// A failed write costs only the stored copy: the error is logged and the value in memory stays in
// use for this run.
template <class T> void Store(const char* operation, const std::string& key, const T& value) {
    try {
        SettingsStore::Instance().SetString(key, platform::json::WriteText(value));
    } catch (const std::exception& error) {
        QvrTokenHelper::LogError(operation, error.what());
    }
}

} // namespace

void QvrTokenHelper::LogError(const std::string& operation, const std::string& message) {
    Kettlevane::Essentials::LoggerUtils::LogError(std::string(TAG) + " " + operation + " error: " + message);
}

std::vector<QvrAdData> QvrTokenHelper::GetAdsSession(const std::string& key) {
    std::vector<QvrAdData> ads;
    ReadStored("GetAdsSession", key, ads);
    return ads;
}

Json QvrTokenHelper::GetAdsSessionAsDictionary(const std::string& key) {
    return ToDictionaryList(GetAdsSession(key));
}

QvrAdsAmount QvrTokenHelper::GetAdsRevenue(const std::string& key) {
    QvrAdsAmount amount;
    ReadStored("GetAdsRevenue", key, amount);
    return amount;
}

std::int32_t QvrTokenHelper::GetAdsCount(const std::string& key) {
    return SettingsStore::Instance().GetInt(key, 0);
}

QvrAttributionData QvrTokenHelper::GetAttributionData(const std::string& key) {
    QvrAttributionData data;
    ReadStored("GetAttributionData", key, data);
    return data;
}

// Call it once per run. The old date is read before the write, so a second call would return this
// run's own date as the previous one. A missing or empty entry gives none.
std::optional<std::string> QvrTokenHelper::GetAndUpdateSessionDate(const std::string& key, const std::string& date) {
    SettingsStore& store = SettingsStore::Instance();
    std::optional<std::string> previous;
    if (store.HasKey(key) && !store.GetString(key).empty()) previous = store.GetString(key);
    store.SetString(key, date);
    return previous;
}

// An error halfway drops the products gathered so far, so the result is either the list up to the
// capacity or an empty array.
Json QvrTokenHelper::GetUserPurchases() {
    Json purchases = Json::array();
    try {
        for (const auto& product : platform::sdk::UserPurchasedProducts::Products()) {
            if (purchases.size() >= static_cast<std::size_t>(QvrTokenConstants::SESSION_CAPACITY)) break;
            Json entry = Json::object();
            entry["id"] = product.ProductId;
            entry["type"] = ProductTypeName(product.Type);
            // A price of 0 with the currency USD writes both members; a price of 0 without a
            // currency writes neither; 4.99 without a currency writes the price alone.
            const bool hasPrice = product.PriceInfo.price != 0.0 || !product.PriceInfo.isoCurrencyCode.empty();
            if (hasPrice) entry["price"] = product.PriceInfo.price;
            if (!product.PriceInfo.isoCurrencyCode.empty()) entry["currency"] = product.PriceInfo.isoCurrencyCode;
            purchases.push_back(std::move(entry));
        }
    } catch (const std::exception& error) {
        LogError("GetUserPurchases", error.what());
        return Json::array();
    }
    return purchases;
}

void QvrTokenHelper::SaveAdsSession(const std::string& key, const std::vector<QvrAdData>& ads) {
    Store("SaveAdsSession", key, ads);
}

void QvrTokenHelper::SaveAdsRevenue(const std::string& key, const QvrAdsAmount& amount) {
    Store("SaveAdsRevenue", key, amount);
}

void QvrTokenHelper::SaveAdsCount(const std::string& key, std::int32_t count) {
    SettingsStore::Instance().SetInt(key, count);
}

void QvrTokenHelper::SaveAttributionData(const std::string& key, const QvrAttributionData& data) {
    Store("SaveAttributionData", key, data);
}

// A missing member and a 0 differ: an ad that was loaded but not closed has no click or skip
// member, while one closed without a click has 0. The impression id is not written.
Json QvrTokenHelper::ToDescriptor(const QvrAdData& ad) {
    using C = QvrTokenConstants;
    Json descriptor = Json::object();
    descriptor[C::Placement] = ad.Placement;
    if (!ad.CreativeId.empty()) descriptor[C::CreaId] = ad.CreativeId;
    if (!ad.ReviewCreativeId.empty()) descriptor[C::ReviewCreaId] = ad.ReviewCreativeId;
    if (!ad.AdNetwork.empty()) descriptor[C::AdNetwork] = ad.AdNetwork;
    if (ad.Cpm) descriptor[C::Cpm] = *ad.Cpm;
    if (!ad.Date.empty()) descriptor[C::Date] = ad.Date;
    if (ad.Duration) descriptor[C::Duration] = *ad.Duration;
    descriptor[C::IsShown] = ad.IsShown ? 1 : 0;
    if (ad.IsClicked) descriptor[C::IsClicked] = *ad.IsClicked ? 1 : 0;
    if (ad.IsSkipped) descriptor[C::IsSkipped] = *ad.IsSkipped ? 1 : 0;
    return descriptor;
}

Json QvrTokenHelper::ToDictionaryList(const std::vector<QvrAdData>& ads) {
    Json list = Json::array();
    for (const auto& ad : ads)
        list.push_back(ToDescriptor(ad));
    return list;
}

// Only a stored 1 is true. An absent key gives the default, which keeps an untouched switch apart
// from one that was turned off.
bool QvrPreferences::GetBool(const std::string& key, bool defaultValue) {
    const SettingsStore& store = SettingsStore::Instance();
    if (!store.HasKey(key)) return defaultValue;
    return store.GetInt(key, 0) == 1;
}

void QvrPreferences::SetBool(const std::string& key, bool value) {
    SettingsStore::Instance().SetInt(key, value ? 1 : 0);
}

} // namespace services
