/*
 * Applies colour, alpha, material and playback to the renderers listed on the effect, and runs its
 * life from start to destruction. Start detaches the object, calls OnSpawned and, with
 * _autoDestroy set, begins the delayed destruction. Both the timer and outside callers end in
 * DestroyNow, where OnBeforeDestroy gets its turn.
 */
#include "foundation/vfx/BaseVFX.h"

#include "foundation/logging/LoggerUtils.h"
#include "foundation/utils/CoreUtils.h"

namespace Kettlevane::Essentials {

void BaseVFX::SetColor(platform::Color color) {
    SetSpriteColor(color);
    SetParticleColor(color);
    SetMeshColor(color);
}

void BaseVFX::SetSpriteColor(platform::Color color) {
    SpriteRendererExtensions::SetColorAll(&_spriteRenderers, color);
}

void BaseVFX::SetParticleColor(platform::Color color) {
    ParticleSystemExtensions::SetColorAll(&_particleSystems, color);
}

void BaseVFX::SetMeshColor(platform::Color color) {
    MeshRendererExtensions::SetColorAll(&_meshRenderers, color, 0);
}

void BaseVFX::SetSharedMaterial(const std::shared_ptr<platform::render::Material>& material) {
    SpriteRendererExtensions::SetSharedMaterialAll(&_spriteRenderers, material);
    ParticleSystemExtensions::SetSharedMaterialAll(&_particleSystems, material);
    MeshRendererExtensions::SetSharedMaterialAll(&_meshRenderers, material, 0);
}

void BaseVFX::SetAlpha(float alpha) {
    SpriteRendererExtensions::SetAlphaAll(&_spriteRenderers, alpha);
    MeshRendererExtensions::SetAlphaAll(&_meshRenderers, alpha, 0);
}

void BaseVFX::Play() {
    ParticleSystemExtensions::SafePlayAll(&_particleSystems, true);
}

void BaseVFX::Stop() {
    ParticleSystemExtensions::SafeStopAll(&_particleSystems, true);
}

// The hook runs before destruction is requested, so an override can still use the object.
void BaseVFX::DestroyNow() {
    OnBeforeDestroy();
    platform::Object::Destroy(gameObject());
}

// Detaching comes first, so OnSpawned already sees the object without its parent, and destroying
// that parent no longer takes the effect along.
void BaseVFX::Start() {
    if (_detachFromParent) transform()->SetParent(nullptr, true);
    OnSpawned();
    if (_autoDestroy)
        DestroyAfterDelay(platform::Handle<BaseVFX>(this), _destroyDelay, DestroyCancellationToken()).Forget();
}

// The delay must not be negative: Seconds would fail with an exception not caught here, and
// DestroyNow would not be reached.
platform::Task<void> BaseVFX::DestroyAfterDelay(platform::Handle<BaseVFX> self, float delay,
                                                platform::CancellationToken token) {
    try {
        co_await CoreUtils::Seconds(delay, token);
    } catch (const platform::OperationCanceledException&) {
        co_return; // destroyed first
    }
    // The wait spans frames, so the effect is looked up again; the second check keeps
    // OnBeforeDestroy from running for an object already destroyed.
    BaseVFX* effect = self.Get();
    if (!effect || effect->gameObject()->IsDestroyed()) co_return;
    effect->DestroyNow();
}

} // namespace Kettlevane::Essentials
