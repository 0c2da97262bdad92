/*
 * Describes the game's short sounds as lists of synthesised notes and turns them into clips on
 * demand. Small builder functions assemble the notes of a static recipe table. A lookup by name
 * goes through the clips already made, then the caller's recipes, then the static table, and the
 * result is cached so later requests share one clip. Neither map is locked, so calls on one
 * library must not overlap across threads.
 */
#include "platform/audio/detail/ClipLibrary.h"

namespace platform::audio {

namespace {

using W = Waveform;

// An endF of 0 means no sweep: the note holds f throughout.
Note Tone(W w, float f, float dur, float endF = 0, Envelope env = {}) {
    Note n;
    n.waveform = w;
    n.frequency = f;
    n.endFrequency = endF;
    n.duration = dur;
    n.envelope = env;
    return n;
}

// Blends noise into a tone by share: a mix of 0.3 gives 70% waveform and 30% noise.
Note Noisy(Note n, float mix) {
    n.noiseMix = mix;
    return n;
}

// Delays a note so that it overlaps others in a plain list. It has no effect on notes handed to
// NoteSequence, which overwrites every start.
Note At(Note n, float start) {
    n.start = start;
    return n;
}

// The values are attack, decay, sustain level and release, in that order. Release counts back from
// the note's end and may overlap the decay: kPluck on a 0.08 s note decays until 0.062 s, while
// its release already begins at 0.02 s.
constexpr Envelope kClick{0.001f, 0.02f, 0.2f, 0.02f};
constexpr Envelope kPluck{0.002f, 0.06f, 0.35f, 0.06f};
constexpr Envelope kPad{0.01f, 0.08f, 0.7f, 0.12f};
constexpr Envelope kHit{0.001f, 0.05f, 0.1f, 0.08f};

// Each entry is name, notes, volume. Notes in a plain list sound together unless At shifts them,
// and NoteSequence lays them end to end: ButtonClickError plays at 0 to 0.07 s, then after the
// 0.02 s gap at 0.09 to 0.19 s. The volume is the peak of the finished mix, so adding a note does
// not make a clip's peak higher. Names must stay unique, because the lookup returns the first
// match.
std::vector<ClipRecipe> MakeRecipes() {
    return {
        {"ButtonClick", {Tone(W::Square, 1400, 0.04f, 1100, kClick)}, 0.5f},
        {"ButtonClickError",
         NoteSequence({Tone(W::Square, 220, 0.07f, 0, kClick), Tone(W::Square, 180, 0.1f, 0, kClick)}, 0.02f), 0.5f},
        {"BoxTap", {Tone(W::Triangle, 660, 0.08f, 880, kPluck)}, 0.7f},
        {"BoxCantTap", {Tone(W::Square, 160, 0.12f, 120, kPluck)}, 0.5f},
        {"BoxFromTunnel", {Noisy(Tone(W::Sine, 300, 0.25f, 700, kPad), 0.3f)}, 0.6f},
        {"BoxReveal", NoteSequence({Tone(W::Sine, 784, 0.07f, 0, kPluck), Tone(W::Sine, 1175, 0.12f, 0, kPluck)}, 0),
         0.6f},
        {"WoodenCrate", {Noisy(Tone(W::Triangle, 140, 0.18f, 90, kHit), 0.55f)}, 0.8f},
        {"BallCreated", {Tone(W::Sine, 900, 0.05f, 1200, kClick)}, 0.4f},
        {"BallToCustomer", {Tone(W::Sine, 1046, 0.09f, 1318, kPluck)}, 0.55f},
        {"CustomerFull",
         NoteSequence({Tone(W::Triangle, 523, 0.08f, 0, kPluck), Tone(W::Triangle, 659, 0.08f, 0, kPluck),
                       Tone(W::Triangle, 784, 0.16f, 0, kPluck)},
                      0.01f),
         0.7f},
        {"CustomerReveal", {Tone(W::Sine, 440, 0.2f, 880, kPad)}, 0.6f},
        {"GateMultiply",
         NoteSequence({Tone(W::Saw, 600, 0.06f, 0, kPluck), Tone(W::Saw, 900, 0.06f, 0, kPluck),
                       Tone(W::Saw, 1200, 0.08f, 0, kPluck)},
                      0),
         0.5f},
        {"LockDestroyed",
         {Noisy(Tone(W::Square, 520, 0.2f, 260, kHit), 0.35f), At(Tone(W::Sine, 1568, 0.15f, 0, kPluck), 0.05f)},
         0.7f},
        {"PanelDestroyed", {Noisy(Tone(W::Triangle, 260, 0.22f, 130, kHit), 0.5f)}, 0.7f},
        {"PinDestroyed",
         {Tone(W::Triangle, 1760, 0.12f, 1320, kPluck), At(Noisy(Tone(W::Sine, 400, 0.08f, 0, kHit), 0.4f), 0.02f)},
         0.6f},
        {"IceCrackSound",
         {Tone(W::Noise, 1, 0.09f, 0, kHit), At(Tone(W::Sine, 2400, 0.05f, 1800, kClick), 0.01f)},
         0.6f},
        {"IceDestroySound",
         {Tone(W::Noise, 1, 0.35f, 0, kHit), At(Tone(W::Sine, 2093, 0.25f, 1568, kPluck), 0.03f)},
         0.75f},
        {"VictorySound",
         NoteSequence({Tone(W::Triangle, 523, 0.12f, 0, kPad), Tone(W::Triangle, 659, 0.12f, 0, kPad),
                       Tone(W::Triangle, 784, 0.12f, 0, kPad), Tone(W::Triangle, 1046, 0.4f, 0, kPad)},
                      0.02f),
         0.8f},
        {"FailureSound",
         NoteSequence({Tone(W::Saw, 392, 0.18f, 0, kPad), Tone(W::Saw, 330, 0.18f, 0, kPad),
                       Tone(W::Saw, 262, 0.45f, 220, kPad)},
                      0.03f),
         0.6f},
        {"ProgressRevealSound", {Tone(W::Sine, 392, 0.5f, 1175, kPad)}, 0.6f},
        {"BoosterPlusOne",
         NoteSequence({Tone(W::Square, 880, 0.06f, 0, kPluck), Tone(W::Square, 1320, 0.1f, 0, kPluck)}, 0.01f), 0.45f},
        {"BoosterMagnet", {Tone(W::Saw, 200, 0.4f, 800, kPad)}, 0.5f},
        {"BoosterShuffle", {Noisy(Tone(W::Triangle, 500, 0.3f, 300, kPad), 0.4f)}, 0.6f},
        {"BoosterShuffleBall", {Tone(W::Sine, 700, 0.06f, 760, kClick)}, 0.5f},
        {"CannonAppear", {Noisy(Tone(W::Square, 90, 0.3f, 60, kHit), 0.5f)}, 0.8f},
        {"Coin", NoteSequence({Tone(W::Square, 988, 0.05f, 0, kClick), Tone(W::Square, 1319, 0.18f, 0, kPluck)}, 0),
         0.45f},
    };
}

} // namespace

const std::vector<ClipRecipe>& BuiltInClipRecipes() {
    // Built on the first call and kept until the program ends, so the pointers FindClipRecipe
    // returns into it stay valid.
    static const std::vector<ClipRecipe> recipes = MakeRecipes();
    return recipes;
}

const ClipRecipe* FindClipRecipe(std::string_view name) {
    for (const ClipRecipe& r : BuiltInClipRecipes())
        if (r.name == name) return &r;
    return nullptr;
}

AudioClipPtr ClipLibrary::Get(std::string_view name) {
    if (auto hit = cache_.find(name); hit != cache_.end()) return hit->second;
    const ClipRecipe* recipe = nullptr;
    // The caller's recipes are searched first, so an added one overrides a built-in of the same
    // name.
    if (auto own = extra_.find(name); own != extra_.end())
        recipe = &own->second;
    else
        recipe = FindClipRecipe(name);
    // Unknown names are not cached, so a recipe added later under that name is still found.
    if (!recipe) return nullptr;
    auto clip = std::make_shared<const AudioClip>(Synthesize(*recipe, sampleRate_));
    cache_.emplace(std::string(name), clip);
    return clip;
}

void ClipLibrary::Add(ClipRecipe recipe) {
    // Drops the clip made from the previous recipe, or Get would keep returning it. Holders of the
    // old clip keep it alive through their own pointer.
    cache_.erase(recipe.name);
    // The key is copied out before the recipe, and its name with it, is moved into the map.
    std::string key = recipe.name;
    extra_.insert_or_assign(std::move(key), std::move(recipe));
}

} // namespace platform::audio
