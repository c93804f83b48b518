// The 720p clip the build draws: FFmpeg's own decode of it (bare, and with
// the conversion to the pixels a texture takes) beside the engine's decoder
// and the engine's player, which decodes and draws one picture a frame, in
// the headless engine and in a window drawn by SDL2's software renderer.
// Each runs the decoder on one thread. Times are per video frame.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <optional>

#include "bench/SoftwareWindow.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/device/Screen.h"
#include "engine/render/RectTransform.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/video/VideoDecoder.h"
#include "engine/video/VideoPlayer.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libswscale/swscale.h>
}

namespace {

// HM_VIDEO_DIR has to be defined by the build, as the code does not compile without it.
const std::filesystem::path kClip = std::filesystem::path(HM_VIDEO_DIR) / "Bench720p.mp4";

// FFmpeg's plain decode loop: every frame of the clip, optionally converted to BGRA.
int64_t FfmpegDecodeAll(bool convert, std::vector<uint8_t>& pixels) {
    AVFormatContext* format = nullptr;
    if (avformat_open_input(&format, kClip.c_str(), nullptr, nullptr) < 0) return -1;
    // Reads ahead into the file to fill in stream details that the container's header may not
    // give.
    avformat_find_stream_info(format, nullptr);
    const AVCodec* decoder = nullptr;
    // Picks the video stream and, through the last pointer, a decoder that suits it.
    const int stream = av_find_best_stream(format, AVMEDIA_TYPE_VIDEO, -1, -1, &decoder, 0);
    AVCodecContext* codec = avcodec_alloc_context3(decoder);
    avcodec_parameters_to_context(codec, format->streams[stream]->codecpar);
    // Has to be set before avcodec_open2, which is where the decoder sets up its threads.
    codec->thread_count = 1;
    avcodec_open2(codec, decoder, nullptr);
    AVPacket* packet = av_packet_alloc();
    AVFrame* frame = av_frame_alloc();
    SwsContext* scaler = nullptr;
    int64_t frames = 0;
    // One packet can yield no frame or several, because the decoder may hold frames back to put
    // them in display order. The loop therefore takes frames until the decoder has none ready.
    const auto drain = [&] {
        while (avcodec_receive_frame(codec, frame) == 0) {
            if (convert) {
                // Creates the scaler on the first frame and hands the same one back for as long as
                // size and format stay the same.
                scaler = sws_getCachedContext(scaler, frame->width, frame->height, static_cast<AVPixelFormat>(frame->format),
                                              frame->width, frame->height, AV_PIX_FMT_BGRA, SWS_BILINEAR, nullptr,
                                              nullptr, nullptr);
                // The buffer belongs to the caller and outlives this call, so it is allocated once
                // and then reused. A frame of 1280 by 720 takes 3,686,400 bytes.
                pixels.resize(static_cast<size_t>(frame->width) * frame->height * 4);
                uint8_t* planes[1] = {pixels.data()};
                const int strides[1] = {frame->width * 4};
                sws_scale(scaler, frame->data, frame->linesize, 0, frame->height, planes, strides);
            }
            ++frames;
            av_frame_unref(frame);
        }
    };
    while (av_read_frame(format, packet) >= 0) {
        // Packets of other streams, such as sound, are read and dropped.
        if (packet->stream_index == stream) avcodec_send_packet(codec, packet);
        av_packet_unref(packet);
        // Taking the frames after each packet keeps the decoder ready to accept the next one.
        drain();
    }
    // A null packet tells the decoder that the input has ended. Without it the frames still held
    // back would never come out and the count would fall short.
    avcodec_send_packet(codec, nullptr);
    drain();
    // Accepts null, which is what scaler still is when no conversion was asked for.
    sws_freeContext(scaler);
    av_frame_free(&frame);
    av_packet_free(&packet);
    avcodec_free_context(&codec);
    avformat_close_input(&format);
    return frames;
}

// One iteration covers the whole clip, including opening and closing it.
void Ffmpeg(benchmark::State& state, bool convert) {
    std::vector<uint8_t> pixels;
    int64_t frames = 0;
    for (auto _ : state) {
        const int64_t n = FfmpegDecodeAll(convert, pixels);
        // Catches both -1 for a file that does not open and 0 for one that gives no frames.
        if (n <= 0) return state.SkipWithError("the 720p clip does not decode");
        frames += n;
    }
    state.SetItemsProcessed(frames);
    // The rate flag divides the value by the elapsed seconds and the invert flag flips the result,
    // giving milliseconds per frame. For 300 frames in 1.5 seconds, 0.3 / 1.5 = 0.2, which flips
    // to 5.
    state.counters["per_frame_ms"] = benchmark::Counter(static_cast<double>(frames) / 1000.0,
                                                        benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_FfmpegDecode(benchmark::State& state) { Ffmpeg(state, false); }
void BM_FfmpegDecodeToBgra(benchmark::State& state) { Ffmpeg(state, true); }

void BM_EngineDecoder(benchmark::State& state) {
    int64_t frames = 0;
    engine::video::DecodedFrame frame;
    for (auto _ : state) {
        // A new decoder for each iteration starts at the first frame and pays for opening the
        // file, as the FFmpeg loop does.
        engine::video::VideoDecoder decoder;
        if (!decoder.Open(kClip)) return state.SkipWithError(decoder.Error().c_str());
        while (decoder.Next(frame) == engine::video::VideoDecoder::Result::Frame) ++frames;
    }
    state.SetItemsProcessed(frames);
    state.counters["per_frame_ms"] = benchmark::Counter(static_cast<double>(frames) / 1000.0,
                                                        benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// The player full-screen on an overlay canvas; the engine steps at the clip's
// 30 frames a second, so every step shows (and draws) a new picture.
void PlayerFrames(benchmark::State& state, engine::EngineSettings settings) {
    // Replaces whatever step the caller's settings carried, so both player benchmarks advance at
    // the same pace.
    settings.fixedDeltaTime = 1.0f / 30.0f;
    engine::Engine engine(settings);
    engine::render::RenderSystem::Current();
    auto& canvas = engine.GetWorld().CreateObject("canvas");
    canvas.AddComponent<engine::RectTransform>();
    canvas.AddComponent<engine::ui::Canvas>();
    auto& object = engine.GetWorld().CreateObject("video");
    object.SetParent(&canvas);
    auto& rect = object.AddComponent<engine::RectTransform>();
    // Anchors at opposite corners stretch the video over the whole canvas.
    rect.SetAnchorMin({0, 0});
    rect.SetAnchorMax({1, 1});
    auto& player = object.AddComponent<engine::video::VideoPlayer>();
    player.SetUrl(kClip.string());
    int64_t frames = 0;
    for (auto _ : state) {
        // True on the first iteration and again whenever playback has stopped. Preparing needs
        // engine steps to move forward, so those run with the clock paused and are not counted in
        // frames.
        if (!player.IsPlaying()) {
            state.PauseTiming();
            player.Prepare();
            while (!player.IsPrepared()) engine.Step();
            player.Play();
            state.ResumeTiming();
        }
        engine.Step();
        ++frames;
    }
    state.counters["per_frame_ms"] = benchmark::Counter(static_cast<double>(frames) / 1000.0,
                                                        benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_PlayerHeadless(benchmark::State& state) {
    engine::Screen::SetResolution(1280, 720);
    engine::EngineSettings settings;
    settings.dataDir = std::filesystem::temp_directory_path() / "hearthmere-bench";
    PlayerFrames(state, settings);
}

void BM_PlayerInSoftwareWindow(benchmark::State& state) {
    auto settings = bench::SoftwareWindowSettings(state, 1280, 720);
    // The helper is given state, and this function adds no message of its own when there are no
    // settings.
    if (!settings) return;
    PlayerFrames(state, std::move(*settings));
    // Runs after PlayerFrames has returned and its engine is gone. The default font is shared, so
    // clearing it keeps it from carrying over into whatever runs next.
    engine::text::Fonts::SetDefault(nullptr);
}

}  // namespace

// An iteration is a whole clip in the first three benchmarks and a single frame in the two player
// ones, so per_frame_ms is the figure to compare across them.
BENCHMARK(BM_FfmpegDecode)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FfmpegDecodeToBgra)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EngineDecoder)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlayerHeadless)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlayerInSoftwareWindow)->Unit(benchmark::kMillisecond);
