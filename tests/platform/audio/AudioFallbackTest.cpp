/*
 * Runs the SDL mixer backend against real SDL audio drivers that need no sound card. It covers the
 * fall back to the dummy driver when the requested one is unknown or cannot open, and reads back
 * what the disk driver wrote to prove that sound comes out. The driver is chosen through
 * environment variables, so these must be set before Init.
 */
#include "platform/audio/AudioSource.h"
#include "platform/audio/detail/SdlMixerAudioBackend.h"

#include <SDL.h>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>

#include <unistd.h>
#include <iterator>
#include <string>
#include <vector>

using namespace platform::audio;

namespace {

// Sets an environment variable for one test and puts the old value back afterwards.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : name_(name) {
        // The old value is copied before setenv runs, because the pointer from getenv may not
        // survive the change.
        if (const char* old = std::getenv(name)) old_ = old, had_ = true;
        setenv(name, value, 1);
    }
    ~ScopedEnv() {
        // A variable that was unset before is removed again, since an empty value is not the same
        // as none.
        if (had_)
            setenv(name_, old_.c_str(), 1);
        else
            unsetenv(name_);
    }

private:
    // Only the pointer is kept, so the name must outlive this object; string literals do.
    const char* name_;
    std::string old_;
    bool had_ = false;
};

} // namespace

TEST(AudioFallback, UnknownDriverFallsBackToDummyAndStillPlays) {
    // Declared first and therefore destroyed last, after the audio system has closed.
    ScopedEnv env("SDL_AUDIODRIVER", "no-such-driver");
    std::vector<std::string> log;
    auto backend = std::make_unique<SdlMixerAudioBackend>();
    // The system takes ownership of the backend, so this pointer is valid only as long as the
    // system lives.
    auto* sdl = backend.get();
    AudioSystem system(std::move(backend), [&](const std::string& line) { log.push_back(line); });

    ASSERT_TRUE(system.Init());
    EXPECT_EQ(system.DriverName(), "dummy");
    EXPECT_TRUE(sdl->UsingFallback());
    ASSERT_FALSE(log.empty());
    EXPECT_NE(log.back().find("dummy"), std::string::npos);

    // The real mixer path: start, re-gain, pitch-resample and stop voices on the dummy device.
    AudioSource source(system);
    source.SetClip(system.clips().Get("VictorySound"));
    source.SetPitch(1.5f);
    source.Play();
    // Starts a voice on the backend directly, bypassing the system, under an id that the test
    // stops itself below.
    EXPECT_TRUE(sdl->Start({999, system.clips().Get("BoxTap"), 1, 1, 0.5f, false, true}));
    system.mixer()->SetFloat("FXVolume", -6);
    source.SetOutputAudioMixerGroup(system.mixer()->FindGroup("Effects"));
    system.Update(0.01f);
    EXPECT_TRUE(source.isPlaying());
    source.Stop();
    sdl->Stop(999);
    sdl->Stop(12345); // unknown voices are ignored
    system.Shutdown();
    EXPECT_FALSE(system.IsOpen());
    EXPECT_TRUE(system.Init()) << "a second open after a close works too";
}

TEST(AudioFallback, DeviceThatWillNotOpenFallsBackEvenWhenTheAppHoldsAudio) {
    // The disk driver initialises but cannot open its device in a missing folder.
    ScopedEnv driver("SDL_AUDIODRIVER", "disk");
    ScopedEnv out("SDL_DISKAUDIOFILE", (::testing::TempDir() + "no-such-folder/out.raw").c_str());
    // Plays the part of an application that already uses SDL audio. SDL counts the holds on a
    // subsystem, so the fallback may release only its own.
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_AUDIO), 0);
    std::vector<std::string> log;
    auto backend = std::make_unique<SdlMixerAudioBackend>();
    auto* sdl = backend.get();
    {
        AudioSystem system(std::move(backend), [&](const std::string& line) { log.push_back(line); });
        ASSERT_TRUE(system.Init());
        EXPECT_TRUE(sdl->UsingFallback());
        EXPECT_EQ(system.DriverName(), "dummy");
    }
    // The system was destroyed with the block above, so only the hold taken by this test can keep
    // the subsystem running.
    EXPECT_NE(SDL_WasInit(SDL_INIT_AUDIO), 0u) << "the application's hold on the subsystem is left alone";
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

TEST(AudioFallback, DummyDriverOpensWithoutFallback) {
    ScopedEnv env("SDL_AUDIODRIVER", "dummy");
    auto backend = std::make_unique<SdlMixerAudioBackend>();
    auto* sdl = backend.get();
    AudioSystem system(std::move(backend), [](const std::string&) {});
    ASSERT_TRUE(system.Init());
    EXPECT_FALSE(sdl->UsingFallback());
    EXPECT_EQ(system.DriverName(), "dummy");
}

TEST(SdlMixerOutput, ResampledVoicesReachTheDevice) {
    // SDL's disk driver writes what the device would play to a file: the mixed output must not be silence.
    // One file per process, so two test runs at once never share it.
    std::string file = ::testing::TempDir() + "tessaloop-audio-out-" + std::to_string(::getpid()) + ".raw";
    ScopedEnv driver("SDL_AUDIODRIVER", "disk");
    ScopedEnv out("SDL_DISKAUDIOFILE", file.c_str());
    {
        AudioSystem system(std::make_unique<SdlMixerAudioBackend>(), [](const std::string&) {});
        ASSERT_TRUE(system.Init());
        ASSERT_EQ(system.DriverName(), "disk");
        AudioSource source(system);
        source.SetClip(system.clips().Get("CustomerReveal"));
        // Looping keeps the voice sounding through the whole delay, however short the clip is.
        source.SetLoop(true);
        source.SetPitch(0.8f);
        source.Play();
        // The device is fed by SDL's audio thread in real time, so the test has to wait for
        // output.
        SDL_Delay(300);
    }
    // The block above closed the device first, so the file is complete when it is read.
    std::ifstream in(file, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Removed before the checks, so a failing one leaves no file behind.
    std::remove(file.c_str());
    ASSERT_GT(bytes.size(), 4096u);
    int loud = 0;
    for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
        // Joins two bytes, low one first, into a signed 16-bit sample. Going through uint8_t
        // prevents a negative char from filling the high bits. For example E9 03 gives 1001, which
        // just counts as loud.
        auto sample = static_cast<std::int16_t>(static_cast<std::uint8_t>(bytes[i]) |
                                                (static_cast<std::uint8_t>(bytes[i + 1]) << 8));
        if (sample > 1000 || sample < -1000) ++loud;
    }
    EXPECT_GT(loud, 1000);
}
