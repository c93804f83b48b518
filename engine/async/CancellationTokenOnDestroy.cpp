#include "engine/async/CancellationTokenOnDestroy.h"

#include "engine/async/TaskScheduler.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace engine {
namespace {

template <typename T>
CancellationToken TokenFor(const Handle<T>& handle) {
    return TaskScheduler::Current().DestroyToken(handle.Weak(), [handle] { return !handle; });
}

}  // namespace

CancellationToken GetCancellationTokenOnDestroy(GameObject& object) { return TokenFor(object.GetHandle()); }

CancellationToken GetCancellationTokenOnDestroy(Component& component) {
    return TokenFor(component.HandleAs<Component>());
}

}  // namespace engine
