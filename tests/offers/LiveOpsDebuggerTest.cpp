// The testers' live-operations pages of the in-app debugger over the shipped offers and shop documents: the offers
// clock and its texts, the offers list and forcing an offer, the entry page before and after the client starts, and
// the client's debug screen (pages of fifty offers, trigger buttons two a row with their counters, time-window edits,
// the no-services message, copies that hold nothing but the address and the document).
#include "offers/OffersFixture.h"

#include "liveops/TestOffers.h"
#include "liveops/conditions/FrequencyConditions.h"
#include "liveops/conditions/TimeConditions.h"
#include "liveops/core/TimeProvider.h"
#include "liveops/debug/DadoriRoraDebuggerManager.h"
#include "liveops/storage/PersistentData.h"
#include "offers/debug/DadoriRoraOffersDebugger.h"
#include "offers/debug/OffersDebuggerPages.h"
#include "offers/integration/CustomConditions.h"
#include "platform/debugger/DebuggerRegistry.h"
#include "platform/text/Clock.h"

#include <gtest/gtest.h>

namespace {

using liveops::DadoriRora;
using liveops::DebugScreen;
using offers::OffersTimeControlsDebugger;
using offers::UtcDateTimeProvider;
using platform::DateTime;
using platform::TimeSpan;
using platform::debugger::DebuggerRegistry;

class LiveOpsDebuggerTest : public offers_tests::OffersTest {
protected:
    void SetUp() override {
        OffersTest::SetUp();
        DebuggerRegistry::Reset();
        platform::Clock::SetTestTime(DateTime(2026, 3, 2, 9, 30, 0, 0, platform::DateTimeKind::Utc));
        platform::sdk::TolmicBrask::Backend().SetDebugAccessGranted(true);
        auto& debugger = DebuggerRegistry::Instance();
        debugger.SetAccessGranted(true);
        debugger.SetClipboard([this](const std::string& text) { copied.push_back(text); });
        debugger.Register<offers::DadoriRoraDebugger>();
        debugger.Register<offers::OffersTimeControlsDebugger>();
        debugger.Register<offers::OffersListDebugger>();
    }
    void TearDown() override {
        DebuggerRegistry::Reset();
        liveops::DebuggerSimulationTimeout::Timeout = 0;
        platform::Clock::Reset();
        OffersTest::TearDown();
    }
    static DebuggerRegistry& Debugger() { return DebuggerRegistry::Instance(); }
    static std::string Open(const char* title) {
        EXPECT_TRUE(Debugger().OpenPage(title));
        return Debugger().currentScreen() ? Debugger().currentScreen()->Dump() : "";
    }
    static std::string Dump() { return Debugger().currentScreen()->Dump(); }
    static bool Has(const std::string& dump, const std::string& line) { return dump.find(line) != std::string::npos; }
    // The debug screen as the entry page opens it.
    static DebugScreen* ShowDebugScreen() {
        Open("DadoriRora");
        EXPECT_TRUE(Debugger().PressButton("Open DadoriRora Debugger"));
        return dynamic_cast<DebugScreen*>(Debugger().currentPage());
    }
    // The client's active offers replaced by `count` plain ones.
    static void ReplaceActiveOffers(int count, std::vector<std::vector<std::string>> triggers = {}) {
        auto& active = DadoriRora::GetFeatureClient()->GetActiveFeatures();
        active.clear();
        for (int i = 0; i < count; ++i) {
            char id[32];
            std::snprintf(id, sizeof id, "offer_%03d", i);
            active.push_back(i < static_cast<int>(triggers.size()) ? liveops::testing::MakeOffer(id, triggers[i])
                                                                   : liveops::testing::MakeOffer(id));
        }
    }
    std::vector<std::string> copied;
};

TEST_F(LiveOpsDebuggerTest, OffsetsAreShownInTheirLargestWholeUnit) {
    struct Case {
        TimeSpan offset;
        const char* text;
    } cases[] = {{TimeSpan::FromHours(36), "+1.5 days"},
                 {TimeSpan::FromMinutes(-90), "-1.5 hours"},
                 {TimeSpan::FromSeconds(30), "+30 seconds"},
                 {TimeSpan::FromMinutes(2.5), "+2.5 minutes"},
                 {TimeSpan::FromDays(-7), "-7 days"},
                 {TimeSpan::FromSeconds(-0.25), "-0.25 seconds"},
                 {TimeSpan::FromHours(1) + TimeSpan::FromSeconds(1), "+1 hours"}};
    for (const auto& c : cases)
        EXPECT_EQ(OffersTimeControlsDebugger::FormatOffset(c.offset), c.text);
}

TEST_F(LiveOpsDebuggerTest, TheTimeControlsMoveTheOffersClockAndTellTheWidgets) {
    ASSERT_TRUE(StartIntegration());
    int refreshed = 0;
    const auto token = OffersTimeControlsDebugger::OnOffersRefreshed.Subscribe([&] { ++refreshed; });
    EXPECT_EQ(Open("Time Controls"), "⏰ Time Controls\n"
                                     "Shifts the global UTC clock for testing offer timing.\n"
                                     "---- 10\n"
                                     "Current Time: 2026-03-02 09:30:00 UTC\n"
                                     "Offset: None\n"
                                     "---- 10\n"
                                     "Quick Jumps:\n"
                                     "[Button] +1 hour\n[Button] +1 day\n[Button] +7 days\n"
                                     "[Button] -1 hour\n[Button] -1 day\n[Button] -7 days\n"
                                     "---- 10\n"
                                     "Target Date (yyyy-MM-dd HH:mm): [2026-03-02 09:30]\n"
                                     "---- 10\n"
                                     "[Button] Refresh Offers Now\n"
                                     "---- 10\n"
                                     "[Button] Reset to Real Time\n");
    EXPECT_EQ(Debugger().currentScreen()->headerImage(), offers::LiveOpsHeaderImage);
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(Debugger().PressButton("+1 day"));
    ASSERT_TRUE(Debugger().PressButton("-7 days"));
    EXPECT_EQ(refreshed, 4);
    // The page shows the state it was built with until it is shown again.
    EXPECT_TRUE(Has(Dump(), "Offset: None"));
    std::string dump = Open("Time Controls");
    EXPECT_TRUE(Has(dump, "Offset: -4 days")) << dump;
    EXPECT_TRUE(Has(dump, "Current Time: 2026-02-26 09:30:00 UTC")) << dump;
    // Kept for the next start (sticky by default).
    EXPECT_EQ(platform::storage::SettingsStore::Instance().GetString(UtcDateTimeProvider::OffsetKey),
              std::to_string(TimeSpan::FromDays(-4).Ticks()));

    ASSERT_TRUE(Debugger().SubmitInput("Target Date (yyyy-MM-dd HH:mm):", "2030-01-02 03:04"));
    EXPECT_EQ(liveops::TimeProvider::Now(), DateTime(2030, 1, 2, 3, 4, 0, 0, platform::DateTimeKind::Utc));
    // The field shows the real time again, not what was typed.
    EXPECT_TRUE(Has(Dump(), "Target Date (yyyy-MM-dd HH:mm): [2026-03-02 09:30]")) << Dump();
    const TimeSpan set = UtcDateTimeProvider::DebugOffset();
    for (const char* refused : {"2030/01/02 03:04", "2030-01-02", "soon", ""}) {
        EXPECT_FALSE(OffersTimeControlsDebugger::SubmitTargetDate(refused)) << refused;
        EXPECT_EQ(UtcDateTimeProvider::DebugOffset(), set) << refused;
    }
    EXPECT_EQ(refreshed, 5);

    ASSERT_TRUE(Debugger().PressButton("Reset to Real Time"));
    EXPECT_EQ(UtcDateTimeProvider::DebugOffset(), TimeSpan::Zero());
    EXPECT_FALSE(platform::storage::SettingsStore::Instance().HasKey(UtcDateTimeProvider::OffsetKey));
    EXPECT_TRUE(Has(Open("Time Controls"), "Offset: None"));
    ASSERT_TRUE(Debugger().PressButton("Refresh Offers Now"));
    EXPECT_EQ(refreshed, 7);
    OffersTimeControlsDebugger::OnOffersRefreshed.Unsubscribe(token);
}

TEST_F(LiveOpsDebuggerTest, TheOffersModelShowsTheSelectionValuesAndForcesAnOffer) {
    offers::DadoriRoraOffersDebugger model;
    model.Refresh();
    EXPECT_TRUE(model.ActiveFeatureEntries().empty()) << "not initialised: nothing listed";
    EXPECT_TRUE(model.InvalidFeatureEntries().empty());
    EXPECT_FALSE(model.TryOpenFeature(offers::FeatureEntry{}));

    ASSERT_TRUE(StartIntegration());
    auto& active = DadoriRora::GetFeatureClient()->GetActiveFeatures();
    auto daily = liveops::testing::MakeOffer("daily_deal", {"mainmenu", "lose"});
    daily->Tags() = {"slotid(x", "slotId(daily)"};
    auto bare = liveops::testing::MakeOffer("");
    bare->SetName("");
    bare->SetType("");
    bare->SetTriggers({});
    auto ranked = liveops::testing::MakeOffer("ranked");
    offers::CustomOperatorFactory factory;
    liveops::PersistentData blackboard("debugger_test", false);
    auto priority = factory.CreateOperator("priority(7)", &blackboard);
    auto minLevel = factory.CreateOperator("minLevel(12)", &blackboard);
    ASSERT_TRUE(priority && priority->IsValid() && minLevel && minLevel->IsValid());
    ranked->AddOperator(priority);
    ranked->AddOperator(minLevel);
    active = {daily, bare, ranked};
    model.Refresh();
    struct Row {
        std::string name, id, type, slot, priority, minLevel, triggers;
    };
    std::vector<Row> rows;
    for (const auto& e : model.ActiveFeatureEntries())
        rows.push_back({e.name, e.id, e.type, e.slotId, e.priority, e.minLevel, e.triggers});
    ASSERT_EQ(rows.size(), 3u);
    // By name: "Unnamed" sorts after the lower-case names only by its own text, so the order is the names'.
    const std::vector<std::vector<std::string>> expected = {
        {"Unnamed", "No ID", "Unknown", "---", "---", "---", "None"},
        {"daily_deal_name", "daily_deal", "1PO", "daily", "---", "---", "mainmenu, lose"},
        {"ranked_name", "ranked", "1PO", "1PO", "7", "12", "appopen"}};
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const auto& r = rows[i];
        EXPECT_EQ((std::vector<std::string>{r.name, r.id, r.type, r.slot, r.priority, r.minLevel, r.triggers}),
                  expected[i]);
    }
    EXPECT_TRUE(model.TryOpenFeature(model.ActiveFeatureEntries()[1]));
    EXPECT_EQ(daily->Status(), "Triggered") << "forced past its trigger and conditions";
}

