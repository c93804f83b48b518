#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class AudioClip;
}

namespace engine::audio {

// A sound's data as far as the game can see it: its name and length, and for
// a clip loaded from a file its encoded bytes and the output's decoded form.
struct AudioClip {
    std::string name;
    float length = 0;  // seconds at pitch 1
    // The output's decoded sound (a real mixer's sample buffer), made when
    // the clip is loaded; empty for a clip made in code or a headless output.
    std::shared_ptr<void> decoded;
};

// The length in seconds a RIFF/WAVE header gives (its data chunk over its
// byte rate), or 0 when the bytes are no such file.
float WavLength(const std::vector<uint8_t>& bytes);

// A bundle's sound asset decoded by the current output; nullptr (the asset
// is no sound the output plays) when it does not decode.
std::shared_ptr<AudioClip> ClipFromAsset(const engine::AudioClip& asset);

}  // namespace engine::audio
