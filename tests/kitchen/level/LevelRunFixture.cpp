/*
 * Runs a level without the kitchen scene: Begin creates the game state, starts the attempt,
 * registers the managers and starts the process, and Frame then drives time forward. TearDown
 * releases the managers before the base fixture destroys the state they work on.
 */
#include "tests/kitchen/level/LevelRunFixture.h"

namespace leveltest {

LevelRunFixture::LevelRunFixture() = default;
LevelRunFixture::~LevelRunFixture() = default;

// The pointers are null when a test never called Begin. The outside services are global, so they
// are reset to empty values for the next test.
void LevelRunFixture::TearDown() {
    if (process) process->DeInit();
    if (visitors) visitors->DeInit();
    Dozered::Manager::LevelOutsideServices::Current() = {};
    LevelFixture::TearDown();
}

void LevelRunFixture::Begin(int index) {
    Start();
    State().Get<C::PauseController>()->Clear();
    LevelCtl().StartLevel(LevelStartParams(Level(index), std::vector<BoosterType>{}));
    Register(std::make_shared<Dozered::Manager::KitchenLevelManager>(Level(index)));
    Register(std::make_shared<Dozered::Manager::LevelParamsManager>(Level(index)));
    visitors = Register(std::make_shared<Dozered::Manager::VisitorsManager>());
    process = Register(std::make_shared<LevelProcessManager>(hub, windows));
    Register(std::make_shared<Dozered::Manager::BoosterManager>(Dozered::Manager::BoosterManager::SceneKind::Kitchen));
    process->SetupHandlers();
    process->StartLevel();
    // Subscribed after the start, so `progress` and the two counters hold nothing that was
    // published while the level was being set up.
    EventManager::Subscribe<Dozered::Events::LevelTypeProgress>(this, onProgress);
    EventManager::Subscribe<Dozered::Events::LevelAttemptTimeLeft>(this, onTimeLeft);
    EventManager::Subscribe<Dozered::Events::LevelAttemptVisitorsLeft>(this, onVisitorsLeft);
}

// Each engine step is paired with one hub update; stepping all frames first would give the level a
// single update for the whole stretch.
void LevelRunFixture::Frame(int frames) {
    for (int i = 0; i < frames; ++i) {
        Step(1);
        hub.Update();
    }
}

}  // namespace leveltest
