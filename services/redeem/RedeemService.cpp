/*
 * Turns a typed code into rewards. ClaimCode normalizes the code, posts it to the configured
 * backend and turns the answer into a RedeemResult, with ParseRewards dropping entries of unknown
 * type or outside their cap. Claiming credits nothing by itself: the caller has to pass the
 * rewards to RedeemRewardGranter::Grant. The address, key and caps come from RedeemConfig, which
 * FromEnvironment fills from a settings file and then from single variables. Refusals and transfer
 * errors come back as a Failure, while a cancellation leaves as an exception.
 */
#include "services/redeem/RedeemService.h"

#include "persistence/rewards/RewardServiceExtensions.h"
#include "platform/core/Exceptions.h"
#include "platform/json/Record.h"
#include "platform/log/Log.h"
#include "platform/tasks/Waits.h"
#include "platform/text/Format.h"

#include <cstdlib>
#include <cwctype>
#include <fstream>
#include <locale>
#include <sstream>

namespace services {

using persistence::RewardMinimal;
using persistence::RewardType;

namespace {
constexpr const char* LogTag = "[Redeem]";
constexpr std::size_t MaxSettingsFileBytes = 64 * 1024;

// Unicode classes and upper case from the C library's UTF-8 locale; ASCII alone where none is installed.
const std::locale* UnicodeLocale() {
    // The search runs once, at the first call, and the locale is deliberately not deleted, so the
    // pointer stays valid until the process ends.
    static const std::locale* locale = []() -> const std::locale* {
        for (const char* name : {"C.UTF-8", "C.utf8", "en_US.UTF-8"}) {
            try {
                // The constructor throws runtime_error for a name the system does not have, which
                // moves the loop to the next name.
                return new std::locale(name);
            } catch (const std::runtime_error&) {}
        }
        return nullptr;
    }();
    return locale;
}

// The code points of UTF-8 text; a malformed sequence is dropped byte by byte.
std::vector<char32_t> DecodeUtf8(const std::string& text) {
    std::vector<char32_t> out;
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        // The lead byte's high bits give the length: 0xxxxxxx is 1, 110xxxxx is 2, 1110xxxx is 3,
        // 11110xxx is 4. Anything else, such as a stray continuation byte, gives 0.
        int length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
        // Also catches a sequence cut off by the end of the text, so the loop below cannot read
        // past it.
        if (length == 0 || i + length > text.size()) {
            ++i;
            continue;
        }
        // The mask keeps the lead byte's payload: 0x1F for length 2, 0x0F for 3, 0x07 for 4. For
        // the bytes C3 A9 the lead gives 3, and (3 << 6) | 0x29 is 0xE9.
        char32_t cp = length == 1 ? lead : lead & (0x7F >> length);
        bool valid = true;
        for (int k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80) valid = false;
            cp = (cp << 6) | (next & 0x3F);
        }
        // Surrogates and values above 0x10FFFF are well-formed here but are no characters, so they
        // are left out and their whole sequence is skipped.
        if (valid && cp <= 0x10FFFF && !(cp >= 0xD800 && cp <= 0xDFFF)) out.push_back(cp);
        // After a bad continuation byte only the lead is skipped, since the byte that broke the
        // sequence may itself begin a good character.
        i += valid ? length : 1;
    }
    return out;
}

// The reverse of DecodeUtf8: 0xE9 becomes C3 A9. Each continuation byte carries six bits, hence
// the shifts by 6, 12 and 18.
void AppendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

bool IsLetterOrDigit(char32_t cp) {
    if (cp < 0x80) return std::isalnum(static_cast<int>(cp)) != 0;
    const std::locale* locale = UnicodeLocale();
    // With no Unicode locale each character outside ASCII counts as neither letter nor digit, so
    // NormalizeCode drops it.
    return locale && std::isalnum(static_cast<wchar_t>(cp), *locale);
}

char32_t ToUpper(char32_t cp) {
    if (cp < 0x80) return static_cast<char32_t>(std::toupper(static_cast<int>(cp)));
    const std::locale* locale = UnicodeLocale();
    // Maps one code point to one, so a letter whose capital takes two characters is not expanded
    // and the code's length does not change.
    return locale ? static_cast<char32_t>(std::toupper(static_cast<wchar_t>(cp), *locale)) : cp;
}

