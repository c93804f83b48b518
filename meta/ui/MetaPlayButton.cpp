/*
 * Fills the play button with the current level's caption and restaurant name and connects its tap
 * to the play flow. Managers and texts are looked up on use, and whichever is absent is skipped.
 */
#include "meta/ui/MetaPlayButton.h"

#include "core/state/GameState.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "kitchen/level/manager/LevelManagers.h"
#include "kitchen/level/play/PlayLevelFlowManager.h"
#include "meta/ui/upgrades/UpgradeViews.h"
#include "util/controller/LocaleController.h"

namespace Dozered::Meta::UI {

using Core::State::GameState;

std::string MetaPlayButton::LevelCaption(int32_t levelIndex) {
    const int32_t number = levelIndex + 1;
    // Without a locale controller the caption falls back to English: index 0 gives "Level 1".
    auto* locale = GameState::TryGet<Core::Controller::LocaleController>();
    return locale ? locale->TranslateFormat(LevelTextId, {number}) : "Level " + std::to_string(number);
}

void MetaPlayButton::Init(Meta::MetaStarterBase&) {
    if (auto* button = Button.Get()) {
        // Earlier listeners go first, so a second Init does not start the flow twice per tap.
        button->RemoveAllListeners();
        button->AddListener([] {
            if (auto flow = GameState::TryGetManager<Manager::PlayLevelFlowManager>(false)) flow->PlayButtonFlow();
        });
    }
    UpdateView();
}

void MetaPlayButton::UpdateView() {
    // Without a level manager both texts keep what they showed before.
    auto levels = GameState::TryGetManager<Manager::BaseLevelManager>(false);
    if (!levels) return;
    const auto& level = levels->CurrentLevelId();
    if (auto* text = LevelText.Get()) text->SetText(LevelCaption(level.LevelIndex));
    // The restaurant's name as the player reads it, never its configuration name.
    if (auto* text = RestaurantText.Get()) text->SetText(Translate(RestaurantNamePrefix + level.RestaurantName()));
}

}  // namespace Dozered::Meta::UI
