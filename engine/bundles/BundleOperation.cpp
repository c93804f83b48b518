/*
 * Holds callbacks until the first Finish; _done is set before they run, so a callback registered
 * from inside another one runs at once.
 */
#include "engine/bundles/BundleOperation.h"

namespace engine {

void BundleOperation::OnCompleted(std::function<void()> callback) {
    if (!callback) return;
    if (_done) {
        callback();
        return;
    }
    _completed.push_back(std::move(callback));
}

void BundleOperation::Finish(std::string error) {
    if (_done) return;
    _done = true;
    _error = std::move(error);
    auto callbacks = std::move(_completed);
    _completed.clear();
    for (auto& callback : callbacks) callback();
}

}  // namespace engine
