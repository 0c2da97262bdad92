#include "platform/sdk/detail/AnalyticsStorage.h"

#include "platform/crypto/Guid.h"

#include <chrono>
#include <climits>
#include <ctime>

namespace platform::sdk {

namespace {
std::string UtcNowText() {
    std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm parts{};
    gmtime_r(&now, &parts);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &parts);
    return text;
}
} // namespace

void AnalyticsStorage::OnLaunch() {
    Add("sdk_launch_count");
    if (FirstAppLaunchDate().empty()) storage_->SetString("sdk_first_launch_date", UtcNowText());
    storage_->Save();
}

std::string AnalyticsStorage::UserId() {
    auto id = storage_->GetString("sdk_analytics_user_id");
    if (id && !id->empty()) return *id;
    std::string made = platform::NewGuid();
    storage_->SetString("sdk_analytics_user_id", made);
    storage_->Save();
    return made;
}

const std::string& AnalyticsStorage::SessionId() {
    if (sessionId_.empty()) sessionId_ = platform::NewGuid();
    return sessionId_;
}

int AnalyticsStorage::Get(const char* key) const {
    int value = storage_->GetInt(key).value_or(0);
    return value < 0 ? 0 : value;
}

void AnalyticsStorage::Add(const char* key) {
    int value = Get(key);
    storage_->SetInt(key, value == INT_MAX ? value : value + 1);
}

} // namespace platform::sdk
