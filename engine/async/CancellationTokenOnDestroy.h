#pragma once

#include <functional>
#include <memory>

#include "engine/async/CancellationToken.h"
#include "engine/core/Handle.h"

namespace engine {

class Component;
class GameObject;

namespace detail {
CancellationToken DestroyToken(const std::weak_ptr<const void>& owner, std::function<bool()> isGone);
}

// The token of a scene object's life: it reads as cancelled from the moment
// the object (or, for a component, the component or its object) is destroyed
// or asked to be, like its handles. Its callbacks run when it is first seen
// cancelled: at the start of the next pass of the frame loop, or earlier when
// someone asks the token on the main thread. Every call for one object gives
// the same token; for an object already destroyed (an empty handle), a token
// that has fired. Main thread; needs a running engine. Flows of an object pass
// it to their waits, so that they end when their owner goes instead of
// touching it afterwards.
template <typename T>
CancellationToken GetCancellationTokenOnDestroy(const Handle<T>& handle) {
    return detail::DestroyToken(handle.Weak(), [handle] { return !handle; });
}
CancellationToken GetCancellationTokenOnDestroy(GameObject& object);
CancellationToken GetCancellationTokenOnDestroy(Component& component);

}  // namespace engine
