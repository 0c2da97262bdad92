/*
 * Sends a storage message to one of three places: the held queue if the calling thread is holding,
 * else the installed reporter, else the engine log. The holding flag belongs to each thread while
 * the queue is shared under a mutex, so one thread can queue what another delivers.
 */
#include "platform/storage/Reporter.h"

#include "platform/log/Log.h"

#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace platform::storage {
namespace {

Reporter& Current() {
    static Reporter reporter;
    return reporter;
}

thread_local bool holding = false;

struct Held {
    std::mutex mutex;
    std::vector<std::pair<ReportLevel, std::string>> reports;
};

Held& HeldReports() {
    static Held held;
    return held;
}

} // namespace

void HoldReportsOnThisThread(bool hold) {
    holding = hold;
}

void DeliverHeldReports() {
    // The queue is swapped out and the mutex released before reporting, so a reporter may take its
    // time, or cause further reports, without blocking threads that add to the queue.
    std::vector<std::pair<ReportLevel, std::string>> reports;
    {
        std::lock_guard lock(HeldReports().mutex);
        reports.swap(HeldReports().reports);
    }
    for (const auto& [level, text] : reports)
        Report(level, text);
}

void SetReporter(Reporter reporter) {
    Current() = std::move(reporter);
}

void Report(ReportLevel level, std::string_view text) {
    if (holding) {
        std::lock_guard lock(HeldReports().mutex);
        HeldReports().reports.emplace_back(level, std::string(text));
        return;
    }
    if (Current()) {
        Current()(level, text);
        return;
    }
    const std::string line = "[storage] " + std::string(text);
    if (level == ReportLevel::Error)
        Log::Error(line);
    else
        Log::Warning(line);
}

} // namespace platform::storage
