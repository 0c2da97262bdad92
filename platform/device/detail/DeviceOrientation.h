// How the device is held. The desktop is always portrait; a debug switch makes the next check see it upside down.
#pragma once

namespace platform::device {

enum class DeviceOrientation {
    Unknown = 0,
    Portrait = 1,
    PortraitUpsideDown = 2,
    LandscapeLeft = 3,
    LandscapeRight = 4,
    FaceUp = 5,
    FaceDown = 6
};

class OrientationSensor {
public:
    // Portrait, or PortraitUpsideDown once after ForceUpsideDown (the force is used up by the read).
    DeviceOrientation Orientation() {
        if (!forceUpsideDown_) return DeviceOrientation::Portrait;
        forceUpsideDown_ = false;
        return DeviceOrientation::PortraitUpsideDown;
    }
    void ForceUpsideDown() { forceUpsideDown_ = true; }

private:
    bool forceUpsideDown_ = false;
};

} // namespace platform::device
