#include "foundation/vfx/BaseVFX.h"

#include "foundation/logging/LoggerUtils.h"
#include "foundation/utils/CoreUtils.h"

namespace Kettlevane::Essentials {

namespace {
// Visits the entries that still exist.
template <typename T, typename F> void ForEach(const std::vector<platform::Handle<T>>& parts, F f) {
    for (const auto& part : parts)
        if (T* p = part.Get()) f(*p);
}
} // namespace

void BaseVFX::SetColor(platform::Color color) {
    SetSpriteColor(color);
    SetParticleColor(color);
    SetMeshColor(color);
}

void BaseVFX::SetSpriteColor(platform::Color color) {
    ForEach(_spriteRenderers, [color](IEffectSprite& s) { s.SetColor(color); });
}

void BaseVFX::SetParticleColor(platform::Color color) {
    ForEach(_particleSystems, [color](IEffectParticles& p) { p.SetStartColor(color); });
}

void BaseVFX::SetMeshColor(platform::Color color) {
    ForEach(_meshRenderers, [color](IEffectMesh& m) { m.SetColor(color); });
}

void BaseVFX::SetAlpha(float alpha) {
    ForEach(_spriteRenderers, [alpha](IEffectSprite& s) {
        auto c = s.GetColor();
        s.SetColor({c.r, c.g, c.b, alpha});
    });
    ForEach(_meshRenderers, [alpha](IEffectMesh& m) {
        auto c = m.GetColor();
        m.SetColor({c.r, c.g, c.b, alpha});
    });
}

void BaseVFX::Play() {
    ForEach(_particleSystems, [](IEffectParticles& p) {
        if (!p.IsPlaying()) p.Play(true);
    });
}

void BaseVFX::Stop() {
    ForEach(_particleSystems, [](IEffectParticles& p) {
        if (p.IsPlaying()) p.Stop(true);
    });
}

void BaseVFX::DestroyNow() {
    OnBeforeDestroy();
    platform::Object::Destroy(gameObject());
}

void BaseVFX::Start() {
    if (_detachFromParent) transform()->SetParent(nullptr, true);
    OnSpawned();
    if (_autoDestroy)
        DestroyAfterDelay(platform::Handle<BaseVFX>(this), _destroyDelay, DestroyCancellationToken()).Forget();
}

platform::Task<void> BaseVFX::DestroyAfterDelay(platform::Handle<BaseVFX> self, float delay,
                                                platform::CancellationToken token) {
    try {
        co_await CoreUtils::Seconds(delay, token);
    } catch (const platform::OperationCanceledException&) {
        co_return; // destroyed first
    }
    BaseVFX* effect = self.Get();
    if (!effect || effect->gameObject()->IsDestroyed()) co_return;
    effect->DestroyNow();
}

} // namespace Kettlevane::Essentials
