#pragma once

#include <concepts>
#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include "engine/async/Task.h"

namespace engine {

// A value that arrives later, with callbacks. Copies share one state, so one
// pending promise can be handed to every caller that waits for the same thing.
//
// - Resolve(value) / Reject(error) settle it once; settling again throws
//   std::logic_error.
// - Handlers run synchronously: inside the Resolve or Reject call when
//   attached before, at once when attached after, in the order attached.
// - Then(f) gives a promise of what f returns (f may return a promise, which
//   is then waited for); when this one rejects, f does not run and the
//   rejection passes on; when f throws, the new promise rejects with that.
// - Catch(f) runs f with the error of a rejection, and the rejection then
//   passes on to later handlers (the promise it gives rejects with the same
//   error); a resolution passes on unchanged.
// - A rejection that reaches a promise without any handler, and that no Catch
//   has seen, is reported to UnobservedErrors when the promise is dropped.
// - `co_await promise` in a flow gives the value or throws the error; the flow
//   resumes inside the Resolve or Reject call.
//
// Promises belong to the main thread: settle them there.
template <typename T = void>
class Promise;

namespace detail {

class PromiseStateBase {
public:
    enum class Status { Pending, Resolved, Rejected };
    using Handler = std::function<void(const PromiseStateBase&)>;
    struct Entry {
        Handler handler;
        bool alive = true;
    };

    PromiseStateBase() = default;
    PromiseStateBase(const PromiseStateBase&) = delete;
    PromiseStateBase& operator=(const PromiseStateBase&) = delete;
    ~PromiseStateBase();

    Status GetStatus() const { return _status; }
    void MarkObserved() { _observed = true; }
    const std::exception_ptr& Error() const { return _error; }
    bool RejectionHandled() const { return _handled; }

    // Runs the handler once the promise is settled (now, when it is).
    std::shared_ptr<Entry> Subscribe(Handler handler);
    void Reject(std::exception_ptr error, bool handled);

protected:
    void MarkResolved();

private:
    void RunHandlers();

    Status _status = Status::Pending;
    std::exception_ptr _error;
    bool _handled = false;
    bool _observed = false;
    std::vector<std::shared_ptr<Entry>> _handlers;
};

template <typename T>
using PromiseValue = std::conditional_t<std::is_void_v<T>, std::monostate, T>;

template <typename T>
class PromiseState : public PromiseStateBase {
public:
    template <typename... Value>
    void Resolve(Value&&... value) {
        if (GetStatus() != Status::Pending) throw std::logic_error("a promise is settled once");
        _value.emplace(std::forward<Value>(value)...);
        MarkResolved();
    }
    const PromiseValue<T>& Value() const { return *_value; }

private:
    std::optional<PromiseValue<T>> _value;
};

template <typename T, typename F>
struct ThenResult {
    using type = std::invoke_result_t<F&, const T&>;
};
template <typename F>
struct ThenResult<void, F> {
    using type = std::invoke_result_t<F&>;
};

template <typename T>
struct IsPromise : std::false_type {};
template <typename U>
struct IsPromise<Promise<U>> : std::true_type {};

template <typename T>
class PromiseAwaiter {
public:
    explicit PromiseAwaiter(std::shared_ptr<PromiseState<T>> state) : _state(std::move(state)) {}
    PromiseAwaiter(const PromiseAwaiter&) = delete;
    PromiseAwaiter& operator=(const PromiseAwaiter&) = delete;
    ~PromiseAwaiter() {
        if (_entry) _entry->alive = false;
    }

    bool await_ready() const { return _state->GetStatus() != PromiseStateBase::Status::Pending; }
    template <typename P>
    bool await_suspend(std::coroutine_handle<P> flow) {
        if (await_ready()) return false;
        FlowRef ref{flow, &flow.promise().Gate()};
        _entry = _state->Subscribe([ref](const PromiseStateBase&) {
            if (ref.gate->TryEnter()) ref.frame.resume();
        });
        return true;
    }
    T await_resume() {
        _state->MarkObserved();
        if (_state->GetStatus() == PromiseStateBase::Status::Rejected) std::rethrow_exception(_state->Error());
        if constexpr (!std::is_void_v<T>) return _state->Value();
    }

private:
    std::shared_ptr<PromiseState<T>> _state;
    std::shared_ptr<PromiseStateBase::Entry> _entry;
};

}  // namespace detail

template <typename T>
class Promise {
    using State = detail::PromiseState<T>;
    using Value = detail::PromiseValue<T>;

public:
    // A pending promise.
    Promise() : _state(std::make_shared<State>()) {}

    static Promise Resolved()
        requires std::is_void_v<T>
    {
        Promise p;
        p.Resolve();
        return p;
    }
    template <typename U>
        requires(!std::is_void_v<T> && std::constructible_from<T, U &&>)
    static Promise Resolved(U&& value) {
        Promise p;
        p.Resolve(std::forward<U>(value));
        return p;
    }
    static Promise Rejected(std::exception_ptr error) {
        Promise p;
        p.Reject(std::move(error));
        return p;
    }

    void Resolve()
        requires std::is_void_v<T>
    {
        auto state = _state;  // a handler may drop this promise
        state->Resolve();
    }
    template <typename U>
        requires(!std::is_void_v<T> && std::constructible_from<T, U &&>)
    void Resolve(U&& value) {
        auto state = _state;
        state->Resolve(std::forward<U>(value));
    }
    void Reject(std::exception_ptr error) {
        auto state = _state;
        state->Reject(std::move(error), false);
    }

