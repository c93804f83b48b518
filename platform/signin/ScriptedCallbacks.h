#pragma once

#include <functional>
#include <vector>

namespace platform::signin {

// How a sign-in stand-in hands its answers back. Real SDKs answer later on the
// main thread; tests may also hold answers back to see a caller give up.
enum class Delivery {
    NextFrame,  // posted to the main thread, delivered in the next frame
    Held,       // kept until ReleaseHeld(); never delivered otherwise
};

class ScriptedCallbacks {
public:
    Delivery delivery = Delivery::NextFrame;

    void Deliver(std::function<void()> callback);
    // Delivers the held answers now, in the order they were made.
    void ReleaseHeld();
    int HeldCount() const { return static_cast<int>(_held.size()); }

private:
    std::vector<std::function<void()>> _held;
};

}  // namespace platform::signin
