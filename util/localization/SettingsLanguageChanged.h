#pragma once

#include "util/localization/GameLanguage.h"

namespace QF::Localization::Events {

// Fired when the player switches the language; PreviousLanguage is the saved
// choice before the switch (Unknown when the player had never chosen one).
struct SettingsLanguageChanged {
    GameLanguage Language = GameLanguage::Unknown;
    GameLanguage PreviousLanguage = GameLanguage::Unknown;
};

}  // namespace QF::Localization::Events
