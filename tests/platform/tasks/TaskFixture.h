// Clean clock and scheduler per test, and a frame step that mirrors the engine loop (clock, then the task tick).
#pragma once

#include "platform/tasks/TaskScheduler.h"
#include "platform/time/Time.h"

#include <gtest/gtest.h>

namespace platform::testing {

class TaskFixture : public ::testing::Test {
protected:
    void SetUp() override {
        Time::Reset();
        TaskScheduler::Reset();
    }
    void TearDown() override {
        TaskScheduler::Reset();
        Time::Reset();
    }
    static void Frame(double dt = 0.1) {
        Time::BeginFrame(dt);
        TaskScheduler::Tick();
        TaskScheduler::EndOfFrameTick();
    }
    template <typename T> static int FramesUntil(const Task<T>& t, double dt = 0.1, int limit = 1000) {
        int n = 0;
        while (!t.IsCompleted() && n < limit) {
            Frame(dt);
            ++n;
        }
        return n;
    }
    template <typename E, typename T> static bool FailsWith(const Task<T>& t) {
        try {
            t.GetResult();
        } catch (const E&) {
            return true;
        } catch (...) {}
        return false;
    }
};

} // namespace platform::testing
