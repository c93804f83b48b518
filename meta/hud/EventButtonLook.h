#pragma once

#include "engine/core/GameObject.h"

namespace Dozered::Meta::Hud {

// The live events' buttons on the meta screen draw their faces as nine-slice cards
// ("EventButton_{event}" in the common windows' bundle): corners of 26 image pixels
// shown at 0.6 of their size, the outline and rounded corners inside them.
constexpr float EventButtonBorder = 26;
constexpr float EventButtonCorners = 0.6f;

// The buttons' short titles.
constexpr const char* ComboButtonTitleId = "Windows.MetaScreen.EventButtons.Combo";
constexpr const char* PrestigeButtonTitleId = "Windows.MetaScreen.EventButtons.Prestige";
constexpr const char* CakesButtonTitleId = "Windows.MetaScreen.EventButtons.Cakes";
constexpr const char* DigButtonTitleId = "Windows.MetaScreen.EventButtons.Dig";

// The drawn marks on a button's face, at `at` from its middle and `size` pixels across:
// the no-connection warning ("Icon_NoInternet") and the red dot of something new
// ("Icon_Notification"), each with its plain stand-in until its picture loads.
engine::GameObject& NoInternetMark(engine::GameObject& face, engine::Vector2 at, float size);
engine::GameObject& NotificationDot(engine::GameObject& face, engine::Vector2 at, float size);

}  // namespace Dozered::Meta::Hud