    bool IsPending() const { return _state->GetStatus() == State::Status::Pending; }
    bool IsResolved() const { return _state->GetStatus() == State::Status::Resolved; }
    bool IsRejected() const { return _state->GetStatus() == State::Status::Rejected; }

    template <typename F>
    auto Then(F onResolved) const {
        using R = typename detail::ThenResult<T, F>::type;
        if constexpr (detail::IsPromise<R>::value) {
            R next;
            OnSettled([next, onResolved = std::move(onResolved)](const State& state) mutable {
                if (PassOnRejection(state, next)) return;
                R inner;
                try {
                    inner = Call(onResolved, state);
                } catch (...) {
                    next.Reject(std::current_exception());
                    return;
                }
                inner.OnSettled([next](const auto& innerState) mutable { R::Forward(innerState, next); });
            });
            return next;
        } else {
            Promise<R> next;
            OnSettled([next, onResolved = std::move(onResolved)](const State& state) mutable {
                if (PassOnRejection(state, next)) return;
                try {
                    if constexpr (std::is_void_v<R>) {
                        Call(onResolved, state);
                        next.Resolve();
                    } else {
                        next.Resolve(Call(onResolved, state));
                    }
                } catch (...) {
                    next.Reject(std::current_exception());
                }
            });
            return next;
        }
    }

    // onRejected takes the std::exception_ptr.
    template <typename F>
    Promise Catch(F onRejected) const {
        Promise next;
        OnSettled([next, onRejected = std::move(onRejected)](const State& state) mutable {
            if (state.GetStatus() == State::Status::Resolved) {
                Forward(state, next);
                return;
            }
            try {
                onRejected(state.Error());
            } catch (...) {
                next.Reject(std::current_exception());
                return;
            }
            next._state->Reject(state.Error(), true);
        });
        return next;
    }

    // All at once: resolves with every value, in the order of the promises,
    // when the last resolves; rejects at the first rejection (later ones are
    // ignored). An empty list resolves at once.
    static auto All(std::vector<Promise> promises);

    // One after another (void promises only): each step starts when the one
    // before resolved; the first rejection (or a step that throws) rejects the
    // whole and starts no further steps.
    static Promise<void> Sequence(std::vector<std::function<Promise<void>()>> steps)
        requires std::is_void_v<T>;

    detail::PromiseAwaiter<T> operator co_await() const { return detail::PromiseAwaiter<T>(_state); }

private:
    template <typename U>
    friend class Promise;

    void OnSettled(std::function<void(const State&)> handler) const {
        (void)_state->Subscribe([handler = std::move(handler)](const detail::PromiseStateBase& s) {
            handler(static_cast<const State&>(s));
        });
    }

    template <typename F>
    static decltype(auto) Call(F& f, const State& state) {
        if constexpr (std::is_void_v<T>) {
            return f();
        } else {
            return f(state.Value());
        }
    }

    // A rejection passes on with its error, and with the mark of a Catch that saw it.
    template <typename U>
    static bool PassOnRejection(const detail::PromiseStateBase& state, Promise<U>& next) {
        if (state.GetStatus() != detail::PromiseStateBase::Status::Rejected) return false;
        next._state->Reject(state.Error(), state.RejectionHandled());
        return true;
    }

    static void Forward(const State& state, Promise& next) {
        if (PassOnRejection(state, next)) return;
        if constexpr (std::is_void_v<T>) {
            next.Resolve();
        } else {
            next.Resolve(state.Value());
        }
    }

    std::shared_ptr<State> _state;
};

template <typename T>
auto Promise<T>::All(std::vector<Promise> promises) {
    using Result = std::conditional_t<std::is_void_v<T>, Promise<void>, Promise<std::vector<T>>>;
    struct Gather {
        Result result;
        size_t remaining = 0;
        std::vector<std::optional<Value>> values;
    };
    auto gather = std::make_shared<Gather>();
    gather->remaining = promises.size();
    gather->values.resize(promises.size());
    if (promises.empty()) {
        if constexpr (std::is_void_v<T>) {
            gather->result.Resolve();
        } else {
            gather->result.Resolve(std::vector<T>());
        }
        return gather->result;
    }
    for (size_t i = 0; i < promises.size(); ++i) {
        promises[i].OnSettled([gather, i](const State& state) {
            if (!gather->result.IsPending()) return;
            if (PassOnRejection(state, gather->result)) return;
            gather->values[i].emplace(state.Value());
            if (--gather->remaining > 0) return;
            if constexpr (std::is_void_v<T>) {
                gather->result.Resolve();
            } else {
                std::vector<T> values;
                values.reserve(gather->values.size());
                for (auto& value : gather->values) values.push_back(std::move(*value));
                gather->result.Resolve(std::move(values));
            }
        });
    }
    return gather->result;
}

template <typename T>
Promise<void> Promise<T>::Sequence(std::vector<std::function<Promise<void>()>> steps)
    requires std::is_void_v<T>
{
    struct Runner : std::enable_shared_from_this<Runner> {
        std::vector<std::function<Promise<void>()>> steps;
        size_t next = 0;
        Promise<void> result;

        void RunNext() {
            if (next == steps.size()) {
                result.Resolve();
                return;
            }
            Promise<void> step;
            try {
                step = steps[next++]();
            } catch (...) {
                result.Reject(std::current_exception());
                return;
            }
            step.OnSettled([self = this->shared_from_this()](const State& state) {
                if (PassOnRejection(state, self->result)) return;
                self->RunNext();
            });
        }
    };
    auto runner = std::make_shared<Runner>();
    runner->steps = std::move(steps);
    runner->RunNext();
    return runner->result;
}

}  // namespace engine
