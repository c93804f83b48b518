/*
 * Keeps the mixer's groups in a flat list, where the tree exists through parent pointers and paths
 * are built from them. Exposed parameters hold decibels, while groups hold the linear factor
 * sources are multiplied by, so SetFloat writes both. Calling SetVolume on a group directly leaves
 * the parameter's decibels as they were.
 */
#include "engine/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>

namespace engine::audio {

AudioMixer::AudioMixer() : _master(std::make_shared<AudioMixerGroup>("Master")) { _groups.push_back(_master); }

std::shared_ptr<AudioMixerGroup> AudioMixer::FindGroup(const std::string& path) const {
    for (const auto& group : _groups)
        if (group->Path() == path) return group;
    return nullptr;
}

std::shared_ptr<AudioMixerGroup> AudioMixer::FindMatchingGroup(const std::string& subPath) const {
    if (auto exact = FindGroup(subPath)) return exact;
    // "Master/Common" gives the root "Master/" and the name "Common"; a path with several slashes
    // has its middle parts ignored. The slash kept in the root stops "Master2/Common" from
    // matching.
    const size_t first = subPath.find('/'), last = subPath.rfind('/');
    if (first == std::string::npos) return nullptr;
    const std::string root = subPath.substr(0, first) + "/", name = subPath.substr(last + 1);
    for (const auto& group : _groups)
        if (group->Name() == name && group->Path().rfind(root, 0) == 0) return group;
    return nullptr;
}

std::shared_ptr<AudioMixerGroup> AudioMixer::AddGroup(const std::string& path) {
    if (auto found = FindGroup(path)) return found;
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos) return nullptr;  // only "Master" is a root
    // Makes missing parents first: "Master/Sfx/Ui" adds "Master/Sfx", then "Ui" below it.
    // "Other/Sfx" ends at "Other", which has no slash and is no group, so nothing is added.
    auto parent = AddGroup(path.substr(0, slash));
    if (!parent) return nullptr;
    auto group = std::make_shared<AudioMixerGroup>(path.substr(slash + 1), parent);
    _groups.push_back(group);
    return group;
}

void AudioMixer::ExposeVolume(const std::string& parameter, const std::string& groupPath, float decibels) {
    auto group = AddGroup(groupPath);
    if (!group) return;
    // The entry must be there before SetFloat looks it up. Exposing a name again moves it to the
    // new group, and the old group keeps its last volume.
    _parameters[parameter] = Parameter{group, 0};
    SetFloat(parameter, decibels);
}

bool AudioMixer::SetFloat(const std::string& parameter, float decibels) {
    auto it = _parameters.find(parameter);
    if (it == _parameters.end()) return false;
    // The stored value is the clamped one, so GetFloat gives 20 after a SetFloat of 30.
    it->second.decibels = std::clamp(decibels, kSilentDecibels, 20.0f);
    it->second.group->SetVolume(DecibelsToVolume(it->second.decibels));
    return true;
}

bool AudioMixer::GetFloat(const std::string& parameter, float& decibels) const {
    auto it = _parameters.find(parameter);
    if (it == _parameters.end()) return false;
    decibels = it->second.decibels;
    return true;
}

float AudioMixer::DecibelsToVolume(float decibels) {
    // 20 dB gives a factor of 10 and -20 dB gives 0.1. The bottom of the range is cut to a true 0
    // instead of 0.0001.
    return decibels <= kSilentDecibels ? 0.0f : std::pow(10.0f, decibels / 20.0f);
}

float AudioMixer::VolumeToDecibels(float volume) {
    // The early case keeps zero and negative volumes away from the logarithm.
    return volume <= 0.0001f ? kSilentDecibels : std::max(kSilentDecibels, 20.0f * std::log10(volume));
}

}  // namespace engine::audio
