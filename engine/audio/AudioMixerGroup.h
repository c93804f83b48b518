#pragma once

#include <memory>
#include <string>

namespace engine::audio {

// A mixer group: sources routed through it are scaled by its volume and
// those of its parents. Named by its path from the root, "Master/Sfx".
class AudioMixerGroup {
public:
    AudioMixerGroup(std::string name, std::shared_ptr<AudioMixerGroup> parent = nullptr)
        : _name(std::move(name)), _parent(std::move(parent)) {}

    const std::string& Name() const { return _name; }
    const std::shared_ptr<AudioMixerGroup>& Parent() const { return _parent; }
    std::string Path() const { return _parent ? _parent->Path() + "/" + _name : _name; }

    float Volume() const { return _volume; }
    void SetVolume(float volume) { _volume = volume; }
    // Own volume times every parent's.
    float EffectiveVolume() const { return _parent ? _volume * _parent->EffectiveVolume() : _volume; }

private:
    std::string _name;
    std::shared_ptr<AudioMixerGroup> _parent;
    float _volume = 1;
};

}  // namespace engine::audio
