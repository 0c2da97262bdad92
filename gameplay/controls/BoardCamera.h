// The board's orthographic view: maps world points (x right, y up) to screen pixels (bottom-left origin, y up, as
// the input reports them) and back. With a renderer camera on the same object it uses that camera's mapping;
// without one (headless tools) it fits WorldHeight units into the given screen.
//
// Framing: given the world rectangle that must be seen (board, walls, dock loop, lanes) and the share of the screen
// that the game screen's bars take at the top and the bottom, the camera picks the size and centre that show the
// whole rectangle between the bars, for any window size and aspect, and fits again whenever the screen changes.
#pragma once

#include "platform/core/Component.h"
#include "platform/math/Ray.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"

namespace gameplay {

class BoardCamera : public platform::Component {
public:
    platform::Vector3 Center{0, 0, 0};
    // World units shown across the screen's height.
    float WorldHeight = 24;
    int ScreenWidth = 540, ScreenHeight = 960;

    // What must be seen, in world units; empty (max not above min) leaves the camera as set.
    platform::Vector2 FrameMin, FrameMax;
    // Shares of the screen's height kept free for the game screen's bars above and below the board.
    float TopBar = 0.1f, BottomBar = 0.08f;
    // Room kept around the framed rectangle on every side, in world units.
    float FramePadding = 0.3f;
    // On a screen taller than the rectangle needs, the rectangle sits at the bottom of the space between the bars
    // (the free height above it is the board's to grow into) instead of in its middle.
    bool HoldToBottom = false;

    static BoardCamera* Instance();
    // Frames the rectangle on the given screen (pixels) and remembers both; refits on later screen changes.
    void Frame(platform::Vector2 min, platform::Vector2 max, int screenWidth, int screenHeight);
    // Fits the framed rectangle to a new screen size (nothing without one or when the size is unchanged).
    void Refit(int screenWidth, int screenHeight);

    float PixelsPerUnit() const;
    // The world height of the top bar's lower edge: the highest line the board may reach.
    float TopOfBand() const;
    platform::Vector2 WorldToScreenPoint(platform::Vector3 world) const;
    platform::Vector3 ScreenToWorldPoint(platform::Vector2 screen) const;
    // The ray a tap at a screen point casts into the board: the renderer camera's ray when there is one, else a ray
    // along +z from RayDepth units in front of the board plane.
    platform::Ray ScreenPointToRay(platform::Vector2 screen) const;
    static constexpr float RayDepth = 10;

protected:
    // Follows the screen's size (a resized window) before the frame is drawn.
    void LateUpdate() override;

private:
    void Apply();
};

} // namespace gameplay
