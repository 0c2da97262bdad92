// The storage writer: durable writes (file and folder flushes) taken off the game thread. It is one thread of the
// platform's storage, started by the app; until then, and in tools and tests that do not start it, every write
// runs at once on the caller's thread.
//
// Writes are keyed by the file they replace. A write waiting for its turn is replaced by a newer one for the same
// key (the waiting completions are kept), so the newest state is always the one that lands and a burst of saves
// costs one write. Completions run on the game thread, at the next Poll() or Flush().
#pragma once

#include "platform/storage/detail/FileSystem.h"

#include <cstddef>
#include <functional>
#include <string>

namespace platform::storage {

class StorageWriter {
public:
    using Job = std::function<FsStatus()>;
    using Done = std::function<void(const FsStatus&)>;

    static void Start();
    // Finishes every pending write, runs the completions and stops the thread; later writes run at once.
    static void Stop();
    static bool IsRunning();

    // Queues the job under `key`, or runs it (and `done`) at once when the writer is not running.
    static void Submit(const std::string& key, Job job, Done done = {});
    // Waits until every write submitted so far has landed, then runs the completions.
    static void Flush();
    // Runs the completions of the writes that have landed (once a frame).
    static void Poll();
    // Writes submitted and not yet landed.
    static std::size_t Pending();
};

} // namespace platform::storage
