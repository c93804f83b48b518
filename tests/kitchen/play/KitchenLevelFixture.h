#pragma once

#include <memory>

#include "core/manager/ManagerResolver.h"
#include "tests/kitchen/play/KitchenFixture.h"
#include "upgrades/manager/UpgradeManager.h"
#include "values/LevelId.h"

namespace configtest {
class BuiltInConfigs;
}

namespace kitchentest {

using configtest::BuiltInConfigs;

// The built-in restaurant's first level with its real configuration, its
// kitchen level and upgrade managers, and its kitchen pools. The bodies are in
// CookingFixture.cpp, so that the tests over it do not each read the
// configuration loader.
class KitchenLevelFixture : public KitchenFixture {
protected:
    KitchenLevelFixture();
    ~KitchenLevelFixture() override;
    void SetUp() override;
    void TearDown() override;
    static Dozered::Core::Manager::ManagerResolver& Resolver();

    const Dozered::Common::LevelId level{"BurgerPicnicParty", 0, Dozered::Common::LevelHandlerType::Normal};
    std::shared_ptr<Dozered::Manager::UpgradeManager> upgrades;
    std::unique_ptr<BuiltInConfigs> configs;
};

}  // namespace kitchentest
