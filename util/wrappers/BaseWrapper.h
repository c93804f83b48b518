#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/World.h"
#include "util/tween/TweenHelper.h"

namespace Dozered::Utils::ComponentWrappers {

// A component beside an engine component of type T that views talk to instead
// of T itself: a cached reference to T, show and hide with the object's rest
// scale, and the one tween sequence the wrapper owns.
template <typename T>
class BaseWrapper : public engine::Component {
public:
    using SequencePtr = TweenHelper::SequencePtr;

    // The T on the same object, looked up again once the cached one is gone; null when there is none.
    T* Value() {
        if (T* cached = _valueComponent.Get()) return cached;
        T* found = Object() ? Object()->template GetComponent<T>() : nullptr;
        _valueComponent = found ? found->template HandleAs<T>() : engine::Handle<T>();
        return found;
    }

    const SequencePtr& Sequence() const { return _sequence; }
    SequencePtr CreateSequence() {
        _sequence = TweenHelper::CreateSequence(this);
        return _sequence;
    }
    void ResetSequence() { _sequence = TweenHelper::ResetSequence(_sequence, true, false); }

    virtual void Show() {
        if (Object()) Object()->SetActive(true);
    }
    // An inactive object is left as it is.
    virtual void Hide() {
        if (!Object() || !Object()->ActiveSelf()) return;
        Object()->SetActive(false);
        GetTransform().SetLocalScale(_initialScale);
    }
    // Hides an existing wrapper and leaves it at scale one.
    static void Hide(BaseWrapper* wrapper) {
        if (!wrapper || wrapper->IsDestroyRequested()) return;
        wrapper->Hide();
        wrapper->GetTransform().SetLocalScale({1, 1, 1});
    }

    // A new object of that name under the parent (local values kept) with a C on it, at scale one.
    template <typename C>
    static C& AddComponentToChild(const std::string& name, engine::GameObject* parent) {
        auto& world = engine::Engine::Current().GetWorld();
        auto& child = world.CreateObject(name, parent ? parent->GetScene() : nullptr);
        C& component = child.template AddComponent<C>();
        child.SetParent(parent);
        child.GetTransform().SetLocalScale({1, 1, 1});
        return component;
    }

    engine::Vector3 InitialScale() const { return _initialScale; }

protected:
    BaseWrapper() = default;
    BaseWrapper(const BaseWrapper& other) : engine::Component(other), _initialScale(other._initialScale) {}

    void Awake() override { _initialScale = GetTransform().LocalScale(); }
    void OnDestroy() override { ResetSequence(); }

private:
    SequencePtr _sequence;
    engine::Handle<T> _valueComponent;
    engine::Vector3 _initialScale{1, 1, 1};
};

}  // namespace Dozered::Utils::ComponentWrappers
