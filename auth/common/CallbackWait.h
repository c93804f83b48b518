#pragma once

#include <memory>
#include <optional>

#include "engine/async/CancellationToken.h"
#include "engine/async/Task.h"
#include "engine/async/Waits.h"

namespace QF::Auth {

// The result a platform callback leaves for the flow that waits on it; shared,
// because a late callback may outlive that flow.
template <typename T>
using CallbackResult = std::shared_ptr<std::optional<T>>;

template <typename T>
CallbackResult<T> MakeCallbackResult() {
    return std::make_shared<std::optional<T>>();
}

// Tested once per frame until the callback has stored its result or the token
// fires. Gives the result, or none when cancelled (without an exception).
template <typename T>
engine::Task<std::optional<T>> WaitForCallback(CallbackResult<T> result, engine::CancellationToken token) {
    auto answeredOrCancelled = [&] { return token.IsCancellationRequested() || result->has_value(); };
    if (!answeredOrCancelled()) co_await engine::WaitUntil(answeredOrCancelled);
    if (token.IsCancellationRequested()) co_return std::nullopt;
    co_return *result;
}

}  // namespace QF::Auth
