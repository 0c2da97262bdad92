/*
 * Opens one rumble device and lets a pattern player drive it. Presets, custom patterns and the
 * plain vibration all go through PlayPattern; the player times the pulses as Update advances it,
 * and its callback comes back into Rumble, which talks to SDL. Without an open device PlayPattern
 * starts nothing.
 */
#include "platform/haptics/SdlHaptics.h"

#include <SDL.h>
#include <algorithm>
#include <cmath>

namespace platform::haptics {

struct SdlHaptics::Device {
    Uint32 subsystems = 0;
    SDL_GameController* controller = nullptr;
    SDL_Haptic* haptic = nullptr;

    // Handles are closed before the subsystems they belong to; the mask holds just those whose
    // start succeeded here.
    ~Device() {
        if (controller) SDL_GameControllerClose(controller);
        if (haptic) SDL_HapticClose(haptic);
        if (subsystems) SDL_QuitSubSystem(subsystems);
    }
    bool Any() const { return controller || haptic; }

    void OpenController() {
        if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) return;
        subsystems |= SDL_INIT_GAMECONTROLLER;
        for (int i = 0; i < SDL_NumJoysticks() && !controller; ++i) {
            if (!SDL_IsGameController(i)) continue;
            controller = SDL_GameControllerOpen(i);
            // A controller without rumble is closed and cleared again, which keeps the loop
            // searching.
            if (controller && !SDL_GameControllerHasRumble(controller)) {
                SDL_GameControllerClose(controller);
                controller = nullptr;
            }
        }
    }

    void OpenHaptic() {
        if (SDL_InitSubSystem(SDL_INIT_HAPTIC) != 0) return;
        subsystems |= SDL_INIT_HAPTIC;
        for (int i = 0; i < SDL_NumHaptics() && !haptic; ++i) {
            haptic = SDL_HapticOpen(i);
            if (haptic && (SDL_HapticRumbleSupported(haptic) != SDL_TRUE || SDL_HapticRumbleInit(haptic) != 0)) {
                SDL_HapticClose(haptic);
                haptic = nullptr;
            }
        }
    }
};

SdlHaptics::SdlHaptics() : player_([this](float a, int ms) { Rumble(a, ms); }) {}
SdlHaptics::~SdlHaptics() {
    Close();
}

bool SdlHaptics::Open() {
    // The current device is let go before the search, so a failed search leaves none open.
    Close();
    auto device = std::make_unique<Device>();
    device->OpenController();
    if (!device->controller) device->OpenHaptic();
    if (device->Any()) device_ = std::move(device);
    return device_ != nullptr;
}

void SdlHaptics::Close() {
    // The player goes first: stopping a pattern in progress calls Rumble(0, 0), which needs
    // device_ to still be there.
    player_.Stop();
    device_.reset();
}

bool SdlHaptics::IsSupported() const {
    return device_ != nullptr;
}

void SdlHaptics::PlayPattern(const HapticPattern& pattern) {
    if (device_) player_.Play(pattern);
}

void SdlHaptics::Rumble(float amplitude, int durationMs) {
    if (!device_) return;
    auto ms = static_cast<Uint32>(std::clamp(durationMs, 0, kMaxPulseMs));
    float a = std::clamp(amplitude, 0.0f, 1.0f);
    if (device_->controller) {
        // Both motors get the same level: 0.5 * 65535 = 32767.5 rounds to 32768. A level of 0
        // stops the rumble.
        auto level = static_cast<Uint16>(std::lround(a * 65535.0f));
        SDL_GameControllerRumble(device_->controller, level, level, ms);
    } else if (a <= 0) {
        SDL_HapticRumbleStop(device_->haptic);
    } else {
        SDL_HapticRumblePlay(device_->haptic, a, ms);
    }
}

} // namespace platform::haptics
