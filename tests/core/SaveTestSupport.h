/*
 * Gives the save tests their file helpers and a fixture that runs a whole game state over a data
 * folder. SetUp installs the version, the clock and the extra controllers while no game state
 * exists, Start then creates one, and TearDown destroys it before it takes those hooks out again.
 * The hooks and the clock are static, so a derived fixture with its own SetUp calls the base one
 * first. Calling Start again plays a restart of the program on the same folder.
 */
#pragma once

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "core/state/GameStateLogger.h"
#include "core/state/GameStateSerializer.h"
#include "tests/core/SaveTestRecords.h"
#include "tests/support/EngineFixture.h"

namespace savetest {

inline std::string ReadFile(const std::filesystem::path& path) {
    // Binary mode keeps the bytes as they are, so texts can be compared exactly. A file that
    // cannot be opened reads as an empty string.
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

inline void WriteFile(const std::filesystem::path& path, const std::string& text) {
    // The temporary stream closes at the end of the statement, so the text can be read back at
    // once. A failed open is not reported.
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

// The names in a folder, sorted.
inline std::vector<std::string> FileNames(const std::filesystem::path& dir) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) names.push_back(entry.path().filename().string());
    // The directory iterator promises no order.
    std::sort(names.begin(), names.end());
    return names;
}

// A game state over a fresh data folder with a stepped engine, a clock of its
// own, version 1.4.2.7 and the note controller under "note" in every set.
class SaveFixture : public testkit::EngineFixture {
protected:
    using Clock = GameState::Clock;
    // Static because the clock hook is given the address of a plain function, which has no fixture
    // to read from.
    static inline Clock::time_point Now{};
    static Clock::time_point FakeNow() { return Now; }

    void SetUp() override {
        EngineFixture::SetUp();
        VersionContext::Use(1, 4, 2, 7);
        // Fifty years of 365 days after the clock's epoch, set anew so that no test inherits the
        // time another one reached.
        Now = Clock::time_point(std::chrono::hours(24 * 365 * 50));
        GameState::SetClockForTests(&FakeNow);
        Dozered::Core::State::GameStateLogger::ClearDelayedForTests();
        GameState::SetExtraControllersForTests(
            [](GameState& state) { state.Add("note", std::make_shared<NoteController>(state)); });
        GameState::DestroyInstanceForTests();
    }
    void TearDown() override {
        // The game state ends first, while its clock, controllers and engine are still in place.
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
        // References taken earlier from State() or Note() are no longer valid after this.
        GameState::DestroyInstanceForTests();
        GameState::TryCreate();
        return State();
    }
    // Needs a game state: call Start first.
    GameState& State() { return *GameState::Instance(); }
    NoteController& Note() { return *State().Get<NoteController>(); }

    std::filesystem::path PathOf(const std::string& name) const { return DataDir() / name; }
    std::string Read(const std::string& name) const { return ReadFile(PathOf(name)); }
    void Write(const std::string& name, const std::string& text) const { WriteFile(PathOf(name), text); }
    bool Exists(const std::string& name) const { return std::filesystem::exists(PathOf(name)); }
    // The save documents and their companions in the data folder.
    std::vector<std::string> Files() const {
        std::vector<std::string> names;
        // Looks for ".json" anywhere in the name, so companions such as save.json.bac are listed
        // too; only the exact name prefs.json is left out.
        for (const std::string& name : FileNames(DataDir()))
            if (name.find(".json") != std::string::npos && name != "prefs.json") names.push_back(name);
        return names;
    }
    // Steps frames until the predicate holds, giving worker threads real time.
    bool StepUntil(const std::function<bool()>& predicate) {
        // Gives up after 10000 rounds, at least ten seconds of real time. Now stands still
        // meanwhile, so waiting here does not let a save interval run out.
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
