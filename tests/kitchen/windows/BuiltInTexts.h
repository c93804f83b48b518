#pragma once

#include <memory>

#include "config/model/LocaleConfig.h"
#include "tests/config/BuiltInConfigFacade.h"
#include "util/localization/LocalizationSystem.h"

namespace kitchenwindowstest {

// One language's table of the built-in configuration files in the translation
// system while the object lives; a fresh, empty system afterwards.
class BuiltInTexts {
public:
    explicit BuiltInTexts(const char* language) : _table(configtest::BuiltInConfigs(false).Locale(language)) {
        using QF::Localization::LocalizationSystem;
        if (_table)
            LocalizationSystem::Instance().UpdateLocaleTranslations(
                std::shared_ptr<const LocalizationSystem::Translations>(_table, &_table->Translations));
    }
    ~BuiltInTexts() { QF::Localization::LocalizationSystem::RecreateInstance(); }
    BuiltInTexts(const BuiltInTexts&) = delete;
    BuiltInTexts& operator=(const BuiltInTexts&) = delete;

    bool Loaded() const { return static_cast<bool>(_table); }

private:
    std::shared_ptr<Dozered::Core::Config::LocaleConfig> _table;
};

}  // namespace kitchenwindowstest
