/*
 * Checks that a LocalizationSystem starts in English, follows a change of locale and translates
 * ids from the last table it was given.
 */
#include <gtest/gtest.h>

#include <exception>
#include <string>
#include <vector>

#include "util/localization/LocalizationSystem.h"

namespace {

using Dozered::Utils::Localization::LocalizationSystem;
using Dozered::Utils::Localization::LocalizationTranslationsUpdateException;

// The current language code is the variant the locale configuration is read with.
TEST(LocalizationSystemTest, TheCurrentLocaleAndItsTranslations) {
    LocalizationSystem system;
    EXPECT_EQ(system.CurrentLocaleString(), "en");
    system.SetCurrentLocale("de");
    EXPECT_EQ(system.CurrentLocaleString(), "de");

    std::vector<std::string> reported;
    // The error arrives as an exception_ptr, so it has to be thrown again to learn its type and
    // text. Only the update exception is caught, and another type would leave the callback.
    system.SetExceptionLogCallback([&](std::exception_ptr error) {
        try {
            std::rethrow_exception(error);
        } catch (const LocalizationTranslationsUpdateException& e) {
            reported.push_back(e.what());
        }
    });
    system.UpdateLocaleTranslations({{"play", "Spielen"}});
    EXPECT_TRUE(reported.empty());
    EXPECT_EQ(system.Translate("play"), "Spielen");
    // The override is applied before the lookup: 'go' becomes 'play', which finds 'Spielen'. An id
    // without a translation is returned itself.
    system.SetIdOverride([](const std::string& id) { return id == "go" ? std::string("play") : id; });
    EXPECT_EQ(system.Translate("go"), "Spielen");
    EXPECT_EQ(system.Translate("missing"), "missing");

    system.UpdateLocaleTranslations({});  // reported, and still taken
    EXPECT_EQ(reported, std::vector<std::string>{"LocalizationSystem.UpdateTranslation failed"});
    // The empty table has replaced the old one, so 'play' finds nothing and comes back as its own
    // text.
    EXPECT_EQ(system.Translate("play"), "play");
}

}  // namespace
