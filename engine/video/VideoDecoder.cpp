/*
 * Decodes the video stream of a file or pipe into pictures of a fixed output size. Open builds
 * FFmpeg's objects over its own read and seek callbacks and checks the limits; Next then hands out
 * one picture per call until it reports the end or an error. State owns the descriptor and
 * FFmpeg's objects, and a failed Open drops it, after which Next reports an error. The abort flag
 * is looked at while reading bytes, so it takes effect at the next read.
 */
#include "engine/video/VideoDecoder.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstring>
#include <mutex>

#include "engine/io/InputLimits.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/imgutils.h>
#include <libswscale/swscale.h>
}

namespace engine::video {

namespace {

constexpr int kReadBufferBytes = 64 * 1024;
// The longest single wait for bytes, and so about how long a raised abort flag can go unnoticed
// while the source is silent.
constexpr int kPollMilliseconds = 20;

std::string AvError(int code) {
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(code, text, sizeof text);
    return text;
}

}  // namespace

// The file, FFmpeg's objects over it and the picture converter.
struct VideoDecoder::State {
    int fd = -1;
    const std::atomic<bool>* abort = nullptr;
    uint64_t bytesRead = 0;
    bool seekable = false;
    AVIOContext* io = nullptr;
    AVFormatContext* format = nullptr;
    AVCodecContext* codec = nullptr;
    SwsContext* scaler = nullptr;
    AVPacket* packet = nullptr;
    AVFrame* frame = nullptr;
    int stream = -1;
    double timeBase = 0;
    int64_t startPts = 0;
    bool flushing = false;
    bool ended = false;

    // The format context reads through io, so it is closed first. The buffer is freed through io
    // because FFmpeg may have replaced the one given to it, and avio_context_free does not free
    // it.
    ~State() {
        sws_freeContext(scaler);
        av_frame_free(&frame);
        av_packet_free(&packet);
        avcodec_free_context(&codec);
        avformat_close_input(&format);
        if (io) {
            av_freep(&io->buffer);
            avio_context_free(&io);
        }
        if (fd >= 0) ::close(fd);
    }

    bool Aborted() const { return abort && abort->load(std::memory_order_relaxed); }

    // Waits for bytes while the source is alive and nobody gave up on it.
    static int Read(void* opaque, uint8_t* buffer, int size) {
        auto* self = static_cast<State*>(opaque);
        // Counts the bytes really read, which also bounds a pipe, whose length is not known when
        // it is opened.
        if (self->bytesRead >= InputLimits::MaxVideoFileBytes) return AVERROR(EFBIG);
        for (;;) {
            if (self->Aborted()) return AVERROR_EXIT;
            pollfd p{self->fd, POLLIN, 0};
            const int ready = ::poll(&p, 1, kPollMilliseconds);
            if (ready < 0 && errno != EINTR) return AVERROR(errno);
            // A timeout or an interrupted wait goes round again, and the abort flag is tested on
            // the way.
            if (ready <= 0) continue;
            const ssize_t n = ::read(self->fd, buffer, static_cast<size_t>(size));
            if (n > 0) {
                self->bytesRead += static_cast<uint64_t>(n);
                return static_cast<int>(n);
            }
            if (n == 0) return AVERROR_EOF;
            if (errno == EAGAIN || errno == EINTR) continue;
            return AVERROR(errno);
        }
    }

