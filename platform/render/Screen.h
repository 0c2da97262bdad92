// The output surface in pixels: the window's drawable size, or 540x960 when headless. The backend sets it; cameras
// read it for their pixel width and height.
#pragma once

namespace platform::render {

class Screen {
public:
    static int width() { return s().width; }
    static int height() { return s().height; }
    static float dpi() { return s().dpi; }
    // Sizes below one pixel are refused (kept as they were); a dpi that is not positive is refused.
    static void SetResolution(int widthPixels, int heightPixels);
    static void SetDpi(float value);
    static void Reset() { s() = State{}; }

    static constexpr int kHeadlessWidth = 540;
    static constexpr int kHeadlessHeight = 960;

private:
    struct State {
        int width = kHeadlessWidth, height = kHeadlessHeight;
        float dpi = 96.0f;
    };
    static State& s() {
        static State state;
        return state;
    }
};

} // namespace platform::render
