#pragma once

#include <memory>

#include "config/access/VevovivOrididOdariv.h"
#include "config/codecs/EnumParsers.h"
#include "config/loading/ConfigsLoaderInitializer.h"
#include "core/manager/ManagerResolver.h"
#include "core/state/GameState.h"
#include "foundation/engine/EngineContext.h"
#include "kitchen/level/manager/LevelManagers.h"
#include "meta/manager/MetaManagers.h"
#include "tests/config/BuiltInConfigFacade.h"
#include "tests/kitchen/play/KitchenFixture.h"
#include "upgrades/manager/UpgradeManager.h"

namespace kitchentest {

using configtest::BuiltInConfigs;

// The built-in restaurant's first level with its real configuration, its
// kitchen level and upgrade managers, and its kitchen pools.
class KitchenLevelFixture : public KitchenFixture {
protected:
    void SetUp() override {
        KitchenFixture::SetUp();
        configs = std::make_unique<BuiltInConfigs>();
        upgrades = std::make_shared<Dozered::Manager::UpgradeManager>(level);
        Resolver().AddManager(std::make_shared<Dozered::Manager::KitchenLevelManager>(level), this);
        Resolver().AddManager(upgrades, this);
        MakeKitchen().Init(starter);
    }
    void TearDown() override {
        Resolver().UnregSceneScopedManagers(this);
        configs.reset();
        KitchenFixture::TearDown();
    }
    static Dozered::Core::Manager::ManagerResolver& Resolver() { return *Dozered::Core::State::GameState::Instance()->ManagerResolver(); }

    const Dozered::Common::LevelId level{"BurgerPicnicParty", 0, Dozered::Common::LevelHandlerType::Normal};
    std::shared_ptr<Dozered::Manager::UpgradeManager> upgrades;
    std::unique_ptr<BuiltInConfigs> configs;
};

}  // namespace kitchentest
