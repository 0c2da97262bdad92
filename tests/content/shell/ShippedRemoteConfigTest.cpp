// The remote configuration the game ships with: every feature's record is there in full and holds the designer's
// values, so no record falls back to the built-in defaults when the publisher SDK hands it over.
#include "ShellSceneFixture.h"
#include "content/shell/GameRemoteConfigs.h"
#include "persistence/remoteconfig/ARemoteConfig.h"
#include "platform/assets/Assets.h"
#include "platform/json/Json.h"

#include <gtest/gtest.h>

#include <set>

namespace {

constexpr const char* kDiffersNote = persistence::kDiffersFromDesignerCopyNote;

TEST(ShippedRemoteConfigTest, EveryRecordIsCompleteAndMatchesItsDesignerCopy) {
    std::string error;
    const auto file = platform::Assets::ReadJson("sdk/remote_config.json", &error);
    ASSERT_TRUE(file && file->is_object()) << error;
    const auto container = content::shell::BuildGameRemoteConfigs();
    std::set<std::string> known;
    for (const auto& config : container->remoteConfigs) {
        ASSERT_NE(config, nullptr);
        const std::string& key = config->RemoteKey();
        known.insert(key);
        const auto member = file->find(key);
        ASSERT_NE(member, file->end()) << key << " is not in the shipped remote configuration";
        ASSERT_TRUE(member->is_object()) << key;
        const platform::json::Json designer = config->DesignerCopyJson();
        for (const auto& [field, value] : designer.items())
            EXPECT_TRUE(member->contains(field)) << key << "." << field << " is missing: it would play with the "
                                                 << "built-in default instead of " << value.dump();
        if (member->contains(kDiffersNote)) {
            EXPECT_TRUE((*member)[kDiffersNote].is_string() && !(*member)[kDiffersNote].get<std::string>().empty())
                << key;
            continue;
        }
        const auto shipped = config->ReadRemoteRecord(*member);
        ASSERT_TRUE(shipped) << key;
        EXPECT_EQ(*shipped, designer) << key << " differs from its designer copy " << config->AssetName()
                                      << "; designer values: " << designer.dump();
    }
    for (const auto& [key, value] : file->items())
        EXPECT_TRUE(known.count(key)) << key << " is read by no feature";
}

// Applied as the session applies it, every shipped record is read without a complaint: a record's note on why it
// differs from its designer copy is no member of the record.
class ShippedRemoteConfigApplied : public fixture::ShellSceneTest {};

TEST_F(ShippedRemoteConfigApplied, EveryRecordIsReadWithoutAComplaint) {
    StartShippedServices();
    for (const auto& report : platform::sdk::TolmicBrask::Backend().Crash().Reports())
        EXPECT_EQ(report.text.find("RemoteConfig::"), std::string::npos) << report.text;
}

} // namespace
