#pragma once

#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "core/common/LevelId.h"
#include "core/state/GameState.h"
#include "core/state/GameStateLogger.h"
#include "core/state/GameStateSerializer.h"
#include "core/utils/json/LevelIdConverter.h"
#include "foundation/util/ProjectContextResolver.h"
#include "foundation/util/TypeProvider.h"
#include "tests/support/EngineFixture.h"

namespace savetest {

using Dozered::Core::Controller::State::BaseState;
using Dozered::Core::State::BaseStateController;
using Dozered::Core::State::GameState;
using Json = QF::Utils::Serializers::Json;

// The program's version, as the application context would give it.
class VersionContext : public QF::Context::IProjectContext {
public:
    static std::shared_ptr<const QF::Context::VersionInfo> Version() { return Current; }
    static inline std::shared_ptr<const QF::Context::VersionInfo> Current;

    static void Use(int major, int minor, int revision, int qa) {
        Current = std::make_shared<QF::Context::VersionInfo>(major, minor, revision, qa);
        QF::Utils::Reflection::TypeProvider::Reset();
        QF::Utils::Reflection::TypeProvider::Register(
            QF::Context::ProjectContextType<VersionContext>("Tests.VersionContext", "Tests"));
        QF::Context::ProjectContextResolver::Reset();
    }
    static void Forget() {
        QF::Utils::Reflection::TypeProvider::Reset();
        QF::Context::ProjectContextResolver::Reset();
    }
};

struct LevelOrder {
    bool operator()(const Dozered::Common::LevelId& a, const Dozered::Common::LevelId& b) const {
        return a.ToString() < b.ToString();
    }
};
using StarsByLevel = std::map<Dozered::Common::LevelId, int, LevelOrder>;

// A record with members of every kind the documents care about.
struct NoteState : BaseState {
    static constexpr std::string_view FullName = "Tests.State.NoteState";
    bool ShouldSerialize() const override { return true; }
    std::string_view TypeFullName() const override { return FullName; }

    std::string Text;
    std::optional<int> Missing;
    Dozered::Common::LevelId Level;
    StarsByLevel Stars;
    std::shared_ptr<BaseState> Extra;  // stored under the base type
    int Counter = 0;
};

struct ExtraState : BaseState {
    static constexpr std::string_view FullName = "Tests.State.ExtraState";
    bool ShouldSerialize() const override { return true; }
    int32_t CfgVer() const override { return 2; }
    std::string_view TypeFullName() const override { return FullName; }
    int Value = 0;
};

inline void to_json(Json& j, const ExtraState& s) {
    to_json(j, static_cast<const BaseState&>(s));
    j["Value"] = s.Value;
}
inline void from_json(const Json& j, ExtraState& s) {
    from_json(j, static_cast<BaseState&>(s));
    s.Value = j.value("Value", 0);
}
inline void to_json(Json& j, const NoteState& s) {
    to_json(j, static_cast<const BaseState&>(s));
    j["Text"] = s.Text;
    j["Missing"] = s.Missing ? Json(*s.Missing) : Json(nullptr);
    j["Level"] = s.Level;
    j["Stars"] = s.Stars;
    j["Extra"] = s.Extra;
    j["Counter"] = s.Counter;
}
inline void from_json(const Json& j, NoteState& s) {
    from_json(j, static_cast<BaseState&>(s));
    s.Text = j.value("Text", std::string());
    if (j.contains("Missing") && !j.at("Missing").is_null()) s.Missing = j.at("Missing").get<int>();
    if (j.contains("Level")) s.Level = j.at("Level").get<Dozered::Common::LevelId>();
    if (j.contains("Stars")) s.Stars = j.at("Stars").get<StarsByLevel>();
    if (j.contains("Extra")) s.Extra = j.at("Extra").get<std::shared_ptr<BaseState>>();
    s.Counter = j.value("Counter", 0);
}

// A controller with a note record on both sides.
class NoteController : public BaseStateController<NoteState, NoteState> {
public:
    explicit NoteController(GameState& owner) : BaseStateController(owner) {
        Dozered::Core::State::StateTypes::Register<ExtraState>();
    }
    NoteState& Global() { return *_state; }
    NoteState& Local() { return *_localState; }
};

inline std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

inline void WriteFile(const std::filesystem::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

// The names in a folder, sorted.
inline std::vector<std::string> FileNames(const std::filesystem::path& dir) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// A game state over a fresh data folder with a stepped engine, a clock of its
// own, version 1.4.2.7 and the note controller under "note" in every set.
class SaveFixture : public testkit::EngineFixture {
protected:
    using Clock = GameState::Clock;
    static inline Clock::time_point Now{};
    static Clock::time_point FakeNow() { return Now; }

    void SetUp() override {
        EngineFixture::SetUp();
        VersionContext::Use(1, 4, 2, 7);
        Now = Clock::time_point(std::chrono::hours(24 * 365 * 50));
        GameState::SetClockForTests(&FakeNow);
        Dozered::Core::State::GameStateLogger::ClearDelayedForTests();
        GameState::SetExtraControllersForTests(
            [](GameState& state) { state.Add("note", std::make_shared<NoteController>(state)); });
        GameState::DestroyInstanceForTests();
    }
    void TearDown() override {
        GameState::DestroyInstanceForTests();
        GameState::SetExtraControllersForTests(nullptr);
        GameState::SetClockForTests(nullptr);
        Dozered::Core::State::GameStateSerializer::SetAnalyticsSink(nullptr);
        Dozered::Core::State::GameStateLogger::ClearDelayedForTests();
        VersionContext::Forget();
        EngineFixture::TearDown();
    }

    // Creates the game state, which loads what the folder holds.
    GameState& Start() {
        GameState::DestroyInstanceForTests();
        GameState::TryCreate();
        return State();
    }
    GameState& State() { return *GameState::Instance(); }
    NoteController& Note() { return *State().Get<NoteController>(); }

    std::filesystem::path PathOf(const std::string& name) const { return DataDir() / name; }
    std::string Read(const std::string& name) const { return ReadFile(PathOf(name)); }
    void Write(const std::string& name, const std::string& text) const { WriteFile(PathOf(name), text); }
    bool Exists(const std::string& name) const { return std::filesystem::exists(PathOf(name)); }
    // The save documents and their companions in the data folder.
    std::vector<std::string> Files() const {
        std::vector<std::string> names;
        for (const std::string& name : FileNames(DataDir()))
            if (name.find(".json") != std::string::npos && name != "prefs.json") names.push_back(name);
        return names;
    }
    // Steps frames until the predicate holds, giving worker threads real time.
    bool StepUntil(const std::function<bool()>& predicate) {
        for (int i = 0; i < 10000; ++i) {
            if (predicate()) return true;
            Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return predicate();
    }
    std::string SaveResult(const std::string& name) {
        return Dozered::Core::State::GameStateLogger::GetPreviousSaveResult(name);
    }
};

}  // namespace savetest