// Compares bytes, which suits the ASCII names of reward types. The cast to unsigned char is needed
// because tolower is undefined for negative values.
bool EqualsIgnoringCase(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

std::optional<RewardType> RewardTypeNamed(const std::string& name) {
    // Relies on FreePlayOn being the last enumerator and on the values running from 0 without
    // gaps; a type added after it would not be found.
    constexpr int Count = static_cast<int>(RewardType::FreePlayOn) + 1;
    // Digits are taken as the enumerator's value, so "2" and "002" name the same type. The limit
    // of three digits keeps stoi from overflowing; a longer number goes on to the name search.
    if (!name.empty() && name.find_first_not_of("0123456789") == std::string::npos && name.size() < 4) {
        const int value = std::stoi(name);
        if (value < Count) return static_cast<RewardType>(value);
        return std::nullopt;
    }
    for (int i = 0; i < Count; ++i)
        if (EqualsIgnoringCase(name, persistence::ToString(static_cast<RewardType>(i))))
            return static_cast<RewardType>(i);
    return std::nullopt;
}

// Sends and waits a frame at a time for the answer (the transfer is bounded by the request's time-out); a
// cancellation aborts the transfer.
platform::Task<platform::net::HttpResponse> Send(std::shared_ptr<platform::net::IHttpClient> client,
                                                 platform::net::HttpRequest request,
                                                 platform::CancellationToken cancellation) {
    // Client, request and token are parameters by value, so they live in the coroutine's frame
    // across the waits even if the caller's own copies are gone.
    platform::net::HttpRequestHandle handle = client->Send(std::move(request));
    while (!handle.IsDone()) {
        if (cancellation.IsCancellationRequested()) {
            handle.Abort();
            // Throws, so the aborted handle's result is never read.
            cancellation.ThrowIfCancellationRequested();
        }
        co_await platform::NextFrame();
        // Polled once per frame, after the wait, so that the loop sees progress at its next test.
        client->Poll();
    }
    co_return handle.Result();
}

bool StartsWith(const std::string& text, const std::string& prefix) {
    // Searching backwards from position 0 can match only at the start, so the rest of the text is
    // not scanned.
    return text.rfind(prefix, 0) == 0;
}

std::string Lower(std::string text) {
    for (char& c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}
} // namespace

const char* ToString(RedeemErrorCode code) {
    switch (code) {
    case RedeemErrorCode::None:
        return "None";
    case RedeemErrorCode::InvalidCode:
        return "InvalidCode";
    case RedeemErrorCode::AlreadyClaimed:
        return "AlreadyClaimed";
    case RedeemErrorCode::Expired:
        return "Expired";
    case RedeemErrorCode::Inactive:
        return "Inactive";
    case RedeemErrorCode::ServerError:
        return "ServerError";
    case RedeemErrorCode::NetworkError:
        return "NetworkError";
    default:
        return "UnknownError";
    }
}

// --- settings ---

std::map<RewardType, std::int32_t> RedeemConfig::DefaultCaps() {
    // The map is also the list of types a code may give: ParseRewards refuses a type that has no
    // entry. The caps are inclusive, so 100000 coins pass and 100001 do not.
    return {{RewardType::Coins, 100000},         {RewardType::InfiniteLives, 10080}, {RewardType::Shuffle, 100},
            {RewardType::Magnet, 100},           {RewardType::Cannon, 100},          {RewardType::NoAds, 1},
            {RewardType::NoAdsNonConsumable, 1}, {RewardType::FreePlayOn, 10}};
}

namespace {
// The settings file as written: every member optional; "caps" by reward type name.
struct SettingsFileRecord {
    // Optional so that a missing member keeps the base value, while an empty text written in the
    // file replaces it.
    std::optional<std::string> url;
    std::optional<std::string> key;
    std::map<std::string, std::int32_t> caps;
    template <class V> void Fields(V& v) {
        v("url", url);
        v("key", key);
        v("caps", caps);
    }
};
} // namespace

std::optional<RedeemConfig> RedeemConfig::ReadSettingsFile(const std::string& path, const RedeemConfig& base,
                                                           platform::json::ReadReport& report) {
    // Clears what an earlier read left in the caller's report.
    report = {};
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        report.ParseError = "cannot be read";
        return std::nullopt;
    }
    // One byte more than the limit is enough to tell the cases apart without reading a huge file:
    // 65536 bytes are accepted, while anything longer fills all 65537 and is refused.
    std::string text(MaxSettingsFileBytes + 1, '\0');
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    text.resize(static_cast<std::size_t>(in.gcount()));
    if (text.size() > MaxSettingsFileBytes) {
        report.ParseError = "is too large";
        return std::nullopt;
    }
    SettingsFileRecord file;
    report = platform::json::ReadText(text, file);
    // Added only when nothing else explains the fault, so that the summary has a reason to show.
    if (report.WrongTopLevel && report.Problems.empty()) report.Problems.push_back("is not a JSON object");
    for (const auto& [name, cap] : file.caps)
        if (!RewardTypeNamed(name)) report.Problems.push_back("unknown reward type in caps: " + name);
    // Half a deployment's settings is worse than none: any fault keeps the settings as they were.
    if (!report.Clean()) return std::nullopt;
    // Changes go to a copy of the base, and caps are merged entry by entry: a file with only
    // "Coins" leaves the other caps as they were. A cap of 0 turns its type off, since amounts
    // must be positive.
    RedeemConfig read = base;
    if (file.url) read.SupabaseUrl = *file.url;
    if (file.key) read.SupabaseAnonKey = *file.key;
    for (const auto& [name, cap] : file.caps)
        read.AmountCaps[*RewardTypeNamed(name)] = cap;
    return read;
}

