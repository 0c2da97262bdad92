// What a visual effect tints, plays and stops: sprites, particle systems and meshes. The render module's
// components implement these; until then effects can be assembled from any components that do.
#pragma once

#include "foundation/Essentials.h"
#include "platform/math/Color.h"

namespace Kettlevane::Essentials {

class IEffectSprite {
public:
    virtual ~IEffectSprite() = default;
    virtual platform::Color GetColor() const = 0;
    virtual void SetColor(platform::Color color) = 0;
};

class IEffectParticles {
public:
    virtual ~IEffectParticles() = default;
    virtual bool IsPlaying() const = 0;
    virtual void Play(bool withChildren) = 0;
    // Stops emitting; live particles finish.
    virtual void Stop(bool withChildren) = 0;
    virtual void SetStartColor(platform::Color color) = 0;
};

// The first (own) material of a mesh renderer.
class IEffectMesh {
public:
    virtual ~IEffectMesh() = default;
    virtual platform::Color GetColor() const = 0;
    virtual void SetColor(platform::Color color) = 0;
};

} // namespace Kettlevane::Essentials
