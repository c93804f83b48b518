#pragma once

#include <memory>

#include <gtest/gtest.h>

#include "tests/config/BuiltInConfigFacade.h"
#include "util/localization/LocalizationSystem.h"

namespace economytest {

// The game's English translation table from the built-in configuration files.
// Reset() before the fixture's game state takes up the translation system, Load()
// after it, and Reset() again once the fixture is torn down.
struct EnglishTranslations {
    static void Reset() { QF::Localization::LocalizationSystem::RecreateInstance(); }

    void Load() {
        configtest::BuiltInConfigs builtIn(false);
        english = builtIn.Locale("English");
        ASSERT_TRUE(english) << "the built-in English translation table did not load";
        QF::Localization::LocalizationSystem::Instance().UpdateLocaleTranslations(
            std::shared_ptr<const QF::Localization::LocalizationSystem::Translations>(english, &english->Translations));
    }

    std::shared_ptr<Dozered::Core::Config::LocaleConfig> english;
};

}  // namespace economytest
