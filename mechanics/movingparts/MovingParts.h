// Moving parts of a level: a moving group (the folder of a box group, sliding each time one of its boxes has sent
// its last ball) and a moving line (whenever a box opens, the boxes above it in its column slide down into its
// cell).
//
// A moving group does not slide a box off the board's cells or onto another box. A moving line follows the boxes a
// player opens, not the bomb helper boxes of empty cells going off. A slide waits until the board is at rest (no
// ball rolling or waiting for the dock, no box sending balls): the board's geometry closes a cell as soon as a box
// stands in it, so a box moved while balls roll could land on one or cut it off from the dock. A cell a box slides
// out of becomes an empty cell, as one a played box leaves; after a slide the reveal pass runs, so that what the
// flow now reaches opens and what lost its way closes.
#pragma once

#include "foundation/messaging/GameEvents.h"
#include "levels/board/BoardComponents.h"
#include "platform/core/Event.h"
#include "platform/core/Handle.h"
#include "platform/math/Vector3.h"
#include "platform/tween/Tween.h"

#include <string>
#include <vector>

namespace gameplay {
class BoxComponent;
class LevelHandler;
} // namespace gameplay

namespace mechanics::movingparts {

// Whether no ball rolls on the board (or waits for the dock) and no box is sending its balls.
bool BoardAtRest();

class MovingGroup : public levels::board::MovingGroupBase {
public:
    static constexpr float SlideSeconds = 0.2f;
    // Slides played but not yet made.
    int PendingSlides() const { return pending_; }
    bool Sliding() const { return tween_.IsActive(); }

protected:
    void Start() override;
    void OnDestroy() override;
    void Update() override;

private:
    void OnBoxFinishedSending(gameplay::BoxComponent* box);
    // Whether the slide can happen; when not, `why` (when given) names the box, the cell it would go to and why.
    bool Possible(std::string* why = nullptr) const;

    platform::Handle<gameplay::LevelHandler> level_;
    platform::EventToken token_{};
    bool subscribed_ = false;
    int pending_ = 0;
    platform::Tween tween_;
};

class MovingLine : public levels::board::MovingLineBase {
public:
    static constexpr float SlideSeconds = 0.15f;
    int PendingSlides() const { return static_cast<int>(pending_.size()); }

protected:
    void Awake() override;
    void OnDestroy() override;
    void Update() override;

private:
    struct Slide {
        platform::Handle<gameplay::BoxComponent> opened;
        platform::Vector3 cell;
        std::vector<platform::Handle<gameplay::BoxComponent>> boxes;
    };
    void OnBoxOpened(const Kettlevane::Essentials::GameEvents::BoxOpened& message);

    std::vector<Slide> pending_;
    // The moves of the slide running now, one per box.
    std::vector<platform::Tween> tweens_;
    bool bound_ = false;
};

} // namespace mechanics::movingparts
