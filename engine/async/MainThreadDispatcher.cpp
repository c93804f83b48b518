#include "engine/async/MainThreadDispatcher.h"

namespace engine {

MainThreadDispatcher& MainThreadDispatcher::Instance() {
    static MainThreadDispatcher dispatcher;
    return dispatcher;
}

void MainThreadDispatcher::Post(std::function<void()> callback) {
    std::lock_guard lock(_mutex);
    _posted.push_back(std::move(callback));
}

void MainThreadDispatcher::Drain() {
    std::vector<std::function<void()>> batch;
    {
        std::lock_guard lock(_mutex);
        batch.swap(_posted);
    }
    for (auto& callback : batch) callback();
}

void MainThreadDispatcher::Clear() {
    std::lock_guard lock(_mutex);
    _posted.clear();
}

}  // namespace engine