TEST_F(LiveOpsDebuggerTest, TheEntryPageWaitsForTheClientAndTheListPageForcesAnyActiveOffer) {
    EXPECT_EQ(Open("DadoriRora"), "[Button] Time Controls\n[Button] Offers List\n"
                                  "[Button] !!! DadoriRora hasn't been initialized\n");
    EXPECT_EQ(Open("Offers List"), "Active Offers\n⚠️ DadoriRora is not initialized.\n");
    ASSERT_TRUE(StartIntegration());
    EXPECT_TRUE(Debugger().OpenPage("DadoriRora"));
    EXPECT_EQ(Dump(), "[Button] Time Controls\n[Button] Offers List\n[Button] Open DadoriRora Debugger\n");
    ASSERT_TRUE(Debugger().PressButton("Time Controls"));
    EXPECT_EQ(Debugger().currentPage()->Title(), "Time Controls");

    auto& active = DadoriRora::GetFeatureClient()->GetActiveFeatures();
    const auto shipped = active;
    active.clear();
    EXPECT_EQ(Open("Offers List"), "Active Offers\nNo active offers found.\n---- 10\n");
    active = {liveops::testing::MakeOffer("b"), liveops::testing::MakeOffer("a")};
    EXPECT_EQ(Open("Offers List"), "Active Offers\nFound 2 active offer(s):\n---- 10\n"
                                   "[Button] Show 'a_name (1PO)'\n[Button] Show 'b_name (1PO)'\n---- 10\n");
    ASSERT_TRUE(Debugger().PressButton("Show 'b_name (1PO)'"));
    EXPECT_EQ(active[0]->Status(), "Triggered") << "b, the button pressed";
    EXPECT_EQ(active[1]->Status(), "Idle");
    active = shipped;
}

