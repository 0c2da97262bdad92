// Shared fixture of the persistence tests: a fresh temporary data folder and settings store, clean process-wide
// state, and a bridge that records every reported exception.
#pragma once

#include "foundation/locator/ServiceLocator.h"
#include "foundation/logging/EngineLogSink.h"
#include "foundation/logging/LoggerUtils.h"
#include "persistence/repository/JsonSaver.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/Reporter.h"
#include "platform/storage/SettingsStore.h"
#include "platform/tasks/TaskScheduler.h"
#include "platform/text/Clock.h"
#include "platform/time/Time.h"
#include "platform/tween/TweenManager.h"
#include "support/EngineLog.h"

#include <cstdlib>
#include <exception>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace fixture {

// Gives each test a temporary folder and points the process-wide storage, services and log capture
// at fresh state, which TearDown() takes down again. Time moves only when a test runs frames, so
// asynchronous saves and tweens advance step by step. Exceptions reported through the service
// locator end up as text in the bridge, where tests count them.
inline std::string MessageOf(const std::exception_ptr& e) {
    try {
        // Rethrowing is the standard way to look inside an exception_ptr; the pointer must not be
        // null.
        std::rethrow_exception(e);
    } catch (const std::exception& x) {
        return x.what();
    } catch (...) {
        // A thrown value that is not a std::exception has no message, but it still adds an entry
        // to the reports.
        return "?";
    }
}

class ReportBridge : public Kettlevane::Essentials::ITolmicBridge {
public:
    void EnablePremium() override { ++premiumCalls; }
    void LogTolmicException(std::exception_ptr exception) override { reports.push_back(MessageOf(exception)); }
    // Reports whose message contains `text`.
    int Count(const std::string& text) const {
        // Counts reports, not occurrences: a message containing the text twice adds one.
        int n = 0;
        for (const auto& r : reports)
            n += r.find(text) != std::string::npos ? 1 : 0;
        return n;
    }
    std::vector<std::string> reports;
    int premiumCalls = 0;
};

class PersistenceTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp overwrites the six X characters in place, so the string must be writable and
        // afterwards holds the real folder name.
        std::string pattern = (std::filesystem::temp_directory_path() / "tl-persistence-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        folder = pattern;
        platform::storage::SetReporter([](platform::storage::ReportLevel, std::string_view) {});
        Kettlevane::Essentials::ServiceLocator::Reset();
        Kettlevane::Essentials::LoggerUtils::Reset();
        bridge = std::make_shared<ReportBridge>();
        // Registered after the locator's reset, which would otherwise drop it. The fixture keeps
        // its own reference so that tests can read the reports.
        Kettlevane::Essentials::ServiceLocator::RegisterOrReplace<Kettlevane::Essentials::ITolmicBridge>(bridge);
        platform::storage::DataFolder::SetCurrent(folder);
        platform::storage::SettingsStore::OpenInstance(folder);
        // Shortens the wait between save retries to 1 ms; the setting is process-wide, so
        // TearDown() puts 50 back.
        persistence::JsonSaver::SetRetryPauseMs(1);
        fixture::EngineLog() = std::make_unique<platform::LogCapture>();
        ResetClocks();
    }
    void TearDown() override {
        persistence::JsonSaver::SetRetryPauseMs(50);
        fixture::EngineLog().reset();
        ResetClocks();
        platform::storage::SettingsStore::ResetInstance();
        platform::storage::DataFolder::ResetCurrent();
        Kettlevane::Essentials::ServiceLocator::Reset();
        Kettlevane::Essentials::LoggerUtils::Reset();
        platform::storage::SetReporter(nullptr);
        // The folder goes last, once the settings instance and the current data folder no longer
        // refer to it.
        std::filesystem::remove_all(folder);
    }

    // One frame as the engine loop runs it: the clock, the task tick, the tweens, the end-of-frame tick.
    static void Frame(double dt = 1.0 / 60.0) {
        // The clock moves first, so tasks and tweens of this frame see its new time.
        platform::Time::BeginFrame(dt);
        platform::TaskScheduler::Tick();
        platform::TweenManager::Update();
        platform::TaskScheduler::EndOfFrameTick();
    }
    // Returns the frames it took, 0 for a task already complete. A task that never completes ends
    // the loop at the limit, by default 2000 frames or about 33 seconds of game time, so check
    // IsCompleted() afterwards.
    template <typename T> static int FramesUntil(const platform::Task<T>& t, double dt = 1.0 / 60.0, int limit = 2000) {
        int n = 0;
        while (!t.IsCompleted() && n < limit) {
            Frame(dt);
            ++n;
        }
        return n;
    }
    // A frame of a headless engine: its update step (components), then the task and tween ticks.
    template <typename Harness> static void EngineFrame(Harness& harness, double dt = 1.0 / 60.0) {
        // StepFrame() stands where Frame() calls Time::BeginFrame(); use one or the other per
        // frame, or tasks and tweens tick twice.
        harness.StepFrame(dt);
        platform::TaskScheduler::Tick();
        platform::TweenManager::Update();
        platform::TaskScheduler::EndOfFrameTick();
    }
    // Runs before and after each test, so tasks or tweens left unfinished do not continue in the
    // next one.
    static void ResetClocks() {
        platform::TaskScheduler::Reset();
        platform::TweenManager::Reset();
        platform::Time::Reset();
        platform::Clock::Reset();
    }

    std::string PathOf(const std::string& name) const { return folder + "/" + name; }
    bool Has(const std::string& name) const { return std::filesystem::exists(PathOf(name)); }
    // A missing file reads as empty text, just like an empty file; use Has() to tell them apart.
    std::string Contents(const std::string& name) const {
        std::ifstream in(PathOf(name), std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    void Put(const std::string& name, const std::string& text) const {
        // Replaces existing content. The temporary stream closes at the end of the statement, so
        // the text is written out before Put() returns.
        std::ofstream(PathOf(name), std::ios::binary) << text;
    }
    platform::storage::SettingsStore& Store() { return platform::storage::SettingsStore::Instance(); }

    std::string folder;
    std::shared_ptr<ReportBridge> bridge;
};

} // namespace fixture
