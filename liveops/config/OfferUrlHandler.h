// The address of the offers document: the default request with the application's query keys, or the simulation
// or sandbox variant chosen in the publisher's debugger, always followed by the client version.
#pragma once

#include "liveops/config/ClientContext.h"
#include "liveops/config/IUrlHandler.h"

namespace liveops {

class OfferUrlHandler final : public IUrlHandler {
public:
    static constexpr const char* Path = "/api/offers";
    static constexpr const char* platform = "android";

    // The API host of the saved server type with the offers path, or "" without a configured host.
    std::string BaseUrl() const;
    bool isSimulation() const { return TuneSelection::Current().IsSimulation(); }
    std::string GetURL() override;

private:
    std::string DefaultUrl(const std::string& base) const;
    static std::string SimulationUrl(const std::string& base, const TuneSelection& selection);
    static std::string SandboxUrl(const std::string& base, const TuneSelection& selection);
};

} // namespace liveops
