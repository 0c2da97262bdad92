/*
 * Ties the game-facing audio object to a shared voice table, which holds the backend and the log,
 * and to the game mixer. Init opens the output, the engine loop then calls Update, and Shutdown,
 * also run by the destructor, silences and closes it. Voices are kept apart from the output, so
 * they start and expire even when Init returns false.
 */
#include "platform/audio/AudioSystem.h"

#include "platform/audio/detail/SdlMixerAudioBackend.h"
#include "platform/audio/detail/VoiceTable.h"

#include "platform/log/Log.h"

namespace platform::audio {

namespace {
// Audio lines are warnings of the one engine log: a player's sound is missing or degraded.
void LogToEngine(const std::string& line) {
    Log::Warning(line);
}
} // namespace

AudioSystem::AudioSystem(std::unique_ptr<IAudioBackend> backend, AudioLog log)
    : voices_(
          std::make_shared<detail::VoiceTable>(backend ? std::move(backend) : std::make_unique<SdlMixerAudioBackend>(),
                                               log ? std::move(log) : AudioLog(LogToEngine))),
      mixer_(AudioMixer::CreateGameMixer()) {}

AudioSystem::~AudioSystem() {
    Shutdown();
}

bool AudioSystem::Init() {
    if (voices_->backend().IsOpen()) return true;
    bool ok = voices_->backend().Open(voices_->log());
    if (!ok) voices_->log()("[Audio] no audio output; sounds play silently");
    return ok;
}

void AudioSystem::Shutdown() {
    // Voices go first, so the backend gets their stops while it is still open.
    voices_->StopAll();
    voices_->backend().Close();
}

bool AudioSystem::IsOpen() const {
    return voices_->backend().IsOpen();
}
std::string AudioSystem::DriverName() const {
    return voices_->backend().DriverName();
}
IAudioBackend& AudioSystem::backend() {
    return voices_->backend();
}
std::size_t AudioSystem::PlayingVoiceCount() const {
    return voices_->size();
}

void AudioSystem::Update(float deltaSeconds) {
    // Ended voices are dropped before the gain pass, so it does not touch them.
    voices_->Advance(deltaSeconds);
    voices_->RefreshGains();
}

} // namespace platform::audio
