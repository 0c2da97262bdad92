/*
 * Reads and changes sprite renderers, particle systems and mesh renderers only where the target is
 * present and not destroyed. The single-target functions make that check themselves, giving a
 * neutral value or doing nothing when it fails, and the list variants go through ForAll, which
 * hands each entry that resolves to a callback. Mesh functions that work on a slot also check the
 * index against the renderer's shared material list. Mesh colour and alpha go through the
 * renderer's own material, while the shared-material functions read or replace entries of the
 * shared list.
 */
#include "foundation/extensions/RendererExtensions.h"

namespace Kettlevane::Essentials {

namespace {

// Returned when there is nothing to read, so a caller cannot tell a missing target from one whose
// colour really is (0, 0, 0, 0).
const platform::Color kNone{0, 0, 0, 0};

// The null test must come first because IsDestroyed is called on the object itself. For the same
// reason the pointer has to be null or refer to an object still in memory.
template <typename T> bool Exists(const T* target) {
    return target && !target->IsDestroyed();
}

// Each handle is resolved just before its turn, so an entry whose Get gives null is passed over
// and the rest still run. A target listed twice is visited twice. The callback must not add or
// remove list entries, as that would invalidate the running iteration.
template <typename T, typename F> void ForAll(const RendererList<T>* list, F f) {
    if (!list) return;
    for (const auto& handle : *list)
        if (T* target = handle.Get()) f(target);
}

platform::Color WithAlpha(platform::Color c, float alpha) {
    return {c.r, c.g, c.b, alpha};
}

} // namespace

// ---- sprites ----

void SpriteRendererExtensions::SetSharedMaterial(Sprite* r, std::shared_ptr<platform::render::Material> m) {
    if (Exists(r)) r->SetSharedMaterial(std::move(m));
}
std::shared_ptr<platform::render::Material> SpriteRendererExtensions::GetSharedMaterial(Sprite* r) {
    return Exists(r) ? r->sharedMaterial() : nullptr;
}
platform::Color SpriteRendererExtensions::GetColor(const Sprite* r) {
    return Exists(r) ? r->color : kNone;
}
void SpriteRendererExtensions::SetColor(Sprite* r, platform::Color c) {
    if (Exists(r)) r->color = c;
}
float SpriteRendererExtensions::GetAlpha(const Sprite* r) {
    return Exists(r) ? r->color.a : 0.0f;
}
void SpriteRendererExtensions::SetAlpha(Sprite* r, float alpha) {
    if (Exists(r)) r->color = WithAlpha(r->color, alpha);
}
void SpriteRendererExtensions::SetEnabled(Sprite* r, bool enabled) {
    if (Exists(r)) r->SetEnabled(enabled);
}
void SpriteRendererExtensions::SetSortingOrder(Sprite* r, int order) {
    if (Exists(r)) r->sortingOrder = order;
}
void SpriteRendererExtensions::SetSprite(Sprite* r, std::shared_ptr<platform::render::Sprite> sprite) {
    if (Exists(r)) r->sprite = std::move(sprite);
}
void SpriteRendererExtensions::SetColorAll(const RendererList<Sprite>* rs, platform::Color c) {
    ForAll(rs, [c](Sprite* r) { SetColor(r, c); });
}
void SpriteRendererExtensions::SetAlphaAll(const RendererList<Sprite>* rs, float alpha) {
    ForAll(rs, [alpha](Sprite* r) { SetAlpha(r, alpha); });
}
void SpriteRendererExtensions::SetEnabledAll(const RendererList<Sprite>* rs, bool enabled) {
    ForAll(rs, [enabled](Sprite* r) { SetEnabled(r, enabled); });
}
void SpriteRendererExtensions::SetSharedMaterialAll(const RendererList<Sprite>* rs,
                                                    std::shared_ptr<platform::render::Material> m) {
    // The pointer is captured by reference but copied into each call. Moving it instead would
    // leave null for every entry after the first.
    ForAll(rs, [&m](Sprite* r) { SetSharedMaterial(r, m); });
}

// ---- particle systems ----

void ParticleSystemExtensions::SetSharedMaterial(System* ps, std::shared_ptr<platform::render::Material> m) {
    if (Exists(ps)) ps->sharedMaterial = std::move(m);
}
std::shared_ptr<platform::render::Material> ParticleSystemExtensions::GetSharedMaterial(System* ps) {
    return Exists(ps) ? ps->sharedMaterial : nullptr;
}
void ParticleSystemExtensions::SetColor(System* ps, platform::Color c) {
    if (Exists(ps)) ps->startColor = c;
}
platform::Color ParticleSystemExtensions::GetColor(const System* ps) {
    return Exists(ps) ? ps->startColor : kNone;
}
void ParticleSystemExtensions::SafePlay(System* ps, bool withChildren) {
    // Only this system's own state is tested. If it is already playing, Play is not called at all,
    // even when withChildren is true.
    if (Exists(ps) && !ps->isPlaying()) ps->Play(withChildren);
}
void ParticleSystemExtensions::SafeStop(System* ps, bool withChildren, StopBehavior stop) {
    // Nothing happens when the system is not playing, even if the requested behaviour also clears;
    // SafeClear is the call for that case.
    if (Exists(ps) && ps->isPlaying()) ps->Stop(withChildren, stop);
}
void ParticleSystemExtensions::SafeClear(System* ps, bool withChildren) {
    // There is no isPlaying test here, so particles left by a system that has already stopped are
    // cleared too. Stop comes before Clear so that the system is not still emitting when its
    // particles are removed.
    if (!Exists(ps)) return;
    ps->Stop(withChildren, StopBehavior::StopEmittingAndClear);
    ps->Clear(withChildren);
}
void ParticleSystemExtensions::SetSimulationSpeed(System* ps, float speed) {
    if (Exists(ps)) ps->simulationSpeed = speed;
}
void ParticleSystemExtensions::SetLooping(System* ps, bool looping) {
    if (Exists(ps)) ps->looping = looping;
}
void ParticleSystemExtensions::SetColorAll(const RendererList<System>* all, platform::Color c) {
    ForAll(all, [c](System* ps) { SetColor(ps, c); });
}
void ParticleSystemExtensions::SafePlayAll(const RendererList<System>* all, bool withChildren) {
    ForAll(all, [withChildren](System* ps) { SafePlay(ps, withChildren); });
}
void ParticleSystemExtensions::SafeStopAll(const RendererList<System>* all, bool withChildren, StopBehavior stop) {
    ForAll(all, [withChildren, stop](System* ps) { SafeStop(ps, withChildren, stop); });
}
void ParticleSystemExtensions::SafeClearAll(const RendererList<System>* all, bool withChildren) {
    ForAll(all, [withChildren](System* ps) { SafeClear(ps, withChildren); });
}
void ParticleSystemExtensions::SetSimulationSpeedAll(const RendererList<System>* all, float speed) {
    ForAll(all, [speed](System* ps) { SetSimulationSpeed(ps, speed); });
}
void ParticleSystemExtensions::SetSharedMaterialAll(const RendererList<System>* all,
                                                    std::shared_ptr<platform::render::Material> m) {
    ForAll(all, [&m](System* ps) { SetSharedMaterial(ps, m); });
}

// ---- mesh renderers ----

std::shared_ptr<platform::render::Material> MeshRendererExtensions::GetMaterialAt(Mesh* r, int index) {
    // The slot is checked against the shared list first, so an index outside it never reaches the
    // renderer's own accessor.
    return HasMaterialAt(r, index) ? r->GetMaterialAt(index) : nullptr;
}
std::shared_ptr<platform::render::Material> MeshRendererExtensions::GetSharedMaterialAt(const Mesh* r, int index) {
    // HasMaterialAt has ruled out negative indexes before the cast; otherwise -1 would turn into a
    // huge unsigned position.
    return HasMaterialAt(r, index) ? r->sharedMaterials()[static_cast<std::size_t>(index)] : nullptr;
}
void MeshRendererExtensions::SetSharedMaterialAt(Mesh* r, std::shared_ptr<platform::render::Material> m, int index) {
    if (!HasMaterialAt(r, index)) return;
    // Works on a copy of the whole list and writes it back, so the other slots keep their
    // materials: {A, B, C} with index 1 becomes {A, m, C}. A null m empties the slot but does not
    // remove it.
    auto slots = r->sharedMaterials();
    slots[static_cast<std::size_t>(index)] = std::move(m);
    r->SetSharedMaterials(std::move(slots));
}
bool MeshRendererExtensions::HasMaterialAt(const Mesh* r, int index) {
    // With two slots, 0 and 1 pass while -1 and 2 fail.
    return Exists(r) && index >= 0 && index < MaterialCount(r);
}
int MeshRendererExtensions::MaterialCount(const Mesh* r) {
    return Exists(r) ? static_cast<int>(r->sharedMaterials().size()) : 0;
}
platform::Color MeshRendererExtensions::GetColorAt(Mesh* r, int index) {
    // The result is null for a bad index and also for a slot holding no material, so it has to be
    // tested even when the index is valid.
    auto m = GetMaterialAt(r, index);
    return m ? m->color() : kNone;
}
void MeshRendererExtensions::SetColorAt(Mesh* r, platform::Color c, int index) {
    if (auto m = GetMaterialAt(r, index)) m->SetColor(c);
}
float MeshRendererExtensions::GetAlphaAt(Mesh* r, int index) {
    auto m = GetMaterialAt(r, index);
    return m ? m->color().a : 0.0f;
}
void MeshRendererExtensions::SetAlphaAt(Mesh* r, float alpha, int index) {
    // Colour is read from and written to the same material object, so the other channels are
    // carried over unchanged.
    if (auto m = GetMaterialAt(r, index)) m->SetColor(WithAlpha(m->color(), alpha));
}
void MeshRendererExtensions::SetTransparent(Mesh* r) {
    // A missing renderer counts zero slots, so the loop body never runs. Slots without a material
    // are passed over inside SetAlphaAt.
    for (int i = 0; i < MaterialCount(r); ++i)
        SetAlphaAt(r, 0.0f, i);
}
void MeshRendererExtensions::SetOpaque(Mesh* r) {
    for (int i = 0; i < MaterialCount(r); ++i)
        SetAlphaAt(r, 1.0f, i);
}
void MeshRendererExtensions::SetSortingOrder(Mesh* r, int order) {
    if (Exists(r)) r->sortingOrder = order;
}
void MeshRendererExtensions::SetColorAll(const RendererList<Mesh>* rs, platform::Color c, int index) {
    // The same index is used on every renderer, and those with too few slots are left unchanged.
    ForAll(rs, [c, index](Mesh* r) { SetColorAt(r, c, index); });
}
void MeshRendererExtensions::SetAlphaAll(const RendererList<Mesh>* rs, float alpha, int index) {
    ForAll(rs, [alpha, index](Mesh* r) { SetAlphaAt(r, alpha, index); });
}
void MeshRendererExtensions::SetSharedMaterialAll(const RendererList<Mesh>* rs,
                                                  std::shared_ptr<platform::render::Material> m, int index) {
    ForAll(rs, [&m, index](Mesh* r) { SetSharedMaterialAt(r, m, index); });
}
void MeshRendererExtensions::SetEnabledAll(const RendererList<Mesh>* rs, bool enabled) {
    // Calls the renderer directly, so here the handle lookup in ForAll is the only check on the
    // target.
    ForAll(rs, [enabled](Mesh* r) { r->SetEnabled(enabled); });
}

} // namespace Kettlevane::Essentials
