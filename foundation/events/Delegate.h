#pragma once

#include <cstddef>
#include <cstring>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

namespace QF::Events {

template <typename Signature>
class Delegate;

// A callback that compares by value: two delegates are equal when they call the
// same function on the same target, even when made separately, so a subscriber
// can unsubscribe with a newly made one.
//   Delegate<void(int)>::Bind(this, &Counter::Add)   a member function on a target
//   Delegate<void(int)>(&FreeFunction)               a free or static function
//   Delegate<void(int)>([](int) { ... })             any other callable: equal only
//                                                    to copies of this delegate
// Invoking an empty delegate throws std::bad_function_call.
template <typename R, typename... Args>
class Delegate<R(Args...)> {
public:
    Delegate() = default;
    Delegate(std::nullptr_t) {}

    Delegate(R (*function)(Args...)) {
        if (!function) return;
        Store(function);
        _invoke = &InvokeFunction;
    }

    template <typename C, typename M>
        requires std::is_member_function_pointer_v<M>
    static Delegate Bind(C* target, M method) {
        Delegate d;
        if (!target || !method) return d;
        d._target = const_cast<void*>(static_cast<const void*>(target));
        d.Store(method);
        d._invoke = &InvokeMember<C, M>;
        return d;
    }

    template <typename F>
        requires(!std::is_same_v<std::decay_t<F>, Delegate> && !std::is_pointer_v<std::decay_t<F>> &&
                 !std::is_same_v<std::decay_t<F>, std::nullptr_t> && std::is_invocable_r_v<R, std::decay_t<F>&, Args...>)
    Delegate(F&& callable) {
        auto closure = std::make_shared<std::decay_t<F>>(std::forward<F>(callable));
        _target = closure.get();
        _closure = std::move(closure);
        _invoke = &InvokeClosure<std::decay_t<F>>;
    }

    R operator()(Args... args) const {
        if (!_invoke) throw std::bad_function_call();
        return _invoke(*this, std::forward<Args>(args)...);
    }

    explicit operator bool() const { return _invoke != nullptr; }

    friend bool operator==(const Delegate& a, const Delegate& b) {
        return a._invoke == b._invoke && a._target == b._target && std::memcmp(a._function, b._function, Size) == 0;
    }

private:
    static constexpr size_t Size = 2 * sizeof(void*);  // a member function pointer at most
    using Invoker = R (*)(const Delegate&, Args&&...);

    template <typename P>
    void Store(P pointer) {
        static_assert(sizeof(P) <= Size, "unexpected size of a function pointer");
        std::memcpy(_function, &pointer, sizeof(P));
    }
    template <typename P>
    P Load() const {
        P pointer;
        std::memcpy(&pointer, _function, sizeof(P));
        return pointer;
    }

    static R InvokeFunction(const Delegate& d, Args&&... args) {
        return d.Load<R (*)(Args...)>()(std::forward<Args>(args)...);
    }
    template <typename C, typename M>
    static R InvokeMember(const Delegate& d, Args&&... args) {
        return std::invoke(d.Load<M>(), static_cast<C*>(d._target), std::forward<Args>(args)...);
    }
    template <typename F>
    static R InvokeClosure(const Delegate& d, Args&&... args) {
        return std::invoke(*static_cast<F*>(d._target), std::forward<Args>(args)...);
    }

    Invoker _invoke = nullptr;  // also tells the kinds of function apart
    void* _target = nullptr;
    alignas(void*) unsigned char _function[Size] = {};
    std::shared_ptr<void> _closure;
};

// The callbacks of events and per-frame hubs.
template <typename... Args>
using Action = Delegate<void(Args...)>;

// An action calling a member function on a target; parameters taken by
// reference make an action of their plain types:
//   Bind(this, &Counter::OnLevelStarted)   with void OnLevelStarted(const LevelStarted&)
//   is an Action<LevelStarted>.
template <typename T, typename C, typename... A>
    requires std::is_convertible_v<T*, C*>
Action<std::remove_cvref_t<A>...> Bind(T* target, void (C::*method)(A...)) {
    return Action<std::remove_cvref_t<A>...>::Bind(static_cast<C*>(target), method);
}
template <typename T, typename C, typename... A>
    requires std::is_convertible_v<const T*, const C*>
Action<std::remove_cvref_t<A>...> Bind(const T* target, void (C::*method)(A...) const) {
    return Action<std::remove_cvref_t<A>...>::Bind(static_cast<const C*>(target), method);
}

}  // namespace QF::Events
