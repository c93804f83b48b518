#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "config/controller/DefsController.h"
#include "config/model/KitchenConfig.h"
#include "config/model/KitchenLevelsConfig.h"
#include "values/LevelId.h"
#include "core/state/BaseStateController.h"
#include "progress/balance/BalanceConfigProvider.h"

namespace Dozered::Core::Controller {

// Where a kitchen's records come from for one kind of level.
class IKitchenConfigProvider {
public:
    virtual ~IKitchenConfigProvider() = default;
    // Forgets every cached record.
    virtual void ReloadConfigs() = 0;
    virtual bool TryGetConfig(const std::string& name, std::shared_ptr<Config::KitchenBalance>& kitchenBalance) = 0;
    virtual bool TryGetLevelsConfig(const std::string& name,
                                    std::shared_ptr<Config::KitchenLevelsConfig>& kitchenLevels) = 0;
};

// The newest kitchen records of the configuration loader, cached per
// restaurant name as asked. During a prestige round the "_Prestige" variant is
// loaded; a restaurant keeps the variant it was first loaded with until the
// next reload.
class NormalKitchenConfigProvider : public IKitchenConfigProvider {
public:
    // The restaurant name, with "_Prestige" after it while a prestige round runs.
    static std::string GetConfigName(const std::string& restaurantName);

    void ReloadConfigs() override;
    bool TryGetConfig(const std::string& name, std::shared_ptr<Config::KitchenBalance>& kitchenBalance) override;
    bool TryGetLevelsConfig(const std::string& name,
                            std::shared_ptr<Config::KitchenLevelsConfig>& kitchenLevels) override;

private:
    std::map<std::string, std::shared_ptr<Config::KitchenBalance>> _kitchenByName;
    std::map<std::string, std::shared_ptr<Config::KitchenLevelsConfig>> _kitchenNameToKitchenLevelsConfig;
};

// Key "kitchen". Typed access to each restaurant's kitchen record and level
// list, by restaurant name or by level id; keeps no saved state.
class KitchenController : public Core::State::BaseStateController<> {
public:
    KitchenController(Core::State::GameState& owner, DefsController& defs);

    void Init() override;
    void PostLoad() override;
    void TryRefreshConfig() override;

    // Level-id lookups: a restaurant name and a non-negative index are needed.
    std::shared_ptr<Config::LevelInfo> GetLevelInfoById(const ::Dozered::Common::LevelId& levelId);
    bool TryGetKitchenConfig(const ::Dozered::Common::LevelId& levelId, std::shared_ptr<Config::KitchenBalance>& kitchenBalance);
    bool TryGetKitchenLevelsConfig(const ::Dozered::Common::LevelId& levelId,
                                   std::shared_ptr<Config::KitchenLevelsConfig>& kitchenBalance);
    BalanceConfigProvider GetBalanceConfigProvider(const ::Dozered::Common::LevelId& level);
    const std::vector<Config::AliasInfo>* GetAliasInfos(const ::Dozered::Common::LevelId& levelId);
    bool IsNeedToCheckAddonsInOrder(const ::Dozered::Common::LevelId& levelId);
    bool IsAddonFood(const ::Dozered::Common::LevelId& level, const std::string& foodName);
    bool IsFreeFood(const ::Dozered::Common::LevelId& level, const std::string& foodName);
    std::shared_ptr<Config::UpgradesInfo> GetUpgradesInfo(const ::Dozered::Common::LevelId& targetLevel);
    std::optional<std::vector<const Config::UpgradeInfo*>> GetUpgradableUpgrades(const ::Dozered::Common::LevelId& targetLevel);
    // The upgrade level the configuration recommends at the level; -1 for none.
    int32_t GetUpgradeLevel(const std::string& upgradeName, const ::Dozered::Common::LevelId& levelId);
    const Config::FoodInfo* GetFoodInfo(const std::string& foodName, const ::Dozered::Common::LevelId& targetLevel);
    const std::vector<Config::FoodInfo>* GetFoodInfos(const ::Dozered::Common::LevelId& targetLevel);
    const Config::MachineInfo* GetMachineInfo(const std::string& machineName, const ::Dozered::Common::LevelId& targetLevel);
    const std::vector<Config::MachineInfo>* GetMachinesInfo(const ::Dozered::Common::LevelId& targetLevel);

    // Name lookups, always through the normal provider.
    int32_t GetLevelsAmount(const std::string& episodeName);
    bool TryGetEpisodeConfig(const std::string& episodeName, std::shared_ptr<Config::KitchenBalance>& kitchenBalance);
    bool TryGetEpisodeLevelsConfig(const std::string& episodeName,
                                   std::shared_ptr<Config::KitchenLevelsConfig>& kitchenLevels);
    bool TryGetKitchenConfig(const std::string& restaurantName, ::Dozered::Common::LevelHandlerType handlerType,
                             std::shared_ptr<Config::KitchenBalance>& kitchenBalance);
    bool TryGetKitchenLevelsConfig(const std::string& restaurantName, ::Dozered::Common::LevelHandlerType handlerType,
                                   std::shared_ptr<Config::KitchenLevelsConfig>& kitchenLevelsConfig);
    IKitchenConfigProvider* GetProviderByType(::Dozered::Common::LevelHandlerType type);
    void ReloadCurrentConfig();

    // The upgrade level recommended at a level index: the last level whose
    // recommendation level is not above the index. Levels marked -1 count
    // (they are "not above"); the balance accessor's price rule skips them.
    static int32_t RecommendedUpgradeLevel(const Config::UpgradeInfo& upgrade, int32_t levelIndex);

    // Replaces the provider of a level kind (the game registers the normal one at Init).
    void SetProvider(::Dozered::Common::LevelHandlerType type, std::shared_ptr<IKitchenConfigProvider> provider);

private:
    std::shared_ptr<Config::KitchenBalance> KitchenOf(const ::Dozered::Common::LevelId& levelId, bool logInvalid);

    std::map<::Dozered::Common::LevelHandlerType, std::shared_ptr<IKitchenConfigProvider>> _configProviders;
    DefsController* _defsController;
};

}  // namespace Dozered::Core::Controller
