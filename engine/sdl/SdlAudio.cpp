/*
 * Plays audio sources through SDL2_mixer channels. Open starts the device and records the format
 * it really got; LoadClip decodes into that format, and Played puts the decoded chunk on a channel
 * and notes the source as its owner. The other calls find their channel through that owner table,
 * and do nothing for a source that has none. Two kinds of pause are kept apart, a source's own and
 * that of the whole output, and a channel sounds only when neither holds it.
 */
#include "engine/sdl/SdlAudio.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"

namespace engine::sdl {
namespace {

// Channels the mixer holds at once; more simultaneous sources take the
// channel that started first.
constexpr int kMixChannels = 32;
// Largest sound file decoded into memory.
constexpr size_t kMaxClipBytes = 64u << 20;

// Rounds the format's bits up to whole bytes: 16 bits give (16 + 7) / 8 = 2, 32 bits give 4.
int BytesPerSample(int format) { return (SDL_AUDIO_BITSIZE(static_cast<uint16_t>(format)) + 7) / 8; }

}  // namespace

std::shared_ptr<SdlAudio> SdlAudio::Open(std::string* error) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        if (error) *error = std::string("no audio: ") + SDL_GetError();
        return nullptr;
    }
    Mix_Init(MIX_INIT_OGG);
    if (Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        if (error) *error = std::string("no audio device: ") + Mix_GetError();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    Mix_AllocateChannels(kMixChannels);
    int frequency = 0, channels = 0;
    uint16_t format = 0;
    // The device may open with another rate or format than asked for, and clip lengths are worked
    // out from the real one.
    Mix_QuerySpec(&frequency, &format, &channels);
    // The constructor is private, so std::make_shared could not reach it.
    return std::shared_ptr<SdlAudio>(new SdlAudio(frequency, channels, format));
}

SdlAudio::SdlAudio(int frequency, int channels, int format)
    : _frequency(frequency), _channels(channels), _format(format) {}

SdlAudio::~SdlAudio() {
    // Clips still held by the game keep their chunks; the halt makes sure no
    // channel reads one after this.
    Mix_HaltChannel(-1);
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    // SDL_WasInit(0) lists the subsystems still running; with none left, this was the last user of
    // SDL.
    if (SDL_WasInit(0) == 0) SDL_Quit();  // the window closed first
}

std::shared_ptr<audio::AudioClip> SdlAudio::LoadClip(const std::string& name, const std::vector<uint8_t>& bytes) {
    if (bytes.empty() || bytes.size() > kMaxClipBytes) return nullptr;
    SDL_RWops* stream = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    // The 1 has the mixer close the stream, also when decoding fails.
    Mix_Chunk* chunk = stream ? Mix_LoadWAV_RW(stream, 1) : nullptr;
    if (!chunk) return nullptr;
    auto clip = std::make_shared<audio::AudioClip>();
    clip->name = name;
    // A frame is one sample for each channel. In 16-bit stereo it is 4 bytes, so 176400 bytes at
    // 44100 Hz last 176400 / 4 / 44100 = 1 second.
    const double frameBytes = static_cast<double>(BytesPerSample(_format)) * _channels;
    clip->length = static_cast<float>(chunk->alen / frameBytes / _frequency);
    clip->decoded = std::shared_ptr<Mix_Chunk>(chunk, [](Mix_Chunk* c) {
        // A channel may still read the chunk: halt those first.
        for (int i = 0, n = Mix_AllocateChannels(-1); i < n; ++i)
            if (Mix_GetChunk(i) == c) Mix_HaltChannel(i);
        Mix_FreeChunk(c);
    });
    return clip;
}

// An entry outlives its sound: when a clip runs out, its channel stays listed until the source
// stops or another takes the channel over. A channel found here may therefore be silent, which is
// why ChannelPlaying also asks the mixer.
int SdlAudio::ChannelOf(const audio::AudioSource& source) const {
    for (const auto& [channel, owner] : _owners)
        if (owner == &source) return channel;
    return -1;
}

void SdlAudio::Apply(int channel, const audio::AudioSource& source) {
    const float volume = std::clamp(source.EffectiveVolume(), 0.0f, 1.0f);
    Mix_Volume(channel, static_cast<int>(std::lround(volume * MIX_MAX_VOLUME)));
    const float pan = source.PanStereo();
    // Pan runs from -1 (left) to 1 (right) and only lowers the far side: 0 gives 255 and 255, 0.5
    // gives 128 on the left and 255 on the right.
    const auto left = static_cast<uint8_t>(std::lround(255 * std::min(1.0f, 1.0f - pan)));
    const auto right = static_cast<uint8_t>(std::lround(255 * std::min(1.0f, 1.0f + pan)));
    Mix_SetPanning(channel, left, right);
}

void SdlAudio::Played(const audio::AudioSource& source) {
    // A source played again gives up its old channel first, so it holds one at most.
    Stopped(source);
    const auto& clip = source.Clip();
    auto* chunk = clip ? static_cast<Mix_Chunk*>(clip->decoded.get()) : nullptr;
    if (!chunk) return;  // a clip made in code has nothing to sound
    int channel = Mix_PlayChannel(-1, chunk, source.Loop() ? -1 : 0);
    if (channel < 0) {
        // Every channel busy: the oldest gives way.
        const int oldest = Mix_GroupOldest(-1);
        if (oldest < 0) return;
        Mix_HaltChannel(oldest);
        channel = Mix_PlayChannel(oldest, chunk, source.Loop() ? -1 : 0);
        if (channel < 0) return;
    }
    // Overwrites the former owner, whose later calls then find no channel and cannot disturb this
    // sound.
    _owners[channel] = &source;
    // A pause mark left by the channel's former owner would keep this sound from resuming with the
    // output.
    _held.erase(channel);
    Apply(channel, source);
    // A sound started while the output is paused waits with the rest, and SetOutputPaused(false)
    // lets it go.
    if (_outputPaused) Mix_Pause(channel);
}

void SdlAudio::Stopped(const audio::AudioSource& source) {
    const int channel = ChannelOf(source);
    if (channel < 0) return;
    _owners.erase(channel);
    _held.erase(channel);
    Mix_HaltChannel(channel);
}

void SdlAudio::Paused(const audio::AudioSource& source) {
    if (const int channel = ChannelOf(source); channel >= 0) {
        _held.insert(channel);
        Mix_Pause(channel);
    }
}

void SdlAudio::Resumed(const audio::AudioSource& source) {
    if (const int channel = ChannelOf(source); channel >= 0) {
        _held.erase(channel);
        // With the output paused only the mark is cleared; the channel resumes when the output
        // does.
        if (!_outputPaused) Mix_Resume(channel);
    }
}

void SdlAudio::Changed(const audio::AudioSource& source) {
    if (const int channel = ChannelOf(source); channel >= 0) Apply(channel, source);
}

void SdlAudio::SetOutputPaused(bool paused) {
    _outputPaused = paused;
    if (paused) {
        Mix_Pause(-1);
        return;
    }
    // Back from the background: every channel but those its source paused.
    for (const auto& [channel, owner] : _owners)
        if (!_held.count(channel)) Mix_Resume(channel);
}

bool SdlAudio::ChannelPlaying(const audio::AudioSource& source) const {
    const int channel = ChannelOf(source);
    return channel >= 0 && Mix_Playing(channel) && !Mix_Paused(channel);
}

}  // namespace engine::sdl
