// Null-safe helpers over sprite renderers, particle systems and mesh renderers, singly and over arrays (absent
// arrays do nothing; absent or destroyed entries are skipped). Colours read as (0, 0, 0, 0) and alphas as 0 without
// a target.
#pragma once

#include "foundation/Essentials.h"
#include "platform/core/Handle.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SpriteRenderer.h"

#include <memory>
#include <vector>

namespace Kettlevane::Essentials {

// Entries are handles and not raw pointers, so each is looked up at the moment of use. The
// functions take the list as a pointer to const: they change the targets but not the list, and
// null stands for no list.
template <typename T> using RendererList = std::vector<platform::Handle<T>>;

// Stateless helpers for sprite renderers. Colour and alpha are stored on the renderer itself, so
// changing them does not touch its material.
class SpriteRendererExtensions {
public:
    using Sprite = platform::render::SpriteRenderer;
    static void SetSharedMaterial(Sprite* r, std::shared_ptr<platform::render::Material> m);
    // Null means either no usable target or a renderer with no shared material.
    static std::shared_ptr<platform::render::Material> GetSharedMaterial(Sprite* r);
    static platform::Color GetColor(const Sprite* r);
    static void SetColor(Sprite* r, platform::Color c);
    static float GetAlpha(const Sprite* r);
    // Changes only the alpha channel of the renderer's colour; the value is stored as given, with
    // no clamping to 0..1.
    static void SetAlpha(Sprite* r, float alpha);
    static void SetEnabled(Sprite* r, bool enabled);
    static void SetSortingOrder(Sprite* r, int order);
    static void SetSprite(Sprite* r, std::shared_ptr<platform::render::Sprite> sprite);
    static void SetColorAll(const RendererList<Sprite>* rs, platform::Color c);
    static void SetAlphaAll(const RendererList<Sprite>* rs, float alpha);
    static void SetEnabledAll(const RendererList<Sprite>* rs, bool enabled);
    // Hands one and the same material object to every entry, not a copy for each.
    static void SetSharedMaterialAll(const RendererList<Sprite>* rs, std::shared_ptr<platform::render::Material> m);
};

// Stateless helpers for particle systems. The play and stop calls look at the current state first,
// whereas the plain setters write their value whatever the state.
class ParticleSystemExtensions {
public:
    using System = platform::render::ParticleSystem;
    using StopBehavior = platform::render::ParticleSystemStopBehavior;
    static void SetSharedMaterial(System* ps, std::shared_ptr<platform::render::Material> m);
    static std::shared_ptr<platform::render::Material> GetSharedMaterial(System* ps);
    // Writes the system's start colour, not a colour of its material.
    static void SetColor(System* ps, platform::Color c);
    static platform::Color GetColor(const System* ps);
    // Plays when not playing; stops when playing (live particles finish by default).
    static void SafePlay(System* ps, bool withChildren = true);
    static void SafeStop(System* ps, bool withChildren = true, StopBehavior stop = StopBehavior::StopEmitting);
    // Unlike SafeStop, this also acts on a system that is not playing.
    static void SafeClear(System* ps, bool withChildren = true);
    static void SetSimulationSpeed(System* ps, float speed);
    static void SetLooping(System* ps, bool looping);
    static void SetColorAll(const RendererList<System>* all, platform::Color c);
    static void SafePlayAll(const RendererList<System>* all, bool withChildren = true);
    // Each system is tested separately, so a list mixing playing and stopped systems is fine.
    static void SafeStopAll(const RendererList<System>* all, bool withChildren = true,
                            StopBehavior stop = StopBehavior::StopEmitting);
    static void SafeClearAll(const RendererList<System>* all, bool withChildren = true);
    static void SetSimulationSpeedAll(const RendererList<System>* all, float speed);
    // All the systems end up holding the same material object, so a later change to that material
    // concerns every one of them.
    static void SetSharedMaterialAll(const RendererList<System>* all, std::shared_ptr<platform::render::Material> m);
};

// Stateless helpers for mesh renderers, whose materials sit in numbered slots. Colour and alpha
// functions use the renderer's own material, so they affect this renderer alone; the shared
// functions deal with the material objects that several renderers may hold.
class MeshRendererExtensions {
public:
    using Mesh = platform::render::MeshRenderer;
    // The renderer's own material at index (a copy made on first access), null outside its slots.
    static std::shared_ptr<platform::render::Material> GetMaterialAt(Mesh* r, int index = 0);
    // Reads the slot without creating an own copy, which makes it the one to use for inspection or
    // comparison.
    static std::shared_ptr<platform::render::Material> GetSharedMaterialAt(const Mesh* r, int index = 0);
    // Replaces an existing slot only. It never extends the list, so an index equal to
    // MaterialCount does nothing.
    static void SetSharedMaterialAt(Mesh* r, std::shared_ptr<platform::render::Material> m, int index = 0);
    // True means the slot exists, not that it holds a material, since a null entry still counts.
    static bool HasMaterialAt(const Mesh* r, int index = 0);
    static int MaterialCount(const Mesh* r);
    // Takes a non-const renderer because the read goes through GetMaterialAt, so merely asking for
    // the colour can create the own copy.
    static platform::Color GetColorAt(Mesh* r, int index = 0);
    static void SetColorAt(Mesh* r, platform::Color c, int index = 0);
    // A result of 0 can mean full transparency, a missing slot or a slot with no material.
    static float GetAlphaAt(Mesh* r, int index = 0);
    static void SetAlphaAt(Mesh* r, float alpha, int index = 0);
    // Alpha of the main colour of every own material to 0 / 1; the blend mode stays.
    static void SetTransparent(Mesh* r);
    static void SetOpaque(Mesh* r);
    // Applies to the whole renderer and not to one slot.
    static void SetSortingOrder(Mesh* r, int order);
    static void SetColorAll(const RendererList<Mesh>* rs, platform::Color c, int index = 0);
    static void SetAlphaAll(const RendererList<Mesh>* rs, float alpha, int index = 0);
    static void SetSharedMaterialAll(const RendererList<Mesh>* rs, std::shared_ptr<platform::render::Material> m,
                                     int index = 0);
    static void SetEnabledAll(const RendererList<Mesh>* rs, bool enabled);
};

} // namespace Kettlevane::Essentials
