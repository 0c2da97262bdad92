// The offers tests' fixture: the shell's (an initialised inventory over a temporary data folder, an in-memory
// publisher SDK, a headless engine), the SDK store stocked from the shipped product catalogue, every process-wide
// piece of the live-operations client and of the integration reset, and the integration started through its real
// start-up service with the shipped offers documents and reward mapping.
#pragma once

#include "shell/ShellFixture.h"

#include "liveops/ClientReset.h"
#include "liveops/client/DadoriRora.h"
#include "liveops/client/DadoriRoraSettings.h"
#include "liveops/config/ClientContext.h"
#include "liveops/config/ConfigLoader.h"
#include "liveops/config/EndpointSettings.h"
#include "liveops/features/Feature.h"
#include "liveops/payments/PurchaseFactory.h"
#include "liveops/transactions/NonConsumablesHelper.h"
#include "liveops/transactions/TransactionRegistry.h"
#include "liveops/utilities/SpriteDictionarySO.h"
#include "offers/integration/DadoriRoraInitializer.h"
#include "offers/integration/PurchaseContexts.h"
#include "offers/integration/TLPurchaseEvents.h"
#include "offers/integration/UtcDateTimeProvider.h"
#include "offers/purchase/PurchaseWindows.h"
#include "platform/assets/Assets.h"

#include <memory>
#include <string>
#include <vector>

namespace offers_tests {

inline void ResetLiveOps() {
    liveops::testing::ResetClient();
}

inline void ResetIntegration() {
    offers::TLPurchaseEvents::Reset();
    offers::ResetPurchaseContexts();
    offers::UtcDateTimeProvider::ResetForTests();
    offers::TLPurchaseBlocker::SharedRegistry.reset();
    offers::DadoriRoraInitializer::StartClient = nullptr;
}

// What the purchase events announced, in order ("started", "success:<purchase id or legacy>", "failed:<..>").
struct EventLog {
    std::vector<std::string> entries;
    void Listen() {
        using offers::TLPurchaseEvents;
        TLPurchaseEvents::OnPurchaseStarted.Subscribe([this] { entries.push_back("started"); });
        TLPurchaseEvents::OnPurchaseSuccess.Subscribe(
            [this](liveops::Transaction* t) { entries.push_back("success:" + Name(t)); });
        TLPurchaseEvents::OnPurchaseFailed.Subscribe(
            [this](liveops::Transaction* t) { entries.push_back("failed:" + Name(t)); });
    }
    static std::string Name(liveops::Transaction* t) {
        return t && t->Receipt() ? t->Receipt()->purchaseId : std::string("none");
    }
};

class OffersTest : public shell_tests::ShellTest {
protected:
    void SetUp() override {
        ResetLiveOps();
        ResetIntegration();
        shell_tests::ShellTest::SetUp();
        Store().LoadCatalogueFromFile(*platform::Assets::FullPath("sdk/products.json"));
        mapper = offers::DadoriRoraRewardMapper::Load(*items);
        events.Listen();
    }
    void TearDown() override {
        initializer.reset();
        ResetIntegration();
        ResetLiveOps();
        shell_tests::ShellTest::TearDown();
    }
    static platform::sdk::Store& Store() { return platform::sdk::TolmicBrask::Backend().GetStore(); }

    // The SDK's answers, then one engine frame.
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            platform::sdk::TolmicBrask::Backend().Executor().DrainAll();
            Frames(1);
        }
    }
    // Runs the integration's start-up service to its end; true when it completed without a failure.
    bool StartIntegration(std::shared_ptr<offers::INoAdsVisibilityPolicy> policy = nullptr) {
        if (!policy) policy = std::make_shared<offers::NoAdsVisibilityPolicy>();
        initializer = std::make_shared<offers::DadoriRoraInitializer>(mapper, inventory, policy);
        auto task = initializer->Initialize({});
        for (int i = 0; i < 600 && !task.IsCompleted(); ++i)
            Step();
        Step();
        return task.IsCompletedSuccessfully();
    }
    // The process stops (the store keeps what it holds, the data folder stays) and the client is forgotten.
    void Restart() {
        initializer.reset();
        ResetIntegration();
        ResetLiveOps();
        events.entries.clear();
        events.Listen();
    }
    std::shared_ptr<liveops::Feature> Offer(const std::string& id) {
        auto client = liveops::DadoriRora::GetFeatureClient();
        return client ? std::dynamic_pointer_cast<liveops::Feature>(client->GetFeatureById(id)) : nullptr;
    }
    // What a buy button does: the purchase starts, then the feature buys.
    void Buy(const std::shared_ptr<liveops::Feature>& feature) {
        offers::TLPurchaseEvents::RaisePurchaseStarted();
        feature->Purchase();
        Step(3);
    }
    int Booster(const std::string& key) { return Ext::GetBoosterAmount(key); }

    std::shared_ptr<offers::DadoriRoraRewardMapper> mapper;
    std::shared_ptr<offers::DadoriRoraInitializer> initializer;
    EventLog events;
};

} // namespace offers_tests
