#pragma once

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace engine::video {

// One decoded picture: its place in the stream, its time in seconds from the
// stream's start and its pixels (32-bit ARGB, rows from the top).
struct DecodedFrame {
    int64_t index = -1;
    double time = 0;
    int width = 0;
    int height = 0;
    std::vector<uint32_t> argb;
};

// Reads the first video stream of a file frame by frame. The file is read
// through our own reader: bounded in size, and a source that stalls (a pipe
// nobody writes to) is waited on only while `abort` stays false.
class VideoDecoder {
public:
    enum class Result { Frame, End, Error };

    VideoDecoder();
    ~VideoDecoder();
    VideoDecoder(const VideoDecoder&) = delete;
    VideoDecoder& operator=(const VideoDecoder&) = delete;

    // Opens the file and its video stream; false, with Error(), when it can't.
    // Frames come out at outWidth x outHeight, or at the stream's own size
    // when either is 0. `threads` is the decoder's thread count (0: FFmpeg's choice).
    bool Open(const std::filesystem::path& file, const std::atomic<bool>* abort = nullptr, int outWidth = 0,
              int outHeight = 0, int threads = 1);
    // The next frame into `frame` (its pixel buffer is reused); End after the
    // last, Error (with Error()) on damaged data.
    Result Next(DecodedFrame& frame);

    const std::string& Error() const { return _error; }
    int Width() const { return _outWidth; }
    int Height() const { return _outHeight; }
    int SourceWidth() const;
    int SourceHeight() const;
    double FrameRate() const { return _frameRate; }
    // Seconds, from the container (0 when it does not say).
    double Duration() const { return _duration; }
    // The frames the container announces, else the duration at the frame rate.
    int64_t FrameCount() const { return _frameCount; }

private:
    struct State;
    bool Fail(std::string message);

    std::unique_ptr<State> _state;
    std::string _error;
    int _outWidth = 0;
    int _outHeight = 0;
    double _frameRate = 0;
    double _duration = 0;
    int64_t _frameCount = 0;
    int64_t _decoded = 0;
};

}  // namespace engine::video