// Later sources win: the defaults, then the settings file, then the single variables for address
// and key. A variable that is set but empty counts as not set.
RedeemConfig RedeemConfig::FromEnvironment() {
    RedeemConfig config;
    if (const char* path = std::getenv(SettingsFileVariable); path && *path) {
        platform::json::ReadReport report;
        if (auto read = ReadSettingsFile(path, config, report))
            config = std::move(*read);
        else
            platform::Log::Warning(std::string(LogTag) + " The redeem settings file " + report.Summary() +
                                   "; redeem is off.");
    }
    if (const char* url = std::getenv(UrlVariable); url && *url) config.SupabaseUrl = url;
    if (const char* key = std::getenv(KeyVariable); key && *key) config.SupabaseAnonKey = key;
    return config;
}

// --- results ---

RedeemResult RedeemResult::Success(std::vector<RewardMinimal> rewards) {
    // An empty list is still a success: the code was accepted but no reward in the answer could be
    // used.
    RedeemResult result;
    result.isSuccess_ = true;
    result.rewards_ = std::move(rewards);
    return result;
}

RedeemResult RedeemResult::Failure(RedeemErrorCode errorCode, std::string message) {
    RedeemResult result;
    result.errorCode_ = errorCode;
    result.errorMessage_ = std::move(message);
    return result;
}

// --- service ---

RedeemService::RedeemService(RedeemConfig config, std::shared_ptr<platform::net::IHttpClient> client,
                             std::function<std::string()> deviceId, std::function<std::string()> appVersion)
    : _config(std::move(config)), _client(std::move(client)), _deviceId(std::move(deviceId)),
      _appVersion(std::move(appVersion)) {}

// Drops separators and blanks and raises the case, so "ab-12 cd" and "AB12CD" give the same code.
std::string RedeemService::NormalizeCode(const std::string& code) {
    std::string out;
    for (char32_t cp : DecodeUtf8(code))
        if (IsLetterOrDigit(cp)) AppendUtf8(out, ToUpper(cp));
    return out;
}

// Counts characters, not bytes: an accented letter takes two bytes in UTF-8 but is one place of
// the code.
std::size_t RedeemService::CodeLengthOf(const std::string& normalized) {
    return DecodeUtf8(normalized).size();
}

// The match is exact, including case. An absent or unfamiliar code becomes ServerError, so a new
// server code needs a line here before players can be told the reason.
RedeemErrorCode RedeemService::MapErrorCode(const std::optional<std::string>& serverCode) {
    if (!serverCode) return RedeemErrorCode::ServerError;
    if (*serverCode == "INVALID_CODE" || *serverCode == "INVALID_REQUEST") return RedeemErrorCode::InvalidCode;
    if (*serverCode == "ALREADY_CLAIMED") return RedeemErrorCode::AlreadyClaimed;
    if (*serverCode == "EXPIRED") return RedeemErrorCode::Expired;
    if (*serverCode == "INACTIVE") return RedeemErrorCode::Inactive;
    return RedeemErrorCode::ServerError;
}

