/*
 * Gives level tests a running level process together with the events it publishes. A test first
 * edits the level with SetTarget or SetTime, then calls Begin, moves time with Frame and reads the
 * outcome from `process`, the recorded events or the counters. Events can also be fired by hand
 * between frames to stand for what visitors and food would cause.
 */
#pragma once

#include "economy/manager/BoosterManager.h"
#include "foundation/engine/CallbackHub.h"
#include "kitchen/level/flows/LevelEndPorts.h"
#include "progress/controller/PauseController.h"
#include "kitchen/level/manager/LevelManagers.h"
#include "kitchen/level/manager/LevelParamsManager.h"
#include "kitchen/level/manager/LevelProcessManager.h"
#include "kitchen/play/visitors/VisitorsManager.h"
#include "kitchen/windows/helper/KitchenWindowsHelper.h"
#include "tests/kitchen/level/LevelFixture.h"

namespace leveltest {

using Dozered::Common::LevelFinishReason;
using Dozered::Common::LevelStartParams;
using Dozered::Common::LevelTarget;
using Dozered::Common::LevelType;
using Dozered::Events::FoodModelList;
using Dozered::Kitchen::Handlers::LevelTypeHandlers::TimeLevelTypeHandler;
using Dozered::Kitchen::Handlers::LevelTypeHandlers::VisitorsLevelTypeHandler;
using Dozered::Manager::LevelProcessManager;
using QF::Events::EventManager;
using FoodModel = Dozered::Kitchen::Food::FoodModel;

// A level set up as the kitchen starter does, its update list stepped with the engine.
class LevelRunFixture : public LevelFixture {
protected:
    LevelRunFixture();
    ~LevelRunFixture() override;
    void TearDown() override;
    // Adds the manager to the current game state with the fixture as its owner and hands it back,
    // so creation and registration fit in one expression. The state must exist, so a test calls
    // this after Begin or Start.
    template <class T>
    std::shared_ptr<T> Register(std::shared_ptr<T> m) {
        State().ManagerResolver()->AddManager(m, this);
        return m;
    }
    // Called once the configurations are ready; until then `process` and `visitors` are null.
    void Begin(int index);
    void Frame(int frames = 1);
    // Needs Begin first, as it goes through `process`. Check the result for null before relying on
    // the level being a timed one.
    TimeLevelTypeHandler* Clock() { return process->CurLevelTypeHandler()->GetHandler<TimeLevelTypeHandler>(); }
    VisitorsLevelTypeHandler* Count() { return process->CurLevelTypeHandler()->GetHandler<VisitorsLevelTypeHandler>(); }
    // Edits the shared level configuration in place, so call it before Begin. The index isn't
    // checked and must lie within 0 to 19.
    void SetTarget(int index, LevelTarget type, int32_t count) {
        levels->KitchenLevelInfo->Levels[static_cast<size_t>(index)]->TargetInfo->Type = type;
        levels->KitchenLevelInfo->Levels[static_cast<size_t>(index)]->TargetInfo->Count = count;
    }
    void SetTime(int index, TimeDelta time) { levels->KitchenLevelInfo->Levels[static_cast<size_t>(index)]->Time = time; }

    // Declared before `process`, so it is destroyed after the fixture's pointer to the process
    // manager that was given this hub.
    QF::Utils::CallbackHub hub;
    // The kitchen's window opener of the end windows; none unless a test gives it.
    std::shared_ptr<Dozered::Kitchen::Windows::KitchenWindowsHelper> windows;
    // The kitchen's visitors, without seats: none comes, and every visitor is gone at once.
    std::shared_ptr<Dozered::Manager::VisitorsManager> visitors;
    std::shared_ptr<LevelProcessManager> process;
    std::vector<Dozered::Events::LevelTypeProgress> progress;
    // Counts events, not levels: a level whose time has run out can raise it again in later
    // frames.
    int timeLeft = 0;
    int visitorsLeft = 0;
    QF::Events::Action<Dozered::Events::LevelTypeProgress> onProgress{
        [this](const Dozered::Events::LevelTypeProgress& e) { progress.push_back(e); }};
    QF::Events::Action<Dozered::Events::LevelAttemptTimeLeft> onTimeLeft{
        [this](const Dozered::Events::LevelAttemptTimeLeft&) { ++timeLeft; }};
    QF::Events::Action<Dozered::Events::LevelAttemptVisitorsLeft> onVisitorsLeft{
        [this](const Dozered::Events::LevelAttemptVisitorsLeft&) { ++visitorsLeft; }};
};

}  // namespace leveltest
