// Draws and encodes the program's video clips: the in-house ad's creative and
// the clips the player's tests and benchmark play. Frames are drawn here in
// plain RGB and encoded with FFmpeg's libraries (H.264 when the build has it,
// else MPEG-4 part 2), so the build needs no outside footage.
//
//   hm_videogen <folder>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/opt.h>
#include <libswscale/swscale.h>
}

namespace {

struct Picture {
    int width, height;
    std::vector<uint8_t> rgb;
    Picture(int w, int h) : width(w), height(h), rgb(static_cast<size_t>(w) * h * 3) {}
    void Put(int x, int y, uint8_t r, uint8_t g, uint8_t b) {
        if (x < 0 || y < 0 || x >= width || y >= height) return;
        uint8_t* p = &rgb[(static_cast<size_t>(y) * width + x) * 3];
        p[0] = r, p[1] = g, p[2] = b;
    }
    void Rect(int x0, int y0, int w, int h, uint8_t r, uint8_t g, uint8_t b) {
        for (int y = y0; y < y0 + h; ++y)
            for (int x = x0; x < x0 + w; ++x) Put(x, y, r, g, b);
    }
    void Disc(float cx, float cy, float radius, uint8_t r, uint8_t g, uint8_t b) {
        for (int y = static_cast<int>(cy - radius); y <= static_cast<int>(cy + radius); ++y)
            for (int x = static_cast<int>(cx - radius); x <= static_cast<int>(cx + radius); ++x)
                if ((x - cx) * (x - cx) + (y - cy) * (y - cy) <= radius * radius) Put(x, y, r, g, b);
    }
};

using Painter = std::function<void(Picture&, int frame, int frames)>;

bool Encode(const std::filesystem::path& file, int width, int height, int fps, int frames, const Painter& paint) {
    const AVCodec* codec = avcodec_find_encoder_by_name("libx264");
    if (!codec) codec = avcodec_find_encoder(AV_CODEC_ID_MPEG4);
    if (!codec) {
        std::fprintf(stderr, "videogen: no video encoder\n");
        return false;
    }
    AVFormatContext* format = nullptr;
    if (avformat_alloc_output_context2(&format, nullptr, "mp4", file.c_str()) < 0 || !format) return false;
    AVStream* stream = avformat_new_stream(format, nullptr);
    AVCodecContext* ctx = avcodec_alloc_context3(codec);
    ctx->width = width;
    ctx->height = height;
    ctx->time_base = AVRational{1, fps};
    ctx->framerate = AVRational{fps, 1};
    ctx->pix_fmt = AV_PIX_FMT_YUV420P;
    ctx->gop_size = fps;
    ctx->max_b_frames = 0;
    ctx->bit_rate = static_cast<int64_t>(width) * height * 2;
    ctx->thread_count = 1;
    if (format->oformat->flags & AVFMT_GLOBALHEADER) ctx->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    if (std::string(codec->name) == "libx264") {
        av_opt_set(ctx->priv_data, "preset", "veryfast", 0);
        av_opt_set(ctx->priv_data, "crf", "23", 0);
    }
    bool ok = avcodec_open2(ctx, codec, nullptr) >= 0 && avcodec_parameters_from_context(stream->codecpar, ctx) >= 0;
    stream->time_base = ctx->time_base;
    stream->avg_frame_rate = ctx->framerate;
    ok = ok && avio_open(&format->pb, file.c_str(), AVIO_FLAG_WRITE) >= 0;
    ok = ok && avformat_write_header(format, nullptr) >= 0;
    AVFrame* frame = av_frame_alloc();
    frame->format = ctx->pix_fmt;
    frame->width = width;
    frame->height = height;
    ok = ok && av_frame_get_buffer(frame, 0) >= 0;
    SwsContext* scaler = sws_getContext(width, height, AV_PIX_FMT_RGB24, width, height, AV_PIX_FMT_YUV420P,
                                        SWS_BILINEAR, nullptr, nullptr, nullptr);
    AVPacket* packet = av_packet_alloc();
    auto drain = [&]() {
        while (avcodec_receive_packet(ctx, packet) == 0) {
            packet->duration = 1;  // one frame: the container's length counts the last one whole
            av_packet_rescale_ts(packet, ctx->time_base, stream->time_base);
            packet->stream_index = stream->index;
            av_interleaved_write_frame(format, packet);
        }
    };
    Picture picture(width, height);
    for (int i = 0; ok && i < frames; ++i) {
        paint(picture, i, frames);
        ok = av_frame_make_writable(frame) >= 0;
        const uint8_t* src[1] = {picture.rgb.data()};
        const int stride[1] = {width * 3};
        sws_scale(scaler, src, stride, 0, height, frame->data, frame->linesize);
        frame->pts = i;
        ok = ok && avcodec_send_frame(ctx, frame) >= 0;
        drain();
    }
    avcodec_send_frame(ctx, nullptr);
    drain();
    if (ok) av_write_trailer(format);
    av_packet_free(&packet);
    sws_freeContext(scaler);
    av_frame_free(&frame);
    avcodec_free_context(&ctx);
    if (format->pb) avio_closep(&format->pb);
    avformat_free_context(format);
    if (!ok) std::fprintf(stderr, "videogen: encoding %s failed\n", file.c_str());
    return ok;
}

// The test clip: the left half's red and the right half's blue tell the frame
// (red = 4 x frame, blue = 255 - 4 x frame), readable after compression.
void TestClip(Picture& p, int frame, int) {
    const auto level = static_cast<uint8_t>(frame * 4 % 256);
    p.Rect(0, 0, p.width / 2, p.height, level, 40, 40);
    p.Rect(p.width / 2, 0, p.width - p.width / 2, p.height, 40, 40, static_cast<uint8_t>(255 - level));
}

// The in-house ad: a kitchen counter with a pan that flips a pancake, a
// steaming pot and a progress strip of warm colours.
void HouseAd(Picture& p, int frame, int frames) {
    const float t = static_cast<float>(frame) / static_cast<float>(frames);
    const float s = p.height / 270.0f;
    for (int y = 0; y < p.height; ++y) {
        const auto r = static_cast<uint8_t>(250 - y * 60 / p.height);
        const auto g = static_cast<uint8_t>(214 - y * 90 / p.height);
        const auto b = static_cast<uint8_t>(150 - y * 70 / p.height);
        for (int x = 0; x < p.width; ++x) p.Put(x, y, r, g, b);
    }
    p.Rect(0, static_cast<int>(190 * s), p.width, p.height, 132, 84, 52);  // counter
    p.Rect(0, static_cast<int>(186 * s), p.width, static_cast<int>(8 * s), 168, 112, 70);
    // The pan, moving left to right, and its pancake jumping.
    const float panX = p.width * (0.2f + 0.45f * t);
    p.Disc(panX, 176 * s, 34 * s, 50, 50, 58);
    p.Rect(static_cast<int>(panX + 30 * s), static_cast<int>(172 * s), static_cast<int>(60 * s), static_cast<int>(8 * s),
           40, 40, 46);
    const float hop = std::fabs(std::sin(t * 3.14159f * 4)) * 70 * s;
    p.Disc(panX, 160 * s - hop, 24 * s, 236, 178, 84);
    p.Disc(panX - 6 * s, 156 * s - hop, 6 * s, 250, 214, 130);
    // The pot with steam puffs rising.
    const float potX = p.width * 0.82f;
    p.Rect(static_cast<int>(potX - 40 * s), static_cast<int>(130 * s), static_cast<int>(80 * s), static_cast<int>(58 * s),
           178, 52, 44);
    for (int i = 0; i < 3; ++i) {
        const float phase = std::fmod(t * 3 + i / 3.0f, 1.0f);
        p.Disc(potX + (i - 1) * 18 * s, (120 - phase * 90) * s, (8 + phase * 10) * s, 245, 245, 245);
    }
    // A strip along the bottom that fills as the clip plays.
    p.Rect(0, p.height - static_cast<int>(10 * s), static_cast<int>(p.width * t), static_cast<int>(10 * s), 255, 120,
           40);
}

// The benchmark's 720p clip: moving gradients and discs, so every frame changes.
void Bench(Picture& p, int frame, int) {
    for (int y = 0; y < p.height; ++y)
        for (int x = 0; x < p.width; ++x)
            p.Put(x, y, static_cast<uint8_t>((x + frame * 6) & 255), static_cast<uint8_t>((y * 2 + frame * 3) & 255),
                  static_cast<uint8_t>((x + y) / 8 & 255));
    for (int i = 0; i < 12; ++i)
        p.Disc(std::fmod(i * 113.0f + frame * (4 + i), static_cast<float>(p.width)), 60.0f + i * 52, 40,
               static_cast<uint8_t>(i * 20), 200, static_cast<uint8_t>(255 - i * 20));
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: hm_videogen <folder>\n");
        return 2;
    }
    av_log_set_level(AV_LOG_ERROR);
    const std::filesystem::path folder = argv[1];
    std::filesystem::create_directories(folder);
    bool ok = Encode(folder / "TestClip.mp4", 160, 90, 30, 60, TestClip);
    ok = ok && Encode(folder / "HouseAd.mp4", 480, 270, 30, 240, HouseAd);
    ok = ok && Encode(folder / "Bench720p.mp4", 1280, 720, 30, 60, Bench);
    // A long ad's length (30.7 s) in a tiny picture, for the close countdown.
    ok = ok && Encode(folder / "Long.mp4", 64, 36, 10, 307, TestClip);
    // A damaged file: the test clip cut short before its index.
    if (ok) {
        std::ifstream in(folder / "TestClip.mp4", std::ios::binary);
        std::vector<char> head(2048);
        in.read(head.data(), static_cast<std::streamsize>(head.size()));
        std::ofstream(folder / "Broken.mp4", std::ios::binary).write(head.data(), in.gcount());
    }
    return ok ? 0 : 1;
}
