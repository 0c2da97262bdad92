/*
 * Keeps a tree of volume groups and the named parameters that control them. Volumes are stored in
 * decibels and turned into linear factors when Gain is asked for. AudioMixer owns the groups in
 * one list, and its exposed parameters map a name to one of them, so SetFloat and GetFloat work
 * without the caller holding the group.
 */
#include "platform/audio/detail/AudioMixer.h"

#include <algorithm>
#include <cmath>

namespace platform::audio {

// 0 dB gives 1, and -20 dB, if above the silence floor, gives 0.1. The floor itself gives exactly
// 0, which the power alone never would.
float DbToLinear(float dB) {
    if (std::isnan(dB) || dB <= kSilentDb) return 0;
    return std::pow(10.0f, std::min(dB, kMaxDb) / 20.0f);
}

float LinearToDb(float linear) {
    if (std::isnan(linear) || linear <= 0) return kSilentDb;
    return std::clamp(20.0f * std::log10(linear), kSilentDb, kMaxDb);
}

AudioMixerGroup::AudioMixerGroup(std::string name, std::weak_ptr<AudioMixer> mixer,
                                 std::shared_ptr<AudioMixerGroup> parent)
    : name_(std::move(name)), mixer_(std::move(mixer)), parent_(std::move(parent)) {}

void AudioMixerGroup::SetVolumeDb(float dB) {
    if (!std::isnan(dB)) volumeDb_ = std::clamp(dB, kSilentDb, kMaxDb);
}

float AudioMixerGroup::Gain() const {
    float gain = DbToLinear(volumeDb_);
    // Multiplying factors equals adding decibels: a group at -20 under a parent at -20 gives 0.1 *
    // 0.1 = 0.01. One silent ancestor silences the group, and the walk stops there.
    for (auto* g = parent_.get(); g && gain > 0; g = g->parent_.get())
        gain *= DbToLinear(g->volumeDb_);
    return gain;
}

std::shared_ptr<AudioMixer> AudioMixer::Create(std::string name) {
    std::shared_ptr<AudioMixer> mixer(new AudioMixer(std::move(name)));
    // The master has no parent, which ends the walk in Gain.
    mixer->groups_.push_back(std::make_shared<AudioMixerGroup>("Master", mixer, nullptr));
    return mixer;
}

std::shared_ptr<AudioMixer> AudioMixer::CreateGameMixer() {
    auto mixer = Create("GameMixer");
    auto music = mixer->AddGroup("Music");
    auto effects = mixer->AddGroup("Effects");
    mixer->ExposeVolume("MasterVolume", mixer->master());
    mixer->ExposeVolume("MusicVolume", music);
    mixer->ExposeVolume("FXVolume", effects);
    return mixer;
}

bool AudioMixer::Owns(const AudioMixerGroupPtr& group) const {
    return group && std::find(groups_.begin(), groups_.end(), group) != groups_.end();
}

AudioMixerGroupPtr AudioMixer::AddGroup(std::string name, AudioMixerGroupPtr parent) {
    // A null parent, or one belonging to another mixer, is replaced by the master, so a chain of
    // parents stays within one mixer.
    if (!Owns(parent)) parent = master();
    groups_.push_back(std::make_shared<AudioMixerGroup>(std::move(name), weak_from_this(), std::move(parent)));
    return groups_.back();
}

// Matches any part of the name, case-sensitively; an empty text matches every group.
std::vector<AudioMixerGroupPtr> AudioMixer::FindMatchingGroups(const std::string& text) const {
    std::vector<AudioMixerGroupPtr> found;
    for (const auto& g : groups_)
        if (g->name().find(text) != std::string::npos) found.push_back(g);
    return found;
}

// Names are not checked for duplicates, so the group added first wins.
AudioMixerGroupPtr AudioMixer::FindGroup(const std::string& name) const {
    for (const auto& g : groups_)
        if (g->name() == name) return g;
    return nullptr;
}

bool AudioMixer::ExposeVolume(const std::string& parameter, const AudioMixerGroupPtr& group) {
    if (!Owns(group)) return false;
    // Exposing a name again moves it to the new group.
    exposed_[parameter] = group;
    return true;
}

bool AudioMixer::SetFloat(const std::string& parameter, float dB) {
    auto it = exposed_.find(parameter);
    // SetVolumeDb would silently ignore NaN; refusing it here keeps true meaning that a volume was
    // set. That volume may still be clamped, so GetFloat can return another number than was
    // passed.
    if (it == exposed_.end() || std::isnan(dB)) return false;
    it->second->SetVolumeDb(dB);
    return true;
}

bool AudioMixer::GetFloat(const std::string& parameter, float& value) const {
    auto it = exposed_.find(parameter);
    if (it == exposed_.end()) return false;
    value = it->second->volumeDb();
    return true;
}

} // namespace platform::audio
