/*
 * Builds the engine under test and ties its callbacks to the fixture's members: what the engine
 * asks for is read from them, and what it reports is recorded in them. StartSpring goes through
 * the usual order of configuration, art, state and one tick, after which tests steer the engine by
 * changing members.
 */
#include "tests/events/StagedEventFixture.h"

#include <exception>
#include <variant>

#include "events/staged/CascadeEventSystem.h"
#include "foundation/util/ExceptionText.h"

namespace stagedtest {

// Defined here, where CascadeEventSystem is a complete type; the header only declares it, and the
// unique_ptr needs the full type to destroy it.
StagedEventFixture::StagedEventFixture() = default;
StagedEventFixture::~StagedEventFixture() = default;

void StagedEventFixture::SetUp() {
    EngineFixture::SetUp();
    // Must exist before Build, which hands this pointer to the engine.
    resources = std::make_shared<FakeResources>();
    Build();
}

void StagedEventFixture::TearDown() {
    system.reset();
    EngineFixture::TearDown();
}

void StagedEventFixture::Build(std::function<bool(CascadeEventFinishReason)> allowReset) {
    CE::CascadeEventSystemExternalDependencies d;
    d.LogCallback = [this](QF::Utils::Logger::LogType type, std::string_view message) {
        logs.push_back({type, std::string(message)});
    };
    d.LogExceptionCallback = [this](std::exception_ptr e) { faults.push_back(QF::Utils::ExceptionText::Message(e)); };
    // Reads the member at each call, so a test can move the clock after Build.
    d.CurrentTimeGetter = [this] { return now; };
    d.SaveCallback = [this] {
        ++saves;
        // The member is assigned once the constructor has returned, so this relies on no save
        // during construction.
        saved = system->GetState();
    };
    d.AmplitudeLogEventCallback = [this](const std::string& name, const QF::Analytics::AnalyticsProperties& p) {
        Sent sent{name, {}};
        for (const auto& [key, value] : p) {
            // Text is kept as it is and integers become decimal text; other kinds of value are
            // recorded as "<null>".
            if (const auto* text = std::get_if<std::string>(&value)) sent.properties[key] = *text;
            else if (const auto* number = std::get_if<int64_t>(&value)) sent.properties[key] = std::to_string(*number);
            else sent.properties[key] = "<null>";
        }
        events.push_back(std::move(sent));
    };
    d.AmplitudeUpdatePropertyCallback = [this](const std::string& name, const std::string& value) {
        userProperties[name] = value;
    };
    d.CurrentLevelGetter = [this] { return level; };
    d.ResourcesProvider = resources;
    d.AllowResetState = std::move(allowReset);
    d.EventType = "CascadeEvent";
    d.NetworkReachableGetter = [this] { return online; };
    system = std::make_unique<CE::CascadeEventSystem>(std::move(d));
}

void StagedEventFixture::ConfigureTwoEvents() {
    auto root = std::make_shared<CE::Configs::CascadeEventRootInfo>();
    root->EventInfos.push_back(Event("spring", "spring_view", T0 - 1h, T0 + 24h,
                                     {Stage(10, "s0", {{4, "s0a"}, {8, "s0b"}}), Stage(20, "s1", {{5, "s1a"}}),
                                      Stage(30, "s2")}));
    root->EventInfos.push_back(Event("summer", "summer_view", T0 - 1h, T0 + 48h, {Stage(5, "u0")}));
    Configure(root);
}

void StagedEventFixture::Configure(std::shared_ptr<CE::Configs::CascadeEventRootInfo> root) {
    // Keeps the same object the engine gets, so tests can edit it or point into it.
    config = root;
    system->UpdateConfig(root);
}

void StagedEventFixture::StartSpring() {
    ConfigureTwoEvents();
    resources->loaded = {"spring_view", "summer_view"};
    system->LoadState("");
    Manager().IntervalUpdate();
    // A failed ASSERT leaves this helper only; the calling test runs on.
    ASSERT_EQ(Manager().ActiveEventId().value_or(""), "spring");
}

// Fetch it again after Build, which replaces the system.
CE::CascadeEventActiveEventManager& StagedEventFixture::Manager() { return system->ActiveEventManager(); }

std::vector<std::string> StagedEventFixture::Sends(const std::string& name) const {
    std::vector<std::string> progress;
    for (const auto& e : events)
        if (e.name == name) progress.push_back(e.properties.count("progress") ? e.properties.at("progress") : "");
    return progress;
}

// Matches part of a message, whatever its log type.
bool StagedEventFixture::Logged(const std::string& text) const {
    for (const auto& [type, message] : logs)
        if (message.find(text) != std::string::npos) return true;
    return false;
}

}  // namespace stagedtest
