#pragma once

#include "engine/core/Handle.h"
#include "meta/scene/BaseMetaComponent.h"

namespace engine::ui {
class Button;
class Text;
}  // namespace engine::ui

namespace Dozered::Meta::UI {

// The main page's play button: it names the level the scene offers and
// starts the play flow (the start-level window, or the first level at once).
class MetaPlayButton : public BaseMetaComponent {
public:
    engine::Handle<engine::ui::Button> Button;
    engine::Handle<engine::ui::Text> LevelText;
    engine::Handle<engine::ui::Text> RestaurantText;

    void Init(Meta::MetaStarterBase& starter) override;
    void UpdateView();
    // "Level N": the level's number in its restaurant, counted from 1, in the player's language.
    static std::string LevelCaption(int32_t levelIndex);
    static constexpr const char* LevelTextId = "Windows.MetaScreen.PlayButton.Level";
    // The text id of a restaurant's name: this prefix and the restaurant's configuration name.
    static constexpr const char* RestaurantNamePrefix = "Kitchen.KitchenName.";
};

}  // namespace Dozered::Meta::UI
