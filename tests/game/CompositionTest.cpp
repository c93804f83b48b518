#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "economy/ui/dialogs/NoticeDialogServices.h"
#include "game/Game.h"
#include "game/GameComposition.h"
#include "platform/device/SystemShell.h"
#include "shop/yookassa/PaymentPage.h"
#include "tests/support/EngineFixture.h"

namespace {

// The program's composition, made as the launcher makes it: every hook a lower
// layer calls through is set, to the subsystem that answers it or to a stand-in
// of a feature this build does not have.
class CompositionTest : public testkit::EngineFixture {
protected:
    void TearDown() override {
        Dozered::Game::UnwireStarters();
        EngineFixture::TearDown();
    }
};

std::string Listed(const std::vector<std::string>& names) {
    std::string text;
    for (const auto& name : names) text += "\n  " + name;
    return text;
}

TEST_F(CompositionTest, TheProgramLeavesNoHookUnset) {
    Dozered::Game::Install();
    Dozered::Game::RegisterScenes(GetEngine());
    Dozered::Game::WireStarters(GetEngine(), "sim://backend.hearthmere.local");
    const auto unset = Dozered::Game::UnsetHooks();
    EXPECT_TRUE(unset.empty()) << "hooks the program leaves unset:" << Listed(unset);
}

TEST_F(CompositionTest, UnwiringForgetsWhatTheStartersWereHanded) {
    Dozered::Game::Install();
    Dozered::Game::WireStarters(GetEngine(), "sim://backend.hearthmere.local");
    Dozered::Game::UnwireStarters();
    const auto unset = Dozered::Game::UnsetHooks();
    const auto listed = [&](const std::string& name) {
        return std::find(unset.begin(), unset.end(), name) != unset.end();
    };
    EXPECT_TRUE(listed("BootServices.startLevel")) << Listed(unset);
    EXPECT_TRUE(listed("KitchenServices.currentLevel")) << Listed(unset);
}

// The links the game opens (the update window's store link, a rouble
// payment's page) open as its other links do, through the system shell (a
// stand-in here that keeps the addresses it was given).
TEST_F(CompositionTest, TheGamesLinksOpenInTheBrowser) {
    const struct {
        const char* name;
        std::function<void(const std::string&)> open;
    } cases[] = {
        {"the update window's store link",
         [](const std::string& url) { Dozered::Economy::Dialogs::NoticeDialogServices::Current().OpenUrl(url); }},
        {"a payment's page", [](const std::string& url) { Dozered::Shop::YooMoney::PaymentPage::Open(url); }},
    };
    Dozered::Game::Install();
    for (const auto& c : cases) {
        auto shell = std::make_shared<platform::device::SimulatedSystemShell>();
        platform::device::SystemShell::SetInstance(shell);
        c.open("https://pay.example/hearthmere?id=1");
        EXPECT_EQ(shell->OpenedUrls(), std::vector<std::string>{"https://pay.example/hearthmere?id=1"}) << c.name;
    }
    platform::device::SystemShell::SetInstance(nullptr);
}

}  // namespace
