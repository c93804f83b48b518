/*
 * Tells cancellations from failures by rethrowing the stored exception and seeing which handler
 * catches it; null is neither.
 */
#include "engine/async/OperationCanceledException.h"

namespace engine {

bool IsCancellation(const std::exception_ptr& error) noexcept {
    if (!error) return false;
    try {
        std::rethrow_exception(error);
    } catch (const OperationCanceledException&) {
        return true;
    } catch (...) {
        return false;
    }
}

}  // namespace engine
