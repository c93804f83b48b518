#pragma once

#include <algorithm>
#include <vector>

#include "engine/async/Task.h"
#include "engine/async/Waits.h"
#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Scene.h"

namespace Dozered::Utils {

// Base of a scene component that exists once for the whole run and survives
// scene loads; a copy that comes with a later scene removes itself. T is the
// concrete subclass. One frame after every scene load (single or additive)
// the subclass gets AfterLevelStarted.
template <typename T>
class ImmortalSingleton : public engine::Component {
public:
    // The live instance; when none is stored (or it was destroyed), the first
    // active T of the loaded scenes becomes it. Null when there is none.
    static T* Instance() {
        if (T* stored = Stored().Get()) return stored;
        engine::Engine* running = engine::Engine::TryCurrent();
        if (!running) return nullptr;
        T* found = running->GetWorld().template FindObjectOfType<T>();
        Stored() = found ? found->template HandleAs<T>() : engine::Handle<T>();
        return found;
    }

protected:
    // Checks the parts set up in the scene data.
    virtual void CheckDescription() = 0;
    // Once at creation, then one frame after every scene load.
    virtual void AfterLevelStarted() = 0;

    void Awake() override {
        CheckDescription();
        T* self = static_cast<T*>(this);
        engine::World& world = engine::Engine::Current().GetWorld();
        T* instance = Instance();
        if (!instance) {
            Stored() = self->template HandleAs<T>();
        } else if (instance != self) {
            // The engine removes it at the end of the frame.
            world.Destroy(*Object());
        }
        world.DontDestroyOnLoad(*Object());
        AfterLevelStarted();
    }

    void OnEnable() override {
        _sceneLoaded = engine::Engine::Current().Scenes().SceneLoaded.Connect(
            [this](engine::Scene&, engine::LoadSceneMode) { OnSceneLoaded(); });
    }

    void OnDisable() override {
        if (engine::Engine* running = engine::Engine::TryCurrent()) running->Scenes().SceneLoaded.Disconnect(_sceneLoaded);
        _sceneLoaded = 0;
    }

private:
    static engine::Handle<T>& Stored() {
        static engine::Handle<T> instance;
        return instance;
    }

    void OnSceneLoaded() {
        std::erase_if(_afterLoad, [](const engine::Task<>& task) { return task.IsCompleted(); });
        _afterLoad.push_back(AfterLevelStartedNextFrame());
    }

    // Owned by the component: its death ends the wait.
    engine::Task<> AfterLevelStartedNextFrame() {
        co_await engine::NextFrame();
        AfterLevelStarted();
    }

    uint64_t _sceneLoaded = 0;
    std::vector<engine::Task<>> _afterLoad;
};

}  // namespace Dozered::Utils
