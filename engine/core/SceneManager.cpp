/*
 * Queues scene loads and unloads together and works through them one at a time, in Step. Finish
 * changes the world, emits the scene signals and then completes the operation the caller was
 * given.
 */
#include "engine/core/SceneManager.h"

#include "engine/core/World.h"

namespace engine {

void SceneManager::Register(const std::string& name, Builder builder) { _builders[name] = std::move(builder); }

bool SceneManager::IsRegistered(const std::string& name) const { return _builders.contains(name); }

std::shared_ptr<SceneOperation> SceneManager::LoadSceneAsync(const std::string& name, LoadSceneMode mode) {
    if (!IsRegistered(name)) return nullptr;
    auto operation = std::make_shared<SceneOperation>();
    operation->_sceneName = name;
    _queue.push_back(Request{name, mode, false, operation});
    return operation;
}

std::shared_ptr<SceneOperation> SceneManager::UnloadSceneAsync(const std::string& name) {
    auto operation = std::make_shared<SceneOperation>();
    operation->_sceneName = name;
    _queue.push_back(Request{name, LoadSceneMode::Additive, true, operation});
    return operation;
}

void SceneManager::Step() {
    if (_queue.empty()) return;
    Request& request = _queue.front();
    // Two queued requests take four frames: the first finishes in frame 2, the second only starts
    // in frame 3.
    if (request.framesRun++ == 0) {
        request.operation->_progress = 0.5f;
        return;
    }
    // Taken out of the queue first, because a builder or listener may queue another request and
    // move the vector's storage.
    Request finished = std::move(request);
    _queue.erase(_queue.begin());
    Finish(finished);
}

void SceneManager::Finish(Request& request) {
    if (request.unload) {
        if (Scene* scene = _world.FindScene(request.name)) _world.UnloadScene(*scene);
        SceneUnloaded.Emit(request.name);
    } else {
        if (request.mode == LoadSceneMode::Single) {
            for (Scene* scene : _world.LoadedScenes()) {
                if (scene == &_world.PersistentScene()) continue;
                // Copied because the signal needs the name after the scene is unloaded.
                const std::string name = scene->Name();
                _world.UnloadScene(*scene);
                SceneUnloaded.Emit(name);
            }
        }
        Scene& scene = _world.CreateScene(request.name);
        Scene& previous = _world.ActiveScene();
        // Objects the builder creates belong to the new scene.
        _world.SetActiveScene(scene);
        _builders.at(request.name)(scene);
        // An additive load gives the active role back, unless the earlier scene was the "Untitled"
        // placeholder; then the new scene keeps it.
        if (request.mode == LoadSceneMode::Additive && previous.IsLoaded() && previous.Name() != "Untitled")
            _world.SetActiveScene(previous);
        // An empty placeholder scene is dropped once a real one exists.
        for (Scene* s : _world.LoadedScenes())
            if (s != &scene && s->Name() == "Untitled" && s->RootObjects().empty()) _world.UnloadScene(*s);
        SceneLoaded.Emit(scene, request.mode);
    }
    // Set before Completed goes out, so its listeners see a finished operation.
    request.operation->_progress = 1.0f;
    request.operation->_done = true;
    request.operation->Completed.Emit();
}

}  // namespace engine
