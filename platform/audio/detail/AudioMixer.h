// A mixer: a tree of groups, each with a volume in decibels, and named exposed parameters bound to group volumes.
// Sources routed to a group are scaled by the gain of the group and of every parent up to the master group.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace platform::audio {

class AudioMixer;

// Decibels at or below this are silence.
inline constexpr float kSilentDb = -80.0f;
inline constexpr float kMaxDb = 20.0f;
// 10^(dB/20), with -80 dB and below giving exactly 0.
float DbToLinear(float dB);
// 20·log10(linear), with 0 and below (or NaN) giving -80 dB.
float LinearToDb(float linear);

class AudioMixerGroup {
public:
    AudioMixerGroup(std::string name, std::weak_ptr<AudioMixer> mixer, std::shared_ptr<AudioMixerGroup> parent);
    const std::string& name() const { return name_; }
    std::shared_ptr<AudioMixer> audioMixer() const { return mixer_.lock(); }
    const std::shared_ptr<AudioMixerGroup>& parent() const { return parent_; }
    float volumeDb() const { return volumeDb_; }
    void SetVolumeDb(float dB);
    // Linear gain of this group times that of its parents.
    float Gain() const;

private:
    std::string name_;
    std::weak_ptr<AudioMixer> mixer_;
    std::shared_ptr<AudioMixerGroup> parent_;
    float volumeDb_ = 0;
};

using AudioMixerGroupPtr = std::shared_ptr<AudioMixerGroup>;

class AudioMixer : public std::enable_shared_from_this<AudioMixer> {
public:
    // A mixer with one group, "Master".
    static std::shared_ptr<AudioMixer> Create(std::string name);
    // The game's mixer: "Master" with "Music" and "Effects" below it; "MasterVolume", "MusicVolume" and "FXVolume"
    // are exposed, all at 0 dB.
    static std::shared_ptr<AudioMixer> CreateGameMixer();

    const std::string& name() const { return name_; }
    const AudioMixerGroupPtr& master() const { return groups_.front(); }
    // A new group below `parent` (the master group when null or from another mixer).
    AudioMixerGroupPtr AddGroup(std::string name, AudioMixerGroupPtr parent = nullptr);
    // Groups whose name contains `text` (all for an empty text), in creation order.
    std::vector<AudioMixerGroupPtr> FindMatchingGroups(const std::string& text) const;
    AudioMixerGroupPtr FindGroup(const std::string& name) const;

    // Binds a parameter name to a group's volume. Returns false when the group is not in this mixer.
    bool ExposeVolume(const std::string& parameter, const AudioMixerGroupPtr& group);
    // Sets an exposed parameter in dB (clamped to -80..20). False, with nothing changed, for an unknown name or NaN.
    bool SetFloat(const std::string& parameter, float dB);
    // Reads an exposed parameter into `value`; false (value untouched) for an unknown name.
    bool GetFloat(const std::string& parameter, float& value) const;
    // Puts a parameter back to 0 dB.
    bool ClearFloat(const std::string& parameter) { return SetFloat(parameter, 0); }

private:
    explicit AudioMixer(std::string name) : name_(std::move(name)) {}
    bool Owns(const AudioMixerGroupPtr& group) const;

    std::string name_;
    std::vector<AudioMixerGroupPtr> groups_;
    std::map<std::string, AudioMixerGroupPtr> exposed_;
};

using AudioMixerPtr = std::shared_ptr<AudioMixer>;

} // namespace platform::audio
