/*
 * Carries the outcome of an operation as data instead of a throw. The exception pointer alone
 * decides success, and the value is read through ValueOrDefault, which falls back to a given
 * default or to a factory's result.
 */
#pragma once

#include <concepts>
#include <exception>
#include <optional>
#include <utility>

namespace QF::Utils {

// The value of an operation, or the exception that prevented it. Immutable;
// may cross threads. Reading never throws.
template <typename T>
class Result {
public:
    // Implicit, so that a function returning a Result can simply return the value.
    Result(T value) : _value(std::move(value)) {}
    explicit Result(std::exception_ptr exception) : _exception(std::move(exception)) {}

    static Result Of(T value) { return Result(std::move(value)); }
    static Result Of(std::exception_ptr exception) { return Result(std::move(exception)); }

    bool Success() const { return _exception == nullptr; }
    const std::exception_ptr& Exception() const { return _exception; }

    // A Result built from a null exception pointer counts as a success but holds no value, so both
    // are checked before the optional is read.
    T ValueOrDefault(T def) const { return Success() && _value ? *_value : std::move(def); }
    // The factory is called only when its result is needed. A callable that converts to T is
    // excluded here and taken as the default itself by the overload above.
    template <typename Factory>
        requires std::invocable<Factory> && (!std::convertible_to<Factory, T>)
    T ValueOrDefault(Factory&& defFactory) const {
        return Success() && _value ? *_value : static_cast<T>(std::forward<Factory>(defFactory)());
    }

private:
    std::optional<T> _value;
    std::exception_ptr _exception;
};

// The outcome of an operation without a value.
class EmptyResult {
public:
    EmptyResult() = default;
    explicit EmptyResult(std::exception_ptr exception) : _exception(std::move(exception)) {}

    static EmptyResult Ok() { return EmptyResult(); }
    static EmptyResult Of(std::exception_ptr exception) { return EmptyResult(std::move(exception)); }

    bool Success() const { return _exception == nullptr; }
    const std::exception_ptr& Exception() const { return _exception; }

private:
    std::exception_ptr _exception;
};

}  // namespace QF::Utils