TEST_F(LiveOpsDebuggerTest, TheDebugScreenPagesFiftyOffersAtATime) {
    ASSERT_TRUE(StartIntegration());
    struct Case {
        int count;
        std::vector<std::string> counters; // after each "Next"
    } cases[] = {{120, {"1/3", "2/3", "3/3", "3/3"}}, {50, {}}, {51, {"1/2", "2/2", "2/2"}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.count);
        ReplaceActiveOffers(c.count);
        DadoriRora::DebuggerManager()->ShowDebugScreen();
        // Built afresh: the earlier screen was made for other offers.
        DebuggerRegistry::Reset();
        Debugger().SetAccessGranted(true);
        DadoriRora::DebuggerManager()->ShowDebugScreen();
        auto& screen = *Debugger().currentScreen();
        const std::string title = "Active Offers (" + std::to_string(c.count) + ")";
        ASSERT_TRUE(screen.SetFoldoutOpen(title, true));
        std::string dump = screen.Dump();
        if (c.counters.empty()) {
            EXPECT_FALSE(Has(dump, "Active Offers: Next")) << "one page: no pagination";
            EXPECT_TRUE(Has(dump, "[+] offer_049_name"));
            continue;
        }
        EXPECT_TRUE(
            Has(dump, "[Button] Active Offers: Previous | " + c.counters[0] + " | [Button] Active Offers: Next"))
            << dump;
        EXPECT_TRUE(Has(dump, "[+] offer_049_name"));
        EXPECT_FALSE(Has(dump, "[+] offer_050_name"));
        ASSERT_TRUE(screen.PressButton("Active Offers: Previous")) << "nothing before the first page";
        EXPECT_TRUE(Has(screen.Dump(), " | " + c.counters[0] + " | "));
        for (std::size_t i = 1; i < c.counters.size(); ++i) {
            ASSERT_TRUE(screen.PressButton("Active Offers: Next"));
            EXPECT_TRUE(Has(screen.Dump(), " | " + c.counters[i] + " | ")) << screen.Dump();
        }
        dump = screen.Dump();
        EXPECT_FALSE(Has(dump, "[+] offer_049_name"));
        char last[32];
        std::snprintf(last, sizeof last, "[+] offer_%03d_name", c.count - 1);
        EXPECT_TRUE(Has(dump, last)) << dump;
    }
}