    static int64_t Seek(void* opaque, int64_t offset, int whence) {
        auto* self = static_cast<State*>(opaque);
        if (!self->seekable) return -1;
        // FFmpeg uses this flag to ask for the file's size; the position must not move.
        if (whence & AVSEEK_SIZE) {
            struct stat info {};
            return ::fstat(self->fd, &info) == 0 ? static_cast<int64_t>(info.st_size) : -1;
        }
        return ::lseek(self->fd, offset, whence & ~AVSEEK_FORCE);
    }
};

VideoDecoder::VideoDecoder() {
    // FFmpeg's own notes on damaged input would go to the terminal; our errors name the cause.
    static std::once_flag quiet;
    // The log level holds for the whole process, so setting it once serves all decoders.
    std::call_once(quiet, [] { av_log_set_level(AV_LOG_FATAL); });
}
VideoDecoder::~VideoDecoder() = default;

int VideoDecoder::SourceWidth() const { return _state && _state->codec ? _state->codec->width : 0; }
int VideoDecoder::SourceHeight() const { return _state && _state->codec ? _state->codec->height : 0; }

// Destroys the state, so references into it are dead after this call. The message is passed by
// value and complete by then, which lets callers build it from the state.
bool VideoDecoder::Fail(std::string message) {
    _error = std::move(message);
    _state.reset();
    return false;
}

bool VideoDecoder::Open(const std::filesystem::path& file, const std::atomic<bool>* abort, int outWidth, int outHeight,
                        int threads) {
    _state = std::make_unique<State>();
    _error.clear();
    _decoded = 0;
    State& s = *_state;
    s.abort = abort;
    // Without O_NONBLOCK, opening a pipe that has no writer yet would block here, where the abort
    // flag is not looked at.
    s.fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (s.fd < 0) return Fail("cannot open '" + file.string() + "': " + std::strerror(errno));
    struct stat info {};
    if (::fstat(s.fd, &info) != 0) return Fail("cannot read '" + file.string() + "'");
    s.seekable = S_ISREG(info.st_mode);
    if (!s.seekable && !S_ISFIFO(info.st_mode)) return Fail("'" + file.string() + "' is not a file");
    if (s.seekable && static_cast<uint64_t>(info.st_size) > InputLimits::MaxVideoFileBytes)
        return Fail("'" + file.string() + "' is larger than a video may be");

    auto* buffer = static_cast<uint8_t*>(av_malloc(kReadBufferBytes));
    // FFmpeg keeps the address of the state for its callbacks. The state lives on the heap and
    // stays put until _state is reset.
    s.io = buffer ? avio_alloc_context(buffer, kReadBufferBytes, 0, &s, &State::Read, nullptr, &State::Seek) : nullptr;
    if (!s.io) {
        // The buffer has no owner yet when the context could not be made; av_free accepts null.
        av_free(buffer);
        return Fail("out of memory");
    }
    if (!s.seekable) s.io->seekable = 0;
    s.format = avformat_alloc_context();
    if (!s.format) return Fail("out of memory");
    s.format->pb = s.io;
    // Tells FFmpeg that io is ours, so closing the format context leaves it for the destructor.
    s.format->flags |= AVFMT_FLAG_CUSTOM_IO;
    // On failure FFmpeg frees the context and sets the pointer to null, so the destructor does not
    // close it a second time.
    int code = avformat_open_input(&s.format, file.c_str(), nullptr, nullptr);
    if (code < 0) return Fail(s.Aborted() ? "stopped while opening" : "not a video: " + AvError(code));
    code = avformat_find_stream_info(s.format, nullptr);
    if (code < 0) return Fail(s.Aborted() ? "stopped while opening" : "no stream information: " + AvError(code));
    const AVCodec* decoder = nullptr;
    s.stream = av_find_best_stream(s.format, AVMEDIA_TYPE_VIDEO, -1, -1, &decoder, 0);
    if (s.stream < 0 || !decoder) return Fail("no video stream");
    AVStream* stream = s.format->streams[s.stream];
    s.codec = avcodec_alloc_context3(decoder);
    if (!s.codec || avcodec_parameters_to_context(s.codec, stream->codecpar) < 0) return Fail("no decoder");
    s.codec->thread_count = threads;
    if ((code = avcodec_open2(s.codec, decoder, nullptr)) < 0) return Fail("decoder does not open: " + AvError(code));
    if (s.codec->width <= 0 || s.codec->height <= 0 || s.codec->width > InputLimits::MaxVideoWidth ||
        s.codec->height > InputLimits::MaxVideoHeight)
        return Fail("picture size " + std::to_string(s.codec->width) + "x" + std::to_string(s.codec->height) +
                    " is out of bounds");

    // Seconds per timestamp unit. With 1/90000 and a start of 900, a timestamp of 90900 is at
    // (90900 - 900) / 90000 = 1 second.
    s.timeBase = av_q2d(stream->time_base);
    s.startPts = stream->start_time != AV_NOPTS_VALUE ? stream->start_time : 0;
    // The average rate is preferred, then FFmpeg's estimate, then 30 pictures a second, which
    // keeps the rate above zero for the division in Next.
    const AVRational rate = stream->avg_frame_rate.num > 0 ? stream->avg_frame_rate : stream->r_frame_rate;
    _frameRate = rate.num > 0 && rate.den > 0 ? av_q2d(rate) : 30.0;
    // The stream's duration counts in its own time base, the container's in AV_TIME_BASE units.
    // Zero stands for an unknown length.
    if (stream->duration != AV_NOPTS_VALUE && stream->duration > 0) _duration = stream->duration * s.timeBase;
    else if (s.format->duration > 0) _duration = static_cast<double>(s.format->duration) / AV_TIME_BASE;
    else _duration = 0;
    // Without a stored count it is estimated: 10 seconds at 29.97 give 300. Next counts the real
    // pictures against the same limit, since the container's figures may be absent or wrong.
    _frameCount = stream->nb_frames > 0 ? stream->nb_frames : std::llround(_duration * _frameRate);
    if (!std::isfinite(_duration) || _duration < 0 || _frameCount > InputLimits::MaxVideoFrames ||
        _duration * _frameRate > static_cast<double>(InputLimits::MaxVideoFrames))
        return Fail("the video is longer than a video may be");

    // The asked size counts just when both sides are positive; 640 by 0 gives the source's size.
    // The sides are capped separately, so a cap can change the proportions.
    _outWidth = outWidth > 0 && outHeight > 0 ? std::min(outWidth, InputLimits::MaxVideoWidth) : s.codec->width;
    _outHeight = outWidth > 0 && outHeight > 0 ? std::min(outHeight, InputLimits::MaxVideoHeight) : s.codec->height;
    s.packet = av_packet_alloc();
    s.frame = av_frame_alloc();
    if (!s.packet || !s.frame) return Fail("out of memory");
    return true;
}

VideoDecoder::Result VideoDecoder::Next(DecodedFrame& out) {
    if (!_state) return Result::Error;
    State& s = *_state;
    for (;;) {
        if (s.ended) return Result::End;
        // The decoder is asked for a picture before it is fed. One packet may yield none or
        // several, and EAGAIN means that it wants more data.
        int code = avcodec_receive_frame(s.codec, s.frame);
        if (code == 0) {
            if (s.frame->width != s.codec->width || s.frame->height != s.codec->height) {
                _error = "the picture changed its size inside the stream";
                return Result::Error;
            }
            if (_decoded >= InputLimits::MaxVideoFrames) {
                _error = "the video is longer than a video may be";
                return Result::Error;
            }
            // Keeps the converter while the formats and sizes stay the same and replaces it when
            // they change.
            s.scaler = sws_getCachedContext(s.scaler, s.frame->width, s.frame->height,
                                            static_cast<AVPixelFormat>(s.frame->format), _outWidth, _outHeight,
                                            AV_PIX_FMT_BGRA, SWS_BILINEAR, nullptr, nullptr, nullptr);
            if (!s.scaler) {
                _error = "the picture's format does not convert";
                return Result::Error;
            }
            out.argb.resize(static_cast<size_t>(_outWidth) * _outHeight);
            uint8_t* planes[1] = {reinterpret_cast<uint8_t*>(out.argb.data())};
            // Four bytes per pixel and no padding between rows, matching the buffer sized above.
            const int strides[1] = {_outWidth * 4};
            sws_scale(s.scaler, s.frame->data, s.frame->linesize, 0, s.frame->height, planes, strides);
            const int64_t pts = s.frame->best_effort_timestamp;
            out.index = _decoded++;
            // A picture without a timestamp is timed by its index: number 60 at 30 a second is at
            // 2 seconds.
            out.time = pts != AV_NOPTS_VALUE ? (pts - s.startPts) * s.timeBase : out.index / _frameRate;
            out.width = _outWidth;
            out.height = _outHeight;
            av_frame_unref(s.frame);
            return Result::Frame;
        }
        if (code == AVERROR_EOF) {
            s.ended = true;
            return Result::End;
        }
        if (code != AVERROR(EAGAIN)) {
            _error = "damaged picture: " + AvError(code);
            return Result::Error;
        }
        // The file is used up and the decoder has been told so, so a further request for data can
        // only mean the end.
        if (s.flushing) {
            s.ended = true;
            return Result::End;
        }
        code = av_read_frame(s.format, s.packet);
        if (code == AVERROR_EOF) {
            s.flushing = true;
            // A null packet starts draining: the decoder gives out the pictures it still holds
            // back, and the loop goes on to collect them.
            avcodec_send_packet(s.codec, nullptr);
            continue;
        }
        if (code < 0) {
            _error = s.Aborted() ? "stopped" : "damaged file: " + AvError(code);
            return Result::Error;
        }
        // Packets of other streams, such as sound, are read and dropped.
        if (s.packet->stream_index == s.stream) {
            code = avcodec_send_packet(s.codec, s.packet);
            // A packet with invalid data is skipped and decoding goes on with the next one; other
            // failures end it.
            if (code < 0 && code != AVERROR(EAGAIN) && code != AVERROR_INVALIDDATA) {
                av_packet_unref(s.packet);
                _error = "damaged data: " + AvError(code);
                return Result::Error;
            }
        }
        // The packet is reused for the next read, so its data is released first.
        av_packet_unref(s.packet);
    }
}

}  // namespace engine::video
