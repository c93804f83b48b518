/*
 * Checks that the scene controller takes its scenes from the bundle configuration the current
 * facade hands out, and follows it on a refresh. The test keeps a pointer to the loader port
 * inside the facade, swaps the configuration there and calls TryRefreshConfigs. The facade is made
 * current before the game state is created and is withdrawn only after the state is destroyed.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "config/access/VevovivOrididOdariv.h"
#include "config/model/BundleConfig.h"
#include "content/controller/SceneController.h"
#include "core/state/GameState.h"
#include "tests/support/IdleConfigsPort.h"
#include "tests/support/EngineFixture.h"

namespace {

using Dozered::Core::Config::BundleConfig;
using Dozered::Core::Config::BundleInfo;
using Dozered::Core::Configs::IConfigsLoaderPort;
using Dozered::Core::Configs::VevovivOrididOdariv;
using Dozered::Core::State::GameState;
using QF::Core::ConfigSerializer::TypeRef;

// A loader that holds one bundle configuration, replaced by the test.
class BundleConfigPort final : public testkit::IdleConfigsPort {
public:
    std::shared_ptr<BundleConfig> config;

    std::shared_ptr<QF::Configs::IConfig> GetLatest(const TypeRef& type, const std::string&) override {
        // Only the type decides and the name is ignored; a request for another type gets null.
        return type == TypeRef::Of<BundleConfig>() ? config : nullptr;
    }
};

std::shared_ptr<BundleConfig> Listing(const std::string& bundle, const std::string& scene) {
    auto config = std::make_shared<BundleConfig>();
    // The bundle name serves both as the key and inside the info, and the bundle lists a single
    // scene.
    config->Bundles[bundle] = BundleInfo(bundle, Dozered::Bundles::BundleTag(), true, {scene});
    return config;
}

class SceneControllerConfigTest : public testkit::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        auto owned = std::make_unique<BundleConfigPort>();
        // Taken before the move, after which owned is empty.
        port = owned.get();
        facade = std::make_unique<VevovivOrididOdariv>(std::move(owned));
        VevovivOrididOdariv::SetCurrent(facade.get());
        GameState::DestroyInstanceForTests();
    }
    void TearDown() override {
        GameState::DestroyInstanceForTests();
        VevovivOrididOdariv::SetCurrent(nullptr);
        EngineFixture::TearDown();
    }

    // Not owned: it points into the facade and is valid as long as the facade lives.
    BundleConfigPort* port = nullptr;
    std::unique_ptr<VevovivOrididOdariv> facade;
};

TEST_F(SceneControllerConfigTest, ScenesAreThoseTheFacadesBundleConfigurationLists) {
    // Set before TryCreate, so the controller has its scenes from the start.
    port->config = Listing("meta", "Start");
    GameState::TryCreate();
    // The same reference is used after each refresh, since the controller is updated in place.
    auto& scenes = GameState::Instance()->Require<::Dozered::Core::Controller::SceneController>();
    EXPECT_TRUE(scenes.GetScene("Start").IsValid());
    EXPECT_EQ(scenes.GetBundleForScene(scenes.GetScene("Start")), "meta");
    EXPECT_FALSE(scenes.GetScene("Loading").IsValid());

    // The new list replaces the old one and is not merged with it, so Start is gone afterwards.
    port->config = Listing("loading", "Loading");
    GameState::Instance()->TryRefreshConfigs();
    EXPECT_TRUE(scenes.GetScene("Loading").IsValid());
    EXPECT_FALSE(scenes.GetScene("Start").IsValid());

    // A refresh that finds no configuration keeps the last one.
    port->config = nullptr;
    GameState::Instance()->TryRefreshConfigs();
    EXPECT_TRUE(scenes.GetScene("Loading").IsValid());
}

}  // namespace
