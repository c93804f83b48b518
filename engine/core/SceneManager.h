#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Signal.h"

namespace engine {

class Scene;
class World;

enum class LoadSceneMode { Single, Additive };

// Progress of one scene load or unload. Progress runs from 0 to 1; IsDone
// turns true in the frame the scene was built (or removed).
class SceneOperation {
public:
    float Progress() const { return _progress; }
    bool IsDone() const { return _done; }
    const std::string& SceneName() const { return _sceneName; }
    Signal<> Completed;

private:
    friend class SceneManager;
    std::string _sceneName;
    float _progress = 0;
    bool _done = false;
};

// Scenes are registered by name with a builder that fills a fresh scene with its
// objects. A load takes two frames: the first reports progress 0.5, the second
// unloads the other scenes (single mode), builds the new one, makes it active
// (single mode) and raises SceneLoaded. Loads run one at a time, in request order.
class SceneManager {
public:
    using Builder = std::function<void(Scene&)>;

    explicit SceneManager(World& world) : _world(world) {}

    void Register(const std::string& name, Builder builder);
    bool IsRegistered(const std::string& name) const;

    // nullptr when no scene of that name is registered.
    std::shared_ptr<SceneOperation> LoadSceneAsync(const std::string& name, LoadSceneMode mode = LoadSceneMode::Single);
    std::shared_ptr<SceneOperation> UnloadSceneAsync(const std::string& name);

    // Called once per frame by the engine, before the start phase.
    void Step();

    Signal<Scene&, LoadSceneMode> SceneLoaded;
    Signal<const std::string&> SceneUnloaded;

private:
    struct Request {
        std::string name;
        LoadSceneMode mode;
        bool unload;
        std::shared_ptr<SceneOperation> operation;
        int framesRun = 0;
    };
    void Finish(Request& request);

    World& _world;
    std::map<std::string, Builder> _builders;
    std::vector<Request> _queue;
};

}  // namespace engine
