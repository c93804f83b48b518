#pragma once

#include <memory>
#include <string>
#include <vector>

namespace engine {

class GameObject;
class World;

// A loaded scene: a named set of root objects. Scenes are built by the
// builders registered with the SceneManager, or made directly by the world.
class Scene {
public:
    Scene(std::string name, World& world) : _name(std::move(name)), _world(world) {}

    const std::string& Name() const { return _name; }
    bool IsLoaded() const { return _loaded; }
    const std::vector<std::shared_ptr<GameObject>>& RootObjects() const { return _roots; }

    // Creates an active, empty root object in this scene.
    GameObject& CreateObject(std::string name);

private:
    friend class World;
    friend class GameObject;

    std::string _name;
    World& _world;
    std::vector<std::shared_ptr<GameObject>> _roots;
    bool _loaded = true;
};

}  // namespace engine
