#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>

#include "engine/audio/AudioBackend.h"

namespace engine::sdl {

// Sound through SDL2_mixer: every playing source holds one mixer channel,
// its volume (with its mixer groups'), pan and loop applied each frame.
// Clips are decoded once, when loaded, into the mixer's own sample format.
class SdlAudio : public audio::AudioBackend {
public:
    // nullptr, with the reason in `error`, when no audio device opens.
    static std::shared_ptr<SdlAudio> Open(std::string* error);
    ~SdlAudio() override;
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    void Played(const audio::AudioSource& source) override;
    void Stopped(const audio::AudioSource& source) override;
    void Paused(const audio::AudioSource& source) override;
    void Resumed(const audio::AudioSource& source) override;
    void Changed(const audio::AudioSource& source) override;
    void SetOutputPaused(bool paused) override;
    std::shared_ptr<audio::AudioClip> LoadClip(const std::string& name, const std::vector<uint8_t>& bytes) override;

    // Whether the mixer is sounding the source's channel now (tests).
    bool ChannelPlaying(const audio::AudioSource& source) const;
    bool OutputPaused() const { return _outputPaused; }
    // The output's sample rate and channel count.
    int Frequency() const { return _frequency; }
    int Channels() const { return _channels; }

private:
    SdlAudio(int frequency, int channels, int format);
    int ChannelOf(const audio::AudioSource& source) const;
    void Apply(int channel, const audio::AudioSource& source);

    int _frequency;
    int _channels;
    int _format;
    // Which source a channel plays for: a channel reused by another source
    // belongs to that one, so the first source's late stop leaves it alone.
    std::map<int, const audio::AudioSource*> _owners;
    std::set<int> _held;  // channels their source paused
    bool _outputPaused = false;
};

}  // namespace engine::sdl
