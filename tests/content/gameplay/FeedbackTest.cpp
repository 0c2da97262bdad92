/*
 * Plays a board and checks which sounds and haptic presets reach the platform devices. The fixture
 * installs recording devices in place of real ones, the game's sound and haptics managers send to
 * whatever is installed, and the tests read the records back. The devices are global to the
 * runtime, so they go in before a board is built and come out again after each test.
 */
#include "BoardFixture.h"
#include "gameplay/feedback/HapticsManager.h"
#include "gameplay/feedback/SoundManager.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/RecordingAudioBackend.h"
#include "platform/haptics/RecordingHaptics.h"
#include "platform/runtime/StandardSystems.h"

#include <algorithm>

namespace gameplay_tests {
namespace {

namespace audio = platform::audio;
namespace haptics = platform::haptics;

// A board with recording audio and haptics installed the way the app installs its devices.
class Feedback : public BoardFixture {
protected:
    void SetUp() override {
        auto backend = std::make_unique<audio::RecordingAudioBackend>();
        // Taken before the backend is moved into the audio system, which owns it from then on. The
        // raw pointer is good for as long as audio_ lives, hence audio_ is kept as a member.
        recorder_ = backend.get();
        audio_ = std::make_shared<audio::AudioSystem>(std::move(backend));
        audio_->Init();
        haptics_ = std::make_shared<haptics::RecordingHaptics>();
        platform::runtime::SetAudioSystem(audio_);
        platform::runtime::SetHaptics(haptics_);
    }
    // The devices are uninstalled first, so whatever the board does while it is torn down no
    // longer reaches the recorders.
    void TearDown() override {
        platform::runtime::SetAudioSystem(nullptr);
        platform::runtime::SetHaptics(nullptr);
        BoardFixture::TearDown();
    }
    std::vector<std::string> Clips() const {
        std::vector<std::string> out;
        for (const auto& r : recorder_->Of(audio::AudioRecord::Kind::Play))
            out.push_back(r.clip);
        return out;
    }
    // Counts the records of one preset, so other haptics fired by the board in the same test do
    // not disturb the number.
    int Presets(haptics::HapticPreset preset) const {
        return static_cast<int>(std::count_if(haptics_->records().begin(), haptics_->records().end(),
                                              [&](const auto& r) { return r.preset == preset; }));
    }

    audio::RecordingAudioBackend* recorder_ = nullptr;
    std::shared_ptr<audio::AudioSystem> audio_;
    std::shared_ptr<haptics::RecordingHaptics> haptics_;
};

TEST_F(Feedback, PlayingABoxIsHeardAndFeltThroughThePlatformDevices) {
    Build(MakeLevel({"1", "2"}));
    TapCell(0, 0);
    Seconds(1.0);
    const auto clips = Clips();
    EXPECT_NE(std::find(clips.begin(), clips.end(), "BallCreated"), clips.end());
    EXPECT_NE(std::find(clips.begin(), clips.end(), "BoxReveal"), clips.end()) << "the box above opens";
    EXPECT_GT(Presets(haptics::HapticPreset::Selection), 0);
}

TEST_F(Feedback, EachHapticMomentHasItsPresetAndTheSwitchSilencesThem) {
    Build(MakeLevel({"1"}));
    HapticsManager& manager = *HapticsManager::Instance();
    manager.OnItemPickUp();
    manager.OnMatchDestroy();
    manager.OnLockDestroyed();
    EXPECT_EQ(Presets(haptics::HapticPreset::LightImpact), 1);
    EXPECT_EQ(Presets(haptics::HapticPreset::MediumImpact), 1);
    EXPECT_EQ(Presets(haptics::HapticPreset::HeavyImpact), 1);
    // The count of heavy impacts stays at the 1 from before: with the switch off, the same moment
    // adds no record.
    manager.HapticsEnabled = false;
    manager.OnLockDestroyed();
    EXPECT_EQ(Presets(haptics::HapticPreset::HeavyImpact), 1);
}

// Removes the devices the fixture installed, before the board exists. The fixture's own pointers
// keep the recorders alive, so the test can still read them and find them empty, while the sound
// manager's own list shows that the moments did happen.
TEST_F(Feedback, WithoutDevicesTheMomentsAreOnlyRecorded) {
    platform::runtime::SetAudioSystem(nullptr);
    platform::runtime::SetHaptics(nullptr);
    Build(MakeLevel({"1", "2"}));
    TapCell(0, 0);
    Seconds(0.5);
    EXPECT_FALSE(SoundManager::Instance()->Played().empty());
    EXPECT_TRUE(Clips().empty());
    EXPECT_TRUE(haptics_->records().empty());
}

} // namespace
} // namespace gameplay_tests
