// Damaged documents for the JSON readers: records read through Fields, the settings store's file, the remote
// configuration, the product catalogue, the bad-word list and the names and paths that come from outside.
#include "platform/assets/Assets.h"
#include "platform/device/detail/BadWordFilter.h"
#include "platform/device/detail/DeepLinks.h"
#include "platform/device/detail/KeyValueStorage.h"
#include "platform/device/SystemLanguage.h"
#include "platform/device/detail/UrlOpener.h"
#include "platform/json/DateTimeJson.h"
#include "platform/json/Record.h"
#include "platform/net/FakeHttpClient.h"
#include "platform/robustness/Mutator.h"
#include "platform/sdk/detail/MainThreadExecutor.h"
#include "platform/sdk/RemoteConfig.h"
#include "platform/sdk/detail/SdkBackend.h"
#include "platform/sdk/detail/Store.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/Reporter.h"
#include "platform/storage/SettingsStore.h"
#include "platform/text/detail/Utf8.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <optional>
#include <vector>

namespace {

using platform::json::Json;
using robustness::Mutator;

// Rounds per test, except for the settings store, which uses 120. Each test seeds its own Mutator
// with a different constant, so adding draws to one test leaves the cases of the others as they
// were.
constexpr int Cases = 2000;

enum class Booster { Cannon = 0, Magnet = 1, Shuffle = 2 };

// The nested record, used both as a map value and as a list element in Progress. Weight is a float
// on purpose worth watching: a number such as 1e308 is finite as a double but does not fit a
// float.
struct Slot {
    std::string Name = "slot";
    float Weight = 1.0f;
    // Hands each name with a reference to its member to the visitor, so this one list serves
    // reading and writing alike. A member left out here would not reach either.
    template <class V> void Fields(V& v) {
        v("Name", Name);
        v("Weight", Weight);
    }
};

// Holds one member of each kind the reader has to deal with: integers of several widths, an enum,
// an optional, lists, maps with number and text keys, dates and raw JSON. Its scalar defaults
// differ from the values in kProgress, so a default left in place can be told from a value that
// was read.
struct Progress {
    int CurrentLevel = 1;
    // The sample value 4000000000 fits 32 unsigned bits but is beyond a signed int, whose limit is
    // 2147483647.
    std::uint32_t Seed = 100;
    std::int64_t Coins = 0;
    // Only 0 to 255 fit, so many replaced numbers are out of range for this member while still
    // being well-formed JSON.
    std::uint8_t Lives = 5;
    double Scale = 1.0;
    bool Premium = false;
    Booster Selected = Booster::Magnet;
    std::optional<int> Streak;
    // Starts non-empty, so reading meets a list that already has content.
    std::vector<int> Seeds{100};
    // JSON keys are text, so the keys "0" and "1" of the sample have to be turned into ints.
    std::map<int, int> Boosters;
    std::map<std::string, Slot> Slots;
    std::vector<Slot> Order;
    platform::DateTime LastPlayed;
    platform::TimeSpan Played;
    // Raw JSON takes a value of any kind, so the round trip below also covers content without a
    // fixed shape.
    Json Extra;
    template <class V> void Fields(V& v) {
        v("CurrentLevel", CurrentLevel);
        v("Seed", Seed);
        v("Coins", Coins);
        v("Lives", Lives);
        v("Scale", Scale);
        v("Premium", Premium);
        v("Selected", Selected);
        v("Streak", Streak);
        v("Seeds", Seeds);
        v("Boosters", Boosters);
        v("Slots", Slots);
        v("Order", Order);
        v("LastPlayed", LastPlayed);
        v("Played", Played);
        v("Extra", Extra);
    }
};

// The well-formed starting point, used as text for byte damage and, once parsed, for swapping
// values. The names must match those in Progress::Fields, or the damage would hit members that the
// record does not read.
const char* kProgress = R"({"CurrentLevel":12,"Seed":4000000000,"Coins":-5,"Lives":3,"Scale":0.5,"Premium":true,
 "Selected":2,"Streak":4,"Seeds":[1,2,3],"Boosters":{"0":2,"1":5},"Slots":{"a":{"Name":"x","Weight":2.5}},
 "Order":[{"Name":"y","Weight":0.25}],"LastPlayed":"2024-05-01T10:00:00.0000000Z","Played":"01:02:03",
 "Extra":{"any":[1,"two",null]}})";

