// Redeem codes: a 12-character voucher code is normalised and sent with the device identifier and the application
// version to the redeem backend's procedure "claim_voucher"; the answer says whether the code was accepted and which
// rewards it carries. The backend's address and publishable key are deployment settings (never in the repository,
// never logged); without them every claim reports a server error and nothing else happens. Amounts outside the
// per-type caps are skipped.
#pragma once

#include "persistence/remoteconfig/ARemoteConfig.h"
#include "persistence/rewards/RewardTypes.h"
#include "platform/json/Record.h"
#include "platform/net/IHttpClient.h"
#include "platform/tasks/Cancellation.h"
#include "platform/tasks/Task.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace services {

struct RedeemRemoteConfig {
    bool IsEnabled = false;
    template <class V> void Fields(V& v) { v("IsEnabled", IsEnabled); }
};
class RedeemRemoteData : public persistence::ARemoteConfigOf<RedeemRemoteData, RedeemRemoteConfig> {};

// The deployment's settings of the redeem backend.
struct RedeemConfig {
    // Environment variables, each read when set; a settings file (JSON: "url", "key", "caps") named by the first is
    // read before the other two, which win over it.
    static constexpr const char* SettingsFileVariable = "TESSALOOP_REDEEM_SETTINGS";
    static constexpr const char* UrlVariable = "TESSALOOP_REDEEM_URL";
    static constexpr const char* KeyVariable = "TESSALOOP_REDEEM_KEY";

    std::string SupabaseUrl;     // the backend's base address, https only
    std::string SupabaseAnonKey; // the backend's publishable key; sent with each request, never logged
    // The largest amount granted of each type (infinite lives in minutes); a type without a cap is never granted.
    std::map<persistence::RewardType, std::int32_t> AmountCaps = DefaultCaps();
    // Tests only: plain http to 127.0.0.1 or localhost is allowed (a loopback server).
    bool AllowLoopbackHttp = false;

    bool IsConfigured() const { return !SupabaseUrl.empty() && !SupabaseAnonKey.empty(); }
    static std::map<persistence::RewardType, std::int32_t> DefaultCaps();
    // The settings of this deployment; empty when none are given.
    static RedeemConfig FromEnvironment();
    // The settings of a file read over `base`; nothing when the file is missing or any of it is not valid (the
    // report says what).
    static std::optional<RedeemConfig> ReadSettingsFile(const std::string& path, const RedeemConfig& base,
                                                        platform::json::ReadReport& report);
};

enum class RedeemErrorCode : std::int32_t {
    None = 0,
    InvalidCode = 1,
    AlreadyClaimed = 2,
    Expired = 3,
    Inactive = 4,
    ServerError = 5,
    NetworkError = 6,
    UnknownError = 7,
};
const char* ToString(RedeemErrorCode code);

class RedeemResult {
public:
    static RedeemResult Success(std::vector<persistence::RewardMinimal> rewards);
    static RedeemResult Failure(RedeemErrorCode errorCode, std::string message);

    bool IsSuccess() const { return isSuccess_; }
    const std::vector<persistence::RewardMinimal>& Rewards() const { return rewards_; }
    RedeemErrorCode ErrorCode() const { return errorCode_; }
    const std::string& ErrorMessage() const { return errorMessage_; }

private:
    bool isSuccess_ = false;
    std::vector<persistence::RewardMinimal> rewards_;
    RedeemErrorCode errorCode_ = RedeemErrorCode::None;
    std::string errorMessage_;
};

class IRedeemService {
public:
    virtual ~IRedeemService() = default;
    // A cancellation propagates; every other failure is a result.
    virtual platform::Task<RedeemResult> ClaimCode(std::string code, platform::CancellationToken cancellation) = 0;
};

class RedeemService final : public IRedeemService {
public:
    static constexpr int CodeLength = 12;
    static constexpr const char* ProcedurePath = "/rest/v1/rpc/claim_voucher";

    // The device identifier and the application version are asked at each claim.
    RedeemService(RedeemConfig config, std::shared_ptr<platform::net::IHttpClient> client,
                  std::function<std::string()> deviceId, std::function<std::string()> appVersion);

    platform::Task<RedeemResult> ClaimCode(std::string code, platform::CancellationToken cancellation) override;

    // Letters and digits of any script, upper-cased; everything else dropped.
    static std::string NormalizeCode(const std::string& code);
    // Code points of a normalised code.
    static std::size_t CodeLengthOf(const std::string& normalized);
    static RedeemErrorCode MapErrorCode(const std::optional<std::string>& serverCode);
    // Known types within their caps; unknown types and refused amounts are skipped with a warning.
    static std::vector<persistence::RewardMinimal>
    ParseRewards(const platform::json::Json* rewards, const std::map<persistence::RewardType, std::int32_t>& caps);
    // The address of the procedure; empty when the base address is not https (or an allowed loopback).
    static std::string ProcedureUrl(const RedeemConfig& config);

private:
    RedeemConfig _config;
    std::shared_ptr<platform::net::IHttpClient> _client;
    std::function<std::string()> _deviceId, _appVersion;
};

// Grants the rewards of an accepted code as one batch: one save, one granted-rewards event.
class RedeemRewardGranter {
public:
    static constexpr const char* Reason = "redeem_code";
    static constexpr const char* LogTag = "[Redeem]";
    std::vector<persistence::RewardReceipt> Grant(const std::vector<persistence::RewardMinimal>& rewards);
};

} // namespace services
