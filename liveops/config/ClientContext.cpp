#include "liveops/config/ClientContext.h"

#include "platform/device/DeviceInfo.h"

namespace liveops {
namespace {

std::vector<std::string> Ids(const std::vector<platform::sdk::TolmicTuneSelection>& list) {
    std::vector<std::string> ids;
    for (const auto& entry : list)
        ids.push_back(entry.Id);
    return ids;
}

std::optional<AppIdentity>& StoredIdentity() {
    static std::optional<AppIdentity> identity;
    return identity;
}

} // namespace

const AppIdentity& AppIdentity::Instance() {
    auto& stored = StoredIdentity();
    if (!stored) {
        const platform::device::DeviceFacts facts;
        stored = AppIdentity{facts.applicationIdentifier, facts.appVersion};
    }
    return *stored;
}

void AppIdentity::Set(AppIdentity identity) {
    StoredIdentity() = std::move(identity);
}

void AppIdentity::Reset() {
    StoredIdentity().reset();
}

TuneSelection TuneSelection::Current() {
    return source_ ? source_() : FromSdk();
}

TuneSelection TuneSelection::FromSdk() {
    using platform::sdk::TolmicTunePersistentData;
    TuneSelection selection;
    selection.server = TolmicTunePersistentData::SavedServer();
    selection.cohorts = Ids(TolmicTunePersistentData::SavedCohorts());
    selection.segments = Ids(TolmicTunePersistentData::SavedSegments());
    selection.abTests = Ids(TolmicTunePersistentData::SavedABTests());
    if (auto sandbox = TolmicTunePersistentData::SavedSandbox()) selection.sandbox = sandbox->Id;
    selection.appId = TolmicTunePersistentData::SavedAppId();
    selection.versionId = TolmicTunePersistentData::SavedVersionId();
    selection.status = TolmicTunePersistentData::SavedStatus();
    selection.targetingParameters = platform::sdk::TolmicBraskVariables::GetTBParams();
    return selection;
}

} // namespace liveops