TEST_F(LiveOpsDebuggerTest, TriggerButtonsSitTwoARowAndCountEveryFire) {
    ASSERT_TRUE(StartIntegration());
    ReplaceActiveOffers(3, {{"MainMenu", "lose"}, {"lose", "win", "shop"}, {"appopen"}});
    DebugScreen* debug = ShowDebugScreen();
    ASSERT_NE(debug, nullptr);
    auto& screen = *Debugger().currentScreen();
    ASSERT_TRUE(screen.SetFoldoutOpen("Triggers", true));
    const std::string dump = screen.Dump();
    EXPECT_TRUE(Has(dump, "  [Triggers]") || Has(dump, "[-] Triggers\n"
                                                       "    [Button] MainMenu | 0 | [Button] lose | 0\n"
                                                       "    [Button] win | 0 | [Button] shop | 0\n"
                                                       "    [Button] appopen | 0\n"))
        << dump;
    // The game fires "mainmenu": the button of "MainMenu" counts it.
    DadoriRora::GetFeatureClient()->Trigger("MainMenu");
    EXPECT_TRUE(Has(screen.Dump(), "[Button] MainMenu | 1 |")) << screen.Dump();
    ASSERT_TRUE(screen.PressButton("win"));
    EXPECT_TRUE(Has(screen.Dump(), "[Button] win | 1 |")) << "a tap counts once" << screen.Dump();
    ASSERT_TRUE(Debugger().popup().has_value());
    EXPECT_TRUE(Has(Debugger().popup()->text, "Triggered Offers by win")) << Debugger().popup()->text;
    EXPECT_TRUE(Has(Debugger().popup()->text, "offer_001_name | ")) << Debugger().popup()->text;
    ASSERT_TRUE(screen.PressButton("Reset Offers"));
    EXPECT_TRUE(Has(screen.Dump(), "[Button] MainMenu | 0 | [Button] lose | 0")) << screen.Dump();
    EXPECT_EQ(Debugger().popup()->text.substr(Debugger().popup()->text.rfind('\n') + 1), "All offers have been reset");
}