TEST(DocumentReadersRobustness, RecordsReadFromDamagedTextKeepSaneValues) {
    // Dereferenced without a check, so kProgress itself must stay valid JSON.
    const Json document = *platform::json::TryParse(kProgress);
    Mutator m(21);
    for (int i = 0; i < Cases; ++i) {
        const std::string text = m.Either(document, kProgress);
        platform::json::ReadReport report;
        // The braced argument switches a read option at random, so both settings meet damaged
        // input.
        auto record = platform::json::TryReadText<Progress>(text, &report, {m.OneIn(2)});
        // The result and the report must agree in both directions: a record exists exactly when
        // the report calls the text usable.
        EXPECT_EQ(record.has_value(), report.Usable()) << "case " << i;
        if (!record) {
            // A refusal has to say why; there is no record to check, so the round ends here.
            EXPECT_FALSE(report.Summary().empty()) << "case " << i;
            continue;
        }
        // Overlarge numbers such as 1e999 must not end up as infinity in a record that was
        // accepted. The slots below repeat the check for float, where 1e308 is already too large.
        EXPECT_TRUE(std::isfinite(record->Scale)) << "case " << i;
        for (const auto& [name, slot] : record->Slots)
            EXPECT_TRUE(std::isfinite(slot.Weight)) << "case " << i;
        EXPECT_LE(record->LastPlayed.Ticks(), platform::DateTime::MaxTicks) << "case " << i;
        // What was read writes back as JSON that reads again without problems.
        const std::string again = platform::json::WriteText(*record);
        platform::json::ReadReport second;
        EXPECT_TRUE(platform::json::TryReadText<Progress>(again, &second).has_value()) << "case " << i;
        // Stricter than the first read: there a usable record may come with reported problems, but
        // text the writer produced must give none.
        EXPECT_TRUE(second.Clean()) << "case " << i << ": " << second.Summary();
    }
}

TEST(DocumentReadersRobustness, TryParseRefusesDeepAndBrokenTextWithAMessage) {
    Mutator m(22);
    for (int i = 0; i < Cases; ++i) {
        std::string text = m.Mutate(kProgress);
        // About one text in ten gets 100000 opening brackets in front. A parser that recursed once
        // per bracket without a limit could exhaust the stack, which would end the whole test
        // program instead of failing one case.
        if (m.OneIn(10)) text = std::string(100000, '[') + text;
        std::string error;
        auto parsed = platform::json::TryParse(text, &error);
        // An error message is present exactly when parsing fails, so callers may test either one.
        EXPECT_EQ(parsed.has_value(), error.empty()) << "case " << i;
        if (parsed) {
            // Byte damage can break a UTF-8 sequence inside a string; whatever the parser lets
            // through must be valid UTF-8 when written out again.
            EXPECT_TRUE(platform::Utf8::IsValid(platform::json::WriteCompact(*parsed))) << "case " << i;
        }
    }
}

// Gives each test an empty folder on disk and silences the storage reporter meanwhile, as damaged
// files are expected here and would otherwise be reported.
class SettingsStoreRobustness : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test programs running at the same time out of each other's folder.
        folder = (std::filesystem::temp_directory_path() / ("tl-robust-" + std::to_string(::getpid()))).string();
        // Removes what an earlier run with the same process id may have left behind.
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        platform::storage::SetReporter([](platform::storage::ReportLevel, std::string_view) {});
    }
    void TearDown() override {
        // The reporter is set through a free function and not per store, so it is reset here to
        // keep the silent one from carrying over into later tests.
        platform::storage::SetReporter(nullptr);
        std::filesystem::remove_all(folder);
    }
    std::string folder;
};