std::vector<RewardMinimal> RedeemService::ParseRewards(const platform::json::Json* rewards,
                                                       const std::map<RewardType, std::int32_t>& caps) {
    // Bad entries are skipped one at a time, so one unknown type does not cost the player the
    // other rewards.
    std::vector<RewardMinimal> parsed;
    if (!rewards || !rewards->is_array()) return parsed;
    for (const auto& entry : *rewards) {
        if (!entry.is_object()) continue;
        // Stays empty when "Type" is missing or neither text nor integer; the entry is then
        // skipped as unknown.
        std::string typeName;
        if (auto it = entry.find("Type"); it != entry.end()) {
            if (it->is_string())
                typeName = it->get<std::string>();
            else if (it->is_number_integer())
                typeName = std::to_string(it->get<long long>());
        }
        const auto type = RewardTypeNamed(typeName);
        if (!type) {
            platform::Log::Warning("[Redeem] Unknown reward type '" + typeName + "' \u2014 skipping.");
            continue;
        }
        // Kept in 64 bits until the cap is checked: 5000000000 is refused, where a 32-bit value
        // would have wrapped to 705032704. A missing amount, or one written as text or a fraction,
        // stays 0 and is refused too.
        long long amount = 0;
        if (auto it = entry.find("Amount"); it != entry.end() && it->is_number_integer()) amount = it->get<long long>();
        const auto cap = caps.find(*type);
        if (amount <= 0 || cap == caps.end() || amount > cap->second) {
            platform::Log::Warning("[Redeem] Reward amount " + std::to_string(amount) + " of '" + typeName +
                                   "' is outside its cap \u2014 skipping.");
            continue;
        }
        // The narrowing loses nothing, because the amount is positive and no larger than a 32-bit
        // cap.
        parsed.push_back(RewardMinimal{*type, static_cast<std::int32_t>(amount)});
    }
    return parsed;
}

std::string RedeemService::ProcedureUrl(const RedeemConfig& config) {
    std::string base = config.SupabaseUrl;
    while (!base.empty() && base.back() == '/')
        base.pop_back();
    // Used only for comparing, so the scheme may be written in any case; the result keeps the
    // address as it was configured.
    const std::string lower = Lower(base);
    const bool https = StartsWith(lower, "https://") && lower.size() > 8;
    const bool loopback =
        config.AllowLoopbackHttp &&
        (StartsWith(lower, "http://127.0.0.1:") || StartsWith(lower, "http://127.0.0.1/") ||
         lower == "http://127.0.0.1" || StartsWith(lower, "http://localhost:") || lower == "http://localhost");
    // Blanks or control characters never reach the transfer.
    for (char c : base)
        if (static_cast<unsigned char>(c) <= 0x20 || c == 0x7F) return {};
    // An empty result tells ClaimCode to send nothing. Plain http needs both a loopback address
    // and AllowLoopbackHttp.
    if (!https && !loopback) return {};
    return base + ProcedurePath;
}

