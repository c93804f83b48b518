#pragma once

#include "engine/async/CancellationToken.h"

namespace engine {

class Component;
class GameObject;

// The token of a scene object's life: it reads as cancelled from the moment
// the object (or, for a component, the component or its object) is destroyed
// or asked to be, like its handles. Its callbacks run when it is first seen
// cancelled: at the start of the next pass of the frame loop, or earlier when
// someone asks the token on the main thread. Every call for one object gives the same token;
// for an object already destroyed, a token that has fired. Main thread; needs
// a running engine. Flows of an object pass it to their waits, so that they
// end when their owner goes instead of touching it afterwards.
CancellationToken GetCancellationTokenOnDestroy(GameObject& object);
CancellationToken GetCancellationTokenOnDestroy(Component& component);

}  // namespace engine
