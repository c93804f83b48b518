#pragma once

#include <memory>

namespace engine {

class Application;
namespace render {
class VideoBackend;
}
namespace input {
class InputBackend;
}
namespace audio {
class AudioBackend;
}
namespace gui {
class GuiBackend;
}

// The frame loop's side of a platform: its window events, pumped at the start
// of every frame (before the application notifications, so that a resize or a
// focus change is seen in the same frame), and whether it paces the frames.
class EventPump {
public:
    virtual ~EventPump() = default;
    // Turns the platform's events into application notifications (posted to
    // app) and into the input backend's queue.
    virtual void PumpEvents(Application& app) = 0;
    // True when presenting a frame waits for the display (vsync) or the
    // backend holds the frame rate itself; the engine then never sleeps.
    virtual bool PacesFrames() const = 0;
};

// The devices the engine runs on, chosen once when it starts and handed over
// in its settings: the desktop window's (engine/sdl) or none. An empty device
// is headless: its module makes the headless twin that tests inspect.
struct Backends {
    std::shared_ptr<EventPump> events;
    std::shared_ptr<render::VideoBackend> video;
    std::shared_ptr<input::InputBackend> input;
    std::shared_ptr<audio::AudioBackend> audio;
    // The debug menus' immediate-mode GUI (engine/gui); empty: a recording one.
    std::shared_ptr<gui::GuiBackend> gui;
};

}  // namespace engine
