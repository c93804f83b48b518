/*
 * Settles a race with its first failure, or reports a late one as unobserved unless it is a
 * cancellation.
 */
#include "engine/async/detail/Watchers.h"

#include <utility>

#include "engine/async/OperationCanceledException.h"
#include "engine/async/UnobservedErrors.h"

namespace engine::detail {

void RaceState::Fail(std::exception_ptr error) {
    {
        std::lock_guard lock(_mutex);
        if (!_settled) {
            _settled = true;
            // Taking the error leaves `error` null, which tells the code after the lock that this
            // failure settled the race.
            _error = std::exchange(error, nullptr);
        }
    }
    if (!error) done->Fire();
    else if (!IsCancellation(error)) UnobservedErrors::Report(error);
}

}  // namespace engine::detail
