#include "engine/async/detail/ResumeGate.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

namespace engine::detail {
namespace {

// Waits are rare and mostly short (another thread finishing a suspension), but
// may last as long as a worker's piece of work. No notification is sent on
// suspending: the gate may be freed right after, so waiters poll.
void Backoff(int& round) {
    if (round < 64) {
        ++round;
        std::this_thread::yield();
    } else if (round < 256) {
        ++round;
        std::this_thread::sleep_for(std::chrono::microseconds(20));
    } else {
        std::this_thread::sleep_for(std::chrono::microseconds(500));
    }
}

[[noreturn]] void Fatal(const char* what) {
    std::fprintf(stderr, "engine tasks: %s\n", what);
    std::abort();
}

}  // namespace

uint64_t ResumeGate::NewThreadTag() noexcept {
    static std::atomic<uint64_t> next{1};
    return next.fetch_add(1, std::memory_order_relaxed) << 2;
}

bool ResumeGate::Take(uint64_t taken, const char* ownWaitFault) noexcept {
    const uint64_t me = ThisThreadTag();
    int round = 0;
    for (;;) {
        uint64_t word = _word.load(std::memory_order_acquire);
        const uint64_t state = word & kStateMask;
        if (state == kClosed) return false;
        if (state == kSuspended || state == kFinished) {
            if (_word.compare_exchange_weak(word, taken, std::memory_order_acq_rel)) return true;
            continue;
        }
        if ((word & ~kStateMask) == me) Fatal(ownWaitFault);
        Backoff(round);
    }
}

}  // namespace engine::detail
