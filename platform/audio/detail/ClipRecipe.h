// How to make a clip without an audio file: a list of notes (tone or noise, pitch sweep, ADSR envelope) mixed into
// one mono buffer. Synthesis is deterministic: the same recipe always gives the same samples.
#pragma once

#include "platform/audio/detail/AudioClip.h"

#include <string>
#include <vector>

namespace platform::audio {

enum class Waveform { Sine, Square, Triangle, Saw, Noise };

// Attack, decay and release in seconds; sustain is the level held between decay and release (0..1).
struct Envelope {
    float attack = 0.005f, decay = 0.04f, sustain = 0.6f, release = 0.05f;
};

struct Note {
    Waveform waveform = Waveform::Sine;
    float frequency = 440;  // hertz at the start
    float endFrequency = 0; // hertz at the end (a linear sweep); 0 keeps the start frequency
    float start = 0;        // seconds from the clip's start
    float duration = 0.1f;  // seconds
    float gain = 1;         // 0..1
    float noiseMix = 0;     // 0..1 of white noise blended into a tone
    Envelope envelope{};
};

struct ClipRecipe {
    std::string name;
    std::vector<Note> notes;
    float volume = 0.8f; // peak level of the whole clip
};

// Notes played one after another, each `gap` seconds after the previous one ends, starting at `start`.
std::vector<Note> NoteSequence(std::vector<Note> notes, float gap, float start = 0);

// Renders a recipe at the given sample rate. Out-of-range values (negative times, NaN, absurd frequencies, clips
// longer than ten seconds) are clamped, never trusted.
AudioClip Synthesize(const ClipRecipe& recipe, int sampleRate = 44100);

} // namespace platform::audio
