// Base of the spawned visual effects: copied from a template at a point, detached from its parent when it starts,
// tinted as a whole, and destroyed after a delay. Kinds of effect override OnSpawned and OnBeforeDestroy.
#pragma once

#include "foundation/extensions/RendererExtensions.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Templates.h"
#include "platform/math/Quaternion.h"
#include "platform/tasks/Task.h"

#include <vector>

namespace Kettlevane::Essentials {

class BaseVFX : public platform::Component {
public:
    // A copy of the template's object at position and rotation, without parent; null without a template.
    template <typename T> static T* Spawn(const T* templ, platform::Vector3 position, platform::Quaternion rotation) {
        if (!templ || templ->IsDestroyed()) return nullptr;
        auto* copy = platform::Instantiate(templ->gameObject(), position, rotation, nullptr);
        return copy ? copy->template GetComponent<T>() : nullptr;
    }
    template <typename T> static T* Spawn(const T* templ, platform::Vector3 position) {
        return Spawn(templ, position, platform::Quaternion::Identity());
    }
    template <typename T> static T* Spawn(const T* templ, platform::Vector3 position, platform::Color color) {
        T* effect = Spawn(templ, position, platform::Quaternion::Identity());
        if (effect) effect->SetColor(color);
        return effect;
    }

    void SetColor(platform::Color color);
    void SetSpriteColor(platform::Color color);
    void SetParticleColor(platform::Color color);
    void SetMeshColor(platform::Color color);
    // Sprite renderers, particle renderers and the first shared material of the mesh renderers.
    void SetSharedMaterial(const std::shared_ptr<platform::render::Material>& material);
    // Sprites and meshes; particle systems keep theirs.
    void SetAlpha(float alpha);
    void Play();
    void Stop();
    void DestroyNow();

    float _destroyDelay = 2.0f;
    bool _autoDestroy = true;
    bool _detachFromParent = true;
    RendererList<platform::render::SpriteRenderer> _spriteRenderers;
    RendererList<platform::render::ParticleSystem> _particleSystems;
    // Tinted through their first material.
    RendererList<platform::render::MeshRenderer> _meshRenderers;

protected:
    virtual void OnSpawned() {}
    virtual void OnBeforeDestroy() {}
    void Start() override;

private:
    static platform::Task<void> DestroyAfterDelay(platform::Handle<BaseVFX> self, float delay,
                                                  platform::CancellationToken token);
};

} // namespace Kettlevane::Essentials
