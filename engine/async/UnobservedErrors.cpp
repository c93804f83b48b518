/*
 * Hands errors to one process-wide handler, or to stderr when none is set. The mutex guards only
 * the pointer to the handler: SetHandler swaps it, Report copies it and then calls the handler
 * unlocked.
 */
#include "engine/async/UnobservedErrors.h"

#include <cstdio>
#include <memory>
#include <mutex>

namespace engine {
namespace {

struct HandlerSlot {
    std::mutex mutex;
    std::shared_ptr<const UnobservedErrors::Handler> handler;
};

// Never destroyed: a worker may still report while the process exits.
HandlerSlot& Slot() {
    static HandlerSlot* slot = new HandlerSlot;
    return *slot;
}

void WriteToStderr(const std::exception_ptr& error, const char* prefix) noexcept {
    // An exception_ptr gives no access to its exception, so it is rethrown here to reach what().
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s: %s\n", prefix, e.what());
    } catch (...) {
        std::fprintf(stderr, "%s: an exception that is not a std::exception\n", prefix);
    }
}

}  // namespace

void UnobservedErrors::SetHandler(Handler handler) {
    // An empty function becomes a null pointer, which HasHandler and Report take as the default.
    auto next = handler ? std::make_shared<const Handler>(std::move(handler)) : nullptr;
    std::lock_guard lock(Slot().mutex);
    Slot().handler = std::move(next);
}

bool UnobservedErrors::HasHandler() {
    std::lock_guard lock(Slot().mutex);
    return Slot().handler != nullptr;
}

void UnobservedErrors::Report(std::exception_ptr error) noexcept {
    if (!error) return;
    std::shared_ptr<const Handler> handler;
    {
        std::lock_guard lock(Slot().mutex);
        // The copy keeps the handler alive through the call if SetHandler replaces it meanwhile.
        handler = Slot().handler;
    }
    if (!handler) {
        WriteToStderr(error, "Unobserved error in an asynchronous flow");
        return;
    }
    try {
        (*handler)(error);
    } catch (...) {
        WriteToStderr(error, "Unobserved error in an asynchronous flow (its handler failed)");
    }
}

}  // namespace engine
