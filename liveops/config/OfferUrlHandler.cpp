/*
 * Builds the address the offers document is fetched from. `GetURL` takes the host for the current
 * server type, lets the tuning selection choose between the simulation, sandbox and default forms,
 * and appends the client version. Each form already contains a '?' with at least one parameter,
 * which is why the version can be added with '&'. Without a usable host the result is the empty
 * text.
 */
#include "liveops/config/OfferUrlHandler.h"

#include "liveops/config/EndpointSettings.h"
#include "liveops/config/UrlEscape.h"
#include "liveops/core/ClientVersion.h"
#include "liveops/core/TimeProvider.h"
#include "platform/text/Strings.h"

#include <utility>
#include <vector>

namespace liveops {
namespace {

using Pairs = std::vector<std::pair<std::string, std::string>>;

// Only the values are escaped; keys are written as given and must already be fit for a URL. Pairs
// keep their order, and a repeated key is written again.
std::string Query(const Pairs& pairs) {
    std::string out;
    for (const auto& [key, value] : pairs) {
        if (!out.empty()) out += '&';
        out += key + "=" + EscapeDataString(value);
    }
    return out;
}

// Escapes each value before joining, so the commas added here remain plain separators.
std::string JoinEscaped(const std::vector<std::string>& values) {
    std::vector<std::string> escaped;
    for (const auto& v : values)
        escaped.push_back(EscapeDataString(v));
    return platform::Strings::Join(",", escaped);
}

} // namespace

std::string OfferUrlHandler::BaseUrl() const {
    const std::string host = EndpointSettings::Instance().ApiBase(TuneSelection::Current().server);
    // The path is not added to an empty host: "/api/offers" alone would pass the caller's empty
    // check as if it were an address.
    return host.empty() ? std::string() : host + Path;
}

std::string OfferUrlHandler::GetURL() {
    const TuneSelection selection = TuneSelection::Current();
    const std::string base = BaseUrl();
    if (base.empty()) return {};
    std::string url;
    // Simulation is tested first, so it wins when a sandbox is set as well.
    if (selection.IsSimulation()) {
        url = SimulationUrl(base, selection);
    } else if (selection.sandbox) {
        url = SandboxUrl(base, selection);
    } else {
        url = DefaultUrl(base);
    }
    return url + "&tl_version=" + ClientVersion;
}

std::string OfferUrlHandler::DefaultUrl(const std::string& base) const {
    Pairs pairs;
    // Targeting parameters come first in the query, ahead of the application's own keys.
    if (auto params = TuneSelection::Current().targetingParameters) {
        for (const auto& entry : *params)
            pairs.push_back(entry);
    }
    const AppIdentity& app = AppIdentity::Instance();
    pairs.emplace_back("bundle_id", app.applicationIdentifier);
    pairs.emplace_back("app_version", app.appVersion);
    pairs.emplace_back("platform", platform);
    // The clock's value as it is, marked Z whatever its kind.
    pairs.emplace_back("date_time", TimeProvider::Now().ToString("yyyy-MM-dd'T'HH:mm:ss.fff'Z'"));
    return base + "?" + Query(pairs);
}

std::string OfferUrlHandler::SimulationUrl(const std::string& base, const TuneSelection& selection) {
    std::string url = base + "/simulations?appId=" + EscapeDataString(selection.appId) + "&platform=" + platform +
                      "&appVersion=" + EscapeDataString(AppIdentity::Instance().appVersion) +
                      "&versionId=" + EscapeDataString(selection.versionId);
    if (!selection.segments.empty()) url += "&segments=" + JoinEscaped(selection.segments);
    // Tests and cohorts are matched by position, so they are sent only as lists of equal length:
    // two tests with one cohort send neither.
    if (!selection.abTests.empty() && selection.abTests.size() == selection.cohorts.size())
        url += "&abTestId=" + JoinEscaped(selection.abTests) + "&cohortId=" + JoinEscaped(selection.cohorts);
    return url;
}

std::string OfferUrlHandler::SandboxUrl(const std::string& base, const TuneSelection& selection) {
    return base + "/sandboxes?appId=" + EscapeDataString(selection.appId) +
           "&sandboxId=" + EscapeDataString(selection.sandbox.value_or(""));
}

} // namespace liveops
