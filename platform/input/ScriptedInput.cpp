/*
 * Holds a queue of timed steps that the public calls fill through Add and Apply drains into
 * Input's static feeding calls. Add keeps the queue ordered by frame, which lets Apply take
 * everything due as one prefix. World taps become screen taps at queueing time, so a camera that
 * moves before the frame arrives doesn't shift them.
 */
#include "platform/input/ScriptedInput.h"

#include "platform/input/Input.h"

#include <algorithm>

namespace platform::input {

void ScriptedInput::Add(Step step) {
    // Kept sorted by frame; steps of one frame stay in the order they were queued.
    auto at = std::upper_bound(steps_.begin(), steps_.end(), step.frame,
                               [](std::int64_t f, const Step& s) { return f < s.frame; });
    steps_.insert(at, step);
}

void ScriptedInput::TapAt(Vector2 screen, std::int64_t frame) {
    Add({frame, Kind::Down, screen});
    Add({frame + 1, Kind::Up, screen});
}

void ScriptedInput::DragAt(Vector2 from, Vector2 to, std::int64_t frame, int frames) {
    // Zero or negative counts become one step, which also keeps the division below defined.
    int n = std::max(frames, 1);
    Add({frame, Kind::Down, from});
    // Dragging x from 0 to 100 over 4 frames moves to 25, 50, 75 and 100 on frames +1 to +4. The
    // release shares frame +4 and, being added last, follows the final move.
    for (int i = 1; i <= n; ++i) {
        float t = static_cast<float>(i) / static_cast<float>(n);
        Add({frame + i, Kind::Move, Vector2::Lerp(from, to, t)});
    }
    Add({frame + n, Kind::Up, to});
}

bool ScriptedInput::TapAtWorld(const Vector3& world, std::int64_t frame) {
    std::optional<Vector2> screen = worldToScreen_ ? worldToScreen_(world) : std::nullopt;
    if (!screen) return false;
    TapAt(*screen, frame);
    return true;
}

void ScriptedInput::PressKey(Key key, std::int64_t frame) {
    Add({frame, Kind::KeyDown, {}, key});
    Add({frame + 1, Kind::KeyUp, {}, key});
}

void ScriptedInput::FocusAt(bool focused, std::int64_t frame) {
    Add({frame, Kind::Focus, {}, Key::None, focused});
}

void ScriptedInput::Apply(std::int64_t frame) {
    auto end = std::upper_bound(steps_.begin(), steps_.end(), frame,
                                [](std::int64_t f, const Step& s) { return f < s.frame; });
    // Due steps are copied out and erased before feeding, so steps_ may change meanwhile without
    // upsetting the loop.
    std::vector<Step> due(steps_.begin(), end);
    steps_.erase(steps_.begin(), end);
    for (const Step& step : due) {
        switch (step.kind) {
        case Kind::Down:
            Input::PointerDown(step.position);
            break;
        case Kind::Move:
            Input::PointerMove(step.position);
            break;
        case Kind::Up:
            Input::PointerUp(step.position);
            break;
        case Kind::KeyDown:
            Input::KeyDown(step.key);
            break;
        case Kind::KeyUp:
            Input::KeyUp(step.key);
            break;
        case Kind::Focus:
            Input::SetFocus(step.flag);
            break;
        }
    }
}

} // namespace platform::input
