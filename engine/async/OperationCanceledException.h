#pragma once

#include <exception>

#include "engine/async/CancellationToken.h"

namespace engine {

// How a flow ends when its cancellation token fires: the waits throw it, and
// callers tell it from a failure by its type (or with IsCancellation).
class OperationCanceledException : public std::exception {
public:
    OperationCanceledException() = default;
    explicit OperationCanceledException(CancellationToken token) : _token(std::move(token)) {}

    const char* what() const noexcept override { return "The operation was canceled."; }
    // The token that fired; empty when the cancellation had no token (a task
    // that was destroyed while awaited).
    const CancellationToken& Token() const noexcept { return _token; }

private:
    CancellationToken _token;
};

// True when the error is a cancellation.
bool IsCancellation(const std::exception_ptr& error) noexcept;

}  // namespace engine
