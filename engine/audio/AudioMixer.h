#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioMixerGroup.h"

namespace engine::audio {

// A tree of mixer groups below "Master" and the volume parameters it exposes
// by name, each in decibels on one group (0 dB full, -80 dB silent).
class AudioMixer {
public:
    AudioMixer();

    const std::shared_ptr<AudioMixerGroup>& Master() const { return _master; }
    // The group at "Master/Sfx" style path, made below its parent on first
    // use by AddGroup; FindGroup gives nullptr for a path never added.
    std::shared_ptr<AudioMixerGroup> AddGroup(const std::string& path);
    std::shared_ptr<AudioMixerGroup> FindGroup(const std::string& path) const;
    // The first group matching a sub-path: the exact path, else a group of
    // the path's last name somewhere below its first ("Master/Common" finds
    // "Master/Sounds/Common"); nullptr when none does.
    std::shared_ptr<AudioMixerGroup> FindMatchingGroup(const std::string& subPath) const;

    // Names a group's volume as a parameter, starting at `decibels`.
    void ExposeVolume(const std::string& parameter, const std::string& groupPath, float decibels = 0);
    // False for a parameter never exposed.
    bool SetFloat(const std::string& parameter, float decibels);
    bool GetFloat(const std::string& parameter, float& decibels) const;

    static float DecibelsToVolume(float decibels);
    static float VolumeToDecibels(float volume);
    static constexpr float kSilentDecibels = -80.0f;

private:
    struct Parameter {
        std::shared_ptr<AudioMixerGroup> group;
        float decibels = 0;
    };
    std::shared_ptr<AudioMixerGroup> _master;
    std::vector<std::shared_ptr<AudioMixerGroup>> _groups;
    std::map<std::string, Parameter> _parameters;
};

}  // namespace engine::audio
