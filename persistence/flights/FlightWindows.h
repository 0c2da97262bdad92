// The overlay windows that flights are drawn in, as the flights see them. The window system opens them by type;
// until a canvas backs them, positions and radii convert one to one (no canvas, no camera).
#pragma once

#include "persistence/flights/BurstItem.h"
#include "persistence/flights/Courier.h"
#include "platform/core/Handle.h"
#include "platform/core/Transform.h"
#include "platform/tasks/Cancellation.h"
#include "platform/tasks/Task.h"

#include <memory>

namespace persistence {

// A window the flights open: its content transform, its canvas conversions and closing.
class FlightWindow {
public:
    virtual ~FlightWindow() = default;
    platform::Handle<platform::Transform> content;
    platform::Transform* Content() const { return content.Get(); }
    // The scale factor of the window's canvas (1 without one).
    virtual float ScaleFactor() const { return 1; }
    // A world position of the screen taken onto the window canvas's plane.
    virtual platform::Vector3 CanvasWorldPosition(platform::Vector3 world) const { return world; }
    // A radius in screen pixels as world units on the canvas.
    virtual float CanvasWorldRadius(float pixels) const { return pixels; }
    virtual void TryRefreshCanvas() {}
    virtual void Close() { closed = true; }
    bool closed = false;
};

// The coin-burster overlay, with its designer defaults.
class UICoinBursterWindow : public FlightWindow {
public:
    const BurstItem* itemTemplate = nullptr;
    const BurstItemText* textTemplate = nullptr;
    std::int32_t cap = 10;
    float radius = 2; // screen pixels
    float burstIntervals = 0.015f;
    float delayBeforeMove = 0.01f;
    std::shared_ptr<const Courier::Params> courierParams = std::make_shared<Courier::Params>();

    const BurstItem* ItemTemplate() const { return itemTemplate; }
    const BurstItemText* TextTemplate() const { return textTemplate; }
    std::int32_t Cap() const { return cap; }
    float Radius() const { return radius; }
    float BurstIntervals() const { return burstIntervals; }
    float DelayBeforeMove() const { return delayBeforeMove; }
    const std::shared_ptr<const Courier::Params>& CourierParams() const { return courierParams; }
};

// Opens a window of type W under a root object (the window manager's OpenWindowAsync).
template <typename W> class IWindowOpener {
public:
    virtual ~IWindowOpener() = default;
    // Nothing when no window opens.
    virtual platform::Task<std::shared_ptr<W>> OpenWindowAsync(platform::Transform* root,
                                                               platform::CancellationToken ctoken) = 0;
};

// The root object name + "_Root" that survives scene loads, made on demand.
platform::Transform* GetOrCreateRootTransform(const std::string& name, platform::Handle<platform::Transform>& cache);

} // namespace persistence
