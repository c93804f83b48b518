#pragma once

#include <algorithm>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "values/DarividIvuDov.h"
#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "foundation/logging/Log.h"

namespace Dozered::Utils::Pools {

template <typename T>
class Pool;

// A pooled scene object: it knows the pool that made it and goes back to it.
// T is the item class itself.
template <typename T>
class PoolItemBase : public engine::Component {
public:
    Pool<T>* GetPool() const { return _pool.Get(); }
    void Init(Pool<T>* pool) {
        if (pool) _pool = pool->template HandleAs<Pool<T>>();
    }
    virtual void ReturnToPool() {
        if (auto* pool = GetPool()) pool->ReturnToPool(static_cast<T&>(*this));
    }
    // Parked under the pool at its origin, unscaled and switched off.
    void Reset_ReturnToPool() {
        auto* pool = GetPool();
        if (!pool || !Object() || !pool->Object()) return;
        Object()->SetParent(pool->Object());
        GetTransform().SetLocalPosition({0, 0, 0});
        GetTransform().SetLocalScale({1, 1, 1});
        Object()->SetActive(false);
    }
    void Reset_GetItem() {
        if (GetPool() && Object()) Object()->SetActive(true);
    }
    // Whether the item lies among its pool's free items.
    bool IsInPool() const { return _inPool; }

private:
    friend class Pool<T>;
    engine::Handle<Pool<T>> _pool;
    bool _inPool = false;
};

// A pool of copies of one template object. Free items sit inactive under the
// pool; the most recently freed one is handed out first. The pool grows by one
// copy when it runs dry and never destroys its items.
template <typename T>
class Pool : public engine::Component {
public:
    // A whole number in [minInclusive, maxExclusive).
    using RandomRange = std::function<int(int minInclusive, int maxExclusive)>;

    engine::Handle<T> PoolItem;

    void Initialize(T* itemToInit, engine::GameObject* parent, const std::string& name, int preheat) {
        Initialize(itemToInit, preheat, true);
        if (!parent || !Object()) return;
        Object()->SetParent(parent);
        GetTransform().SetLocalPosition({0, 0, 0});
        GetTransform().SetLocalScale({1, 1, 1});
        Object()->SetName(name);
    }

    void Initialize(T* itemToInit, int preheat, bool silent) {
        if (!itemToInit) {
            if (!silent) LogFailed(::Dozered::DarividIvuDov::Behaviour);
            return;
        }
        PoolItem = itemToInit->template HandleAs<T>();
        _poolItems.clear();
        for (int i = 0; i < preheat; ++i) {
            if (T* item = InstantiateAdditionalItem(silent)) InitPoolItem(*item);
        }
    }

    T* GetItem(engine::GameObject* parent, bool random = false) {
        T* item = GetItem(random);
        if (!item || !parent) return item;
        item->Object()->SetParent(parent);
        item->GetTransform().SetLocalScale({1, 1, 1});
        return item;
    }

    // nullptr only when the pool has no template and no free item.
    T* GetItem(bool random = false) {
        DropDeadItems();
        if (_poolItems.empty()) {
            if (T* item = InstantiateAdditionalItem(true)) InitPoolItem(*item);
        }
        if (_poolItems.empty()) return nullptr;
        size_t index = _poolItems.size() - 1;
        if (random && _poolItems.size() >= 2) index = static_cast<size_t>(Draw(0, static_cast<int>(_poolItems.size())));
        T* item = _poolItems[index].Get();
        _poolItems.erase(_poolItems.begin() + static_cast<std::ptrdiff_t>(index));
        item->_inPool = false;
        item->Reset_GetItem();
        return item;
    }

    // A second return of a free item would hand it to two users later: it is
    // ignored and logged.
    void ReturnToPool(T& item) {
        if (item._inPool) {
            QF::Utils::Logger::Log::TraceError(::Dozered::DarividIvuDov::Pool, Object(),
                                               "Pool " + Name() + ": " + item.Name() +
                                                   " is already in the pool; the second return is ignored");
            return;
        }
        item.Reset_ReturnToPool();
        item._inPool = true;
        _poolItems.push_back(item.template HandleAs<T>());
    }

    // A copy of the given object (not of the template), bound to this pool.
    T* AddManually(const T& itemForPool) {
        T* copy = Copy(itemForPool);
        if (!copy) return nullptr;
        copy->Init(this);
        copy->Reset_ReturnToPool();
        copy->_inPool = true;
        _poolItems.push_back(copy->template HandleAs<T>());
        InitPoolItem(*copy);
        return copy;
    }
    void AddFromList(const std::vector<const T*>& items) {
        for (const T* item : items)
            if (item) AddManually(*item);
    }

    int FreeCount() const { return static_cast<int>(_poolItems.size()); }
    void SetRandomRange(RandomRange random) { _random = std::move(random); }

protected:
    // Run once for every copy the pool makes.
    virtual void InitPoolItem(T& /*currentlyInstantiatedItem*/) {}

    T* InstantiateAdditionalItem(bool silent) {
        T* pattern = PoolItem.Get();
        if (!pattern) {
            if (!silent) LogFailed(::Dozered::DarividIvuDov::Pool);
            return nullptr;
        }
        T* copy = Copy(*pattern);
        if (!copy) return nullptr;
        copy->Init(this);
        copy->Reset_ReturnToPool();
        copy->_inPool = true;
        _poolItems.push_back(copy->template HandleAs<T>());
        return copy;
    }

private:
    T* Copy(const T& original) {
        if (!original.Object() || !Object()) return nullptr;
        engine::GameObject& made = engine::Engine::Current().GetWorld().Instantiate(*original.Object(), Object());
        return made.GetComponent<T>();
    }
    void LogFailed(int tag) {
        QF::Utils::Logger::Log::TraceError(tag, Object(), "Failed to initialize pool " + Name());
    }
    void DropDeadItems() {
        std::erase_if(_poolItems, [](const engine::Handle<T>& item) { return !item; });
    }
    int Draw(int minInclusive, int maxExclusive) {
        if (_random) return std::clamp(_random(minInclusive, maxExclusive), minInclusive, maxExclusive - 1);
        static thread_local std::mt19937 engine{std::random_device{}()};
        return std::uniform_int_distribution<int>(minInclusive, maxExclusive - 1)(engine);
    }

    std::vector<engine::Handle<T>> _poolItems;
    RandomRange _random;
};

// Makes pools of one pool class under its own object.
template <typename TPool, typename TItem>
class PoolsHolderBase : public engine::Component {
public:
    TPool* CreatePool(TItem* initObject, const std::string& poolName, int preheatPoolCount) {
        engine::GameObject& object = engine::Engine::Current().GetWorld().CreateObject(poolName, Object() ? Object()->GetScene() : nullptr);
        TPool& pool = object.AddComponent<TPool>();
        pool.Initialize(initObject, Object(), poolName, preheatPoolCount);
        return &pool;
    }
};

}  // namespace Dozered::Utils::Pools
