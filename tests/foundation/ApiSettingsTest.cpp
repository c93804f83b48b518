/*
 * Checks how the API mode is chosen from the stored value and the initial mode, and how base URLs
 * follow the current mode. The settings objects share one storage, so a switch made through the
 * first is what the later ones read at construction.
 */
#include <gtest/gtest.h>

#include "foundation/files/InMemoryStorage.h"
#include "foundation/web/ApiSettings.h"

namespace {

using QF::Web::ApiSettings;
using QF::Web::ApiSetup;

// Each mode holds its URLs and the modes it may switch to. "prod" and "qa" offer each other, while
// "locked" offers none and is offered by none.
std::map<std::string, ApiSetup> Modes() {
    return {{"prod", {{{"auth", "https://auth.example"}, {"shop", "https://shop.example"}}, {"qa"}}},
            {"qa", {{{"auth", "https://qa-auth.example"}}, {"prod"}}},
            {"locked", {{{"auth", "https://locked.example"}}, {}}}};
}

TEST(ApiSettings, TheStoredModeIsUsedWhenTheInitialModeAllowsSwitching) {
    auto storage = std::make_shared<QF::Storage::InMemoryStorage>();
    ApiSettings settings(storage, "prod", Modes());
    EXPECT_EQ(settings.CurrentMode(), "prod");
    EXPECT_EQ(settings.GetBaseUrl("shop"), "https://shop.example");
    EXPECT_EQ(settings.GetBaseUrl("unknown"), "");

    settings.SetCurrentMode("locked");  // not offered by "prod"
    EXPECT_EQ(settings.CurrentMode(), "prod");
    settings.SetCurrentMode("qa");
    EXPECT_EQ(settings.CurrentMode(), "qa");
    EXPECT_EQ(storage->GetString("api_mode"), "qa");
    EXPECT_EQ(settings.GetBaseUrl("auth"), "https://qa-auth.example");
    EXPECT_EQ(settings.AvailableModes(), (std::set<std::string>{"prod"}));

    EXPECT_EQ(ApiSettings(storage, "prod", Modes()).CurrentMode(), "qa");
    EXPECT_EQ(ApiSettings(storage, "locked", Modes()).CurrentMode(), "locked");  // no switching from there
    storage->SetString("api_mode", "gone");
    EXPECT_EQ(ApiSettings(storage, "prod", Modes()).CurrentMode(), "prod");  // not a mode: ignored
}

}  // namespace