TEST_F(LiveOpsDebuggerTest, OfferEntriesShowTheirRowsAndEditTheTimeWindowInMemory) {
    ASSERT_TRUE(StartIntegration());
    ReplaceActiveOffers(1, {{"appopen"}});
    auto offer = DadoriRora::GetFeatureClient()->GetActiveFeatures()[0];
    offer->Tags() = {"priority(3)"};
    auto time = std::make_shared<liveops::TimeConditions>(
        liveops::EntityType::Feature, DateTime(2026, 1, 1), DateTime(2026, 12, 31), liveops::ActiveTimeType::Absolute,
        TimeSpan::Zero(), TimeSpan(23, 59, 0), 0, std::vector<platform::DayOfWeek>{platform::DayOfWeek::Monday});
    ASSERT_TRUE(offer->AddCondition(time));
    ASSERT_NE(ShowDebugScreen(), nullptr);
    auto& screen = *Debugger().currentScreen();
    ASSERT_TRUE(screen.SetFoldoutOpen("Active Offers (1)", true));
    ASSERT_TRUE(screen.SetFoldoutOpen("offer_000_name", true));
    const std::string dump = screen.Dump();
    for (const char* line : {"ID: offer_000", "Triggers: appopen", "Tags: priority(3)", "Days [Monday]", "Duration [0]",
                             "[Button] Re-evaluate TimeConditions", "<b>Blackboard entries</b>"})
        EXPECT_TRUE(Has(dump, line)) << line << "\n" << dump;

    struct Edit {
        const char* field;
        const char* text;
        bool changes;
    } edits[] = {{"Duration", "30", true},           {"Duration", "soon", false}, {"Days", "Tuesday,5", true},
                 {"Days", "Tuesday,Someday", false}, {"From", "08:00:00", true},  {"Start Date", "never", false}};
    for (const auto& e : edits) {
        SCOPED_TRACE(std::string(e.field) + "=" + e.text);
        const auto before =
            std::make_tuple(time->durationInMinutes, time->type, time->activeDays, time->from, time->start);
        ASSERT_TRUE(screen.SubmitInput(e.field, e.text));
        EXPECT_EQ(std::make_tuple(time->durationInMinutes, time->type, time->activeDays, time->from, time->start) !=
                      before,
                  e.changes);
    }
    EXPECT_EQ(time->durationInMinutes, 30);
    EXPECT_EQ(time->type, liveops::ActiveTimeType::Relative);
    EXPECT_EQ(time->activeDays, (std::vector{platform::DayOfWeek::Tuesday, platform::DayOfWeek::Friday}));
    ASSERT_TRUE(screen.SubmitInput("Duration", "0"));
    EXPECT_EQ(time->type, liveops::ActiveTimeType::Absolute);

    ASSERT_TRUE(screen.PressButton("Re-evaluate TimeConditions"));
    EXPECT_TRUE(Has(Debugger().popup()->text, "Operator TimeConditions\nevaluated to ")) << Debugger().popup()->text;
}

