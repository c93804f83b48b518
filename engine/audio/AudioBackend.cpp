/*
 * Picks the sound output in use, keeps the headless output's records and measures WAV data.
 * Callers go through AudioBackend::Current on each use, which asks the running engine first and
 * falls back to one process-wide output. A bundle's sound takes the same path: ClipFromAsset hands
 * its encoded bytes to that output, and the headless one reads no more than the length from them.
 */
#include "engine/audio/AudioBackend.h"

#include "engine/audio/AudioClip.h"
#include "engine/bundles/Asset.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

#include <algorithm>

namespace engine::audio {
namespace {

std::shared_ptr<AudioBackend>& Output() {
    static std::shared_ptr<AudioBackend> output = std::make_shared<HeadlessAudioBackend>();
    return output;
}

}  // namespace

AudioBackend& AudioBackend::Current() {
    if (const Engine* engine = Engine::TryCurrent()) {
        if (const auto device = engine->Devices().Get<AudioBackend>()) return *device;
    }
    // Reached without an engine or when its devices hold no audio output. SetCurrent may free this
    // object, so fetch it anew rather than keep the reference.
    return *Output();
}

void AudioBackend::SetCurrent(std::shared_ptr<AudioBackend> backend) {
    // Replaces the fallback alone: an engine with its own audio device goes on using that one.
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

std::shared_ptr<AudioClip> HeadlessAudioBackend::LoadClip(const std::string& name, const std::vector<uint8_t>& bytes) {
    return std::make_shared<AudioClip>(AudioClip{name, WavLength(bytes), nullptr});
}

namespace {
// Little-endian read; the caller makes sure that four bytes follow `at`. The top byte is widened
// first because shifting it as an int could reach the sign bit.
uint32_t Le32(const std::vector<uint8_t>& b, size_t at) {
    return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (static_cast<uint32_t>(b[at + 3]) << 24);
}
}  // namespace

float WavLength(const std::vector<uint8_t>& bytes) {
    if (bytes.size() < 12 || std::string(bytes.begin(), bytes.begin() + 4) != "RIFF" ||
        std::string(bytes.begin() + 8, bytes.begin() + 12) != "WAVE")
        return 0;
    uint32_t byteRate = 0;
    // Walk the chunks: "fmt " gives the byte rate, "data" the sample bytes.
    for (size_t at = 12; at + 8 <= bytes.size();) {
        const std::string id(bytes.begin() + at, bytes.begin() + at + 4);
        const uint32_t size = Le32(bytes, at + 4);
        // The chunk's body starts at `at` + 8 and the byte rate lies 8 bytes into it, hence 16,
        // and 20 with its own four bytes.
        if (id == "fmt " && at + 20 <= bytes.size()) byteRate = Le32(bytes, at + 16);
        if (id == "data") {
            // A cut-off file counts just the bytes it has. With 88200 of them at 44100 bytes a
            // second the length is 2 seconds; without an earlier "fmt " chunk it is 0.
            const size_t available = std::min<size_t>(size, bytes.size() - at - 8);
            return byteRate ? static_cast<float>(available) / static_cast<float>(byteRate) : 0;
        }
        // Chunks are padded to an even size: one of 5 bytes moves `at` by 8 + 5 + 1 = 14.
        at += 8 + static_cast<size_t>(size) + (size & 1);
    }
    return 0;
}

std::shared_ptr<AudioClip> ClipFromAsset(const engine::AudioClip& asset) {
    return AudioBackend::Current().LoadClip(asset.Name(), asset.EncodedBytes());
}

// Copies names and values out of the source, so a record stays as it was when the source changes
// or goes away. The frame is 0 without an engine.
void HeadlessAudioBackend::Add(Kind kind, const AudioSource& source) {
    const auto& group = source.OutputAudioMixerGroup();
    const Engine* engine = Engine::TryCurrent();
    _records.push_back(Record{kind, source.Clip() ? source.Clip()->name : std::string(),
                              source.Object() ? source.Object()->Name() : std::string(),
                              group ? group->Path() : std::string(), source.EffectiveVolume(), source.Loop(),
                              engine ? engine->Time().frameCount : 0});
}

}  // namespace engine::audio