platform::Task<RedeemResult> RedeemService::ClaimCode(std::string code, platform::CancellationToken cancellation) {
    // The length is checked before the settings, so a mistyped code is answered as such even in a
    // build without a backend, and no request is spent on it.
    const std::string normalized = NormalizeCode(code);
    if (CodeLengthOf(normalized) != CodeLength)
        co_return RedeemResult::Failure(RedeemErrorCode::InvalidCode, "Code must be 12 characters.");
    if (!_config.IsConfigured() || !_client) {
        platform::Log::Warning("[Redeem] The redeem backend is not configured for this build.");
        co_return RedeemResult::Failure(RedeemErrorCode::ServerError, "Redeem is not configured.");
    }
    const std::string url = ProcedureUrl(_config);
    if (url.empty()) {
        platform::Log::Warning("[Redeem] The redeem backend's address is not https; no request is sent.");
        co_return RedeemResult::Failure(RedeemErrorCode::ServerError, "Redeem is not configured.");
    }

    platform::json::Json body = platform::json::Json::object();
    body["p_code"] = normalized;
    // Calling an empty std::function would throw, so a missing supplier sends an empty text
    // instead.
    body["p_device_id"] = _deviceId ? _deviceId() : std::string();
    body["p_app_version"] = _appVersion ? _appVersion() : std::string();
    platform::net::HttpRequest request;
    request.Method = platform::net::HttpMethod::Post;
    request.Url = url;
    request.Body = body.dump();
    request.Headers = {{"Content-Type", "application/json"},
                       {"apikey", _config.SupabaseAnonKey},
                       {"Authorization", "Bearer " + _config.SupabaseAnonKey}};
    request.MaxResponseBytes = 256 * 1024;

    // Declared outside the try block because everything after it reads the answer.
    platform::net::HttpResponse response;
    try {
        response = co_await Send(_client, std::move(request), cancellation);
    } catch (const platform::OperationCanceledException&) {
        // Caught ahead of the general handler so that a cancelled claim is not reported to the
        // player as a network failure.
        throw;
    } catch (const std::exception& e) {
        platform::Log::Warning(std::string("[Redeem] Exception during claim: ") + e.what());
        co_return RedeemResult::Failure(RedeemErrorCode::NetworkError, "Request failed. Please try again.");
    }
    // Send stops looking at the token once the transfer is done, so a cancellation that came with
    // the last frame is noticed only here.
    cancellation.ThrowIfCancellationRequested();
    // The request and its headers are never logged: the key travels in them.
    if (!response.Succeeded()) {
        // A status of 0 means there was no HTTP answer, and the transfer's own error text is
        // logged in its place.
        platform::Log::Warning(
            "[Redeem] Exception during claim: " +
            (response.StatusCode ? "HTTP " + std::to_string(response.StatusCode) : response.ErrorText));
        co_return RedeemResult::Failure(RedeemErrorCode::NetworkError, "Request failed. Please try again.");
    }
    std::string error;
    const auto answer = platform::json::TryParse(response.Body, &error);
    if (!answer) {
        // A blank body is reported as ServerError; any other text that does not parse, such as an
        // HTML page, becomes NetworkError below, with the advice to try again.
        if (response.Body.find_first_not_of(" \t\r\n") == std::string::npos) {
            platform::Log::Warning("[Redeem] Failed to parse response: " + response.Body);
            co_return RedeemResult::Failure(RedeemErrorCode::ServerError, "Unexpected server response.");
        }
        platform::Log::Warning("[Redeem] Exception during claim: " + error);
        co_return RedeemResult::Failure(RedeemErrorCode::NetworkError, "Request failed. Please try again.");
    }
    if (!answer->is_object()) {
        // Cut to 200 bytes so that a large answer does not flood the log.
        platform::Log::Warning("[Redeem] Failed to parse response: " + response.Body.substr(0, 200));
        co_return RedeemResult::Failure(RedeemErrorCode::ServerError, "Unexpected server response.");
    }
    // Only a JSON true counts: 1 or "true" is a refusal. The contains test has to come first,
    // because indexing a constant object by a missing key is not allowed.
    const bool success =
        answer->contains("success") && (*answer)["success"].is_boolean() && (*answer)["success"].get<bool>();
    if (success) {
        // Points into the parsed answer, which outlives the call below.
        const platform::json::Json* rewards = answer->contains("rewards") ? &(*answer)["rewards"] : nullptr;
        auto parsed = ParseRewards(rewards, _config.AmountCaps);
        platform::Log::Info(platform::Format("{0} Claim successful \u2014 {1} reward(s)", LogTag, parsed.size()));
        co_return RedeemResult::Success(std::move(parsed));
    }
    // Left without a value when the member is missing or not text, which MapErrorCode turns into
    // ServerError.
    std::optional<std::string> serverCode;
    if (auto it = answer->find("error_code"); it != answer->end() && it->is_string())
        serverCode = it->get<std::string>();
    std::string message;
    if (auto it = answer->find("message"); it != answer->end() && it->is_string()) message = it->get<std::string>();
    platform::Log::Warning("[Redeem] Claim failed: " + serverCode.value_or("") + " \u2014 " + message);
    // The server's message is passed on unchanged and may be empty, so the caller needs a text of
    // its own for that case.
    co_return RedeemResult::Failure(MapErrorCode(serverCode), message);
}

// --- granting ---

std::vector<persistence::RewardReceipt> RedeemRewardGranter::Grant(const std::vector<RewardMinimal>& rewards) {
    // Reached after a successful claim whose rewards were all skipped; the reward service is then
    // not called.
    if (rewards.empty()) {
        platform::Log::Info("[Redeem] No rewards to grant.");
        return {};
    }
    const auto requests = persistence::RewardServiceExtensions::GetRewardRequests(rewards, Reason);
    auto receipts = persistence::RewardServiceExtensions::GrantRequests(requests, Reason);
    // Logs receipts against rewards asked for, so a line such as 2/3 shows that one gave no
    // receipt.
    platform::Log::Info(platform::Format("{0} Granted {1}/{2} reward(s).", LogTag, receipts.size(), rewards.size()));
    return receipts;
}

} // namespace services
