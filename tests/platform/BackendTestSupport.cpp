/*
 * Runs a simulated service and its client on a test engine and turns callback-style calls into
 * outcomes a test can read. Server and client can be replaced separately, which lets tests show
 * what survives in the state file or in the device data. Await builds on Start by stepping frames
 * until one of the two callbacks has fired.
 */
#include "tests/platform/BackendTestSupport.h"

namespace backendtest {

using namespace platform::backend;

void BackendFixture::SetUp() {
    EngineFixture::SetUp();
    RestartServer();
    MakeClient();
}

void BackendFixture::TearDown() {
    // The engine goes first, so the client component is destroyed while its service still exists.
    EngineFixture::TearDown();
    _server.reset();
}

void BackendFixture::RestartServer() {
    // Without this reset, make_unique would build the new service while the old one still held the
    // same address and state file.
    _server.reset();
    _server = std::make_unique<SimulatedBrainCloudServer>(Url, SimulatedBrainCloudServer::DefaultStateFile(DataDir()));
    _server->RegisterApp(AppId, Secret);
}

void BackendFixture::MakeClient() {
    auto& world = GetWorld();
    auto& object = world.CreateObject(IBrainCloudWrapper::DefaultWrapperName);
    world.DontDestroyOnLoad(object);
    _client = &object.AddComponent<SimulatedBrainCloudWrapper>();
    _client->Init(Url, Secret, AppId, "1.0.0");
}

void BackendFixture::RestartClient() {
    RecreateEngine();
    MakeClient();
}

std::shared_ptr<Outcome> BackendFixture::Start(const Starter& start) {
    // Both callbacks share ownership of the outcome, so an answer that comes after Await gave up
    // still writes to live memory.
    auto outcome = std::make_shared<Outcome>();
    start(
        [outcome](const std::string& body) {
            outcome->done = true;
            outcome->success = true;
            outcome->status = 200;
            outcome->body = body;
        },
        [outcome](int status, int reasonCode, const std::string& body) {
            outcome->done = true;
            outcome->status = status;
            outcome->reasonCode = reasonCode;
            outcome->body = body;
        });
    return outcome;
}

Outcome BackendFixture::Await(const Starter& start, int maxFrames) {
    auto outcome = Start(start);
    EXPECT_TRUE(RunUntil([&] { return outcome->done; }, maxFrames)) << "no answer";
    return *outcome;
}

}  // namespace backendtest
