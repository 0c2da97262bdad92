/*
 * Keeps at most one state's delayed reactions pending: entering a state first stops all three
 * lists.
 */
#include "foundation/vfx/VisibilityHandler.h"

namespace Kettlevane::Essentials {

void VisibilityHandler::OnStateChanged(State state) {
    if (state == _state) return;
    // Must precede Invoke, or it would stop the new state's own reactions. Moving to None
    // therefore just cancels.
    Cancel();
    _state = state;
    switch (state) {
    case State::Revealed:
        onRevealed.Invoke();
        break;
    case State::Idle:
        onIdle.Invoke();
        break;
    case State::Hidden:
        onHidden.Invoke();
        break;
    case State::None:
        break;
    }
}

void VisibilityHandler::OnReset() {
    if (_state == State::None) return;
    Cancel();
    _state = State::None;
}

void VisibilityHandler::Cancel() {
    onHidden.Stop();
    onIdle.Stop();
    onRevealed.Stop();
}

} // namespace Kettlevane::Essentials
