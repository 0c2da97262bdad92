// Shared fixture of the SDK stand-in tests: a fresh facade backend, a recording ad-network plugin and a log capture.
#pragma once

#include "platform/sdk/detail/QvrSdk.h"
#include "platform/log/LogCapture.h"
#include "platform/sdk/TolmicBrask.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace sdktest {

class SdkFixture : public ::testing::Test {
protected:
    void SetUp() override {
        qvr = std::make_shared<platform::sdk::RecordingQvrSdk>();
        platform::sdk::QvrSdk::SetInstance(qvr);
        storage = std::make_shared<platform::device::InMemoryKeyValueStorage>();
        Install({});
    }
    void TearDown() override {
        platform::sdk::TolmicBrask::Reset();
        platform::sdk::QvrSdk::Reset();
    }
    // A new backend over the same storage: what a restart of the game sees.
    platform::sdk::SdkBackend& Install(platform::sdk::SdkConfig config) {
        platform::sdk::TolmicBrask::SetBackend(std::make_shared<platform::sdk::SdkBackend>(std::move(config), storage));
        return platform::sdk::TolmicBrask::Backend();
    }
    void Drain() { platform::sdk::TolmicBrask::MainThread().DrainAll(); }

    // Every line written while the test runs (the SDK writes to the one engine log).
    platform::LogCapture log;
    std::shared_ptr<platform::sdk::RecordingQvrSdk> qvr;
    std::shared_ptr<platform::device::InMemoryKeyValueStorage> storage;
};

} // namespace sdktest
