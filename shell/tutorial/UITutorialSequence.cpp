/*
 * Runs the tutorial steps one at a time in a coroutine that reaches its component through a
 * handle, since the component may be destroyed while a step is awaited. StartSequence creates the
 * cancellation source that Cancel fires, and Run links it with the caller's token so that either
 * one ends the current step. The running flag is cleared by Run alone, once it has unwound.
 */
#include "shell/tutorial/UITutorialSequence.h"

#include "platform/core/Exceptions.h"
#include "platform/log/Log.h"

namespace Kettlevane::UITutorial {

using platform::CancellationTokenSource;
using platform::Handle;

platform::Task<void> UITutorialSequence::StartSequence(platform::CancellationToken cancellation) {
    // The flag stays set after Cancel until Run reaches its tail, so a start before then gets an
    // empty task.
    if (_isRunning) return platform::Task<void>();
    _isRunning = true;
    _cts = std::make_unique<CancellationTokenSource>();
    return Run(Handle<UITutorialSequence>(this), cancellation);
}

platform::Task<void> UITutorialSequence::Run(Handle<UITutorialSequence> self,
                                             platform::CancellationToken cancellation) {
    std::unique_ptr<CancellationTokenSource> linked =
        CancellationTokenSource::CreateLinkedTokenSource(cancellation, self->_cts->Token());
    const platform::CancellationToken token = linked->Token();
    try {
        self->onSequenceStarted.Invoke();
        // The list is read afresh after every step: a step may change it, or the sequence may be gone.
        for (std::size_t i = 0; self && i < self->steps.size(); ++i) {
            if (token.IsCancellationRequested()) break;
            UITutorialStep* step = self->steps[i].Get();
            if (!step) continue;
            co_await step->StartStep(token);
        }
        if (self) self->onSequenceFinished.Invoke();
    } catch (const platform::OperationCanceledException&) {
    } catch (...) {
        platform::Log::Exception(std::current_exception(), "UITutorialSequence: a step failed");
    }
    // Reached after a normal end, a cancellation and a failure alike. Cancel may already have
    // reset the source, hence the null check.
    if (UITutorialSequence* sequence = self.Get()) {
        sequence->_isRunning = false;
        if (sequence->_cts) sequence->_cts->Dispose();
        sequence->_cts.reset();
    }
    linked->Dispose();
}

void UITutorialSequence::Cancel() {
    if (_cts) {
        _cts->Cancel();
        _cts->Dispose();
    }
    _cts.reset();
}

void UITutorialSequence::OnDisable() {
    onSequenceStarted.Stop();
    onSequenceFinished.Stop();
    Cancel();
}

} // namespace Kettlevane::UITutorial
