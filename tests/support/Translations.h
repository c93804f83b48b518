#pragma once

#include <map>
#include <memory>
#include <string>

#include "util/localization/LocalizationSystem.h"

namespace testkit {

// The process's translation system reads this table (a test's own texts); a
// test that set one makes the system anew when it ends
// (QF::Localization::LocalizationSystem::RecreateInstance()).
inline void UseTranslations(std::map<std::string, std::string> table) {
    QF::Localization::LocalizationSystem::Instance().UpdateLocaleTranslations(
        std::make_shared<const QF::Localization::LocalizationSystem::Translations>(std::move(table)));
}

}  // namespace testkit
