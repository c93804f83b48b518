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

namespace Detail {

// What a delegate holds, whatever its signature: the subscriber lists keep,
// compare and copy callbacks through it without knowing their signature.
class DelegateCore {
public:
    explicit operator bool() const { return _invoke != nullptr; }

    friend bool operator==(const DelegateCore& a, const DelegateCore& b) {
        return a._invoke == b._invoke && a._target == b._target && std::memcmp(a._function, b._function, Size) == 0;
    }

private:
    template <typename Signature>
    friend class QF::Events::Delegate;

    static constexpr size_t Size = 2 * sizeof(void*);  // a member function pointer at most
    using AnyInvoker = void (*)();  // the signature's invoker, converted back before the call

    AnyInvoker _invoke = nullptr;  // also tells the kinds of function apart
    void* _target = nullptr;
    alignas(void*) unsigned char _function[Size] = {};
    std::shared_ptr<void> _closure;
};

}  // namespace Detail

// A callback that compares by value: two delegates are equal when they call the
// same function on the same target, even when made separately, so a subscriber
// can unsubscribe with a newly made one.
//   Delegate<void(int)>::Bind(this, &Counter::Add)   a member function on a target
//   Delegate<void(int)>(&FreeFunction)               a free or static function
//   Delegate<void(int)>([](int) { ... })             any other callable: equal only
//                                                    to copies of this delegate
// Invoking an empty delegate throws std::bad_function_call.
template <typename R, typename... Args>
class Delegate<R(Args...)> : public Detail::DelegateCore {
public:
    Delegate() = default;
    Delegate(std::nullptr_t) {}

    Delegate(R (*function)(Args...)) {
        if (!function) return;
        Store(function);
        SetInvoker(&InvokeFunction);
    }

    template <typename C, typename M>
        requires std::is_member_function_pointer_v<M>
    static Delegate Bind(C* target, M method) {
        Delegate d;
        if (!target || !method) return d;
        d._target = const_cast<void*>(static_cast<const void*>(target));
        d.Store(method);
        d.SetInvoker(&InvokeMember<C, M>);
        return d;
    }

    template <typename F>
        requires(!std::is_same_v<std::decay_t<F>, Delegate> && !std::is_pointer_v<std::decay_t<F>> &&
                 !std::is_same_v<std::decay_t<F>, std::nullptr_t> && std::is_invocable_r_v<R, std::decay_t<F>&, Args...>)
    Delegate(F&& callable) {
        auto closure = std::make_shared<std::decay_t<F>>(std::forward<F>(callable));
        _target = closure.get();
        _closure = std::move(closure);
        SetInvoker(&InvokeClosure<std::decay_t<F>>);
    }

    R operator()(Args... args) const { return Invoke(*this, std::forward<Args>(args)...); }

    // Calls what `core` holds, a delegate of this signature.
    static R Invoke(const DelegateCore& core, Args... args) {
        if (!core._invoke) throw std::bad_function_call();
        return reinterpret_cast<Invoker>(core._invoke)(core, std::forward<Args>(args)...);
    }

    friend bool operator==(const Delegate& a, const Delegate& b) {
        return static_cast<const DelegateCore&>(a) == static_cast<const DelegateCore&>(b);
    }

private:
    using Invoker = R (*)(const DelegateCore&, Args&&...);

    void SetInvoker(Invoker invoke) { _invoke = reinterpret_cast<AnyInvoker>(invoke); }

    template <typename P>
    void Store(P pointer) {
        static_assert(sizeof(P) <= Size, "unexpected size of a function pointer");
        std::memcpy(_function, &pointer, sizeof(P));
    }
    template <typename P>
    static P Load(const DelegateCore& d) {
        P pointer;
        std::memcpy(&pointer, d._function, sizeof(P));
        return pointer;
    }

    static R InvokeFunction(const DelegateCore& d, Args&&... args) {
        return Load<R (*)(Args...)>(d)(std::forward<Args>(args)...);
    }
    template <typename C, typename M>
    static R InvokeMember(const DelegateCore& d, Args&&... args) {
        return std::invoke(Load<M>(d), static_cast<C*>(d._target), std::forward<Args>(args)...);
    }
    template <typename F>
    static R InvokeClosure(const DelegateCore& d, Args&&... args) {
        return std::invoke(*static_cast<F*>(d._target), std::forward<Args>(args)...);
    }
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
