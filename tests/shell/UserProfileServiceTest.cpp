// The player profile's service and its name rules: the first start's default, the record kept through the
// repository (a damaged file included), hand-edited saves brought back inside the rules, the avatar catalogue, and
// the typing and confirm checks with the limits 3 and 16.
#include "shell/profile/UserProfileService.h"

#include "foundation/localization/LocalizationExtention.h"
#include "persistence/inventory/InventoryFixture.h"
#include "platform/device/BadWords.h"
#include "platform/random/Random.h"
#include "platform/storage/StorageWriter.h"
#include "shell/localization/Localization.h"
#include "shell/localization/UILocalizationHelper.h"

#include <gtest/gtest.h>
#include <regex>
#include <set>

namespace {

using namespace shell;

// Stands in for the game's side of the profile. The limits are fixed at 3 and 16, which the name
// table and the message texts further down repeat as literals, so they change together. The bad
// word filter is the real one, loaded from the asset list, so the cases with such words depend on
// what that list holds.
class FakeBridge final : public IUserProfileBridge {
public:
    FakeBridge() : filter(platform::device::LoadBadWordFilter("profile/bad_words.txt")) {}
    bool IsUserProfileEnabled() override { return enabled; }
    bool ContainsBadWord(const std::string& text) override { return filter->ContainsBadWord(text); }
    int GetMinNameLength() override { return 3; }
    int GetMaxNameLength() override { return 16; }
    bool enabled = true;
    std::shared_ptr<platform::device::BadWordFilter> filter;
};

// Adds the profile service to the inventory fixture's repository and save folder. A test puts a
// record or a raw file in place, calls Boot() as a game start, and then looks at the service and
// at the file it left behind.
class UserProfileTest : public fixture::InventoryTest {
protected:
    // The localization state is static and outlives a test, so it is reset before the bridge is
    // registered and the language chosen. English is needed because the length messages are
    // compared with English sentences.
    void SetUp() override {
        InventoryTest::SetUp();
        Localization::Reset();
        UILocalizationHelper::Reset();
        RegisterLocalizationBridge();
        Localization::SetLanguage("EN");
    }
    // The service goes first, while the repository and the localization it was started with still
    // exist. The base fixture closes last.
    void TearDown() override {
        service.reset();
        Localization::Reset();
        UILocalizationHelper::Reset();
        Kettlevane::Essentials::LocalizationExtention::Reset();
        InventoryTest::TearDown();
    }
    // Plays one start of the game: the old service is dropped before the new one is made, so two
    // do not work on the same repository, and the call returns once start-up has finished and its
    // saves are on disk. A reference from an earlier Boot() dangles after the next one.
    UserProfileService& Boot() {
        service.reset();
        service = std::make_unique<UserProfileService>(repo, catalog, bridge);
        auto init = service->Initialize({});
        FramesUntil(init);
        EXPECT_TRUE(init.IsCompletedSuccessfully());
        Settle();
        return *service;
    }
    // Writes the record straight through the repository, past the service and its name rules. That
    // is how a name SetUsername() would refuse gets into a save. The former record becomes the
    // backup generation.
    void SaveRecord(const std::string& name, const std::string& avatar) {
        auto record = std::make_shared<UserProfileSaveData>();
        record->Username = name;
        record->AvatarId = avatar;
        auto save = repo->Save(record);
        FramesUntil(save);
    }
    // The frames come first, so that saves still waiting for the game loop reach the writer; the
    // flush then puts them on disk. A test that reads the file without this may see the former
    // contents.
    void Settle() {
        for (int i = 0; i < 3; ++i)
            Frame();
        platform::storage::StorageWriter::Flush();
    }
    static std::string Translation(const char* key) {
        return Kettlevane::Essentials::LocalizationExtention::GetTranslation(key);
    }

