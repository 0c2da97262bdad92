/*
 * Exercises the device layer as it answers on a desktop: locale parsing, link filtering, the
 * stored device id, deep links, orientation and the word filter. Most checks are tables of inputs
 * with expected results, and the offending input is printed on failure. State is kept in memory,
 * except for the locale test, which changes the process environment and clears it again at the
 * end.
 */
#include "platform/device/DeviceInfo.h"
#include "platform/device/SystemLanguage.h"
#include "platform/device/detail/AndroidBridge.h"
#include "platform/device/detail/BadWordFilter.h"
#include "platform/device/detail/DeepLinks.h"
#include "platform/device/detail/DeviceOrientation.h"
#include "platform/device/detail/UrlOpener.h"

#include <cstdlib>
#include <gtest/gtest.h>

using namespace platform::device;

namespace {
// 8-4-4-4-12 lower-case hex, version 4, RFC 4122 variant.
bool IsGuidV4(const std::string& text) {
    if (text.size() != 36) return false;
    for (size_t i = 0; i < text.size(); ++i) {
        bool dash = i == 8 || i == 13 || i == 18 || i == 23;
        char c = text[i];
        // One comparison catches both errors: a dash outside the four positions and another
        // character where a dash belongs.
        if (dash != (c == '-')) return false;
        if (!dash && !((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    }
    return text[14] == '4' && std::string("89ab").find(text[19]) != std::string::npos;
}
} // namespace

TEST(SystemLanguage, LocaleStringsBecomeTagsAndLanguages) {
    // Encoding and modifier suffixes are dropped and underscores become dashes, but letter case is
    // kept: "EN_us" gives "EN-us" and still matches English. Chinese is told apart by region or
    // script. A well-formed tag with no matching enum value, such as "fil-PH", keeps its tag with
    // language Unknown, while malformed text gives an empty tag.
    struct Case {
        const char* locale;
        const char* tag;
        SystemLanguage language;
    } cases[] = {
        {"pt_BR.UTF-8", "pt-BR", SystemLanguage::Portuguese},
        {"de_DE@euro", "de-DE", SystemLanguage::German},
        {"zh_TW.UTF-8", "zh-TW", SystemLanguage::ChineseTraditional},
        {"zh-Hant-HK", "zh-Hant-HK", SystemLanguage::ChineseTraditional},
        {"zh_CN", "zh-CN", SystemLanguage::ChineseSimplified},
        {"EN_us", "EN-us", SystemLanguage::English},
        {"fil_PH", "fil-PH", SystemLanguage::Unknown},
        {"C", "", SystemLanguage::Unknown},
        {"POSIX", "", SystemLanguage::Unknown},
        {"C.UTF-8", "", SystemLanguage::Unknown},
        {"", "", SystemLanguage::Unknown},
        {"en_US;rm -rf", "", SystemLanguage::Unknown},
        {"_", "", SystemLanguage::Unknown},
    };
    for (const auto& c : cases) {
        SystemLocale locale(LocaleToLanguageTag(c.locale));
        EXPECT_EQ(locale.LanguageTag(), c.tag) << c.locale;
        EXPECT_EQ(locale.Language(), c.language) << c.locale;
    }
}

TEST(SystemLanguage, EnvironmentOrderAndOverride) {
    ::setenv("LC_ALL", "", 1);
    ::setenv("LC_MESSAGES", "fr_FR.UTF-8", 1);
    ::setenv("LANG", "ja_JP.UTF-8", 1);
    // LC_ALL is set but empty, so it is passed over and LC_MESSAGES wins over LANG.
    EXPECT_EQ(SystemLocale::FromEnvironment().LanguageTag(), "fr-FR");
    ::setenv("LC_ALL", "ko_KR", 1);
    EXPECT_EQ(SystemLocale::FromEnvironment().Language(), SystemLanguage::Korean);
    const char* argv[] = {"tessaloop", "--language=it_IT"};
    // The command-line language beats even LC_ALL, which still says Korean at this point.
    EXPECT_EQ(SystemLocale::FromEnvironment(SystemLocale::OverrideFromArgs(2, argv)).Language(),
              SystemLanguage::Italian);
    ::unsetenv("LC_ALL");
    ::unsetenv("LC_MESSAGES");
    ::unsetenv("LANG");
    EXPECT_EQ(SystemLocale::FromEnvironment().Language(), SystemLanguage::Unknown);
}

TEST(UrlOpener, OnlyHttpsAndMailtoArePassedOn) {
    // Keeps each link in an opened or a refused list, so the totals below prove that the 13 inputs
    // were sorted into 3 and 10.
    RecordingUrlOpener opener;
    for (const char* ok : {"https://example.org/page?q=1", "HTTPS://example.org", "mailto:help@example.org?subject=Hi"})
        EXPECT_TRUE(opener.OpenURL(ok)) << ok;
    // Besides other schemes, this covers allowed schemes with nothing after them, a missing host,
    // and a space or line break inside the link.
    for (const char* bad : {"http://example.org", "file:///etc/passwd", "javascript:alert(1)", "https://",
                            "mailto:", "https://example.org/a b", "https://example.org/\n--flag",
                            "market://details?id=x", "https:///path", ""})
        EXPECT_FALSE(opener.OpenURL(bad)) << bad;
    EXPECT_EQ(opener.opened.size(), 3u);
    EXPECT_EQ(opener.refused.size(), 10u);
}

// Links a hostile document or translation could carry: only a registrable https host or one mail address with its
// subject and body pass.
TEST(UrlOpener, HostileLinksAreRefused) {
    // The default port 443 may be written out, and a hyphen is fine inside a host name, though not
    // at its start.
    for (const char* ok : {"https://support.example.org:443/help", "https://my-game.example.co/a?b=c#d",
                           "mailto:help@example.org", "mailto:help@example.org?subject=Hi&body=Level%207"})
        EXPECT_TRUE(IsAllowedUrl(ok)) << ok;
    // The host must be a dotted name with a non-numeric last label. Numeric addresses, local
    // suffixes, punycode, underscores, user info and ports other than 443 are refused. Mail links
    // need exactly one address, and any parameter besides subject and body rejects the whole link.
    for (const char* bad : {"https://-",
                            "https://-bad.example.org",
                            "https://example",
                            "https://localhost/",
                            "https://127.0.0.1/",
                            "https://10.0.0.8/admin",
                            "https://192.168.1.1",
                            "https://[::1]/",
                            "https://0x7f000001/",
                            "https://printer.local/",
                            "https://service.internal/",
                            "https://xn--exmple-cua.org/",
                            "https://exam_ple.org",
                            "https://example.org:8080/",
                            "https://user@example.org/",
                            "https://example.org@evil.example/",
                            "https://example.123",
                            "mailto:?attach=/etc/passwd",
                            "mailto:help@example.org?attach=/etc/passwd",
                            "mailto:a@example.org,b@example.org",
                            "mailto:help@example.org?subject=Hi&cc=x@example.org",
                            "mailto:help@localhost",
                            "mailto:@example.org"})
        EXPECT_FALSE(IsAllowedUrl(bad)) << bad;
}

TEST(DeviceInfo, DeviceIdIsAGuidMadeOnceAndKeptAcrossRestarts) {
    auto storage = std::make_shared<InMemoryKeyValueStorage>();
    // Each DeviceInfo here is a temporary, so the shared storage is all that carries the id from
    // one to the next, as it would across a restart.
    std::string first = DeviceInfo({}, storage).DeviceUniqueIdentifier();
    EXPECT_TRUE(IsGuidV4(first)) << first;
    EXPECT_EQ(storage->saves, 1);
    EXPECT_EQ(DeviceInfo({}, storage).DeviceUniqueIdentifier(), first);
    // Fresh storage gives a different id, so the id is tied to what is stored rather than derived
    // from the machine.
    EXPECT_NE(DeviceInfo({}, std::make_shared<InMemoryKeyValueStorage>()).DeviceUniqueIdentifier(), first);

    DeviceInfo info;
    EXPECT_NE(info.OperatingSystem().find("API-"), std::string::npos);
    info.SetInternetReachability(NetworkReachability::NotReachable);
    EXPECT_STREQ(ConnectivityText(info.InternetReachability()), "None");
}

TEST(DeepLinks, LaunchUrlFromArgsAndLaterActivations) {
    const char* argv[] = {"tessaloop", "--headless", "--deeplink=tessaloop://redeem?code=A", "--deeplink=x://last"};
    DeepLinks links(DeepLinks::LaunchUrlFromArgs(4, argv));
    EXPECT_EQ(links.AbsoluteURL(), "x://last");
    std::string received;
    links.DeepLinkActivated += [&received](const std::string& url) { received = url; };
    links.Activate("tessaloop://open");
    EXPECT_EQ(received, "tessaloop://open");
    EXPECT_EQ(links.AbsoluteURL(), "tessaloop://open");
    // With a count of 1 just the program name is looked at, and the result is an empty string.
    EXPECT_EQ(DeepLinks::LaunchUrlFromArgs(1, argv), "");
}

TEST(AndroidBridgeAndOrientation, DesktopAnswers) {
    // The desktop has no Java classes to find, so the lookup returns a null handle and an error
    // naming the requested class instead of throwing.
    auto lookup = AndroidBridge::FindClass("com.example.Plugin");
    EXPECT_EQ(lookup.handle, nullptr);
    EXPECT_NE(lookup.error.find("com.example.Plugin"), std::string::npos);
    OrientationSensor sensor;
    EXPECT_EQ(sensor.Orientation(), DeviceOrientation::Portrait);
    // Affects a single reading: the next call reports upside down and the one after it is back to
    // portrait.
    sensor.ForceUpsideDown();
    EXPECT_EQ(sensor.Orientation(), DeviceOrientation::PortraitUpsideDown);
    EXPECT_EQ(sensor.Orientation(), DeviceOrientation::Portrait);
}

TEST(BadWordFilter, WholeWordsCaseFoldedAndNotReadyUntilLoaded) {
    BadWordFilter filter;
    EXPECT_FALSE(filter.IsReady());
    // Before a list is loaded the answer is false for any text, so callers need IsReady() to tell
    // "clean" from "not checked".
    EXPECT_FALSE(filter.ContainsBadWord("darn"));
    // Covers the list format: a # line, a Windows line ending, an empty line, padding around a
    // word and a phrase of two words.
    filter.LoadFromText("# list\ndarn\r\n\n  Heck  \nbad phrase\n");
    EXPECT_TRUE(filter.IsReady());
    // Underscores and punctuation end a word, so "x_heck_y" matches while "heckle" does not. A
    // phrase tolerates extra spaces but needs its words in order. Digits and accented letters are
    // not folded into plain ones.
    struct Case {
        const char* text;
        bool bad;
    } cases[] = {{"darn", true},    {"Oh DARN it", true},     {"darnation", false}, {"x_heck_y", true},
                 {"heckle", false}, {"a bad  phrase!", true}, {"bad", false},       {"phrase bad", false},
                 {"", false},       {"d4rn", false},          {"héck", false}};
    for (const auto& c : cases)
        EXPECT_EQ(filter.ContainsBadWord(c.text), c.bad) << c.text;
    EXPECT_FALSE(filter.LoadFromFile("no/such/file.txt"));
    filter.Clear();
    EXPECT_FALSE(filter.ContainsBadWord("darn"));
}
