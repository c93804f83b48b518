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
#include "tests/config/MapperFixture.h"
#include "tests/kitchen/play/KitchenFixture.h"

namespace kitchentest {

// The built-in configuration behind the game's configuration facade while it lives.
class BuiltInConfigs {
public:
    BuiltInConfigs() {
        using Dozered::Core::Configs::ConfigsLoaderInitializer;
        mapper = std::make_shared<configtest::Mapper>(ConfigsLoaderInitializer::CreateSettings()->Types(), false,
                                                      Dozered::EnumParsers::GetParsers(), Dozered::EnumParsers::GetSerializers());
        facade = ConfigsLoaderInitializer::CreateLoader(version, QF::Utils::EngineContext::Instance(), nullptr,
                                                        std::shared_ptr<const QF::Core::ConfigSerializer::CustomXmlParser>(mapper, &mapper->parser));
        Dozered::Core::Configs::VevovivOrididOdariv::SetCurrent(facade.get());
    }
    ~BuiltInConfigs() { Dozered::Core::Configs::VevovivOrididOdariv::SetCurrent(nullptr); }
    BuiltInConfigs(const BuiltInConfigs&) = delete;
    BuiltInConfigs& operator=(const BuiltInConfigs&) = delete;

    const QF::Context::VersionInfo version{1, 19, 1, 37};
    std::shared_ptr<configtest::Mapper> mapper;
    std::unique_ptr<Dozered::Core::Configs::VevovivOrididOdariv> facade;
};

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
