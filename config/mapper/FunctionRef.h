#pragma once

#include <memory>
#include <type_traits>
#include <utility>

namespace QF::Core::ConfigSerializer {

// A non-owning reference to a callable, for callbacks that do not outlive the call.
template <typename Signature>
class FunctionRef;

template <typename R, typename... A>
class FunctionRef<R(A...)> {
public:
    template <typename F>
        requires(!std::is_same_v<std::remove_cvref_t<F>, FunctionRef> && std::is_invocable_r_v<R, F&, A...>)
    FunctionRef(F&& callable)  // NOLINT: implicit on purpose, like std::function
        : _target(const_cast<void*>(static_cast<const void*>(std::addressof(callable)))),
          _call([](void* target, A... args) -> R {
              return (*static_cast<std::remove_reference_t<F>*>(target))(std::forward<A>(args)...);
          }) {}

    R operator()(A... args) const { return _call(_target, std::forward<A>(args)...); }

private:
    void* _target;
    R (*_call)(void*, A...);
};

}  // namespace QF::Core::ConfigSerializer
