#include "engine/async/detail/ResumeGate.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

namespace engine::detail {
namespace {

constexpr uint64_t kRunning = 0;
constexpr uint64_t kSuspended = 1;
constexpr uint64_t kClosed = 2;
constexpr uint64_t kStateMask = 3;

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

uint64_t ResumeGate::ThisThreadTag() noexcept {
    static std::atomic<uint64_t> next{1};
    // Zero-initialized, so reading it needs no guard of a dynamic initialization
    // (it is read on every resume).
    thread_local uint64_t tag = 0;
    if (tag == 0) tag = next.fetch_add(1, std::memory_order_relaxed) << 2;
    return tag;
}

ResumeGate::ResumeGate() noexcept : _word(ThisThreadTag() | kRunning) {}

void ResumeGate::Suspend() noexcept {
    _word.store(kSuspended, std::memory_order_release);
}

bool ResumeGate::Take(uint64_t taken, const char* ownWaitFault) noexcept {
    const uint64_t me = ThisThreadTag();
    int round = 0;
    for (;;) {
        uint64_t word = _word.load(std::memory_order_acquire);
        const uint64_t state = word & kStateMask;
        if (state == kClosed) return false;
        if (state == kSuspended) {
            if (_word.compare_exchange_weak(word, taken, std::memory_order_acq_rel)) return true;
            continue;
        }
        if ((word & ~kStateMask) == me) Fatal(ownWaitFault);
        Backoff(round);
    }
}

bool ResumeGate::TryEnter() noexcept {
    return Take(ThisThreadTag() | kRunning, "a flow was resumed while it was running");
}

void ResumeGate::Close() noexcept {
    (void)Take(kClosed, "a task was destroyed by its own flow while that flow was running");
}

}  // namespace engine::detail
