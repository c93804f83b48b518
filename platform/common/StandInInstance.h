#pragma once

#include <memory>

namespace platform {

// The one instance of a vendor service the game talks to: a fresh simulated
// one (`Simulated`) unless a test or the program replaced it.
template <class Interface, class Simulated>
class StandInInstance {
public:
    static Interface& Instance() { return *Current(); }
    static std::shared_ptr<Interface> Shared() { return Current(); }
    // None puts a fresh simulated one back.
    static void SetInstance(std::shared_ptr<Interface> instance) {
        Current() = instance ? std::move(instance) : std::make_shared<Simulated>();
    }

private:
    static std::shared_ptr<Interface>& Current() {
        static std::shared_ptr<Interface> instance = std::make_shared<Simulated>();
        return instance;
    }
};

}  // namespace platform
