#pragma once

#include <exception>
#include <functional>

namespace engine {

// The process-wide report of errors that no flow observed: a fire-and-forget
// task that failed, a task dropped with an error nobody read, a task that lost
// a race (when-all after the first failure, when-any, a time-out) and failed
// later, and a promise rejected without any rejection handler. Each error is
// reported once. Cancellations are never reported: they are how flows end.
//
// The handler may be called on any thread (a task that finishes on a worker).
// By default the error goes to stderr; the game routes it into its log. A
// handler that throws is caught, and the error then goes to stderr as well.
class UnobservedErrors {
public:
    using Handler = std::function<void(std::exception_ptr)>;

    // An empty handler restores the default.
    static void SetHandler(Handler handler);
    static bool HasHandler();
    static void Report(std::exception_ptr error) noexcept;
};

}  // namespace engine