TEST_F(SettingsStoreRobustness, DamagedSettingsFileGivesAWorkingStore) {
    {
        // The inner scope destroys this store before its file is read and replaced below.
        platform::storage::SettingsStore store(folder);
        store.SetInt("coins", 120);
        store.SetFloat("volume", 0.75f);
        store.SetString("name", "Pip");
        ASSERT_TRUE(store.Save());
    }
    // Binary mode on reading and on writing keeps the bytes exact, without line-ending conversion.
    std::ifstream in(folder + "/settings.json", std::ios::binary);
    const std::string written((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::optional<Json> document = platform::json::TryParse(written);
    ASSERT_TRUE(document.has_value());
    Mutator m(23);
    for (int i = 0; i < 120; ++i) {
        // Clears everything, including files that the previous round's store may have added, so
        // that each case starts from one damaged settings file alone.
        for (const auto& entry : std::filesystem::directory_iterator(folder))
            std::filesystem::remove(entry.path());
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before the store opens it.
        std::ofstream(folder + "/settings.json", std::ios::binary) << m.Either(*document, written);
        platform::storage::SettingsStore store(folder);
        (void)store.GetInt("coins", 1);
        EXPECT_TRUE(std::isfinite(store.GetFloat("volume", 0.5f))) << "case " << i;
        (void)store.GetString("name");
        store.SetInt("coins", 7);
        // Saving either works and reads back, or (the damaged file could not be kept aside) is refused.
        if (store.Save()) {
            // A second store on the same folder has to get the value from disk, since the first
            // one, still alive, only holds it in its own memory.
            platform::storage::SettingsStore reopened(folder);
            EXPECT_EQ(reopened.GetInt("coins"), 7) << "case " << i;
        }
    }
}

TEST(DocumentReadersRobustness, NamesAndPathsFromOutsideStayInsideTheirFolder) {
    Mutator m(24);
    for (int i = 0; i < Cases; ++i) {
        // Both kinds of name go to both validators, and the damage can insert "../", a leading
        // slash or a NUL byte.
        const std::string name = m.Mutate(m.OneIn(2) ? "cache/offers.json" : "levels/L001.json");
        const bool dataOk = platform::storage::DataFolder::IsValidName(name);
        const bool assetOk = platform::Assets::IsValidPath(name);
        for (bool ok : {dataOk, assetOk}) {
            if (!ok) continue;
            // Also relies on an accepted name not being empty, because front() needs a character
            // and a cut at position 0 leaves none.
            EXPECT_NE(name.front(), '/') << "case " << i;
            // A C interface would end the path at the NUL, so the name checked and the file opened
            // could differ.
            EXPECT_EQ(name.find('\0'), std::string::npos) << "case " << i;
            const std::filesystem::path path(name);
            // Compares whole path parts, so "levels/../x" fails while a name that merely contains
            // two dots, like "a..b", passes.
            for (const auto& part : path)
                EXPECT_NE(part, "..") << "case " << i << " \"" << name << "\"";
        }
    }
}

TEST(DocumentReadersRobustness, RemoteConfigAndCatalogueSurviveDamagedDocuments) {
    const std::string config =
        R"({"ReviveConfig":{"cost":900,"enabled":true},"Limits":{"lives":5,"regen":[1800,3600]}})";
    // The two products give "type" in different forms, once as a word and once as a number, so
    // both readings get damaged input.
    const std::string catalogue = R"({"products":[
      {"productId":"coins_small","type":"Consumable","localizedPrice":"1,99 €","price":1.99,"isoCurrencyCode":"EUR"},
      {"productId":"no_ads","type":1,"localizedPrice":"$4.99","price":4.99,"isoCurrencyCode":"USD"}]})";
    const Json configDoc = *platform::json::TryParse(config);
    const Json catalogueDoc = *platform::json::TryParse(catalogue);
    struct Limits {
        int lives = 0;
        std::vector<int> regen;
    };
    Mutator m(25);
    // Declared outside the loop so that it outlives each round's store, which is constructed with
    // it.
    platform::sdk::MainThreadExecutor executor;
    for (int i = 0; i < Cases; ++i) {
        platform::sdk::RemoteConfig remote;
        // Values are requested only after a successful load. "Limits" is an object in the sample
        // but is also asked for as an int and as a list, so the mismatch is met even without
        // damage.
        if (remote.LoadFromText(m.Either(configDoc, config))) {
            (void)remote.GetItem<Json>("ReviveConfig");
            (void)remote.GetItem<int>("Limits");
            (void)remote.GetItem<std::vector<int>>("Limits");
            // at() throws on a missing key and get() on a value of the wrong kind, and the
            // converter lets both out. GetItem has to absorb them, because an exception leaving
            // this loop would fail the test.
            auto limits = remote.GetItem<Limits>([](const nlohmann::json& j, Limits& out) {
                out.lives = j.at("lives").get<int>();
                out.regen = j.at("regen").get<std::vector<int>>();
                return true;
            });
            (void)limits;
        }
        platform::sdk::Store store(executor, std::make_shared<platform::device::InMemoryKeyValueStorage>());
        (void)store.LoadCatalogueFromText(m.Either(catalogueDoc, catalogue));
        // A damaged catalogue may lose a product, so a miss is accepted; one that is found must
        // carry the id it was looked up by.
        for (const char* id : {"coins_small", "no_ads"})
            if (auto product = store.FindProduct(id)) {
                EXPECT_EQ(product->ProductId, id) << "case " << i;
            }
    }
}

TEST(DocumentReadersRobustness, DeviceTextsFromOutsideAreHandledSafely) {
    Mutator m(26);
    platform::device::BadWordFilter filter;
    for (int i = 0; i < Cases; ++i) {
        // The list mixes both line endings, a blank line, padding and a non-ASCII word. One filter
        // is loaded again in each round, so loading on top of an earlier list is covered too.
        filter.LoadFromText(m.Mutate("darn\nheck\r\nGOSH\n\n  fiddlesticks  \nÄrger\n"));
        (void)filter.ContainsBadWord(m.Mutate("What the HECK, Ärger!"));
        const std::string locale = m.Mutate(m.OneIn(2) ? "de_DE.UTF-8@euro" : "pt_BR");
        (void)platform::device::LanguageFromTag(platform::device::LocaleToLanguageTag(locale));
        const std::string url = m.Mutate("https://example.invalid/help?topic=1");
        if (platform::device::IsAllowedUrl(url)) {
            // The cast matters where char is signed: byte 0xC3 would then be -61 and fail the
            // comparison, though only spaces and control characters are meant to be ruled out.
            for (char c : url)
                EXPECT_GT(static_cast<unsigned char>(c), 0x20u) << "case " << i << " \"" << url << "\"";
        }
    }
}

