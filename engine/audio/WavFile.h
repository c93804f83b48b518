#pragma once

#include <cstdint>
#include <vector>

namespace engine::audio {

// A RIFF/WAVE file of 16-bit PCM mono samples at `sampleRate` (the form the
// project's generated sounds take).
std::vector<uint8_t> EncodeWav(const std::vector<int16_t>& samples, int sampleRate);

}  // namespace engine::audio
