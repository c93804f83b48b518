#include "engine/audio/AudioBackend.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace engine::audio {
namespace {

std::shared_ptr<AudioBackend>& Output() {
    static std::shared_ptr<AudioBackend> output = std::make_shared<HeadlessAudioBackend>();
    return output;
}

}  // namespace

AudioBackend& AudioBackend::Current() {
    if (const Engine* engine = Engine::TryCurrent(); engine && engine->Devices().audio) return *engine->Devices().audio;
    return *Output();
}

void AudioBackend::SetCurrent(std::shared_ptr<AudioBackend> backend) {
    Output() = backend ? std::move(backend) : std::make_shared<HeadlessAudioBackend>();
}

HeadlessAudioBackend* HeadlessAudioBackend::Current() {
    return dynamic_cast<HeadlessAudioBackend*>(&AudioBackend::Current());
}

std::vector<std::string> HeadlessAudioBackend::PlayedClips() const {
    std::vector<std::string> clips;
    for (const auto& r : _records)
        if (r.kind == Kind::Play) clips.push_back(r.clip);
    return clips;
}

void HeadlessAudioBackend::Add(Kind kind, const AudioSource& source) {
    const auto& group = source.OutputAudioMixerGroup();
    const Engine* engine = Engine::TryCurrent();
    _records.push_back(Record{kind, source.Clip() ? source.Clip()->name : std::string(),
                              source.Object() ? source.Object()->Name() : std::string(),
                              group ? group->Path() : std::string(), source.EffectiveVolume(), source.Loop(),
                              engine ? engine->Time().frameCount : 0});
}

}  // namespace engine::audio
