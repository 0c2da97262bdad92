/*
 * Checks how the bridges are registered in the service locator and how the profile bridge answers
 * questions about display names. A remote record travels from the container through the
 * initializer, which the registration puts into the locator, to the bridge that asks for it, so
 * registration has to come before the first question. The locator and the remote config lookup are
 * process-wide, and the test that uses them resets both at its start and end. The word list and
 * the limits are checked without any registration.
 */
#include "services/sdk/TolmicBridges.h"

#include "foundation/locator/ServiceLocator.h"
#include "persistence/remoteconfig/RemoteConfigsContainer.h"
#include "persistence/remoteconfig/RemoteConfigsExtensions.h"

#include <gtest/gtest.h>

namespace {

using namespace services;
using Kettlevane::Essentials::ServiceLocator;

// Answers an empty string to every lookup; the registration needs a localization bridge, but no
// check here depends on a translation.
class NullLocalization final : public Kettlevane::Essentials::ILocalizationBridge {
public:
    std::string GetTranslation(const std::string&, const std::optional<std::string>&, bool) override { return {}; }
};

// The registration replaces what was there; the profile bridge answers the record's defaults and accepts every
// name while no bad-word filter is there.
TEST(TolmicBridges, RegistrationReplacesAndTheProfileBridgeKeepsItsFirstRecord) {
    ServiceLocator::Reset();
    persistence::RemoteConfigsExtensions::Reset();
    auto container = std::make_shared<persistence::RemoteConfigsContainer>();
    auto profile = std::make_shared<UserProfileData>();
    container->remoteConfigs.push_back(profile);
    auto initializer = std::make_shared<persistence::RemoteConfigInitializer>(container);
    // Another bridge is registered first, so the check below can tell a replacement from a plain
    // first registration.
    ServiceLocator::RegisterOrReplace<Kettlevane::Essentials::ITolmicBridge>(std::make_shared<TolmicBridge>());
    auto bridge = std::make_shared<TolmicBridge>();
    ServiceLocatorTolmicRegistration(bridge, std::make_shared<NullLocalization>(), initializer).Initialize();
    EXPECT_EQ(ServiceLocator::Get<Kettlevane::Essentials::ITolmicBridge>(), bridge);
    EXPECT_EQ(ServiceLocator::Get<persistence::RemoteConfigInitializer>(), initializer);

    UserProfileBridge noFilter;
    // No Data was set, so these are the record's defaults: off, with names of 3 to 16 characters.
    EXPECT_FALSE(noFilter.IsUserProfileEnabled());
    EXPECT_EQ(noFilter.GetMinNameLength(), 3);
    EXPECT_EQ(noFilter.GetMaxNameLength(), 16);
    EXPECT_FALSE(noFilter.ContainsBadWord("anything"));
    // This puts a new object in place of the old one. The bridge already asked holds on to the
    // first, so its maximum stays 16 rather than 12, while the one built next asks for the first
    // time afterwards and finds the feature on.
    profile->Data = std::make_shared<UserProfileConfig>(UserProfileConfig{true, 4, 12});
    EXPECT_EQ(noFilter.GetMaxNameLength(), 16) << "the first record is kept";
    UserProfileBridge filtered([](const std::string& text) { return text.find("bad") != std::string::npos; });
    EXPECT_TRUE(filtered.IsUserProfileEnabled());
    EXPECT_TRUE(filtered.ContainsBadWord("a bad name"));
    ServiceLocator::Reset();
    persistence::RemoteConfigsExtensions::Reset();
}

} // namespace

namespace {

// The list shipped in the assets, as the session binds it: whole words only, so place names that merely contain a
// listed word stay valid.
TEST(TolmicBridges, TheShippedBadWordListMatchesWholeWordsIgnoringCase) {
    services::UserProfileBridge bridge(services::UserProfileBridge::ShippedBadWords());
    for (const char* bad : {"fuck", "SHIT", "Big Bitch", "dick_head 2", "the wanker"})
        EXPECT_TRUE(bridge.ContainsBadWord(bad)) << bad;
    for (const char* fine : {"Scunthorpe", "Essex", "Dickens", "Cockburn", "Player4711", "Shitake", "Passage"})
        EXPECT_FALSE(bridge.ContainsBadWord(fine)) << fine;
    services::UserProfileBridge missing(services::UserProfileBridge::ShippedBadWords("profile/no_such_list.txt"));
    EXPECT_FALSE(missing.ContainsBadWord("fuck")) << "a list that cannot be read filters nothing";
}

} // namespace

namespace {

// Remote limits that would refuse every name are not taken; the maximum never falls below the minimum.
TEST(TolmicBridges, TheProfileLimitsOfTheRemoteRecordStayUsable) {
    struct Case {
        int min, max, keptMin, keptMax;
    };
    // A refused limit falls back to its default, 3 or 16, and the other is judged separately:
    // 0..12 becomes 3..12. For 10..9 the minimum is kept and the maximum, being below it, becomes
    // 16. In 99..100 both are refused, while 16..64 passes as it is.
    for (const Case c : {Case{4, 12, 4, 12}, Case{0, 12, 3, 12}, Case{3, 2, 3, 16}, Case{10, 9, 10, 16},
                         Case{99, 100, 3, 16}, Case{-1, -1, 3, 16}, Case{16, 64, 16, 64}}) {
        services::UserProfileConfig config{true, c.min, c.max};
        std::vector<std::string> refused;
        config.KeepInRange(refused);
        EXPECT_EQ(config.MinDisplayNameCharacters, c.keptMin) << c.min << ".." << c.max;
        EXPECT_EQ(config.MaxDisplayNameCharacters, c.keptMax) << c.min << ".." << c.max;
        // Something is reported exactly when a limit was changed, so a usable record leaves the
        // list empty.
        EXPECT_EQ(refused.empty(), c.keptMin == c.min && c.keptMax == c.max);
    }
}

} // namespace
