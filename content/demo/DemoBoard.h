// A small playable board that shows the renderer: a 7x7 grid of boxes holding coloured balls, a conveyor loop
// below it and a row of customers. Tapping a box (found by a ray from the pointer through the main camera) drops
// its balls onto the loop, which carries them round; a customer takes the balls of its colour as they pass. The box
// under the pointer is outlined.
// Balls follow the loop by plain code (no physics).
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/math/Color.h"
#include "platform/math/Vector3.h"
#include "platform/math/Bounds.h"

#include <cstdint>
#include <vector>

namespace platform {
class SceneObject;
}

namespace content::demo {

struct DemoBoardOptions {
    int columns = 7;
    int rows = 7;
    int ballsPerBox = 3;
    std::uint32_t seed = 1; // colours of the boxes
};

class DemoBoard : public platform::Component {
public:
    // Creates the camera (tagged "MainCamera") and the board as roots of the active scene.
    static DemoBoard* Build(const DemoBoardOptions& options = {});

    // The box under a bottom-left screen point, or null.
    platform::SceneObject* BoxAtScreen(platform::Vector3 screen) const;
    // Drops the box's balls onto the loop; false if it is empty or not a box of this board.
    bool Tap(platform::SceneObject* box);
    // Centre of the box at a grid cell (row 0 at the top), for scripted taps.
    platform::Vector3 CellPosition(int column, int row) const;
    platform::SceneObject* BoxAt(int column, int row) const;

    int ballsOnLoop() const { return static_cast<int>(balls_.size()); }
    int ballsTaken() const { return taken_; }
    // A point on the loop at a distance along it (wraps).
    platform::Vector3 LoopPoint(float distance) const;
    float loopLength() const { return loopLength_; }

protected:
    void Update() override;

private:
    struct Box {
        platform::Handle<platform::SceneObject> object;
        platform::Color color;
        int balls = 0;
        int column = 0, row = 0;
    };
    struct Ball {
        platform::Handle<platform::SceneObject> object;
        platform::Color color;
        platform::Vector3 from;
        float fall = 0;     // seconds into the drop onto the loop
        float distance = 0; // along the loop once riding
        bool riding = false;
    };
    struct Customer {
        platform::Handle<platform::SceneObject> object, label;
        platform::Color color;
        float loopDistance = 0; // where on the loop it takes balls
        int count = 0;
    };

    void BuildGrid(const DemoBoardOptions& options);
    void BuildLoop();
    void BuildCustomers();
    void MoveBalls(float dt);
    bool TryTake(Ball& ball, float before, float after);
    // Outlines the box under the pointer.
    void Highlight(platform::SceneObject* box);

    DemoBoardOptions options_;
    std::vector<Box> boxes_;
    std::vector<Ball> balls_;
    std::vector<Customer> customers_;
    std::vector<platform::Vector3> loop_;
    std::vector<float> loopDistances_;
    float loopLength_ = 0;
    int taken_ = 0;
    platform::Handle<platform::SceneObject> highlighted_;
};

} // namespace content::demo
