#pragma once

#include <atomic>
#include <mutex>
#include <vector>

#include "engine/core/Signal.h"

namespace engine {

// The application's notifications. They may be posted from any thread (a
// signal handler uses only RequestQuitFromSignal) and reach the subscribers on
// the main thread at the start of the next frame, in the order posted.
class Application {
public:
    Signal<bool> Paused;          // true: to the background; false: back
    Signal<bool> FocusChanged;    // false: focus lost; true: gained
    Signal<> Quitting;            // once, before any object is destroyed
    Signal<> LowMemory;

    void PostPause(bool paused) { Post({Kind::Pause, paused}); }
    void PostFocus(bool focused) { Post({Kind::Focus, focused}); }
    void PostQuit() { Post({Kind::Quit, false}); }
    void PostLowMemory() { Post({Kind::LowMemory, false}); }
    // Async-signal-safe: only sets a flag that the next frame turns into a quit.
    void RequestQuitFromSignal() { _signalQuit.store(true); }

    // Delivers what was posted; called by the engine at the start of a frame.
    void Deliver();
    bool QuitDelivered() const { return _quitDelivered; }
    // Delivers the quit notification now, unless it went out already.
    void DeliverQuitOnce();

private:
    enum class Kind { Pause, Focus, Quit, LowMemory };
    struct Notice {
        Kind kind;
        bool value;
    };
    void Post(Notice notice);

    std::mutex _mutex;
    std::vector<Notice> _posted;
    std::atomic<bool> _signalQuit{false};
    bool _quitDelivered = false;
};

}  // namespace engine
