#pragma once

#include <functional>
#include <string>

namespace platform::backend {

// Every back-end call answers exactly once, on the main thread, during a later
// frame: with the response text (JSON) or with a status, a reason code and the
// error text (JSON).
using SuccessCallback = std::function<void(const std::string& jsonResponse)>;
using FailureCallback = std::function<void(int status, int reasonCode, const std::string& jsonError)>;

// The access-control list that lets nobody but the owner read or write an entity.
inline constexpr const char* AclNoneJson = R"({"other":0})";

}  // namespace platform::backend
