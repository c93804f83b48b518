#pragma once

#include <algorithm>
#include <vector>

#include "core/starter/GameComponent.h"

namespace Dozered::Core::Starter {

// A scene component that belongs to the starter type T: the starter
// initialises every enabled one of them, in run order.
template <typename T>
class BaseGameComponent : public ::Dozered::Utils::GameComponent {
public:
    // A component may go without being disabled first (its object dropped
    // outside the world's teardown): the registry never keeps it.
    ~BaseGameComponent() override { Forget(); }

    // The enabled components of this starter type, in the order they were enabled.
    static const std::vector<BaseGameComponent*>& Instances() { return Registry(); }

    virtual int RunOrder() const { return 0; }
    virtual void Init(T& starter) = 0;
    virtual void PostInit(T& starter) = 0;

protected:
    void OnEnable() override { Registry().push_back(this); }
    void OnDisable() override { Forget(); }

private:
    void Forget() {
        auto& registry = Registry();
        registry.erase(std::remove(registry.begin(), registry.end(), this), registry.end());
    }
    static std::vector<BaseGameComponent*>& Registry() {
        static std::vector<BaseGameComponent*> registry;
        return registry;
    }
};

}  // namespace Dozered::Core::Starter
