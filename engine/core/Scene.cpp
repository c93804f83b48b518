/*
 * Forwards object creation to the world, passing this scene as the target.
 */
#include "engine/core/Scene.h"

#include "engine/core/World.h"

namespace engine {

GameObject& Scene::CreateObject(std::string name) { return _world.CreateObject(std::move(name), this); }

}  // namespace engine
