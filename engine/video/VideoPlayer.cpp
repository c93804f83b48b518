#include "engine/video/VideoPlayer.h"

#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/video/VideoDecoder.h"

namespace engine::video {

namespace {

// Frames decoded ahead of the one shown.
constexpr size_t kQueuedFrames = 3;
// How long the clock waits for a frame whose time has come before it shows an
// older one (a decoder that fell behind, a busy machine).
constexpr auto kLateFrameWait = std::chrono::milliseconds(250);
// The longest a fixed-step frame waits for a video's first picture.
constexpr auto kFixedStepPrepareWait = std::chrono::seconds(3);

}  // namespace

// The decoding thread and what it hands the main thread.
struct VideoPlayer::Worker {
    std::mutex mutex;
    std::condition_variable changed;
    std::atomic<bool> abort{false};
    std::deque<DecodedFrame> frames;
    std::vector<std::vector<uint32_t>> spare;  // pixel buffers to reuse
    bool opened = false;
    bool ended = false;
    bool waitedAtFixedStep = false;  // main thread only
    std::optional<std::string> error;
    double length = 0;
    double frameRate = 0;
    int64_t frameCount = 0;
    std::thread thread;

    void Run(std::filesystem::path file, int width, int height) {
        VideoDecoder decoder;
        const bool ok = decoder.Open(file, &abort, width, height);
        {
            std::lock_guard lock(mutex);
            if (!ok) {
                error = decoder.Error();
                changed.notify_all();
                return;
            }
            opened = true;
            length = decoder.Duration();
            frameRate = decoder.FrameRate();
            frameCount = decoder.FrameCount();
        }
        changed.notify_all();
        for (;;) {
            DecodedFrame frame;
            {
                std::unique_lock lock(mutex);
                changed.wait(lock, [&] { return abort || frames.size() < kQueuedFrames; });
                if (abort) return;
                if (!spare.empty()) {
                    frame.argb = std::move(spare.back());
                    spare.pop_back();
                }
            }
            const VideoDecoder::Result result = decoder.Next(frame);
            std::lock_guard lock(mutex);
            if (result == VideoDecoder::Result::Frame) {
                frames.push_back(std::move(frame));
            } else {
                if (result == VideoDecoder::Result::End) ended = true;
                else error = decoder.Error();
                changed.notify_all();
                return;
            }
            changed.notify_all();
        }
    }

