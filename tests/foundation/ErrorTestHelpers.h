#pragma once

#include <exception>
#include <optional>
#include <string>

namespace testerr {

// what() of the exception; "" for none.
inline std::string What(const std::exception_ptr& error) {
    try {
        if (error) std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "unknown exception";
    }
    return {};
}

// A copy of the exception when it is an E (or derived from it); nullopt otherwise.
template <typename E>
std::optional<E> As(const std::exception_ptr& error) {
    if (!error) return std::nullopt;
    try {
        std::rethrow_exception(error);
    } catch (const E& e) {
        return e;
    } catch (...) {
    }
    return std::nullopt;
}

}  // namespace testerr
