// Shared test fixture: clean process-wide state, a recording exception bridge and a captured engine log.
#pragma once

#include "foundation/locator/ServiceLocator.h"
#include "foundation/logging/EngineLogSink.h"
#include "foundation/logging/LoggerUtils.h"
#include "foundation/messaging/MessageBusStatic.h"
#include "support/EngineLog.h"

#include <exception>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace fixture {

class RecordingBridge : public Kettlevane::Essentials::ITolmicBridge {
public:
    void EnablePremium() override { ++premiumCalls; }
    void LogTolmicException(std::exception_ptr exception) override {
        reports.push_back(exception);
        if (throwOnReport) throw std::runtime_error("reporting backend down");
    }
    std::vector<std::exception_ptr> reports;
    int premiumCalls = 0;
    bool throwOnReport = false;
};

// Message of an exception, and of its inner exception when it is one of ours.
inline std::string MessageOf(const std::exception_ptr& e) {
    try {
        std::rethrow_exception(e);
    } catch (const std::exception& x) {
        return x.what();
    }
}

inline std::exception_ptr InnerOf(const std::exception_ptr& e) {
    try {
        std::rethrow_exception(e);
    } catch (const platform::Exception& x) {
        return x.InnerException();
    } catch (...) {
        return nullptr;
    }
}

class FoundationTest : public ::testing::Test {
protected:
    void SetUp() override { ResetAll(); }
    void TearDown() override {
        ResetAll();
        fixture::EngineLog().reset();
    }
    // Registers a recording bridge as ITolmicBridge and returns it.
    std::shared_ptr<RecordingBridge> InstallBridge() {
        auto bridge = std::make_shared<RecordingBridge>();
        Kettlevane::Essentials::ServiceLocator::RegisterOrReplace<Kettlevane::Essentials::ITolmicBridge>(bridge);
        return bridge;
    }

private:
    static void ResetAll() {
        Kettlevane::Essentials::ServiceLocator::Reset();
        Kettlevane::Essentials::LoggerUtils::Reset();
        Kettlevane::Essentials::MessageBusStatic::Reset();
        fixture::EngineLog() = std::make_unique<platform::LogCapture>();
    }
};

} // namespace fixture
