/*
 * Turns objects and components into handles, so that each request reaches the current task
 * scheduler with the same pair: a weak owner and a test for the handle being empty.
 */
#include "engine/async/CancellationTokenOnDestroy.h"

#include "engine/async/TaskScheduler.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace engine {

CancellationToken detail::DestroyToken(const std::weak_ptr<const void>& owner, std::function<bool()> isGone) {
    return TaskScheduler::Current().DestroyToken(owner, std::move(isGone));
}

CancellationToken GetCancellationTokenOnDestroy(GameObject& object) {
    return GetCancellationTokenOnDestroy(object.GetHandle());
}

CancellationToken GetCancellationTokenOnDestroy(Component& component) {
    return GetCancellationTokenOnDestroy(component.HandleAs<Component>());
}

}  // namespace engine
