#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/Game.h"
#include "game/GameComposition.h"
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

}  // namespace