TEST(DocumentReadersRobustness, OddRequestsAreAnsweredOnceAndNeverSplitTheHeaderBlock) {
    using namespace platform::net;
    FakeHttpClient client;
    // Echoes the body and chooses the status from the URL's length, so the answer depends on the
    // request alone and needs no further draw.
    client.SetHandler([](const HttpRequest& request) -> std::optional<HttpResponse> {
        HttpResponse response;
        response.StatusCode = request.Url.size() % 2 ? 200 : 404;
        response.Body = request.Body;
        return response;
    });
    Mutator m(27);
    for (int i = 0; i < Cases; ++i) {
        HttpRequest request;
        request.Method = m.OneIn(2) ? HttpMethod::Get : HttpMethod::Post;
        request.Url = m.Mutate("https://api.example.invalid/v1/config?app=tessaloop&v=2");
        request.Headers = {{m.Mutate("Content-Type"), m.Mutate("application/json")}, {"X-Id", m.Token()}};
        request.Body = m.Mutate(kProgress);
        // One request in five gets a timeout from 0 down to -999, which the client must still
        // answer.
        request.TimeoutMs = m.OneIn(5) ? -static_cast<int>(m.Below(1000)) : 1000;
        // With the body echoed, a limit of one byte is exceeded by nearly every response.
        request.MaxResponseBytes = m.OneIn(5) ? 1 : 0;
        int answers = 0;
        HttpResponse last;
        // The callback writes to locals of this round, so it must have run by the time the round
        // ends; the handle is kept until after Poll so that its state can be checked.
        auto handle = client.Send(request, [&](const HttpResponse& r) {
            ++answers;
            last = r;
        });
        client.Poll();
        EXPECT_EQ(answers, 1) << "case " << i;
        EXPECT_TRUE(handle.IsDone()) << "case " << i;
        // Collects what must lead to an error: an empty URL, or a line break in a header name or
        // value, which would start a new header line. One flipped bit is enough, as "-" (0x2D) in
        // Content-Type becomes a carriage return (0x0D). Other requests may fail as well, so the
        // check runs in one direction only.
        bool splits = request.Url.empty();
        for (const auto& [name, value] : request.Headers)
            splits = splits || name.find_first_of("\r\n") != std::string::npos ||
                     value.find_first_of("\r\n") != std::string::npos;
        if (splits) {
            EXPECT_NE(last.Error, HttpErrorKind::None) << "case " << i << " " << request.Url;
        }
    }
    // After each request got its answer, nothing may be left queued.
    EXPECT_EQ(client.PendingCount(), 0u);
}

TEST(DocumentReadersRobustness, CommandLineReadersTakeAnyArguments) {
    Mutator m(28);
    // Covers options joined to a value, a bare flag, an option whose value would be the next
    // argument, and one with nothing after the equals sign.
    const std::vector<std::string> seeds = {"--language=de-DE",  "--deeplink=https://tessaloop.invalid/shop",
                                            "--campaign=spring", "--dev-tools",
                                            "--language",        "--deeplink="};
    for (int i = 0; i < Cases; ++i) {
        std::vector<std::string> args = {"tessaloop"};
        for (std::size_t k = 0, n = m.Below(5); k < n; ++k)
            args.push_back(m.Mutate(seeds[m.Below(seeds.size())]));
        // Built only once args is complete: adding to args could move its strings and leave
        // earlier c_str() pointers dangling.
        std::vector<const char*> argv;
        for (const auto& a : args)
            argv.push_back(m.OneIn(20) ? nullptr : a.c_str());
        // Counted before the closing null is added, as for main, where argv[argc] is null and not
        // part of the count. Nulls placed earlier by the loop do count.
        const int argc = static_cast<int>(argv.size());
        argv.push_back(nullptr);
        (void)platform::device::SystemLocale::OverrideFromArgs(argc, argv.data());
        (void)platform::device::DeepLinks::LaunchUrlFromArgs(argc, argv.data());
        platform::sdk::SdkConfig config;
        config.ApplyCommandLine(argc, argv.data());
    }
    // With no arguments the array itself may be null, so it must not be read.
    EXPECT_TRUE(platform::device::SystemLocale::OverrideFromArgs(0, nullptr).empty());
    EXPECT_TRUE(platform::device::DeepLinks::LaunchUrlFromArgs(0, nullptr).empty());
}

} // namespace
