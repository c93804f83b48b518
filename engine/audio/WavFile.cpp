/*
 * Writes a 44-byte header and then the samples, low byte first whatever the machine's byte order.
 */
#include "engine/audio/WavFile.h"

namespace engine::audio {

std::vector<uint8_t> EncodeWav(const std::vector<int16_t>& samples, int sampleRate) {
    const auto dataBytes = static_cast<uint32_t>(samples.size() * 2);
    const auto rate = static_cast<uint32_t>(sampleRate);
    std::vector<uint8_t> wav;
    wav.reserve(44 + dataBytes);
    auto text = [&](const char* s) {
        for (int i = 0; i < 4; ++i) wav.push_back(static_cast<uint8_t>(s[i]));
    };
    auto le = [&](uint32_t v, int bytes) {
        for (int i = 0; i < bytes; ++i) wav.push_back(static_cast<uint8_t>(v >> (8 * i)));
    };
    text("RIFF");
    // The RIFF size leaves out its own first 8 bytes, so 44 becomes 36: three samples make 6 data
    // bytes, a size of 42 and a file of 50 bytes.
    le(36 + dataBytes, 4);
    text("WAVE");
    text("fmt ");
    le(16, 4);
    le(1, 2);  // PCM
    le(1, 2);  // mono
    le(rate, 4);
    // WavLength divides the data size by this field to get the seconds.
    le(rate * 2, 4);  // bytes a second
    le(2, 2);         // bytes a frame
    le(16, 2);
    text("data");
    le(dataBytes, 4);
    for (int16_t sample : samples) le(static_cast<uint16_t>(sample), 2);
    return wav;
}

}  // namespace engine::audio
