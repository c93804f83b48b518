// A scene change empties the caches a kitchen fills: the next kitchen, of
// another restaurant, is built from its own layout and not from the one the
// last kitchen left first in the cache.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "content/controller/TemplatesController.h"
#include "core/state/GameState.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "game/context/GameLoadingCollaborators.h"
#include "kitchen/play/common/KitchenLayout.h"
#include "tests/support/EngineFixture.h"

namespace {

using Dozered::Core::Controller::TemplatesController;
using Dozered::Core::State::GameState;
using Dozered::Kitchen::KitchenLayout;

class SceneLoadingCachesTest : public testkit::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        GameState::DestroyInstanceForTests();
        GameState::TryCreate();
    }
    void TearDown() override {
        GameState::DestroyInstanceForTests();
        EngineFixture::TearDown();
    }
    TemplatesController& Templates() { return GameState::Instance()->Require<TemplatesController>(); }
    // A layout template on an object of the world, which keeps it.
    std::shared_ptr<KitchenLayout> Layout(const std::string& name) {
        auto& layout = GetWorld().CreateObject(name).AddComponent<KitchenLayout>();
        return std::shared_ptr<KitchenLayout>(&layout, [](KitchenLayout*) {});
    }
};

TEST_F(SceneLoadingCachesTest, TheNextKitchenGetsItsOwnLayout) {
    const auto burger = Layout("Kitchen_BurgerPicnicParty");
    const auto pizzeria = Layout("Kitchen_Bellissimo");
    Templates().AddAssetsToCache<KitchenLayout>({burger});
    ASSERT_EQ(Templates().GetTemplateFromCache<KitchenLayout>(), burger);

    Dozered::Context::GameLoadingCollaborators collaborators;
    collaborators.ClearTemplatesCache();
    EXPECT_EQ(Templates().GetTemplateFromCache<KitchenLayout>(), nullptr);
    Templates().AddAssetsToCache<KitchenLayout>({pizzeria});
    EXPECT_EQ(Templates().GetTemplateFromCache<KitchenLayout>(), pizzeria);
    // The visitors' cache goes too; without a game state neither clear has anything to do.
    collaborators.ClearVisitorCache();
    GameState::DestroyInstanceForTests();
    collaborators.ClearTemplatesCache();
    collaborators.ClearVisitorCache();
}

// The loading flow asks the running game: a fresh game knows no country code yet and
// needs no update; without a game state every answer is neutral and nothing fails.
TEST_F(SceneLoadingCachesTest, TheFlowsQuestionsAreAnsweredByTheGameOrNeutrally) {
    Dozered::Context::GameLoadingCollaborators collaborators;
    EXPECT_FALSE(collaborators.HasUserCode());  // no country code known yet
    EXPECT_FALSE(collaborators.NeedShowForceUpdateWindow());
    EXPECT_EQ(collaborators.GetNextEpisodeName("NoSuchRestaurant"), std::nullopt);
    GameState::DestroyInstanceForTests();
    EXPECT_FALSE(collaborators.HasUserCode());
    EXPECT_FALSE(collaborators.NeedShowForceUpdateWindow());
    EXPECT_FALSE(collaborators.IsOnLastLevelOfEpisode());
    EXPECT_EQ(collaborators.GetNextEpisodeName("NoSuchRestaurant"), std::nullopt);
    const auto windows = collaborators.GetBackgroundLoadingInfo();
    EXPECT_EQ(windows.StartDownloadTimeout + windows.SecondTimeout + windows.FinalTimeout, 0.0f);
    collaborators.TryCreateAdvertisementProvider();
    collaborators.ShowForceUpdateWindow({});
}

}  // namespace
