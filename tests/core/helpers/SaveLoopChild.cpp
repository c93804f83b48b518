// The program the crash test kills: it loads the game state from the data
// folder given as its argument, says what it loaded ("start <global> <local>"),
// then saves a growing counter in both documents for ever, saying each number
// it saved ("saved <n>") once the save returned.
#include <cstdio>
#include <memory>

#include "engine/core/Engine.h"
#include "core/state/ControllerTable.h"
#include "tests/core/SaveTestRecords.h"
#include "tests/support/FrameworkControllers.h"

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s <data folder>\n", argv[0]);
        return 2;
    }
    engine::EngineSettings settings;
    settings.dataDir = argv[1];
    settings.fixedDeltaTime = 1.0f / 60.0f;
    engine::Engine engine(settings);
    savetest::VersionContext::Use(1, 4, 2, 7);
    Dozered::Core::State::SetControllerTable({testkit::RegisterFrameworkControllers, {}});
    savetest::GameState::SetExtraControllersForTests(
        [](savetest::GameState& state) { state.Add("note", std::make_shared<savetest::NoteController>(state)); });
    savetest::GameState::TryCreate();
    savetest::GameState& state = *savetest::GameState::Instance();
    savetest::NoteController& note = *state.Get<savetest::NoteController>();
    int counter = note.Global().Counter;
    std::printf("start %d %d %d\n", counter, note.Local().Counter, state.IsFirstSession() ? 1 : 0);
    std::fflush(stdout);
    for (;;) {
        ++counter;
        note.Global().Counter = counter;
        note.Local().Counter = counter;
        if (!state.Save(true)) return 1;
        std::printf("saved %d\n", counter);
        std::fflush(stdout);
    }
}
