/*
 * Races tasks by hanging a callback on them, where the first to finish sets the index and later
 * attempts change nothing; the timed form enters a timer as one more contestant.
 */
#include "platform/tasks/Combinators.h"

namespace platform {

Task<int> detail::FirstOf(const std::vector<std::shared_ptr<TaskCoreBase>>& cores) {
    if (cores.empty()) throw ArgumentException("WhenAny needs at least one task.");
    auto core = std::make_shared<TaskCore<int>>();
    Task<int> result(core);
    for (std::size_t i = 0; i < cores.size(); ++i) {
        const int index = static_cast<int>(i);
        cores[i]->AddCallback([core, index] { core->TrySucceed(index); });
        // Tasks already done win by list position: for pending, done, done the answer is 1, and
        // the third gets no callback.
        if (core->IsDone()) break;
    }
    return result;
}

Task<int> WhenAnyCores(std::vector<std::shared_ptr<detail::TaskCoreBase>> cores, double timeoutSeconds, bool unscaled) {
    auto stop = std::make_shared<CancellationTokenSource>();
    auto timeout = unscaled ? DelayUnscaled(timeoutSeconds, stop->Token()) : Delay(timeoutSeconds, stop->Token());
    // The timer goes last, so with 3 tasks its index 3 becomes -1, and a task already done beats a
    // zero timeout.
    const int timeoutIndex = static_cast<int>(cores.size());
    cores.push_back(timeout.CoreState());
    auto any = detail::FirstOf(cores);
    auto core = std::make_shared<detail::TaskCore<int>>();
    any.CoreState()->AddCallback([core, stop, any, timeoutIndex] {
        const int index = any.GetResult();
        stop->Cancel(); // the timer ends quietly at its next check
        core->TrySucceed(index == timeoutIndex ? -1 : index);
    });
    return Task<int>(core);
}

} // namespace platform
