// The game's built-in sounds: one named recipe per game moment, synthesised on first use and shared afterwards.
#pragma once

#include "platform/audio/detail/ClipRecipe.h"

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace platform::audio {

// Every built-in recipe, in a fixed order. Names are the clip names the game uses ("BoxTap", "VictorySound", ...).
const std::vector<ClipRecipe>& BuiltInClipRecipes();
// The recipe of that name, or null.
const ClipRecipe* FindClipRecipe(std::string_view name);

class ClipLibrary {
public:
    explicit ClipLibrary(int sampleRate = 44100) : sampleRate_(sampleRate) {}
    // The clip of a built-in recipe, made once; null for an unknown name.
    AudioClipPtr Get(std::string_view name);
    // Registers (or replaces) a recipe of the caller's own; the next Get of its name synthesises it.
    void Add(ClipRecipe recipe);

private:
    int sampleRate_;
    std::map<std::string, ClipRecipe, std::less<>> extra_;
    std::map<std::string, AudioClipPtr, std::less<>> cache_;
};

} // namespace platform::audio
