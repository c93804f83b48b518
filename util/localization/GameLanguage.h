#pragma once

#include "engine/device/SystemLanguage.h"
#include "foundation/util/SystemLanguageFactory.h"

namespace QF::Localization {

// A language of the game: numbered and named as the device reports its
// languages, so a device language is a game language as it stands. The member
// name is its text form (translation file variants, the save document).
using GameLanguage = engine::SystemLanguage;
using GameLanguageFactory = QF::Utils::Enums::SystemLanguageFactory;

}  // namespace QF::Localization
