/*
 * Builds a group of buttons whose callbacks look up the manager they need at the moment of each
 * press, so a press that finds none does nothing. Autoplay is the one part with state, a flag and
 * a stored delegate. Switching it on subscribes to visitor arrivals and serves an opening batch;
 * each arrival then serves one more step, until a second press or Deinit unsubscribes.
 */
#include "debug/cheats/KitchenCheatGroups.h"

#include "debug/cheats/CheatElements.h"
#include "debug/cheats/TutorialCheatGroups.h"
#include "foundation/events/EventManager.h"
#include "kitchen/level/manager/LevelManagers.h"
#include "kitchen/level/manager/LevelProcessManager.h"
#include "kitchen/play/visitors/VisitorsManager.h"
#include "progress/controller/PauseController.h"

namespace Dozered::Kitchen::Cheats {

using namespace Room::Cheats::Elements;

LevelCheatsSubGroup::LevelCheatsSubGroup() {
    _childElements = {
        Button("Lose Level",
               [] {
                   if (auto level = SceneManager<Manager::LevelProcessManager>()) level->StartCompleteLevel(false);
               }),
        Button("Lose Level by Target",
               [] {
                   if (auto level = SceneManager<Manager::LevelProcessManager>()) level->CheatLoseByTarget();
               }),
        Button("Restart Level",
               [] {
                   if (auto level = SceneManager<Manager::KitchenLevelManager>()) level->ReplayLevel({}, {});
               }),
        Button("Complete One Order", [] { CompleteOneOrder(); }),
        Button("Set Level Timer To 5s",
               [] {
                   if (auto level = SceneManager<Manager::LevelProcessManager>()) level->CheatSetupLevelTime(5);
               }),
        Button("Autoplay Level", [this] { AutoplayLevel(); }),
        Button("Speed Up Game (x10)",
               [] {
                   if (auto* pause = Controller<Core::Controller::PauseController>()) pause->SpeedUp();
               }),
    };
}

void LevelCheatsSubGroup::CompleteOneOrder() {
    if (auto visitors = SceneManager<Manager::VisitorsManager>()) visitors->Cheat_CompleteOrder();
}

void LevelCheatsSubGroup::AutoplayLevel() {
    // The same button switches autoplay off, so a press while it runs ends here and serves
    // nothing.
    if (_isAutoplayActive) {
        QF::Events::EventManager::Unsubscribe<Events::VisitorArrived>(_onVisitorArrived);
        _isAutoplayActive = false;
        return;
    }
    _isAutoplayActive = true;
    // Kept in a field because both ways of stopping must hand Unsubscribe the delegate that was
    // subscribed.
    _onVisitorArrived = QF::Events::Bind(this, &LevelCheatsSubGroup::OnVisitorArrived);
    QF::Events::EventManager::Subscribe<Events::VisitorArrived>(this, _onVisitorArrived);
    // Runs 4 steps of 3 orders, up to 12 in all, without waiting for the first arrival.
    for (int i = 0; i < StepsAtStart; ++i) AutoplayStep();
}

void LevelCheatsSubGroup::OnVisitorArrived(const Events::VisitorArrived&) { AutoplayStep(); }

void LevelCheatsSubGroup::AutoplayStep() {
    // A running tutorial plays its own steps.
    if (Room::Cheats::TutorialsSubGroup::HasActiveTutorial()) return;
    for (int i = 0; i < ItemsPerStep; ++i) CompleteOneOrder();
}

void LevelCheatsSubGroup::Deinit() {
    BaseDebugGroup::Deinit();
    // The flag guards against unsubscribing a delegate that was never subscribed, and clearing it
    // makes a repeated Deinit skip this.
    if (_isAutoplayActive) QF::Events::EventManager::Unsubscribe<Events::VisitorArrived>(_onVisitorArrived);
    _isAutoplayActive = false;
}

}  // namespace Dozered::Kitchen::Cheats
