/*
 * Checks which document a FeatureClient runs on and how its features behave afterwards. The fetch
 * tests prepare the service, the cache file and the shipped settings and then call Fetch. A
 * document that cannot be read gives way to the cache, then to the shipped document, and in the
 * end to an empty client. The other tests build a client straight from a text with ClientOf and
 * then drive triggers, the queue and the validity checks. Documents are made by editing the one
 * that holds every offer type, so a test differs from it only in the part it is about.
 */
#include "ClientHelpers.h"
#include "LiveOpsFixture.h"
#include "OfferDocuments.h"
#include "liveops/client/DadoriRoraSettings.h"
#include "liveops/client/FeatureQueue.h"
#include "liveops/config/ConfigLoader.h"
#include "liveops/config/EndpointSettings.h"
#include "liveops/transactions/NonConsumablesHelper.h"
#include "platform/net/FakeHttpClient.h"
#include "platform/sdk/TolmicBrask.h"

using namespace liveops;
using namespace liveops::testing;
using platform::json::Json;
using Ids = std::vector<std::string>;

namespace {

class FeatureClientTest : public LiveOpsTest {
protected:
    // The service answers every offers request with `body`.
    void Serve(std::string body) {
        EndpointSettings settings;
        settings.techApiBase = "https://api.example.test";
        EndpointSettings::Set(settings);
        auto http = std::make_shared<platform::net::FakeHttpClient>();
        // The body is captured by value because the handler is called long after Serve has
        // returned.
        http->SetHandler([body](const platform::net::HttpRequest&) -> std::optional<platform::net::HttpResponse> {
            platform::net::HttpResponse response;
            response.StatusCode = 200;
            response.Body = body;
            return response;
        });
        ConfigLoader::SetHttpClient(http);
    }
    std::shared_ptr<FeatureClient> Fetch() {
        auto client = std::make_shared<FeatureClient>();
        auto task = client->Initialize();
        // EXPECT and not ASSERT, because ASSERT cannot be used in a function that returns a value.
        // The client is held here while its task runs.
        EXPECT_TRUE(StepUntil([&] { return task.IsCompleted(); }));
        return client;
    }
    static Ids ActiveIds(FeatureClient& client) {
        Ids ids;
        for (const auto& feature : client.GetActiveFeatures())
            ids.push_back(feature->id());
        return ids;
    }
    // Leaves the items and the rest of the document alone, so the remaining offer can still
    // resolve what it refers to. The offer is copied first, since OfferIn refers into the very
    // array that is replaced next.
    static std::string WithOnly(const std::string& id) {
        Json document = EveryTypeJson();
        Json kept = OfferIn(document, id);
        document["offers"] = Json::array({kept});
        return platform::json::WriteCompact(document);
    }
    // Valid JSON with a type the reader does not know. It gets through the parser and is refused
    // by the reader, and that one offer is enough to refuse the whole document.
    static std::string Unreadable() {
        Json document = EveryTypeJson();
        OfferIn(document, "iap")["type"] = "5PO";
        return platform::json::WriteCompact(document);
    }
};

TEST_F(FeatureClientTest, AnUnreadableFetchNeverReplacesTheCacheWhichStandsInForIt) {
    WriteFile(FeatureClient::_cacheFileName, WithOnly("video"));
    Serve(Unreadable());
    auto client = Fetch();
    EXPECT_EQ(ReadFile(FeatureClient::_cacheFileName), WithOnly("video"));
    EXPECT_EQ(ActiveIds(*client), Ids{"video"});
    // The payload is the text in use, here the cached one, and not the text the service sent.
    EXPECT_EQ(client->payload(), WithOnly("video"));
    EXPECT_EQ(
        log_.Count("DadoriRora: unable to deserialize the config. using a default one: offers[0]: Feature Type 5PO "
                   "unexpected. (the offers document)"),
        1);
}

TEST_F(FeatureClientTest, WithoutAReadableCacheTheShippedDocumentAndThenNothingStandIn) {
    auto settings = std::make_shared<DadoriRoraSettings>();
    settings->offersConfig = WithOnly("coins");
    DadoriRoraSettings::SetInstance(settings);
    // Fetch and cache fail in different ways here: the cache is not even JSON, while the fetched
    // text has an unknown type.
    WriteFile(FeatureClient::_cacheFileName, "{broken");
    Serve(Unreadable());
    auto client = Fetch();
    EXPECT_EQ(ActiveIds(*client), Ids{"coins"});
    // The document that stood in is written over the broken cache, so the next start finds a
    // readable one.
    EXPECT_EQ(ReadFile(FeatureClient::_cacheFileName), WithOnly("coins"));

    // The installed instance is this same object, so the next Fetch sees the change without
    // another SetInstance.
    settings->offersConfig = Unreadable();
    WriteFile(FeatureClient::_cacheFileName, Unreadable());
    auto empty = Fetch();
    EXPECT_TRUE(empty->GetActiveFeatures().empty());
    EXPECT_TRUE(empty->featuresConfig().items.empty());
    // With no readable document there is nothing better to store, and the cache file is left as it
    // was.
    EXPECT_EQ(ReadFile(FeatureClient::_cacheFileName), Unreadable());
}

TEST_F(FeatureClientTest, AnEmptyCacheWithAFailedFetchFallsBackToTheShippedDocumentAndIsReseeded) {
    auto settings = std::make_shared<DadoriRoraSettings>();
    settings->offersConfig = WithOnly("coins");
    DadoriRoraSettings::SetInstance(settings);
    // An empty file counts as no cache: it is neither used as a document nor reported as an error.
    WriteFile(FeatureClient::_cacheFileName, "");
    auto client = Fetch(); // no service to ask: the fetch fails
    ASSERT_TRUE(client->GetConfigResponse() && client->GetConfigResponse()->errorMessage);
    EXPECT_EQ(ActiveIds(*client), Ids{"coins"});
    EXPECT_EQ(ReadFile(FeatureClient::_cacheFileName), WithOnly("coins"));
    EXPECT_EQ(log_.Count("DadoriRora: No cache or default data found"), 0);
}

TEST_F(FeatureClientTest, ALaterFeatureWithAnIdAlreadyBuiltIsInvalidAndNamed) {
    Json document = EveryTypeJson();
    Json twin = OfferIn(document, "video");
    twin["name"] = "Twin";
    // Appended at the end, so the original is built first and keeps the id.
    document["offers"].push_back(twin);
    auto client = ClientOf(platform::json::WriteCompact(document));
    EXPECT_EQ(ActiveIds(*client), (Ids{"iap", "coins", "video", "wheel", "duo", "trio", "chain"}));
    EXPECT_EQ(client->GetFeatureById("video")->name(), "Video");
    ASSERT_EQ(client->GetInvalidFeatures().size(), 2u);
    // Index 0 is the spin set, which comes earlier in the document; the twin follows it.
    EXPECT_EQ(client->GetInvalidFeatures()[1]->name(), "Twin");
    EXPECT_EQ(client->GetInvalidFeatures()[1]->Status(), "InvalidData");
    EXPECT_EQ(log_.Count("DadoriRora: duplicate feature id video; the later feature is invalid"), 1);
}

TEST_F(FeatureClientTest, AFetchedDocumentIsCachedAndSetsTheAnalyticsContextAndConfigStatus) {
    Serve(EveryTypeDocument);
    auto client = Fetch();
    EXPECT_EQ(ReadFile(FeatureClient::_cacheFileName), EveryTypeDocument);
    // The spin set has no reward of its own and is never valid.
    EXPECT_EQ(ActiveIds(*client), (Ids{"iap", "coins", "video", "wheel", "duo", "trio", "chain"}));
    EXPECT_EQ(client->GetInvalidFeatures().size(), 1u);

    auto& analytics = platform::sdk::TolmicBrask::Backend().Analytics();
    // The context belongs to the session, so it is found under an event name that nothing has
    // registered.
    auto context = analytics.SessionContextFor("any_event");
    EXPECT_EQ(std::get<std::string>(*context.Find("offer_cohort_id")), "cohort-7");
    EXPECT_EQ(std::get<std::string>(*context.Find("offer_ab_test_id")), "ab-3");
    auto status = analytics.Find("custom_event", "dadorirora_offer_config_status");
    ASSERT_EQ(status.size(), 1u);
    const auto& parameters = status[0].data["context"];
    EXPECT_EQ(parameters["tl_version"], "3.4.1");
    EXPECT_EQ(parameters["response_code"], 200);
    // The size is counted in bytes of the received text.
    EXPECT_EQ(parameters["payload_size"], static_cast<int>(std::string(EveryTypeDocument).size()));
    EXPECT_EQ(parameters["is_timeout"], false);
    EXPECT_EQ(status[0].data["providers"], Json::array({0}));
}

TEST_F(FeatureClientTest, EveryMatchingFeatureTriesInDocumentOrderAndTheQueueShowsThemOneAtATime) {
    auto client = ClientOf(EveryTypeDocument);
    // Holds its own references by id, so a feature can still be closed by the name that shown
    // recorded, whatever the client does with it later.
    std::map<std::string, std::shared_ptr<IFeature>> byId;
    for (const auto& feature : client->GetActiveFeatures())
        byId[feature->id()] = feature;
    Ids fired, shown;
    client->eventFired.Subscribe([&](const std::string& trigger) { fired.push_back(trigger); });
    FeatureQueue queue;
    // Triggered before the screens are linked: shown when they are.
    EXPECT_TRUE(client->Trigger("LevelLose"));
    queue.Initialize(client->GetActiveFeatures(),
                     [&](const std::shared_ptr<IFeature>& f) { shown.push_back(f->id()); });
    // The event carries the trigger name in lower case, although "LevelLose" was passed in.
    EXPECT_EQ(fired, Ids{"levellose"});
    EXPECT_EQ(shown, Ids{"coins"});
    EXPECT_EQ(Find(*client, "video")->Status(), "InQueue");

    EXPECT_TRUE(client->Trigger("appopen"));
    EXPECT_EQ(Find(*client, "iap")->Status(), "InQueue");
    // Waiting are video, iap, duo, trio and chain. The coins offer is on screen and is not
    // counted.
    EXPECT_EQ(queue.Count(), 5u);
    Find(*client, "coins")->SetStatus("Closed");
    EXPECT_EQ(shown, (Ids{"coins", "video"}));
    // A waiting feature that becomes invalid while another is shown still frees the screen.
    client->InvalidateFeature(Find(*client, "trio"));
    EXPECT_EQ(shown, (Ids{"coins", "video", "iap"}));
    // A feature announcing "Triggered" again while waiting is queued again.
    Find(*client, "chain")->SetStatus("Triggered");
    // Iap has left the queue for the screen. Duo, trio and two entries for chain remain; trio is
    // invalid but keeps its place until its turn comes.
    EXPECT_EQ(queue.Count(), 4u);
    // Each window closes in turn; the feature invalidated while it waited is skipped, and the queue goes on.
    for (int i = 0; i < 2; ++i)
        byId[shown.back()]->SetStatus("Closed");
    EXPECT_EQ(shown, (Ids{"coins", "video", "iap", "duo", "chain"}));
    queue.Dispose();
    EXPECT_EQ(queue.Count(), 0u);

    EXPECT_FALSE(client->Trigger("nothing_listens"));
    auto none = ClientOf("{}");
    none->eventFired.Subscribe([&](const std::string& trigger) { fired.push_back(trigger); });
    EXPECT_FALSE(none->Trigger("appopen"));
    // An event is sent even for a trigger that no feature listens to, so "nothing_listens" is
    // here. A client without features sends none: "appopen" appears once, from the first client.
    EXPECT_EQ(fired, (Ids{"levellose", "appopen", "nothing_listens"}));
}

TEST_F(FeatureClientTest, OwnedNonConsumablesAndTheGamesVetoInvalidateOnRefresh) {
    auto client = ClientOf(EveryTypeDocument);
    bool ownsNoAds = false;
    // The callback reads the local flag by reference, so setting it below changes the answer
    // without another Initialize.
    NonConsumablesHelper::Initialize(
        [&](const std::string& item, std::int32_t) { return ownsNoAds && item == "NoAds"; });
    client->RefreshValidity();
    ASSERT_TRUE(client->GetFeatureById("iap"));
    ownsNoAds = true;
    client->RefreshValidity();
    // Ownership is looked at again on each refresh, not just when the client is built: the same
    // offer passed the refresh before.
    EXPECT_FALSE(client->GetFeatureById("iap"));
    EXPECT_EQ(log_.Count("DadoriRora feature Iap : Non consumable Items are already owned"), 1);
    client->AddCustomFeatureValidation([](IFeature& feature) { return feature.id() != "video"; });
    // The added check takes effect when the features are validated and drops video. The iap offer
    // went in the refresh before, so both are absent from the list.
    client->ValidateFeatures();
    EXPECT_EQ(ActiveIds(*client), (Ids{"coins", "wheel", "duo", "trio", "chain"}));
}

} // namespace
