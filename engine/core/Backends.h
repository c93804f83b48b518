#pragma once

#include <map>
#include <memory>
#include <typeindex>

namespace engine {

class Application;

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
// in its settings: the desktop window's (engine/sdl) or none. The frame loop
// pumps the events itself; every other device is its module's own backend
// class (the video, input, audio and debug GUI backends), found by that class:
// the core knows none of them. A module without a device is headless: it
// makes the headless twin that tests inspect.
class Backends {
public:
    std::shared_ptr<EventPump> events;

    // Hands the module whose backend class is T its device; null takes it back.
    template <class T>
    void Set(std::shared_ptr<T> device) {
        if (device) _devices[typeid(T)] = std::move(device);
        else _devices.erase(typeid(T));
    }
    // The device handed over as T, or none.
    template <class T>
    std::shared_ptr<T> Get() const {
        const auto found = _devices.find(typeid(T));
        return found == _devices.end() ? nullptr : std::static_pointer_cast<T>(found->second);
    }

private:
    std::map<std::type_index, std::shared_ptr<void>> _devices;
};

}  // namespace engine
