// Input played from a script, for tests and smoke runs: taps, drags, key presses and focus changes queued for given
// frames and fed into Input as if they came from SDL. Call Apply(frame) right after Input::BeginFrame().
#pragma once

#include "platform/input/detail/Key.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace platform::input {

class ScriptedInput {
public:
    // Maps a world point to bottom-left screen pixels (usually the main camera's WorldToScreenPoint); none when the
    // point cannot be seen.
    using WorldToScreen = std::function<std::optional<Vector2>(const Vector3&)>;

    // Press on `frame`, release on `frame + 1`, at a screen point.
    void TapAt(Vector2 screen, std::int64_t frame);
    // Press at `from` on `frame`, move in equal steps over `frames` frames, release at `to` on the last one.
    void DragAt(Vector2 from, Vector2 to, std::int64_t frame, int frames);
    // A tap at a world point through the hook; false (nothing queued) without a hook or when the point is off screen.
    bool TapAtWorld(const Vector3& world, std::int64_t frame);
    void PressKey(Key key, std::int64_t frame);
    void FocusAt(bool focused, std::int64_t frame);
    void SetWorldToScreen(WorldToScreen hook) { worldToScreen_ = std::move(hook); }

    // Feeds every step due at or before `frame`, in the order queued.
    void Apply(std::int64_t frame);
    bool Pending() const { return !steps_.empty(); }
    void Clear() { steps_.clear(); }

private:
    enum class Kind { Down, Move, Up, KeyDown, KeyUp, Focus };
    struct Step {
        std::int64_t frame;
        Kind kind;
        Vector2 position{};
        Key key = Key::None;
        bool flag = false;
    };
    void Add(Step step);

    std::vector<Step> steps_;
    WorldToScreen worldToScreen_;
};

} // namespace platform::input