TEST_F(LiveOpsDebuggerTest, CopiesHoldTheAddressAndDocumentsOnlyAndDisabledServicesLeaveOneMessage) {
    ASSERT_TRUE(StartIntegration());
    auto client = DadoriRora::GetFeatureClient();
    ASSERT_NE(ShowDebugScreen(), nullptr);
    auto& screen = *Debugger().currentScreen();
    EXPECT_EQ(screen.Dump(), "[Button] Close\n[Button] Reset Offers\n[Button] Reset Campaigns\n[Button] Hot Reload\n"
                             "Simulation Timeout (ms) []\nDefault time-out: 5000 ms\n---- 10\n"
                             "[-] Offers\n  <b>Offers URL:</b>  \n  [Button] Copy Offers URL\n"
                             "  [Button] Copy Offers JSON\n  [+] Active Offers (16)\n  [+] Invalid Offers (1)\n"
                             "  [+] Triggers\n[+] Campaigns (1)\n[+] Shop (3)\n");
    for (const char* button : {"Copy Offers JSON", "Copy Campaigns JSON", "Copy Shop JSON"})
        ASSERT_TRUE(screen.PressButton(button)) << button;
    ASSERT_EQ(copied.size(), 3u);
    EXPECT_EQ(copied[0], client->payload());
    EXPECT_EQ(copied[2], DadoriRora::ShopManager()->RemoteConfig());
    EXPECT_TRUE(Has(Debugger().popup()->text, "Shop Server data copied to clipboard"));
    // An address is shown and copied without any user information.
    EXPECT_EQ(liveops::DisplayableUrl("https://user:secret@api.example.test/offers?x=1"),
              "https://api.example.test/offers?x=1");
    EXPECT_EQ(liveops::DisplayableUrl("https://api.example.test/a@b"), "https://api.example.test/a@b");

    ASSERT_TRUE(screen.SubmitInput("Simulation Timeout (ms)", "750"));
    EXPECT_EQ(liveops::DebuggerSimulationTimeout::Timeout, 750);
    ASSERT_TRUE(screen.SubmitInput("Simulation Timeout (ms)", "fast"));
    EXPECT_EQ(liveops::DebuggerSimulationTimeout::Timeout, 750);

    ASSERT_TRUE(screen.PressButton("Hot Reload"));
    EXPECT_TRUE(Has(Debugger().popup()->text, "DadoriRora Hot Reloaded"));
    for (int i = 0; i < 600 && !DadoriRora::IsInitialized(); ++i)
        Step();
    ASSERT_TRUE(DadoriRora::IsInitialized()) << "reloaded";
    EXPECT_NE(DadoriRora::GetFeatureClient(), client) << "a new client";

    DadoriRora::Settings()->isOfferEnabled = false;
    DadoriRora::Settings()->isShopEnabled = false;
    DebuggerRegistry::Reset();
    Debugger().SetAccessGranted(true);
    DadoriRora::DebuggerManager()->ShowDebugScreen();
    EXPECT_EQ(Debugger().currentScreen()->Dump(),
              std::string("[Button] Close\n") + DebugScreen::NoServicesMessage + "\n");
}

// A campaign's cached offers are full offer entries, as on the offers page; an id the client does not hold says so.
TEST_F(LiveOpsDebuggerTest, ACampaignsCachedOffersShowAsOfferEntries) {
    ASSERT_TRUE(StartIntegration());
    auto client = DadoriRora::GetFeatureClient();
    auto campaigns = client->GetCampaigns();
    ASSERT_FALSE(campaigns.empty());
    auto offer = client->GetActiveFeatures().front();
    campaigns[0]->GetCachedData().FeaturesId() = {offer->id(), "gone_offer"};
    ASSERT_NE(ShowDebugScreen(), nullptr);
    auto& screen = *Debugger().currentScreen();
    for (const std::string& foldout : {std::string("Campaigns (") + std::to_string(campaigns.size()) + ")",
                                       campaigns[0]->name, std::string("Cached offers (2)")})
        ASSERT_TRUE(screen.SetFoldoutOpen(foldout, true)) << foldout << "\n" << screen.Dump();
    // The offer's own entry under the campaign (the offers page has one of the same title).
    auto* cached = screen.FindRow("Cached offers (2)", platform::debugger::DebuggerRowKind::Foldout);
    ASSERT_NE(cached, nullptr);
    ASSERT_FALSE(cached->children.empty());
    cached->children.front()->open = true;
    const std::string dump = screen.Dump();
    const auto cachedAt = dump.find("[-] Cached offers (2)");
    ASSERT_NE(cachedAt, std::string::npos) << dump;
    for (const std::string& line :
         {"ID: " + offer->id(), std::string("Triggers: "), std::string("gone_offer: not loaded")})
        EXPECT_NE(dump.find(line, cachedAt), std::string::npos) << line << "\n" << dump;
}

} // namespace
