/*
 * Hands out the base addresses of the API hosts and the shop CDN, checking each one at the moment
 * it is asked for. `LoadFromJson` stores the texts as they were read, so a bad address does not
 * make the load fail; it shows up as a log line and an empty result from `ApiBase` or
 * `ShopCdnBase`. Both getters go through `Accepted`, which applies `IsAcceptedBase`. The settings
 * live in one static object that a load replaces as a whole.
 */
#include "liveops/config/EndpointSettings.h"

#include "platform/json/Record.h"
#include "platform/log/Log.h"
#include "platform/text/Strings.h"

namespace liveops {
namespace {

using platform::sdk::TolmicTuneServerType;

// Leaves out '/', '@', '?' and '#', which is what keeps paths, credentials and queries out of a
// base address.
bool IsHostChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '.';
}

// "host" or "host:port" with a plain DNS name or IPv4 address, or "[::1]" with an optional port.
bool IsAuthority(std::string_view authority, std::string& host) {
    // Keeps its leading colon, so "host:" (port text ":") is told apart from "host" (empty port
    // text) and refused.
    std::string_view port;
    if (authority.starts_with("[::1]")) {
        host = "[::1]";
        port = authority.substr(5);
    } else {
        const auto colon = authority.find(':');
        host = std::string(authority.substr(0, colon));
        port = colon == std::string_view::npos ? std::string_view{} : authority.substr(colon);
        if (host.empty() || host.front() == '.' || host.front() == '-') return false;
        for (char c : host)
            if (!IsHostChar(c)) return false;
    }
    if (port.empty()) return true;
    // A colon and one to five digits: the number is at most 99999, so the sum below cannot
    // overflow an int, and the range check then refuses 0 and anything above 65535.
    if (port.size() < 2 || port.size() > 6 || port.front() != ':') return false;
    int number = 0;
    for (char c : port.substr(1)) {
        if (c < '0' || c > '9') return false;
        number = number * 10 + (c - '0');
    }
    return number >= 1 && number <= 65535;
}

bool IsLoopback(const std::string& host) {
    const std::string lower = platform::Strings::ToLower(host);
    return lower == "127.0.0.1" || lower == "localhost" || lower == "[::1]";
}

// Callers get the same empty text for a missing and a refused address; only the log level and
// message tell the two apart.
std::string Accepted(const std::string& base, std::string_view what) {
    if (base.empty()) {
        platform::Log::Warning(std::string("DadoriRora: no address is configured for ") + std::string(what));
        return {};
    }
    if (!EndpointSettings::IsAcceptedBase(base)) {
        platform::Log::Error(std::string("DadoriRora: the address configured for ") + std::string(what) +
                             " is refused; it must be https://host[:port]");
        return {};
    }
    return base;
}

// The settings file as written: the API hosts under "apiBase", the shop CDN beside them.
struct ApiBases {
    std::string tech;
    std::string staging;
    std::string dev;
    template <class V> void Fields(V& v) {
        v("tech", tech);
        v("staging", staging);
        v("dev", dev);
    }
};

struct SettingsFile {
    ApiBases apiBase;
    std::string shopCdnBase;
    std::string shopCdnStagingBase;
    template <class V> void Fields(V& v) {
        v("apiBase", apiBase);
        v("shopCdnBase", shopCdnBase);
        v("shopCdnStagingBase", shopCdnStagingBase);
    }
};

} // namespace

EndpointSettings& EndpointSettings::Storage() {
    static EndpointSettings settings;
    return settings;
}

bool EndpointSettings::IsAcceptedBase(std::string_view base) {
    std::string host;
    if (base.starts_with("https://")) return IsAuthority(base.substr(8), host);
    if (base.starts_with("http://")) return IsAuthority(base.substr(7), host) && IsLoopback(host);
    return false;
}

std::string EndpointSettings::ApiBase(TolmicTuneServerType server) const {
    switch (server) {
    case TolmicTuneServerType::staging:
        return Accepted(stagingApiBase, "the staging API host");
    case TolmicTuneServerType::dev:
        return Accepted(devApiBase, "the dev API host");
    case TolmicTuneServerType::tech:
        // Leaves the switch for the shared return below, which also serves a value outside the
        // three enumerators.
        break;
    }
    return Accepted(techApiBase, "the tech API host");
}

std::string EndpointSettings::ShopCdnBase(bool staging) const {
    return staging ? Accepted(shopCdnStagingBase, "the staging shop CDN") : Accepted(shopCdnBase, "the shop CDN");
}

// Fills a fresh object and swaps it in at the end, so an address absent from the new text is
// cleared, not carried over from earlier settings.
bool EndpointSettings::LoadFromJson(std::string_view text) {
    platform::json::ReadReport report;
    const std::optional<SettingsFile> file = platform::json::TryReadText<SettingsFile>(text, &report);
    if (!file) {
        platform::Log::Error("DadoriRora: unreadable endpoint settings " + report.Summary());
        return false;
    }
    // A member of another kind is left empty, as a missing one is; its address is then reported when used.
    EndpointSettings settings;
    settings.techApiBase = file->apiBase.tech;
    settings.stagingApiBase = file->apiBase.staging;
    settings.devApiBase = file->apiBase.dev;
    settings.shopCdnBase = file->shopCdnBase;
    settings.shopCdnStagingBase = file->shopCdnStagingBase;
    Set(std::move(settings));
    return true;
}

} // namespace liveops
