/*
 * Lets code ask a token whether it fired and hang callbacks on the cancellation state behind it. A
 * registration is a weak reference to that state plus an id, where 0 means it holds nothing.
 * Moving or disposing empties it, so one callback is not removed twice.
 */
#include "engine/async/CancellationToken.h"

#include <utility>

#include "engine/async/OperationCanceledException.h"
#include "engine/async/detail/CancellationState.h"

namespace engine {

CancellationTokenRegistration::CancellationTokenRegistration(CancellationTokenRegistration&& other) noexcept
    : _state(std::move(other._state)), _id(std::exchange(other._id, 0)) {}

CancellationTokenRegistration& CancellationTokenRegistration::operator=(
    CancellationTokenRegistration&& other) noexcept {
    if (this != &other) {
        // Unregisters the callback held so far; once its id is overwritten, nothing here could
        // remove it.
        Dispose();
        _state = std::move(other._state);
        _id = std::exchange(other._id, 0);
    }
    return *this;
}

void CancellationTokenRegistration::Dispose() {
    if (_id == 0) return;
    // If the state is already gone, there is nothing left to remove the callback from.
    if (auto state = _state.lock()) state->Remove(_id);
    _state.reset();
    _id = 0;
}

bool CancellationToken::IsRequestedSlow() const {
    // Held here: cancelling runs callbacks, which may drop the last other owner.
    auto state = _state;
    return state->IsCancellationRequested();
}

bool CancellationToken::IsRequestedQuietlySlow() const { return _state->IsCancellationRequested(false); }

void CancellationToken::ThrowIfCancellationRequested() const {
    if (IsCancellationRequested()) throw OperationCanceledException(*this);
}

CancellationTokenRegistration CancellationToken::Register(std::function<void()> callback) const {
    if (!_state || !callback) return {};
    auto state = _state;
    if (!state->IsCancellationRequested()) {
        // The callback is passed without a move because it may still be needed: an id of 0 means
        // it was not added, and it then runs below as for a token that has fired.
        if (const uint64_t id = state->Add(callback)) return CancellationTokenRegistration(state, id);
    }
    callback();
    return {};
}

}  // namespace engine
