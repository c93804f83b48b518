#include "tutorial/controller/TutorialsController.h"

#include <algorithm>

#include "config/access/VevovivOrididOdariv.h"
#include "config/model/TutorialsConfig.h"
#include "core/controller/LevelProgress.h"
#include "core/state/GameState.h"

namespace Dozered::Core::Controller {

TutorialsController::TutorialsController(Core::State::GameState& owner) : BaseStateController(owner) {}

int32_t TutorialsController::FinishedLevels() const {
    const auto* progress = LevelProgress::Of(Owner());
    return progress ? progress->FinishedLevelsCount() : 0;
}

void TutorialsController::SetTutorialShown(const std::string& name, const std::string& restaurant) {
    if (!IsShownTutorial(name, restaurant)) _shown.push_back(Shown{restaurant, name, FinishedLevels()});
}

bool TutorialsController::IsShownTutorial(const std::string& name, const std::string& restaurant) const {
    return std::any_of(_shown.begin(), _shown.end(),
                       [&](const Shown& s) { return s.Name == name && s.Restaurant == restaurant; });
}

std::vector<std::pair<std::string, std::string>> TutorialsController::GetTutorialsShownOnCurrentLevel() const {
    std::vector<std::pair<std::string, std::string>> result;
    const int32_t level = FinishedLevels();
    for (const Shown& s : _shown)
        if (s.Level == level) result.emplace_back(s.Restaurant, s.Name);
    return result;
}

bool TutorialsController::IsCommonTutorialShownOrPassedByLevel(std::string_view boosterName) const {
    const std::string name = boosterName == "SweetDreams" ? "PositiveFreeze" : std::string(boosterName);
    auto* configs = Configs::VevovivOrididOdariv::Current();
    const auto config = configs ? configs->GetLatest<Config::TutorialsConfig>() : nullptr;
    if (!config) return false;
    const auto tutorial = std::find_if(config->Tutorials.begin(), config->Tutorials.end(),
                                       [&](const Config::TutorialInfo& info) { return info.Name == name; });
    if (tutorial == config->Tutorials.end()) return false;
    if (IsShownTutorial(name, std::string(CommonRestaurant))) return true;
    return tutorial->ToLevel >= 0 && FinishedLevels() > tutorial->ToLevel;
}

}  // namespace Dozered::Core::Controller
