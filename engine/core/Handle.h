#pragma once

#include <memory>

namespace engine {

// A weak reference to a scene object or component. It reads as empty as soon as
// the object is destroyed or asked to be, even while its memory still waits for
// the end of the frame. Keep a Handle whenever a reference outlives the current
// call; a raw pointer is only safe within the frame in which it was obtained.
template <typename T>
class Handle {
public:
    Handle() = default;
    Handle(std::nullptr_t) {}
    explicit Handle(const std::shared_ptr<T>& object) : _object(object) {}
    template <typename U>
    Handle(const Handle<U>& other) : _object(other.Weak()) {}

    T* Get() const {
        auto locked = _object.lock();
        if (!locked || locked->IsDestroyRequested()) return nullptr;
        return locked.get();
    }
    std::shared_ptr<T> Lock() const {
        auto locked = _object.lock();
        if (!locked || locked->IsDestroyRequested()) return nullptr;
        return locked;
    }

    explicit operator bool() const { return Get() != nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }

    const std::weak_ptr<T>& Weak() const { return _object; }
    void Reset() { _object.reset(); }

    friend bool operator==(const Handle& a, const Handle& b) {
        return !a._object.owner_before(b._object) && !b._object.owner_before(a._object);
    }

private:
    std::weak_ptr<T> _object;
};

}  // namespace engine
