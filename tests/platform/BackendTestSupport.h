#pragma once

#include <nlohmann/json.hpp>

#include <functional>
#include <memory>
#include <string>

#include "platform/backend/SimulatedBrainCloudServer.h"
#include "platform/backend/SimulatedBrainCloudWrapper.h"
#include "tests/support/EngineFixture.h"

namespace backendtest {

inline constexpr const char* Url = "sim://backend.test";
inline constexpr const char* AppId = "10001";
inline constexpr const char* Secret = "test-secret";

// What one call answered.
struct Outcome {
    bool done = false;
    bool success = false;
    int status = 0;
    int reasonCode = 0;
    std::string body;
    nlohmann::json Json() const { return nlohmann::json::parse(body); }
};

using Starter = std::function<void(platform::backend::SuccessCallback, platform::backend::FailureCallback)>;

// An engine, a simulated service over the test's data folder, and a client
// component on a scene object that survives scene loads.
class BackendFixture : public testkit::EngineFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    platform::backend::SimulatedBrainCloudServer& Server() { return *_server; }
    platform::backend::SimulatedBrainCloudWrapper& Client() { return *_client; }

    // Replaces the client (a new run over the same device data).
    void RestartClient();
    // Replaces the service (the same state file, no sessions).
    void RestartServer();

    std::shared_ptr<Outcome> Start(const Starter& start);
    // Starts the call and steps frames until it answered.
    Outcome Await(const Starter& start, int maxFrames = 100);

private:
    void MakeClient();
    std::unique_ptr<platform::backend::SimulatedBrainCloudServer> _server;
    platform::backend::SimulatedBrainCloudWrapper* _client = nullptr;
};

}  // namespace backendtest
