#include "platform/audio/AudioSource.h"
#include "platform/audio/SdlMixerAudioBackend.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace platform::audio;

namespace {

// Sets an environment variable for one test and puts the old value back afterwards.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old, had_ = true;
        setenv(name, value, 1);
    }
    ~ScopedEnv() {
        if (had_)
            setenv(name_, old_.c_str(), 1);
        else
            unsetenv(name_);
    }

private:
    const char* name_;
    std::string old_;
    bool had_ = false;
};

} // namespace

TEST(AudioFallback, UnknownDriverFallsBackToDummyAndStillPlays) {
    ScopedEnv env("SDL_AUDIODRIVER", "no-such-driver");
    std::vector<std::string> log;
    auto backend = std::make_unique<SdlMixerAudioBackend>();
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

TEST(AudioFallback, DummyDriverOpensWithoutFallback) {
    ScopedEnv env("SDL_AUDIODRIVER", "dummy");
    auto backend = std::make_unique<SdlMixerAudioBackend>();
    auto* sdl = backend.get();
    AudioSystem system(std::move(backend), [](const std::string&) {});
    ASSERT_TRUE(system.Init());
    EXPECT_FALSE(sdl->UsingFallback());
    EXPECT_EQ(system.DriverName(), "dummy");
}