    std::shared_ptr<UserAvatarCatalogSO> catalog = UserAvatarCatalogSO::LoadFromAssets();
    std::shared_ptr<FakeBridge> bridge = std::make_shared<FakeBridge>();
    std::unique_ptr<UserProfileService> service;
};

// The pattern must match the whole name, with three or four digits and no leading zero:
// "Player100" and "Player9999" pass, "Player099" and "Player12345" do not. At most four digits
// reach stoi, so it cannot overflow.
bool IsDefaultName(const std::string& name) {
    std::smatch m;
    if (!std::regex_match(name, m, std::regex("Player([1-9][0-9]{2,3})"))) return false;
    const int n = std::stoi(m[1]);
    return n >= 100 && n <= 9999;
}

TEST_F(UserProfileTest, AFirstStartMakesADefaultNameAndARandomAvatarAndSavesThem) {
    std::set<std::string> avatars;
    for (int seed = 1; seed <= 12; ++seed) {
        std::filesystem::remove(PathOf("UserProfile.sav"));
        // The backup must go as well. A start falls back to it when the main file is no use, and
        // the profile of the previous round could come back instead of a new one.
        std::filesystem::remove(PathOf("UserProfile.sav.bak"));
        // Fixed seeds make the twelve draws the same on every run, so the count of different
        // avatars below does not vary by chance.
        platform::Random::InitState(seed);
        UserProfileService& profile = Boot();
        EXPECT_TRUE(IsDefaultName(profile.Username())) << profile.Username();
        EXPECT_TRUE(catalog->HasAvatar(profile.AvatarId())) << profile.AvatarId();
        avatars.insert(profile.AvatarId());
        // The file can be read at once because Boot() has already flushed the writer.
        const std::string saved = Contents("UserProfile.sav");
        EXPECT_NE(saved.find("\"Username\":\"" + profile.Username() + "\""), std::string::npos) << saved;
        EXPECT_NE(saved.find("\"AvatarId\":\"" + profile.AvatarId() + "\""), std::string::npos) << saved;
    }
    EXPECT_GT(avatars.size(), 3u) << "the avatar is drawn, not fixed";
    // A second start reads the same profile back.
    const std::string name = service->Username(), avatar = service->AvatarId();
    // Nothing was removed this time, so the service must find the record of the twelfth round and
    // draw nothing new.
    Boot();
    EXPECT_EQ(service->Username(), name);
    EXPECT_EQ(service->AvatarId(), avatar);
}

// An empty name is too short to be confirmed, yet on load it is not treated as tampered with. The
// default name belongs to a start without a record, not to a record whose name is empty.
TEST_F(UserProfileTest, ASavedEmptyNameStaysEmptyAndANameTheRulesAcceptIsKept) {
    const std::string avatar = catalog->Avatars()[3].Id;
    SaveRecord("", avatar);
    Boot();
    EXPECT_EQ(service->Username(), "");
    EXPECT_EQ(service->AvatarId(), avatar);
    SaveRecord("Ann_42 Bee", "");
    Boot();
    EXPECT_EQ(service->Username(), "Ann_42 Bee");
    EXPECT_EQ(service->AvatarId(), "") << "a record that loaded is used as it stands";
    // The id stays empty in the profile; just the picture falls back, so the missing avatar does
    // not leave the interface without a sprite.
    EXPECT_EQ(service->GetAvatarSprite()->name, catalog->FallbackSprite().name);
}

// A save is outside input: the player can edit it. A name the rules refuse gives way to a fresh default, saved.
TEST_F(UserProfileTest, ATamperedNameIsReplacedByADefaultOnLoad) {
    const std::string avatar = catalog->Avatars()[0].Id;
    // The names break different rules: markup, 200 letters against the limit of 16, a listed word,
    // a leading space and a hyphen. " Lead" shows that a loaded name is checked as it stands. The
    // confirm check is given trimmed text and would accept it.
    for (const std::string& tampered : {std::string("<color=red>Boss</color>"), std::string(200, 'a'),
                                        std::string("fuck off"), std::string(" Lead"), std::string("Bob-Ann")}) {
        SaveRecord(tampered, avatar);
        Boot();
        EXPECT_TRUE(IsDefaultName(service->Username())) << tampered << " -> " << service->Username();
        // Replacing the name leaves the rest of the record alone.
        EXPECT_EQ(service->AvatarId(), avatar);
        EXPECT_NE(Contents("UserProfile.sav").find(service->Username()), std::string::npos);
    }
}

TEST_F(UserProfileTest, ADamagedFileIsKeptAsideAndTheBackupIsTried) {
    SaveRecord("Alice", catalog->Avatars()[1].Id);
    SaveRecord("Alicia", catalog->Avatars()[2].Id); // "Alice" is now the kept generation
    // A record cut off in the middle, as after an interrupted write. Put() goes around the
    // repository, so the backup still holds "Alice".
    Put("UserProfile.sav", "{\"Username\": \"Ali");
    Boot();
    EXPECT_EQ(service->Username(), "Alice") << "the backup generation is read";
    EXPECT_EQ(service->AvatarId(), catalog->Avatars()[1].Id);
    bool keptAside = false;
    for (const auto& file : std::filesystem::directory_iterator(folder))
        keptAside |= file.path().filename().string().starts_with("UserProfile.sav.corrupt");
    EXPECT_TRUE(keptAside) << "the unreadable file is never written over";

    // Both generations unreadable: a fresh default profile, the damaged files still kept aside.
    Put("UserProfile.sav", "not json");
    // This is valid JSON but a list, not a record, and counts as unreadable too.
    Put("UserProfile.sav.bak", "[]");
    Boot();
    EXPECT_TRUE(IsDefaultName(service->Username()));
    EXPECT_TRUE(catalog->HasAvatar(service->AvatarId()));
    int aside = 0;
    for (const auto& file : std::filesystem::directory_iterator(folder))
        aside += file.path().filename().string().find(".corrupt") != std::string::npos;
    // One file was put aside in the first half and two more here, the main file and the backup.
    // The search is for ".corrupt" anywhere in the name, so that the backup's copy is counted as
    // well.
    EXPECT_GE(aside, 3);
}

TEST_F(UserProfileTest, NamesAndAvatarsChangeOnlyWithinTheRulesAndEachChangeIsSavedAndAnnounced) {
    Boot();
    int changes = 0;
    // Subscribed after Boot(), so the profile made by the first start is not counted.
    service->OnProfileChanged.Subscribe([&changes] { ++changes; });
    EXPECT_TRUE(service->SetUsername("Ann Bee"));
    EXPECT_FALSE(service->SetUsername("<b>Ann</b>"));
    EXPECT_FALSE(service->SetUsername("ab"));
    EXPECT_FALSE(service->SetUsername("Shit happens"));
    EXPECT_EQ(service->Username(), "Ann Bee");
    const std::string id = catalog->Avatars()[5].Id;
    std::string upper = id;
    for (char& c : upper)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    // An id the catalogue does not know is ignored: the avatar drawn at the first start stays, and
    // no change is announced.
    service->SetAvatar("not-an-avatar");
    EXPECT_NE(service->AvatarId(), "not-an-avatar");
    // The catalogue's ids are lower case. The upper case form is found all the same, so the lookup
    // ignores case, while the profile stores the text it was given.
    service->SetAvatar(upper);
    EXPECT_EQ(service->AvatarId(), upper) << "its letter case kept";
    EXPECT_EQ(service->GetAvatarSprite()->name, catalog->Avatars()[5].Sprite.name);
    EXPECT_EQ(service->GetAvatarSpriteById(upper).name, catalog->Avatars()[5].Sprite.name);
    EXPECT_EQ(service->GetAvatarSpriteById("").name, catalog->FallbackSprite().name);
    service->SetAvatar(upper); // the same again still announces and saves
    // The three are the accepted name and the two SetAvatar(upper) calls. The three refused names
    // and the unknown avatar add nothing.
    EXPECT_EQ(changes, 3);
    Settle();
    EXPECT_NE(Contents("UserProfile.sav").find("\"Username\":\"Ann Bee\""), std::string::npos);
    EXPECT_NE(Contents("UserProfile.sav").find(upper), std::string::npos);
}

// The service is built but Initialize() is not called. The name and the avatar id offered here are
// both acceptable, so the refusal can come only from the missing profile. The save counter shows
// that neither call reached the repository.
TEST_F(UserProfileTest, BeforeItsStartUpTheServiceHasNoProfileAndRefusesChanges) {
    UserProfileService fresh(repo, catalog, bridge);
    EXPECT_EQ(fresh.Username(), "");
    // Without a profile there is no current picture, hence null, while a lookup by id works from
    // the catalogue alone and answers with the fallback.
    EXPECT_EQ(fresh.GetAvatarSprite(), nullptr);
    EXPECT_EQ(fresh.GetAvatarSpriteById("x").name, catalog->FallbackSprite().name);
    EXPECT_FALSE(fresh.SetUsername("Valid Name"));
    fresh.SetAvatar(catalog->Avatars()[0].Id);
    EXPECT_EQ(fresh.AvatarId(), "");
    EXPECT_EQ(repo->saves, 0);
}

// The sets drop duplicates, so a set as large as the catalogue proves that the values differ from
// one another. This holds for ids, symbols and background colours; the names are collected just to
// compare them with the fallback's.
TEST(UserAvatarCatalog, TheShippedCatalogHasDistinctPicturesWithFixedIds) {
    auto catalog = UserAvatarCatalogSO::LoadFromAssets();
    ASSERT_GE(catalog->Avatars().size(), 12u);
    std::set<std::string> ids, names;
    std::set<platform::ui::SpriteShape> symbols;
    std::set<std::tuple<float, float, float>> colours;
    // Lower case hexadecimal only. Since lookups ignore case, two ids differing just in case would
    // otherwise pass as distinct here and still collide.
    const std::regex guid("[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}");
    for (const UserAvatarEntry& entry : catalog->Avatars()) {
        EXPECT_TRUE(std::regex_match(entry.Id, guid)) << entry.Id;
        ids.insert(entry.Id);
        names.insert(entry.Sprite.name);
        symbols.insert(entry.Sprite.symbol);
        colours.insert({entry.Sprite.background.r, entry.Sprite.background.g, entry.Sprite.background.b});
    }
    EXPECT_EQ(ids.size(), catalog->Avatars().size());
    EXPECT_EQ(symbols.size(), catalog->Avatars().size());
    EXPECT_EQ(colours.size(), catalog->Avatars().size());
    // Other tests recognise the fallback by its sprite name, so an avatar with the same name would
    // make their comparisons meaningless.
    EXPECT_FALSE(names.count(catalog->FallbackSprite().name));
    EXPECT_EQ(catalog->GetById(""), nullptr);
}

// ---- the name rules, limits 3 and 16 ----

struct NameCase {
    // Becomes the last part of the test's name, so it must be unique and made of letters, digits
    // and underscores.
    const char* name;
    const char* text;
    const char* whileTyping; // the message key while typing, "" when accepted
    const char* onConfirm;   // the message key on confirming the trimmed text, "" when accepted
};

// Taking the profile fixture as base gives each case the registered localization and the English
// texts that the messages are compared with.
class NameRules : public UserProfileTest, public ::testing::WithParamInterface<NameCase> {};

// Runs one text through both checks with the same message variable. An accepted text must
// therefore also clear what the check before it wrote: " Ali" gets the leading space message while
// typing, then passes on confirming and must leave the message empty.
TEST_P(NameRules, TypingAndConfirmingGiveTheirRulesMessage) {
    const NameCase& c = GetParam();
    UserProfileValidationService rules(bridge);
    std::string message;
    const bool typing = rules.TryValidateInput(c.text, message);
    EXPECT_EQ(typing, std::string(c.whileTyping).empty()) << message;
    std::string expected = *c.whileTyping ? Translation(c.whileTyping) : "";
    // The length messages have the limit filled in, so the finished sentence is expected and not
    // the bare translation. Wrapping the key in std::string compares the characters and not the
    // pointers.
    if (std::string(c.whileTyping) == UserProfileValidationService::KEY_NAME_MAX_LENGTH)
        expected = "The name can be at most 16 characters long.";
    EXPECT_EQ(message, expected);
    // Confirming works on the trimmed text, which is why spaces at either end cost nothing here,
    // while a leading one is refused during typing.
    const bool confirm = rules.TryValidateName(UserProfileValidationService::Trimmed(c.text), message);
    EXPECT_EQ(confirm, std::string(c.onConfirm).empty()) << message;
    expected = *c.onConfirm ? Translation(c.onConfirm) : "";
    if (std::string(c.onConfirm) == UserProfileValidationService::KEY_NAME_MIN_LENGTH)
        expected = "The name must be at least 3 characters long.";
    if (std::string(c.onConfirm) == UserProfileValidationService::KEY_NAME_MAX_LENGTH)
        expected = "The name can be at most 16 characters long.";
    EXPECT_EQ(message, expected);
}

constexpr const char* kOk = "";
constexpr const char* kMin = UserProfileValidationService::KEY_NAME_MIN_LENGTH;
constexpr const char* kMax = UserProfileValidationService::KEY_NAME_MAX_LENGTH;
constexpr const char* kChars = UserProfileValidationService::KEY_NAME_INVALID_CHARS;
constexpr const char* kLead = UserProfileValidationService::KEY_NAME_LEADING_SPACE;
constexpr const char* kTwo = UserProfileValidationService::KEY_NAME_CONSECUTIVE_SPACES;
constexpr const char* kBad = UserProfileValidationService::KEY_NAME_BAD_WORD;

// Length and listed words split the two checks: "Al" and "Shit" may be typed but not confirmed.
// The upper limit lies between 16 and 17 letters and holds in both. Three tabs are invalid
// characters while typing, but trimmed to nothing on confirming, so the message changes to the
// minimum length. Double spaces inside a name survive trimming and fail twice. "Scunthorpe" and
// "Essex" pass because a listed word counts as a word of its own, not as part of a longer one.
INSTANTIATE_TEST_SUITE_P(
    LimitsThreeAndSixteen, NameRules,
    ::testing::Values(NameCase{"TwoLetters", "Al", kOk, kMin}, NameCase{"ThreeLetters", "Ali", kOk, kOk},
                      NameCase{"Empty", "", kOk, kMin}, NameCase{"LeadingSpace", " Ali", kLead, kOk},
                      NameCase{"TwoSpaces", "Ali  Bee", kTwo, kTwo}, NameCase{"Underscore", "Ali_42", kOk, kOk},
                      NameCase{"Hyphen", "Ali-Bee", kChars, kChars}, NameCase{"Sixteen", "abcdefghijklmnop", kOk, kOk},
                      NameCase{"Seventeen", "abcdefghijklmnopq", kMax, kMax},
                      NameCase{"TrailingSpace", "Ali ", kOk, kOk}, NameCase{"TabsOnly", "\t\t\t", kChars, kMin},
                      NameCase{"Accented", "Jos\xC3\xA9", kChars, kChars},
                      NameCase{"Cjk", "\xE5\xA4\xAA\xE9\x83\x8E\xE3\x81\xA1", kChars, kChars},
                      NameCase{"Markup", "<b>Ali</b>", kChars, kChars}, NameCase{"BadWordAlone", "Shit", kOk, kBad},
                      NameCase{"BadWordAmongWords", "Big fuck 1", kOk, kBad},
                      NameCase{"BadWordInsideALongerWord", "Scunthorpe", kOk, kOk},
                      NameCase{"PlaceWithAWordInside", "Essex", kOk, kOk}),
    [](const auto& info) { return std::string(info.param.name); });

// Lengths are neither bytes nor visible characters. The accented e takes two bytes but one unit,
// so the name has 4 and not 5; the last text takes four bytes and two units. Trimming removes tabs
// and line breaks as well as spaces, and keeps the space inside.
TEST(NameRuleLengths, CountUtf16CodeUnits) {
    EXPECT_EQ(UserProfileValidationService::Utf16Length("abc"), 3);
    EXPECT_EQ(UserProfileValidationService::Utf16Length("Jos\xC3\xA9"), 4);
    EXPECT_EQ(UserProfileValidationService::Utf16Length("\xF0\x9F\x98\x80"), 2) << "a pair of surrogates";
    EXPECT_EQ(UserProfileValidationService::Trimmed(" \t Ali Bee \n"), "Ali Bee");
}

} // namespace
