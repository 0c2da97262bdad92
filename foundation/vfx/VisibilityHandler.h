// Turns designer-wired hidden, idle and revealed calls into delayed reactions; a change of state cancels the
// reactions of the earlier state that are still waiting.
#pragma once

#include "foundation/delayed/EventWithDelayList.h"
#include "platform/core/Component.h"

#include <cstdint>

namespace Kettlevane::Essentials {

class VisibilityHandler : public platform::Component {
public:
    enum class State : std::int32_t { None = 0, Hidden = 1, Idle = 2, Revealed = 3 };

    void OnHidden() { OnStateChanged(State::Hidden); }
    void OnIdle() { OnStateChanged(State::Idle); }
    void OnRevealed() { OnStateChanged(State::Revealed); }
    // A repeated state raises nothing again.
    void OnStateChanged(State state);
    // Back to None without raising anything.
    void OnReset();
    void Cancel();
    State CurrentState() const { return _state; }

    EventWithDelayList<> onHidden;
    EventWithDelayList<> onIdle;
    EventWithDelayList<> onRevealed;

private:
    State _state = State::None;
};

} // namespace Kettlevane::Essentials
