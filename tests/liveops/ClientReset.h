// Forgets every process-wide piece of the live-operations client: its instances, links, registries, hooks, settings
// and clock (the tests of the client and of the layers above it start from here).
#pragma once

#include "liveops/client/DadoriRora.h"
#include "liveops/client/DadoriRoraSettings.h"
#include "liveops/config/ClientContext.h"
#include "liveops/config/ConfigLoader.h"
#include "liveops/config/EndpointSettings.h"
#include "liveops/payments/PurchaseFactory.h"
#include "liveops/transactions/NonConsumablesHelper.h"
#include "liveops/transactions/TransactionRegistry.h"
#include "liveops/utilities/SpriteDictionarySO.h"

namespace liveops::testing {

inline void ResetClient() {
    DadoriRora::Reset();
    TransactionRegistry::Reset();
    NonConsumablesHelper::Reset();
    PurchaseFactory::Reset();
    ConfigLoader::Reset();
    EndpointSettings::Reset();
    AppIdentity::Reset();
    TuneSelection::SetSource({});
    DadoriRoraSettings::Reset();
    UIOffersConfigSO::Reset();
    TimeProvider::Reset();
    DebuggerSimulationTimeout::Timeout = 0;
}

} // namespace liveops::testing
