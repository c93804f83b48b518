#pragma once

#include <cstdint>
#include <functional>
#include <memory>

namespace engine {

namespace detail {
class CancellationState;
}

// Keeps a callback registered on a token; unregisters it when destroyed.
class [[nodiscard]] CancellationTokenRegistration {
public:
    CancellationTokenRegistration() = default;
    CancellationTokenRegistration(CancellationTokenRegistration&& other) noexcept;
    CancellationTokenRegistration& operator=(CancellationTokenRegistration&& other) noexcept;
    ~CancellationTokenRegistration() { Dispose(); }

    void Dispose();

private:
    friend class CancellationToken;
    CancellationTokenRegistration(std::weak_ptr<detail::CancellationState> state, uint64_t id)
        : _state(std::move(state)), _id(id) {}

    std::weak_ptr<detail::CancellationState> _state;
    uint64_t _id = 0;
};

// The receiving side of a cancellation: a cheap copyable view of a source
// (CancellationTokenSource, a time-out, a scene object's destruction). The
// default token never fires.
//
// Waits look at their token once per frame, in the same pass in which they
// would complete, before testing their own condition; a wait whose token has
// already fired when it is awaited throws at once, without suspending.
class CancellationToken {
public:
    CancellationToken() = default;
    static CancellationToken None() { return {}; }

    bool CanBeCanceled() const { return _state != nullptr; }
    bool IsCancellationRequested() const { return _state && IsRequestedSlow(); }
    // Throws OperationCanceledException carrying this token when it fired.
    void ThrowIfCancellationRequested() const;

    // Runs the callback when the token fires, on the thread that cancels; at
    // once when it already has. Nothing happens for a token that never fires.
    CancellationTokenRegistration Register(std::function<void()> callback) const;

    friend bool operator==(const CancellationToken&, const CancellationToken&) = default;

private:
    friend class CancellationTokenSource;
    friend class TaskScheduler;
    friend class FrameWait;
    // The same answer without running any callback (a destroyed owner's
    // token then fires at the start of the next pass).
    bool IsCancellationRequestedQuietly() const { return _state && IsRequestedQuietlySlow(); }
    bool IsRequestedSlow() const;
    bool IsRequestedQuietlySlow() const;
    explicit CancellationToken(std::shared_ptr<detail::CancellationState> state) : _state(std::move(state)) {}

    std::shared_ptr<detail::CancellationState> _state;
};

}  // namespace engine
