#pragma once

#include "engine/core/Handle.h"
#include "kitchen/play/common/BaseKitchenComponent.h"
#include "kitchen/play/pool/FoodPools.h"

namespace Dozered::Kitchen {

// Hands out the kitchen's three pools, found on its own object or its active
// children at first use and cached while they live.
class KitchenPoolsHolder : public BaseKitchenComponent {
public:
    Pools::FoodPoolsHolder* FoodPoolsHolder() { return Find(_foodPoolsHolder); }
    Pools::TimerPoolsHolder* TimerPoolsHolder() { return Find(_timerPoolsHolder); }
    Pools::FlyingOrdersPool* FlyingOrdersPool() { return Find(_flyingOrdersPool); }

    void Init(KitchenStarterBase& starter) override {
        if (auto* pool = FlyingOrdersPool()) pool->Init(starter);
    }

private:
    template <typename T>
    T* Find(engine::Handle<T>& cached) {
        if (cached) return cached.Get();
        T* found = Object() ? Object()->GetComponentInChildren<T>(false) : nullptr;
        if (found) cached = found->template HandleAs<T>();
        return found;
    }

    engine::Handle<Pools::FlyingOrdersPool> _flyingOrdersPool;
    engine::Handle<Pools::FoodPoolsHolder> _foodPoolsHolder;
    engine::Handle<Pools::TimerPoolsHolder> _timerPoolsHolder;
};

}  // namespace Dozered::Kitchen
