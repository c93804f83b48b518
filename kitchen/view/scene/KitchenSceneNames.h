#pragma once

#include "engine/core/GameObject.h"
#include "kitchen/play/input/TapListener.h"

namespace Dozered::Kitchen::View::SceneNames {

// The names of the layout's objects the kitchen's assemblers build on.
inline constexpr const char* FoodSourcePrefix = "FoodSource_";
inline constexpr const char* MachinePrefix = "Machine_";
inline constexpr const char* PlacePrefix = "Place_";
inline constexpr const char* ReadyPrefix = "Ready_";
inline constexpr const char* RawPrefix = "Raw_";

// The object's tap listener, added when it has none.
inline TapListener& Listener(engine::GameObject& object) {
    auto* listener = object.GetComponent<TapListener>();
    return listener ? *listener : object.AddComponent<TapListener>();
}

}  // namespace Dozered::Kitchen::View::SceneNames
