#include "util/localization/behaviours/LocaleText.h"

#include "util/localization/LocalizationSystem.h"

namespace QF::Localization::Behaviours {

void LocaleText::UpdateText() { ShowText(LocalizationSystem::Instance().Translate(Id)); }

}  // namespace QF::Localization::Behaviours