    ~Worker() {
        {
            std::lock_guard lock(mutex);
            abort = true;
        }
        changed.notify_all();
        if (thread.joinable()) thread.join();
    }
};

VideoPlayer::VideoPlayer() = default;

VideoPlayer::VideoPlayer(const VideoPlayer& other)
    : ui::Graphic(other), _url(other._url), _clip(other._clip), _target(other._target), _muted(other._muted) {}

VideoPlayer::~VideoPlayer() = default;

std::shared_ptr<Component> VideoPlayer::Clone() const { return std::make_shared<VideoPlayer>(*this); }

bool VideoPlayer::GetDirectAudioMute(uint16_t track) const {
    auto it = _muted.find(track);
    return it != _muted.end() && it->second;
}

void VideoPlayer::Prepare() {
    Stop();
    if (!HasSource()) {
        Fail("no video source");
        return;
    }
    const std::filesystem::path file = _clip ? _clip->file : std::filesystem::path(_url);
    int width = 0, height = 0;
    if (_target && _target->width > 0 && _target->height > 0) {
        _target->created = true;
        width = _target->width;
        height = _target->height;
    }
    _worker = std::make_unique<Worker>();
    _worker->thread = std::thread([worker = _worker.get(), file, width, height] { worker->Run(file, width, height); });
}

void VideoPlayer::Play() {
    if (!_worker && !_prepared) Prepare();
    if (_ended) return;
    _playing = true;
    _paused = false;
    if (_prepared && _frame < 0) Present();
}

void VideoPlayer::Pause() {
    _playing = false;
    _paused = true;
}

void VideoPlayer::Stop() {
    _worker.reset();
    _prepared = _playing = _paused = _ended = false;
    _frame = -1;
    _time = 0;
    _length = 0;
    _frameCount = 0;
}

void VideoPlayer::OnDestroy() { _worker.reset(); }

void VideoPlayer::Fail(const std::string& message) {
    _worker.reset();
    _prepared = _playing = false;
    ErrorReceived.Emit(*this, message);
}

void VideoPlayer::Update() {
    if (!_worker) return;
    if (!_prepared) {
        std::optional<std::string> error;
        bool ready = false;
        {
            std::unique_lock lock(_worker->mutex);
            // A fixed frame step runs frames faster than the clock: the decoder, which
            // works in real time, is waited for once, so that a video starts on the
            // same frame however busy the machine is (a source that never opens is
            // left to its owner's time-out).
            const Engine* running = Engine::TryCurrent();
            if (running && running->Settings().fixedDeltaTime && !_worker->waitedAtFixedStep) {
                _worker->waitedAtFixedStep = true;
                _worker->changed.wait_for(lock, kFixedStepPrepareWait, [&] {
                    return _worker->error || (_worker->opened && (!_worker->frames.empty() || _worker->ended));
                });
            }
            error = _worker->error;
            ready = _worker->opened && (!_worker->frames.empty() || _worker->ended);
            if (ready) {
                _length = _worker->length;
                _frameRate = _worker->frameRate;
                _frameCount = _worker->frameCount;
            }
        }
        if (error && !ready) return Fail(*error);
        if (!ready) return;
        _prepared = true;
        PrepareCompleted.Emit(*this);
        if (!_worker) return;  // stopped by a listener
        if (_playing && _frame < 0) Present();
        return;
    }
    if (!_playing) return;
    if (_frame >= 0) {
        const Engine* running = Engine::TryCurrent();
        _time += running ? running->Time().unscaledDeltaTime : 0;
    }
    Present();
}

// Shows the last frame whose time has come and reports the end after the last.
void VideoPlayer::Present() {
    if (!_worker) return;
    std::optional<DecodedFrame> shown;
    bool ended = false;
    std::optional<std::string> error;
    {
        std::unique_lock lock(_worker->mutex);
        const double step = _frameRate > 0 ? 1.0 / _frameRate : 0;
        for (;;) {
            auto& frames = _worker->frames;
            if (!frames.empty() && (frames.front().time <= _time + 1e-6 || (_frame < 0 && !shown))) {
                if (shown) _worker->spare.push_back(std::move(shown->argb));
                shown = std::move(frames.front());
                frames.pop_front();
                _worker->changed.notify_all();
                continue;
            }
            if (!frames.empty() || _worker->ended || _worker->error) break;
            // The next frame is still being decoded: wait for it when its time has come.
            const double nextTime = (shown ? shown->time : _frameTime) + step;
            if (nextTime > _time + 1e-6) break;
            if (!_worker->changed.wait_for(lock, kLateFrameWait, [&] {
                    return !_worker->frames.empty() || _worker->ended || _worker->error || _worker->abort;
                }))
                break;
        }
        ended = _worker->ended && _worker->frames.empty();
        error = _worker->error;
    }
    if (shown) {
        const bool first = _frame < 0;
        // A picture of another size is another texture (a backend sizes its copy once).
        if (!_texture || _texture->Width() != shown->width || _texture->Height() != shown->height)
            _texture = std::make_shared<render::Texture2D>(shown->width, shown->height);
        _texture->Swap(shown->width, shown->height, shown->argb);
        ++_revision;
        _frame = shown->index;
        _frameTime = shown->time;
        {
            std::lock_guard lock(_worker->mutex);
            _worker->spare.push_back(std::move(shown->argb));
        }
        if (first) FirstFrameReady.Emit(*this);
        if (!_worker) return;
        FrameChanged.Emit(*this, _frame);
        if (!_worker) return;
    }
    if (error && !ended) return Fail(*error);
    const double end = _length > 0 ? _length : (_frameRate > 0 ? (_frame + 1) / _frameRate : 0);
    if (ended && _time + 1e-6 >= end && _frame >= 0) {
        _playing = false;
        _ended = true;
        LoopPointReached.Emit(*this);
    }
}

void VideoPlayer::PopulateDrawItems(ui::GraphicContext& context, Rect rect) const {
    render::DrawItem backdrop = context.ItemOver(*this, rect);
    backdrop.kind = render::DrawItem::Kind::FilledQuad;
    backdrop.color = context.Shade(Color::Black().WithAlpha(DrawnColor().a));
    context.Submit(std::move(backdrop));
    if (!_texture || _frame < 0 || _texture->Width() <= 0 || _texture->Height() <= 0) return;
    // As large as fits, proportions kept, centred.
    const float scale = std::min(rect.width / _texture->Width(), rect.height / _texture->Height());
    const float w = _texture->Width() * scale, h = _texture->Height() * scale;
    const Rect box{rect.x + (rect.width - w) / 2, rect.y + (rect.height - h) / 2, w, h};
    const Color tint = DrawnColor();
    // Texel centres at the edges: a software rasteriser that samples at
    // exactly 1 would read one pixel past the picture.
    const float u0 = 0.5f / _texture->Width(), u1 = 1 - u0;
    const float v0 = 0.5f / _texture->Height(), v1 = 1 - v0;
    const std::vector<render::MeshVertex> vertices = {
        {{box.x, box.y}, tint, {u0, v0}},
        {{box.x, box.y + box.height}, tint, {u0, v1}},
        {{box.x + box.width, box.y + box.height}, tint, {u1, v1}},
        {{box.x + box.width, box.y}, tint, {u1, v0}},
    };
    render::DrawItem item = context.MeshOver(*this, box, vertices, {0, 1, 2, 0, 2, 3});
    item.texture = _texture;
    item.textureRevision = _revision;
    context.Submit(std::move(item));
}

}  // namespace engine::video
