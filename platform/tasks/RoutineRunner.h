// Steps the routines of one owner once per frame (Tick). Start runs a routine up to its first yield at once. An error
// inside a routine ends it and is reported through TaskScheduler::UnobservedException. Stopping a routine from inside a
// routine of the same runner is safe: frames are destroyed only once no routine code of theirs is running.
#pragma once

#include "platform/tasks/detail/Routine.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace platform {

using RoutineId = std::uint64_t;

class RoutineRunner {
public:
    RoutineRunner() = default;
    RoutineRunner(const RoutineRunner&) = delete;
    RoutineRunner& operator=(const RoutineRunner&) = delete;
    ~RoutineRunner();

    // Its id, or 0 when it ended (or failed) before its first yield.
    RoutineId Start(Routine routine);
    bool Stop(RoutineId id);
    void StopAll();
    void Tick();
    bool IsRunning(RoutineId id) const;
    std::size_t Count() const;

private:
    struct Running {
        RoutineId id = 0;
        std::vector<Routine> stack; // the running routine and the nested ones it waits on, innermost last
        RoutineWait wait;
        double elapsed = 0;
        std::int64_t lastFrame = 0;
        bool stopped = false;
    };
    bool Ready(Running& r);
    void Step(Running& r);
    void Arm(Running& r);
    void Sweep();

    std::vector<std::unique_ptr<Running>> running_;
    RoutineId nextId_ = 0;
    int depth_ = 0; // >0 while routine code of this runner runs
};

} // namespace platform
