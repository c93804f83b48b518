#pragma once

#include <string>
#include <type_traits>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "foundation/util/TypeName.h"

namespace QF::Utils {

// A component that exists once, on its own scene object that survives scene
// changes; found among the loaded scenes or created on first access, and
// offered as IT. A subclass that overrides Awake calls SingleBehaviour::Awake.
//   class EngineContext : public SingleBehaviour<EngineContext> { ... };
template <typename T, typename IT = T>
class SingleBehaviour : public engine::Component {
public:
    // The live instance: the stored one, else an active T of the loaded scenes,
    // else a new one on "[T]". Needs a running engine.
    static IT& Instance() {
        static_assert(std::is_convertible_v<T*, IT*>, "the instance must be offered as one of its bases");
        if (!_instance) {
            if (T* found = engine::Engine::Current().GetWorld().template FindObjectOfType<T>())
                _instance = found->template HandleAs<T>();
        }
        if (!_instance) _instance = Create().template HandleAs<T>();
        return *_instance.Get();
    }

    // The live instance or nullptr; never finds or creates one.
    static IT* SafeInstance() { return _instance.Get(); }

    static bool HasInstance() { return static_cast<bool>(_instance); }

    // A new scene object "[T]" with a T on it; Init runs once the component is alive.
    static T& Create() {
        engine::GameObject& object = engine::Engine::Current().GetWorld().CreateObject("[" + TypeName::Short<T>() + "]");
        T& component = object.AddComponent<T>();
        static_cast<SingleBehaviour&>(component).Init();
        return component;
    }

protected:
    SingleBehaviour() = default;
    SingleBehaviour(const SingleBehaviour& other) : engine::Component(other) {}

    // Set-up after Create; a component found in a scene does not get it.
    virtual void Init() {}

    void Awake() override { engine::Engine::Current().GetWorld().DontDestroyOnLoad(*Object()); }

    // Reached only through the stored instance.
    static void SetInstance(T& instance) { _instance = instance.template HandleAs<T>(); }

private:
    static inline engine::Handle<T> _instance;
};

}  // namespace QF::Utils
