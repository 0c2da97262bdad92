/*
 * Turns a recipe into mono samples in three stages: each note is forced into workable ranges, the
 * notes are added into one buffer, and the sum is scaled to the recipe's volume. One noise
 * generator, seeded from the recipe's name, runs through all notes in order. Reordering notes, or
 * adding a noisy one, therefore changes the noise of those that follow, and renaming a recipe
 * changes its noise too.
 */
#include "platform/audio/detail/ClipRecipe.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

namespace platform::audio {

namespace {

constexpr float kMaxClipSeconds = 10;

// NaN needs its own test because std::clamp would pass it through; infinities end up at the nearer
// bound.
float Sane(float v, float lo, float hi, float fallback) {
    return std::isnan(v) ? fallback : std::clamp(v, lo, hi);
}

Note Sanitised(Note n) {
    n.frequency = Sane(n.frequency, 20, 20000, 440);
    // Uses the start frequency cleaned on the line before, so the order matters. Only an exact 0
    // means no sweep; a negative value is raised to 20 Hz.
    n.endFrequency = n.endFrequency == 0 ? n.frequency : Sane(n.endFrequency, 20, 20000, n.frequency);
    n.start = Sane(n.start, 0, kMaxClipSeconds, 0);
    // Keeps the note's end within the ten-second limit: a start of 8 and a duration of 5 leave 2
    // seconds.
    n.duration = Sane(n.duration, 0, kMaxClipSeconds - n.start, 0);
    n.gain = Sane(n.gain, 0, 1, 1);
    n.noiseMix = Sane(n.noiseMix, 0, 1, 0);
    n.envelope.attack = Sane(n.envelope.attack, 0, kMaxClipSeconds, 0);
    n.envelope.decay = Sane(n.envelope.decay, 0, kMaxClipSeconds, 0);
    n.envelope.sustain = Sane(n.envelope.sustain, 0, 1, 1);
    n.envelope.release = Sane(n.envelope.release, 0, kMaxClipSeconds, 0);
    return n;
}

// Level of the envelope at t seconds into a note of the given length.
float EnvelopeAt(const Envelope& e, float t, float length) {
    float level;
    // A zero attack or decay is never divided by, since its branch cannot be taken.
    if (t < e.attack)
        level = t / e.attack;
    else if (t < e.attack + e.decay)
        level = 1 - (1 - e.sustain) * (t - e.attack) / e.decay;
    else
        level = e.sustain;
    // Release scales whatever level was reached, so a note shorter than its attack and decay still
    // fades out.
    float untilEnd = length - t;
    if (untilEnd < e.release) level *= std::max(0.0f, untilEnd / e.release);
    return level;
}

struct Noise {
    std::uint32_t state;
    float Next() {
        state ^= state << 13;
        state ^= state >> 17;
        // These xorshift steps would stay at 0 forever from a state of 0, which is why Seed
        // replaces a zero hash with 1.
        state ^= state << 5;
        return static_cast<float>(state) / 2147483648.0f - 1.0f;
    }
};

std::uint32_t Seed(const std::string& name) {
    std::uint32_t h = 2166136261u;
    for (unsigned char c : name)
        h = (h ^ c) * 16777619u;
    return h == 0 ? 1 : h;
}

float Wave(Waveform w, double phase, Noise& noise) {
    double frac = phase - std::floor(phase);
    switch (w) {
    case Waveform::Sine:
        return static_cast<float>(std::sin(2 * std::numbers::pi * frac));
    case Waveform::Square:
        return frac < 0.5 ? 1.0f : -1.0f;
    case Waveform::Triangle:
        return static_cast<float>(frac < 0.5 ? 4 * frac - 1 : 3 - 4 * frac);
    case Waveform::Saw:
        return static_cast<float>(2 * frac - 1);
    case Waveform::Noise:
        return noise.Next();
    }
    return 0;
}

void Render(const Note& n, int rate, Noise& noise, std::vector<float>& out) {
    auto first = static_cast<std::size_t>(n.start * static_cast<float>(rate));
    auto count = static_cast<std::size_t>(n.duration * static_cast<float>(rate));
    double phase = 0;
    // The second test guards the buffer's end, as start and duration are rounded to samples
    // separately from the total length.
    for (std::size_t i = 0; i < count && first + i < out.size(); ++i) {
        float t = static_cast<float>(i) / static_cast<float>(rate);
        // A zero duration gives a count of 0, so this division is not reached.
        float freq = n.frequency + (n.endFrequency - n.frequency) * (t / n.duration);
        float v = Wave(n.waveform, phase, noise);
        if (n.noiseMix > 0) v = v * (1 - n.noiseMix) + noise.Next() * n.noiseMix;
        out[first + i] += v * n.gain * EnvelopeAt(n.envelope, t, n.duration);
        // Phase counts cycles and is summed sample by sample, which keeps the wave continuous
        // while the frequency sweeps.
        phase += static_cast<double>(freq) / rate;
    }
}

} // namespace

std::vector<Note> NoteSequence(std::vector<Note> notes, float gap, float start) {
    float at = start;
    for (Note& n : notes) {
        n.start = at;
        at += n.duration + gap;
    }
    return notes;
}

AudioClip Synthesize(const ClipRecipe& recipe, int sampleRate) {
    int rate = std::clamp(sampleRate, 8000, 192000);
    std::vector<Note> notes;
    float length = 0;
    for (const Note& raw : recipe.notes) {
        notes.push_back(Sanitised(raw));
        length = std::max(length, notes.back().start + notes.back().duration);
    }
    std::vector<float> samples(static_cast<std::size_t>(length * static_cast<float>(rate)), 0.0f);
    Noise noise{Seed(recipe.name)};
    for (const Note& n : notes)
        Render(n, rate, noise, samples);
    float peak = 0;
    for (float s : samples)
        peak = std::max(peak, std::fabs(s));
    // With a peak of 1.6 and a volume of 0.8 the scale is 0.5. A silent or empty mix gets 0
    // instead of a division by zero.
    float scale = peak > 0 ? Sane(recipe.volume, 0, 1, 0.8f) / peak : 0;
    for (float& s : samples)
        s *= scale;
    return AudioClip(recipe.name, std::move(samples), rate);
}

} // namespace platform::audio
