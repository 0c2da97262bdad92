/*
 * Queues keyed write jobs for one background thread and hands their outcomes back to whoever
 * polls. Submit folds jobs into `waiting`, Run takes them in `order` and files results in
 * `landed`, and Poll empties that list into the callers' completions. One mutex guards all of this
 * state and is released before a job or completion runs. With no thread running, Submit does both
 * steps itself.
 */
#include "platform/storage/StorageWriter.h"

#include "platform/storage/Reporter.h"

#include <condition_variable>
#include <deque>
#include <map>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

namespace platform::storage {
namespace {

struct Waiting {
    StorageWriter::Job job;
    std::vector<StorageWriter::Done> done;
};

struct Landed {
    FsStatus status;
    std::vector<StorageWriter::Done> done;
};

struct Writer {
    std::mutex mutex;
    std::condition_variable wake;    // work arrived, or stop
    std::condition_variable settled; // a write landed
    std::deque<std::string> order;   // keys in submission order, each once
    // Holds an entry for exactly the keys in `order`; both change under one lock.
    std::map<std::string, Waiting> waiting;
    std::vector<Landed> landed;
    std::size_t busy = 0; // writes taken by the thread and not landed
    bool stopping = false;
    std::thread thread;

    ~Writer() {
        {
            std::lock_guard lock(mutex);
            stopping = true;
        }
        wake.notify_all();
        if (thread.joinable()) thread.join();
    }

    void Run() {
        HoldReportsOnThisThread(true);
        std::unique_lock lock(mutex);
        for (;;) {
            wake.wait(lock, [&] { return stopping || !order.empty(); });
            // Leaves only when the queue is empty, so a stop request still drains what was
            // submitted.
            if (order.empty()) return;
            std::string key = std::move(order.front());
            order.pop_front();
            // The entry leaves the map before the job runs, so a Submit for the same key meanwhile
            // queues a fresh write instead of altering one already started.
            Waiting next = std::move(waiting[key]);
            waiting.erase(key);
            ++busy;
            lock.unlock();
            FsStatus status = next.job ? next.job() : FsStatus::Success();
            lock.lock();
            // The count drops and the result is filed under one lock, so a Flush that sees zero
            // finds the result in `landed`.
            --busy;
            landed.push_back({std::move(status), std::move(next.done)});
            settled.notify_all();
        }
    }
};

Writer& State() {
    static Writer writer;
    return writer;
}

void RunCompletions(std::vector<Landed> landed) {
    for (Landed& write : landed)
        for (auto& done : write.done)
            if (done) done(write.status);
}

} // namespace

void StorageWriter::Start() {
    Writer& w = State();
    std::lock_guard lock(w.mutex);
    if (w.thread.joinable()) return;
    w.stopping = false;
    w.thread = std::thread([&w] { w.Run(); });
}

void StorageWriter::Stop() {
    Writer& w = State();
    {
        std::lock_guard lock(w.mutex);
        if (!w.thread.joinable()) return;
        w.stopping = true;
    }
    w.wake.notify_all();
    w.thread.join();
    Poll();
}

bool StorageWriter::IsRunning() {
    Writer& w = State();
    std::lock_guard lock(w.mutex);
    return w.thread.joinable() && !w.stopping;
}

void StorageWriter::Submit(const std::string& key, Job job, Done done) {
    Writer& w = State();
    {
        std::lock_guard lock(w.mutex);
        if (w.thread.joinable() && !w.stopping) {
            auto found = w.waiting.find(key);
            if (found == w.waiting.end()) {
                w.order.push_back(key);
                found = w.waiting.emplace(key, Waiting{}).first;
            }
            // Only the newest job survives, but each caller's completion stays: A1, B, A2
            // submitted before the thread takes any run as A2, B, and both A completions get A2's
            // status.
            found->second.job = std::move(job);
            found->second.done.push_back(std::move(done));
            w.wake.notify_one();
            return;
        }
    }
    const FsStatus status = job ? job() : FsStatus::Success();
    if (done) done(status);
}

void StorageWriter::Flush() {
    Writer& w = State();
    {
        std::unique_lock lock(w.mutex);
        w.settled.wait(lock, [&] { return w.order.empty() && w.busy == 0; });
    }
    Poll();
}

void StorageWriter::Poll() {
    Writer& w = State();
    std::vector<Landed> landed;
    {
        std::lock_guard lock(w.mutex);
        // Swapping the list out under the lock lets a completion call Submit or Poll without
        // deadlocking on the mutex.
        landed.swap(w.landed);
    }
    DeliverHeldReports();
    RunCompletions(std::move(landed));
}

std::size_t StorageWriter::Pending() {
    Writer& w = State();
    std::lock_guard lock(w.mutex);
    return w.order.size() + w.busy;
}

} // namespace platform::storage
