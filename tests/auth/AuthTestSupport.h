#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "auth/braincloud/BrainCloudAuthService.h"
#include "engine/async/CancellationTokenSource.h"
#include "engine/async/Task.h"
#include "platform/backend/SimulatedBrainCloudServer.h"
#include "tests/foundation/LogCapture.h"
#include "tests/support/EngineFixture.h"

namespace authtest {

inline constexpr const char* Url = "sim://backend.auth.test";
inline constexpr const char* AppId = "20002";
inline constexpr const char* Secret = "auth-test-secret";
inline constexpr int32_t ClientVersion = 119001037;

// A saved state as the cloud keeps it: the writer's version and a payload.
struct TestState : QF::Auth::BrainCloud::IRemoteState {
    int32_t client_ver = 0;
    std::string payload;
    int32_t ClientVersion() const override { return client_ver; }
};

template <typename Json>
void from_json(const Json& j, TestState& s) {
    s.client_ver = j.at("client_ver").template get<int32_t>();
    s.payload = j.at("payload").template get<std::string>();
}

class ScriptedComparator : public QF::Auth::BrainCloud::IStateDataComparator {
public:
    QF::Auth::BrainCloud::StateCompareResult answer = QF::Auth::BrainCloud::StateCompareResult::Local;
    QF::Auth::BrainCloud::StateCompareResult Compare(const QF::Auth::BrainCloud::IRemoteState&) override {
        return answer;
    }
};

// The lines the client writes, as a log capture shows them.
std::string ErrorLine(const std::string& message);  // an error under the back-end tag
// An important exception of the client, without its stack.
std::string ExceptionLine(const std::string& message, const std::string& type = "BrainCloudRequestException");
// The start of an important exception of the client that wraps another one.
std::string WrappingExceptionLine(const std::string& message);
// The captured lines without the stack traces of the exceptions.
std::string Logged(testlog::LogCapture& log);

// An engine, a simulated service and the back-end client set up against it.
class AuthFixture : public testkit::EngineFixture {
protected:
    using Service = QF::Auth::BrainCloud::BrainCloudAuthService;

    void SetUp() override;
    void TearDown() override;

    QF::Auth::BrainCloud::BrainCloudExternalDependencies ValidDependencies();
    platform::backend::SimulatedBrainCloudServer& Server() { return *_server; }
    ScriptedComparator& Comparator() { return *_comparator; }
    void SetNextEntityVersion(std::optional<int32_t> next) { _nextVersion = next; }
    void AdvanceRealtime(double seconds) { _realtime += seconds; }

    // A new run of the program over the same device and service data.
    void Restart();

    // Steps frames until the task has finished and gives its result.
    template <typename T>
    T Run(engine::Task<T> task, int maxFrames = 400) {
        EXPECT_TRUE(RunUntil([&] { return task.IsCompleted(); }, maxFrames)) << "the task did not finish";
        return task.GetResult();
    }

    void LoginAnonymously();
    // Puts a cloud copy of the main state on the service for the current profile.
    void PutMainState(int32_t clientVersion, const std::string& payload, int uploads = 1);
    static engine::CancellationToken CancelledToken();

private:
    void StartService();
    std::unique_ptr<platform::backend::SimulatedBrainCloudServer> _server;
    std::shared_ptr<ScriptedComparator> _comparator = std::make_shared<ScriptedComparator>();
    std::optional<int32_t> _nextVersion;
    double _realtime = 100.0;
};

}  // namespace authtest
