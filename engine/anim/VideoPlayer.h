#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Signal.h"

namespace engine::anim {

struct VideoClip {
    std::string name;
    float length = 0;  // seconds
};

// A video player stand-in: it shows nothing and keeps time in real seconds.
// Prepare completes at the next frame (PrepareCompleted), or reports through
// ErrorReceived when it has no source; a video that does not loop raises
// LoopPointReached at its end and stops. The length of a video given by URL is
// set with SetUrlLength (tests, scripted runs).
class VideoPlayer : public Component {
public:
    const std::string& Url() const { return _url; }
    void SetUrl(std::string url) { _url = std::move(url); }
    const std::shared_ptr<VideoClip>& Clip() const { return _clip; }
    void SetClip(std::shared_ptr<VideoClip> clip) { _clip = std::move(clip); }
    // A clip wins over a URL.
    bool HasSource() const { return _clip || !_url.empty(); }
    void SetUrlLength(float seconds) { _urlLength = seconds; }
    // Makes the next Prepare fail with this message.
    void FailNextPrepare(std::string message) { _failure = std::move(message); }

    bool IsLooping() const { return _loop; }
    void SetLooping(bool loop) { _loop = loop; }

    void Prepare();
    bool IsPrepared() const { return _prepared; }
    void Play();
    void Pause() { _playing = false; }
    void Stop();
    bool IsPlaying() const { return _playing; }
    double Time() const { return _time; }
    double Length() const;

    Signal<VideoPlayer&> PrepareCompleted;
    Signal<VideoPlayer&> LoopPointReached;
    Signal<VideoPlayer&, const std::string&> ErrorReceived;

    std::shared_ptr<Component> Clone() const override;

protected:
    void Update() override;

private:
    std::string _url;
    std::shared_ptr<VideoClip> _clip;
    float _urlLength = 0;
    std::optional<std::string> _failure;
    bool _loop = false;
    bool _preparing = false;
    bool _prepared = false;
    bool _playing = false;
    double _time = 0;
};

}  // namespace engine::anim
