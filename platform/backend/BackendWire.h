#pragma once

#include <nlohmann/json.hpp>

#include <string>

namespace platform::backend {

// What the simulated client sends to the simulated service and gets back.
struct BackendRequest {
    std::string operation;   // one of BackendOperations
    std::string appId;
    std::string secret;      // authentication requests only
    std::string appVersion;
    std::string sessionId;   // every request after a login
    nlohmann::json params = nlohmann::json::object();
};

struct BackendAnswer {
    bool success = false;
    int status = 0;
    int reasonCode = 0;
    std::string body;  // the response text, or the error text of a failure
};

struct BackendOperations {
    static constexpr const char* Authenticate = "authenticate";
    static constexpr const char* Logout = "logout";
    static constexpr const char* GetIdentities = "getIdentities";
    static constexpr const char* AttachIdentity = "attachIdentity";
    static constexpr const char* DetachIdentity = "detachIdentity";
    static constexpr const char* MergeIdentity = "mergeIdentity";
    static constexpr const char* DeleteUser = "deleteUser";
    static constexpr const char* UpdateSingleton = "updateSingleton";
    static constexpr const char* GetSingleton = "getSingleton";
    static constexpr const char* GetEntitiesByType = "getEntitiesByType";
    static constexpr const char* DeleteEntity = "deleteEntity";
    static constexpr const char* ProfanityCheck = "profanityCheck";
};

}  // namespace platform::backend
