/*
 * Gives scene starters a shared life cycle on top of the engine's component callbacks. Awake runs
 * the process bring-up, Start sets up device and windows and then calls Init, Update drives the
 * callback hub, and OnDestroy leads to DeInit. The base Init is empty, so derived starters call
 * the manager and component steps themselves, managers first so that components can find them.
 * Managers are registered under the starter's own address, which is also the key that removes
 * them.
 */
#pragma once

#include <algorithm>
#include <vector>

#include "core/starter/BaseGameComponent.h"
#include "game/starter/StarterBringUp.h"
#include "core/state/GameState.h"
#include "engine/core/Component.h"
#include "foundation/engine/CallbackHub.h"

namespace Dozered::Core::Starter {

// The one object per scene that brings the application up for that scene.
// T is the deriving starter itself.
template <typename T>
class CommonStarter : public engine::Component {
public:
    QF::Utils::CallbackHub& CallbackHandler() { return _callbackHandler; }
    // T may be a second base of the concrete starter, as KitchenStarterBase is for KitchenStarter,
    // so the cast has to be dynamic; it gives null when the object is no T.
    T* InternalStarter() { return dynamic_cast<T*>(this); }
    // The owner under which this starter registers its managers.
    const void* ManagerOwner() const { return this; }

    // A fresh snapshot on every call, stably sorted by run order.
    std::vector<BaseGameComponent<T>*> Components() const {
        auto components = BaseGameComponent<T>::Instances();
        std::stable_sort(components.begin(), components.end(),
                         [](const auto* a, const auto* b) { return a->RunOrder() < b->RunOrder(); });
        return components;
    }

protected:
    void Awake() override { StarterBringUp::RunProcessBringUp(); }
    void Start() override {
        StarterBringUp::TraceSceneStart(*this);
        StarterBringUp::SetupDevice();
        StarterBringUp::RefreshSceneRelatedWindows();
        Init();
    }
    void Update() override { _callbackHandler.Update(); }
    void OnDestroy() override { DeInit(); }

    virtual void Init() {}
    // Overrides call the base first.
    virtual void InitManagers() { StarterBringUp::RegisterBaseManagers(ManagerOwner()); }

    // Destroy callbacks run while the managers are still registered, so a callback can still look
    // one up.
    virtual void DeInit() {
        _callbackHandler.RunDestroyCallbacks();
        UnregisterManagers();
        StarterBringUp::OnSceneUnloaded();
    }

    void UnregisterManagers() {
        if (auto* state = State::GameState::Instance()) {
            if (auto* resolver = state->ManagerResolver()) resolver->UnregSceneScopedManagers(ManagerOwner());
        }
    }

    // Registers a manager with this starter as its owner.
    template <class M>
    std::shared_ptr<M> Register(std::shared_ptr<M> manager) {
        if (auto* state = State::GameState::Instance()) {
            if (auto* resolver = state->ManagerResolver()) resolver->AddManager(manager, ManagerOwner());
        }
        return manager;
    }

    void InitComponents() {
        RunComponents([](BaseGameComponent<T>& component, T& starter) { component.Init(starter); });
    }
    void PostInitComponents() {
        RunComponents([](BaseGameComponent<T>& component, T& starter) { component.PostInit(starter); });
    }

private:
    // Walks a snapshot, so a component created during a step is not reached in the same pass. One
    // that throws is logged and does not stop the rest, and a failed Init does not keep it out of
    // the PostInit pass.
    template <typename Step>
    void RunComponents(Step step) {
        const auto components = Components();
        T* starter = InternalStarter();
        if (!starter) return;
        for (auto* component : components) {
            try {
                step(*component, *starter);
            } catch (...) {
                StarterBringUp::LogComponentException(std::current_exception());
            }
        }
    }

    QF::Utils::CallbackHub _callbackHandler;
};

}  // namespace Dozered::Core::Starter
