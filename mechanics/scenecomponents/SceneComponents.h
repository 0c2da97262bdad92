// Small components that level and scene templates carry: the background root that can hide its renderers, a ball
// pusher that nudges balls out of a spot that must stay clear, a field that draws touching balls towards the
// board's centre line, a delayed one-shot sound, and two level-authoring markers for mirroring.
#pragma once

#include "gameplay/core/DelayList.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Transform.h"
#include "platform/math/Vector2.h"
#include "platform/physics/Receivers2D.h"

#include <array>
#include <string>

namespace platform {
class Collider2D;
}

namespace mechanics::scenecomponents {

// The root object of the board background.
class BackgroundRoot : public platform::Component {
public:
    // Enables or disables every mesh renderer under the root.
    void ShowHideBackground(bool show);
};

// While its check circle is clear, pushes every ball staying in its trigger with a continuous force.
class BallPusher : public platform::Component, public platform::ITriggerReceiver2D {
public:
    static constexpr float CheckEverySeconds = 0.1f;
    int CheckLayer = ~0;
    platform::Vector2 PushForce;
    platform::Handle<platform::Transform> CheckPoint;
    float CheckRadius = 0.1f;
    // Colliders found in the check circle at the last check.
    int Hits() const { return _hits; }

    void OnTriggerStay2D(platform::Collider2D* other) override;

protected:
    void Update() override;

private:
    float _timer = 0;
    std::array<platform::Collider2D*, 16> _checkRes{};
    int _hits = 0;
};

// Draws every ball touching its collider towards x = 0, in proportion to its distance from it, and slightly down.
class MoveBallsToCenter : public platform::Component, public platform::ICollisionReceiver2D {
public:
    // The force on a ball at world x.
    static platform::Vector2 ForceAt(float x) { return {-3.0f * x, -1.0f}; }
    void OnCollisionStay2D(const platform::Collision2D& collision) override;
};

// Plays its clip once, StartDelay seconds (scaled time) after its first frame, through the scene's sound manager.
class PlaySound : public platform::Component {
public:
    static constexpr double ClipInterval = 0.075;
    float StartDelay = 0;
    float Volume = 1;
    std::string Audio, SecondaryAudio;

    void PlaySecondaryAudio();

protected:
    void Start() override;

private:
    gameplay::DelayList delays_;
};

// Level-authoring markers: MirrorAll marks the boxes parent of every level under it; the markers change nothing in
// the game.
class MirrorBoxes : public platform::Component {
public:
    void Mirror() {}
};

class MirrorLevels : public platform::Component {
public:
    // The number of levels marked.
    int MirrorAll();
};

} // namespace mechanics::scenecomponents
