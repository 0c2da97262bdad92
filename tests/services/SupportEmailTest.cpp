// The support e-mail: the subject and body from their templates, the device block, the mail link's encoding and the
// recipient check, and what the button reports.
#include "services/support/SupportEmail.h"
#include "services/support/PlayerServicesDebugger.h"

#include "persistence/inventory/InventoryFixture.h"
#include "persistence/settings/Progression.h"
#include "platform/crypto/Guid.h"
#include "platform/device/DeviceInfo.h"
#include "platform/storage/SettingsStore.h"
#include "platform/text/Strings.h"
#include "platform/sdk/TolmicBrask.h"
#include "shell/menu/UIMainMenu.h"

#include <gtest/gtest.h>

namespace {

using namespace services;

// Fixed values let the tests below compare whole strings. OSVersion is given in the form that
// ParseOSVersion returns, already cut at the marker.
DeviceInfo Sample() {
    DeviceInfo info;
    info.UserID = "user-7";
    info.Level = 12;
    info.DeviceType = "Handheld";
    info.OSVersion = "Android OS 14 /";
    info.Connectivity = "WiFi";
    info.GameVersion = "1.4.0";
    info.BuildNumber = "31";
    info.EngineVersion = "1.0.0";
    return info;
}

TEST(SupportEmailTest, SubjectAndBodyFollowTheirTemplates) {
    EmailTemplateFormatter formatter;
    const DeviceInfo info = Sample();
    EXPECT_EQ(formatter.FormatSubject(SupportButtonTuneConfig::DefaultSubject, &info),
              "Support Request - Tessaloop! [Android] [L12] [user-7]");
    // A template without placeholders passes through as it is, while an empty one falls back to a
    // fixed subject.
    EXPECT_EQ(formatter.FormatSubject("Hello", &info), "Hello");
    EXPECT_EQ(formatter.FormatSubject("", &info), "Support Request");
    // Without device information each placeholder becomes N/A, so the formatter has to accept a
    // null pointer.
    EXPECT_EQ(formatter.FormatSubject("{Level} {UserID}", nullptr), "N/A N/A");

    SupportButtonTuneConfig config;
    const std::string body = formatter.FormatBody(&config, &info);
    // Searching backwards from position 0 can only match at the very start, so this is a prefix
    // test.
    EXPECT_EQ(body.rfind("Is this a Bug, Payment Issue or general Feedback?\n\n\n\nWhat were you doing", 0), 0u);
    // The player's block follows the last question after blank lines, and a rule of 32 dashes
    // parts it from the game's block.
    EXPECT_NE(body.find("?\n\n\n\n\n\nUser ID: user-7\nLevel: 12\n"), std::string::npos) << body;
    EXPECT_NE(body.find("\n" + std::string(32, '-') + "\nGame Version: 1.4.0\nBuild: 31\nEngine Version: 1.0.0"),
              std::string::npos);
    // The device information is still passed in; the config switch alone keeps it out of the body.
    config.CollectDeviceInfo = false;
    EXPECT_EQ(formatter.FormatBody(&config, &info).find("User ID"), std::string::npos) << "the template alone";
}

TEST(SupportEmailTest, TheOperatingSystemTextIsShortenedAtTheApiMarker) {
    // The text is cut just before the marker and the blank in front of it goes too, so the slash
    // is what remains at the end.
    EXPECT_EQ(DeviceInfoCollector::ParseOSVersion("Android OS 14 / API-34 (UP1A.231005)"), "Android OS 14 /");
    EXPECT_EQ(DeviceInfoCollector::ParseOSVersion("Windows 11"), "Windows 11");
    // Only blanks stand before the marker here, so cutting would leave nothing, and the text comes
    // back unchanged.
    EXPECT_EQ(DeviceInfoCollector::ParseOSVersion("  API-34"), "  API-34");
    EXPECT_EQ(DeviceInfoCollector::ParseOSVersion(""), "N/A");
}

TEST(SupportEmailTest, MailLinkParametersAreEncoded) {
    // Each kind of line break, CR LF, a lone CR or a lone LF, becomes one %0D%0A. The pair must be
    // taken together or it would give two breaks.
    EXPECT_EQ(EmailSupportAction::EncodeMailtoParameter("a b\r\nc\rd\ne"), "a%20b%0D%0Ac%0D%0Ad%0D%0Ae");
    // A space becomes %20 and a plus sign is encoded itself, so the two cannot be confused. The
    // comparison is exact down to the case of the hex digits: small letters here, capitals in line
    // breaks.
    EXPECT_EQ(EmailSupportAction::EncodeMailtoParameter("1+1=2 & ?"), "1%2b1%3d2%20%26%20%3f");
    // One accented letter is two bytes in UTF-8, and each byte is encoded on its own.
    EXPECT_EQ(EmailSupportAction::EncodeMailtoParameter("\xc3\xa9"), "%c3%a9");
    EXPECT_EQ(EmailSupportAction::EncodeMailtoParameter(""), "");
}

TEST(SupportEmailTest, OnlyASinglePlainAddressIsARecipient) {
    for (const char* ok : {"support@studio.example", "help.desk+game@mail.studio.example"})
        EXPECT_TRUE(EmailSupportAction::IsPlainAddress(ok)) << ok;
    // The recipient is placed in the link unencoded, so characters that could start a parameter,
    // add a second address or break the line are refused. The domain also needs a dot with text on
    // both sides: "a@b" and "studio..example" both fail.
    for (const char* bad : {"", "support", "@studio.example", "a@b", "a@b@c.example", "a@studio.example?cc=x@y.z",
                            "a@studio.example&body=x", "a%40b@studio.example", "a@studio.example,b@c.example",
                            "a@studio.example\r\nBcc: x@y.z", "a b@studio.example", "a@studio..example"})
        EXPECT_FALSE(EmailSupportAction::IsPlainAddress(bad)) << bad;
}

class SupportActionTest : public fixture::InventoryTest {
protected:
    void SetUp() override {
        InventoryTest::SetUp();
        // A new backend on in-memory storage gives each test an empty event list, which the count
        // of sent events relies on.
        platform::sdk::TolmicBrask::SetBackend(std::make_shared<platform::sdk::SdkBackend>(
            platform::sdk::SdkConfig{}, std::make_shared<platform::device::InMemoryKeyValueStorage>()));
        // The opener records the link instead of starting a mail program, and returns true to
        // report success. It captures this fixture, so TearDown has to remove it before the
        // fixture is gone.
        shell::HyperLinkOpener::SetOpener([this](const std::string& url) {
            opened.push_back(url);
            return true;
        });
    }
    void TearDown() override {
        shell::HyperLinkOpener::SetOpener(nullptr);
        platform::sdk::TolmicBrask::Reset();
        InventoryTest::TearDown();
    }
    SupportActionResult Send(const std::string& recipient, platform::CancellationToken token = {}) {
        SupportActionContext context;
        context.Recipient = recipient;
        // The space in the subject and the line break in the body make the link show that both go
        // through the encoder.
        context.Subject = "Help me";
        context.Body = "Line one\nLine two";
        return EmailSupportAction().Execute(context, token);
    }
    std::vector<std::string> opened;
};

TEST_F(SupportActionTest, TheMailProgramOpensOnlyForAValidRecipient) {
    ASSERT_TRUE(Send("support@studio.example").Success);
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0], "mailto:support@studio.example?subject=Help%20me&body=Line%20one%0D%0ALine%20two");

    const SupportActionResult empty = Send("");
    EXPECT_EQ(empty.ErrorCode, SupportActionErrorCode::InvalidConfiguration) << "shipped without an address";
    EXPECT_EQ(Send("a@studio.example?bcc=x@y.z").ErrorCode, SupportActionErrorCode::InvalidConfiguration);
    platform::CancellationTokenSource cancelled;
    // The token is cancelled before the call and the address is valid, so cancellation is the only
    // reason left to refuse.
    cancelled.Cancel();
    EXPECT_EQ(Send("support@studio.example", cancelled.Token()).ErrorCode, SupportActionErrorCode::Cancelled);
    // Still the one link from the first call: none of the three refused calls reached the opener.
    EXPECT_EQ(opened.size(), 1u);

    const auto events =
        platform::sdk::TolmicBrask::Backend().Analytics().Find("custom_event", "support_email_generated");
    // Four calls, four events: an attempt is logged whether it succeeds, is refused or is
    // cancelled.
    EXPECT_EQ(events.size(), 4u);
}

