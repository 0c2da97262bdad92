// The cancellation of one running piece of work of a component (an animation, a glide). Starting new work cancels the
// old; a copy of the component (a clone from a template) starts with nothing running.
#pragma once

#include "platform/tasks/Cancellation.h"

#include <memory>

namespace devtools {

class OwnedCancellation {
public:
    OwnedCancellation() = default;
    OwnedCancellation(const OwnedCancellation&) {}
    OwnedCancellation& operator=(const OwnedCancellation&) { return *this; }
    ~OwnedCancellation() { Cancel(); }

    // Cancels and releases the running work, and gives the token of the next.
    platform::CancellationToken Restart() {
        Cancel();
        source_ = std::make_unique<platform::CancellationTokenSource>();
        return source_->Token();
    }
    void Cancel() {
        if (!source_) return;
        source_->Cancel();
        source_.reset();
    }

private:
    std::unique_ptr<platform::CancellationTokenSource> source_;
};

} // namespace devtools
