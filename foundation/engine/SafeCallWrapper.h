#pragma once

#include <exception>
#include <string>
#include <type_traits>
#include <utility>

#include "foundation/engine/Result.h"

namespace QF::Utils {

// Runs a callback and turns its exception into a returned value, logged as an
// InvocationException "Failed to call '<name>'" when a method name is given.
class SafeCallWrapper {
public:
    // nullptr on success, otherwise what the callback threw.
    template <typename F>
        requires std::is_invocable_r_v<void, F&>
    static std::exception_ptr Call(F&& callback, const std::string& logMethodName) {
        try {
            callback();
            return nullptr;
        } catch (...) {
            return Failed(std::current_exception(), logMethodName);
        }
    }

    template <typename T, typename F>
        requires std::is_invocable_r_v<T, F&>
    static Result<T> Call(F&& function, const std::string& logMethodName) {
        try {
            return Result<T>(function());
        } catch (...) {
            return Result<T>(Failed(std::current_exception(), logMethodName));
        }
    }

private:
    static std::exception_ptr Failed(std::exception_ptr exception, const std::string& logMethodName);
};

}  // namespace QF::Utils
