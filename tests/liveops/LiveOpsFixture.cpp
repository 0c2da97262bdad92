/*
 * Gives each test its own temporary folder and puts the process-wide client, clock, storage and
 * task state back to a known start, before the test and again after it. Frame then drives time and
 * tasks by hand, so nothing the client awaits moves on until a test steps it.
 */
#include "LiveOpsFixture.h"

#include "ClientReset.h"

#include "liveops/client/DadoriRora.h"
#include "liveops/client/DadoriRoraSettings.h"
#include "liveops/config/ClientContext.h"
#include "liveops/config/ConfigLoader.h"
#include "liveops/config/EndpointSettings.h"
#include "liveops/payments/PurchaseFactory.h"
#include "liveops/transactions/NonConsumablesHelper.h"
#include "liveops/transactions/TransactionRegistry.h"
#include "liveops/utilities/SpriteDictionarySO.h"
#include "platform/sdk/TolmicBrask.h"
#include "platform/storage/SettingsStore.h"
#include "platform/tasks/TaskScheduler.h"
#include "platform/text/Clock.h"
#include "platform/time/Time.h"

#include <atomic>
#include <fstream>
#include <sstream>

namespace liveops::testing {

void LiveOpsTest::SetUp() {
    // Together with the process id this gives each test its own folder, also when several test
    // processes run at once.
    static std::atomic<int> counter{0};
    root_ = std::filesystem::temp_directory_path() /
            ("liveops-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    // Removes what an earlier process with the same id may have left behind.
    std::filesystem::remove_all(root_);
    std::filesystem::create_directories(root_);
    platform::Time::Reset();
    platform::TaskScheduler::Reset();
    platform::Log::SetSink([](const platform::LogEntry&) {});
    ResetClient();
    platform::storage::DataFolder::SetCurrent(root_.string());
    platform::storage::SettingsStore::OpenInstance(root_.string());
    platform::sdk::TolmicBrask::Reset();
    clock_ = std::make_shared<ManualClock>(Utc(2026, 3, 2, 12, 0, 0));
    TimeProvider::SetCurrent(clock_);
    DadoriRoraSettings::SetInstance(std::make_shared<DadoriRoraSettings>());
}

void LiveOpsTest::TearDown() {
    // The client goes first, while the settings store and data folder it uses are still in place.
    ResetClient();
    platform::sdk::TolmicBrask::Reset();
    platform::storage::SettingsStore::ResetInstance();
    platform::storage::DataFolder::ResetCurrent();
    platform::Clock::Reset();
    platform::TaskScheduler::Reset();
    platform::Time::Reset();
    platform::Log::SetSink(nullptr);
    std::error_code ignored;
    // With the error code this overload reports failure without throwing, so a folder that cannot
    // be removed does not fail the test.
    std::filesystem::remove_all(root_, ignored);
}

void LiveOpsTest::Frame(double seconds) {
    // Time moves before the tasks run, so resumed work already sees the new frame's time.
    platform::Time::BeginFrame(seconds);
    platform::TaskScheduler::Tick();
    platform::TaskScheduler::EndOfFrameTick();
}

std::string LiveOpsTest::ReadFile(const std::string& name) const {
    // A missing file reads as empty text, so use FileExists to tell the two apart.
    std::ifstream in(root_ / name, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

void LiveOpsTest::WriteFile(const std::string& name, const std::string& text) const {
    std::ofstream out(root_ / name, std::ios::binary);
    out << text;
}

bool LiveOpsTest::FileExists(const std::string& name) const {
    return std::filesystem::exists(root_ / name);
}

} // namespace liveops::testing
