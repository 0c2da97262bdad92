// What the SDK stand-in reads and writes at start: its remote configuration through the platform parser's limits,
// and its launch counter handed to the storage writer instead of written durably before the first frame.
#include "platform/device/SettingsKeyValueStorage.h"
#include "platform/sdk/RemoteConfig.h"
#include "platform/sdk/detail/SdkBackend.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/SettingsStore.h"
#include "platform/storage/StorageFixture.h"
#include "platform/storage/StorageWriter.h"

#include <future>

namespace {

using platform::storage::StorageWriter;

TEST(SdkRemoteConfig, ADeeplyNestedDocumentIsRefusedWithoutExhaustingTheStack) {
    platform::sdk::RemoteConfig remote;
    for (const std::size_t depth : {std::size_t{600}, std::size_t{200000}}) {
        std::string text = "{\"ReviveConfig\":" + std::string(depth, '[') + std::string(depth, ']') + "}";
        EXPECT_FALSE(remote.LoadFromText(text)) << depth;
        EXPECT_EQ(remote.FindEntry("ReviveConfig"), nullptr);
    }
    EXPECT_TRUE(remote.LoadFromText(R"({"ReviveConfig":{"FreeBallMaxCount":[[[1]]]}})"));
    EXPECT_NE(remote.FindEntry("ReviveConfig"), nullptr);
}

class SdkLaunchCounterTest : public StorageFixture {
protected:
    void TearDown() override {
        StorageWriter::Stop();
        platform::storage::SettingsStore::ResetInstance();
        platform::storage::DataFolder::ResetCurrent();
        StorageFixture::TearDown();
    }
};

TEST_F(SdkLaunchCounterTest, TheLaunchIsCountedWithoutADurableWriteOnTheGameThread) {
    platform::storage::DataFolder::SetCurrent(folder);
    platform::storage::SettingsStore::OpenInstance(folder);
    StorageWriter::Start();
    // The writer is kept busy: a write the launch made at once would be on disk before it is released.
    std::promise<void> release;
    StorageWriter::Submit("busy", [gate = release.get_future().share()] {
        gate.wait();
        return platform::storage::FsStatus::Success();
    });
    platform::sdk::SdkBackend backend({}, std::make_shared<platform::device::SettingsKeyValueStorage>());
    EXPECT_FALSE(std::filesystem::exists(PathOf("settings.json")));
    release.set_value();
    StorageWriter::Flush();
    EXPECT_EQ(platform::storage::SettingsStore(folder).GetInt("sdk_launch_count"), 1);
}

} // namespace
