#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Signal.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Graphic.h"

namespace engine::video {

// A video shipped with the program: a file of the streaming assets.
struct VideoClip {
    std::string name;
    std::filesystem::path file;
};

// The picture a player draws into: its size in pixels. Released, it is made
// again at its size when the next video prepares.
struct RenderTarget {
    int width = 0;
    int height = 0;
    bool created = false;
    void Release() { created = false; }
};

// Plays a video file in its rectangle, as large as fits with its proportions
// kept, over black. Decoding runs on a worker thread a few frames ahead; the
// picture shown follows the engine's unscaled clock: the frame whose time has
// come, so a run stepped with a fixed frame time shows the same frames every
// time. Prepare opens the source and decodes the first picture
// (PrepareCompleted); Play shows it at once (FirstFrameReady) and then every
// picture in turn (FrameChanged); after the last it stops (LoopPointReached).
// A source that does not open or breaks reports ErrorReceived; one that stalls
// simply never prepares. A clip wins over a URL (a local file name).
class VideoPlayer : public ui::Graphic {
public:
    VideoPlayer();
    VideoPlayer(const VideoPlayer& other);
    ~VideoPlayer() override;

    const std::string& Url() const { return _url; }
    void SetUrl(std::string url) { _url = std::move(url); }
    const std::shared_ptr<const VideoClip>& Clip() const { return _clip; }
    void SetClip(std::shared_ptr<const VideoClip> clip) { _clip = std::move(clip); }
    bool HasSource() const { return _clip || !_url.empty(); }

    // With a target, pictures are scaled to its size; else they keep the video's.
    std::optional<RenderTarget>& TargetTexture() { return _target; }
    void SetTargetTexture(std::optional<RenderTarget> target) { _target = target; }

    void Prepare();
    bool IsPrepared() const { return _prepared; }
    void Play();
    void Pause();
    // Stops, forgets the source's decoding and goes back to before Prepare.
    void Stop();
    bool IsPlaying() const { return _playing; }
    bool IsPaused() const { return _paused; }

    // The frame shown: -1 before the first.
    int64_t Frame() const { return _frame; }
    int64_t FrameCount() const { return _frameCount; }
    double FrameRate() const { return _frameRate; }
    // Seconds played, and the video's length (0 before it prepared).
    double Time() const { return _time; }
    double Length() const { return _length; }
    const std::shared_ptr<render::Texture2D>& Texture() const { return _texture; }
    // Whether the sound of a track is muted (our clips carry no sound; the
    // flags are kept for whoever asks).
    void SetDirectAudioMute(uint16_t track, bool mute) { _muted[track] = mute; }
    bool GetDirectAudioMute(uint16_t track) const;

    Signal<VideoPlayer&> PrepareCompleted;
    Signal<VideoPlayer&> FirstFrameReady;
    Signal<VideoPlayer&, int64_t> FrameChanged;
    Signal<VideoPlayer&> LoopPointReached;
    Signal<VideoPlayer&, const std::string&> ErrorReceived;

    void PopulateDrawItems(ui::GraphicContext& context, Rect rect) const override;
    std::shared_ptr<Component> Clone() const override;

protected:
    void Update() override;
    void OnDestroy() override;

private:
    struct Worker;
    void Fail(const std::string& message);
    void Present();

    std::string _url;
    std::shared_ptr<const VideoClip> _clip;
    std::optional<RenderTarget> _target;
    std::map<uint16_t, bool> _muted;

    std::unique_ptr<Worker> _worker;
    bool _prepared = false;
    bool _playing = false;
    bool _paused = false;
    bool _ended = false;
    int64_t _frame = -1;
    double _frameTime = 0;
    int64_t _frameCount = 0;
    double _frameRate = 0;
    double _time = 0;
    double _length = 0;
    std::shared_ptr<render::Texture2D> _texture;
    uint64_t _revision = 0;
};

}  // namespace engine::video
