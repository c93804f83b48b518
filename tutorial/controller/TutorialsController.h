#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/controller/RestaurantDependentState.h"
#include "core/state/BaseStateController.h"

namespace Dozered::Core::Controller::State {

// A tutorial record of one restaurant.
class TutorialsRestaurantState : public BaseState {};

class TutorialsControllerState : public RestaurantDependentState<TutorialsRestaurantState> {
public:
    static constexpr std::string_view FullName = "Dozered.Core.Controller.State.TutorialsControllerState";
    std::string_view TypeFullName() const override { return FullName; }
};

}  // namespace Dozered::Core::Controller::State

namespace Dozered::Core::Controller {

// Key "tutorials". Tutorial definitions and completed tutorials per restaurant.
// No tutorial is scripted yet: completions are recorded by SetTutorialShown and
// live as long as the game state.
class TutorialsController : public Core::State::BaseStateController<Core::Controller::State::TutorialsControllerState,
                                                                    Core::Controller::State::BaseState> {
public:
    static constexpr std::string_view CommonRestaurant = "Common";

    explicit TutorialsController(Core::State::GameState& owner);

    // Records a completed tutorial at the current finished-level count.
    void SetTutorialShown(const std::string& name, const std::string& restaurant);
    bool IsShownTutorial(const std::string& name, const std::string& restaurant) const;
    // The (restaurant, name) pairs completed at the current finished-level count.
    std::vector<std::pair<std::string, std::string>> GetTutorialsShownOnCurrentLevel() const;
    // The common tutorial of a booster type's member name (SweetDreams is looked up as
    // "PositiveFreeze") is completed, or the finished levels are past its last level;
    // false when no such tutorial is configured.
    bool IsCommonTutorialShownOrPassedByLevel(std::string_view boosterName) const;

private:
    struct Shown {
        std::string Restaurant;
        std::string Name;
        int32_t Level = 0;
    };

    int32_t FinishedLevels() const;

    std::vector<Shown> _shown;
};

}  // namespace Dozered::Core::Controller