TEST_F(SupportActionTest, TheCollectedLevelIsOneBased) {
    auto progression = persistence::Progression::Load();
    // The record counts levels from 0, so a stored 11 is reported as 12. It must be saved before
    // the collector reads it.
    progression->CurrentLevel = 11;
    persistence::Progression::Save(progression);
    EXPECT_EQ(DeviceInfoCollector().CollectDeviceInfo().Level, 12);
    EXPECT_EQ(DeviceInfoCollector().CollectDeviceInfo().OSVersion, "Android OS 14 /");
    // The loaded progression is cached statically and would otherwise carry this level into later
    // tests.
    persistence::Progression::ResetCache();
}

} // namespace

namespace {

// The device identifier is made once, kept in the settings store and shown on the "Device Info" page.
TEST_F(SupportActionTest, TheDeviceIdentifierIsMadeOnceAndShownOnTheDeviceInfoPage) {
    auto& store = platform::storage::SettingsStore::Instance();
    // Nothing is stored until the first Get, which both makes the identifier and writes it.
    EXPECT_FALSE(store.HasKey(DeviceGUID::Key));
    const std::string guid = DeviceGUID::Get();
    EXPECT_TRUE(platform::IsValidGuid(guid)) << guid;
    // That is 32 hex digits and 4 hyphens, without braces.
    EXPECT_EQ(guid.size(), 36u);
    EXPECT_EQ(guid, platform::Strings::ToLower(guid));
    EXPECT_EQ(store.GetString(DeviceGUID::Key), guid);
    EXPECT_EQ(DeviceGUID::Get(), guid) << "made once";

    platform::debugger::DebuggerScreen screen;
    DeviceInfoDebugger page;
    page.SetupScreen(screen);
    // The page is refreshed before its text is taken, so the dump holds current values.
    screen.Refresh();
    const std::string shown = screen.Dump();
    EXPECT_NE(shown.find("Device GUID: " + guid), std::string::npos) << shown;
    EXPECT_NE(shown.find("Engine Version: "), std::string::npos) << shown;
}

} // namespace
