/*
 * Runs the back-end client against a simulated server and shapes log text for comparison. SetUp
 * starts the server before it initializes the client with ValidDependencies, and Restart repeats
 * both over the same data directory, so stored entities outlive the server object. The
 * dependencies read the fixture's members when they are called, so a test can change the next
 * version, the comparator's answer or the clock after set-up.
 */
#include "tests/auth/AuthTestSupport.h"

#include <nlohmann/json.hpp>

#include "foundation/json/JsonSerializerAdapter.h"

namespace authtest {

using platform::backend::SimulatedBrainCloudServer;

std::string ErrorLine(const std::string& message) { return "[Error] [11] " + message + "\n"; }

std::string ExceptionLine(const std::string& message, const std::string& type) {
    return "[Exception!] QF::Auth::BrainCloud::" + type + ": " + message + "\n";
}

std::string WrappingExceptionLine(const std::string& message) {
    return "[Exception!] QF::Auth::BrainCloud::BrainCloudRequestException: " + message + " ---> ";
}

// Lines that begin with three spaces are dropped as stack trace lines, so "a", "   at f", "b"
// leaves "a" and "b". Without a final newline, end falls on the last character, which keeps the
// rest and ends the loop.
std::string Logged(testlog::LogCapture& log) {
    std::string kept;
    const std::string text = log.Text();
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size() - 1;
        if (text.compare(start, 3, "   ") != 0) kept += text.substr(start, end - start + 1);
        start = end + 1;
    }
    return kept;
}

void AuthFixture::SetUp() {
    EngineFixture::SetUp();
    Service::ResetForTests();
    StartService();
    Service::TryInitialize(ValidDependencies());
    ASSERT_TRUE(Service::IsInitialized());
}

void AuthFixture::TearDown() {
    Service::ResetForTests();
    EngineFixture::TearDown();
    _server.reset();
}

void AuthFixture::StartService() {
    _server = std::make_unique<SimulatedBrainCloudServer>(Url, SimulatedBrainCloudServer::DefaultStateFile(DataDir()));
    _server->RegisterApp(AppId, Secret);
}

QF::Auth::BrainCloud::BrainCloudExternalDependencies AuthFixture::ValidDependencies() {
    QF::Auth::BrainCloud::BrainCloudExternalDependencies d;
    d.SecretKey = Secret;
    d.AppId = AppId;
    d.ClientVersionString = "1.19.1.37";
    d.ClientUniqueVersion = ClientVersion;
    // Gives -1 while no next version is set.
    d.NextEntityVersionGetter = [this](const std::string&) { return _nextVersion.value_or(-1); };
    d.StateDataComparator = _comparator;
    d.JsonSerializer = std::make_shared<QF::Utils::Serializers::JsonSerializerAdapter>(
        std::make_shared<QF::Utils::Serializers::JsonSerializer>());
    d.BrainCloudUrl = Url;
    Service::SetRealtimeSourceForTests([this] { return _realtime; });
    return d;
}

void AuthFixture::Restart() {
    Service::ResetForTests();
    RecreateEngine();
    // The old server goes first: the assignment in StartService would otherwise build the new one
    // over the same state file while the old one still lived.
    _server.reset();
    StartService();
    Service::TryInitialize(ValidDependencies());
}

void AuthFixture::LoginAnonymously() {
    ASSERT_TRUE(Run(Service::AuthenticateAnonymous({})).IsSuccess());
}

// The expected version -1 lets the uploads repeat without tracking versions; three of them on a
// fresh profile leave version 3.
void AuthFixture::PutMainState(int32_t clientVersion, const std::string& payload, int uploads) {
    const std::string json = nlohmann::json{{"client_ver", clientVersion}, {"payload", payload}}.dump();
    for (int i = 0; i < uploads; ++i) ASSERT_TRUE(Run(Service::UploadState("Main", json, -1, {})).first.IsSuccess());
}

engine::CancellationToken AuthFixture::CancelledToken() {
    engine::CancellationTokenSource source;
    source.Cancel();
    return source.Token();
}

}  // namespace authtest
