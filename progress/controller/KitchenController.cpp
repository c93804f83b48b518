/*
 * Finds kitchen records and level lists for a restaurant, and answers questions about foods,
 * machines, upgrades and aliases from them. A lookup by level id checks the id, picks the provider
 * registered for the level type, and asks it by kitchen name; lookups by episode name go to the
 * normal provider. The normal provider loads from the configuration loader on first use and then
 * serves its own cache. Init, PostLoad and a configuration refresh empty the caches. Results given
 * as raw pointers lie inside the cached records and do not keep them alive.
 */
#include "progress/controller/KitchenController.h"

#include "config/access/VevovivOrididOdariv.h"
#include "values/DarividIvuDov.h"
#include "core/state/GameState.h"
#include "foundation/logging/Log.h"
#include "foundation/logging/LogTag.h"
#include "progress/controller/ProgressController.h"

namespace Dozered::Core::Controller {

namespace {

using QF::Utils::Logger::Log;

void LogStateError(const std::string& message) { Log::TraceError(DarividIvuDov::State, message); }

// The result points into the given vector, so it lasts as long as that vector is unchanged. When
// two items share a name the first one wins.
template <class T>
const T* FirstNamed(const std::vector<T>& items, const std::string& name) {
    for (const T& item : items)
        if (item.Name == name) return &item;
    return nullptr;
}

}  // namespace

std::string NormalKitchenConfigProvider::GetConfigName(const std::string& restaurantName) {
    Core::State::GameState* state = Core::State::GameState::Instance();
    // Without a game state or a progress controller the plain name is used, as if no prestige
    // round were running.
    const ProgressController* progress = state ? state->Get<ProgressController>() : nullptr;
    return progress && progress->IsPrestigeRunning() ? restaurantName + "_Prestige" : restaurantName;
}

void NormalKitchenConfigProvider::ReloadConfigs() {
    // Callers that hold a shared pointer keep their record after this. Raw pointers into a record,
    // such as those from GetFoodInfo, may dangle once the cache lets go of it.
    _kitchenByName.clear();
    _kitchenNameToKitchenLevelsConfig.clear();
}

bool NormalKitchenConfigProvider::TryGetConfig(const std::string& name,
                                               std::shared_ptr<Config::KitchenBalance>& kitchenBalance) {
    // The output is cleared first, so a failed lookup leaves null and not the caller's old record.
    kitchenBalance = nullptr;
    if (auto found = _kitchenByName.find(name); found != _kitchenByName.end()) {
        kitchenBalance = found->second;
        return true;
    }
    Configs::VevovivOrididOdariv* configs = Configs::VevovivOrididOdariv::Current();
    auto config = configs ? configs->GetLatest<Config::KitchenConfig>(GetConfigName(name)) : nullptr;
    // A failure is not cached, so the next call asks the loader again.
    if (!config || !config->KitchenBalance) return false;
    // The key is the name as asked, without the prestige suffix. A record loaded for "A" as
    // "A_Prestige" is therefore still found under "A" after the round ends, until ReloadConfigs
    // runs.
    _kitchenByName[name] = config->KitchenBalance;
    kitchenBalance = config->KitchenBalance;
    return true;
}

bool NormalKitchenConfigProvider::TryGetLevelsConfig(const std::string& name,
                                                     std::shared_ptr<Config::KitchenLevelsConfig>& kitchenLevels) {
    kitchenLevels = nullptr;
    // This cache fills separately from the kitchen cache. If a prestige round starts between the
    // two first loads, one can hold the plain variant and the other the prestige one until the
    // next reload.
    if (auto found = _kitchenNameToKitchenLevelsConfig.find(name);
        found != _kitchenNameToKitchenLevelsConfig.end()) {
        kitchenLevels = found->second;
        return true;
    }
    Configs::VevovivOrididOdariv* configs = Configs::VevovivOrididOdariv::Current();
    auto config = configs ? configs->GetLatest<Config::KitchenLevelsConfig>(GetConfigName(name)) : nullptr;
    if (!config) {
        // A missing level list is logged here, while a missing kitchen record is reported by the
        // return value alone.
        Log::TraceError(QF::Utils::Logger::LogTag::Configs, "Loading embedded KitchenConfig for '" + name + "' failed!");
        return false;
    }
    _kitchenNameToKitchenLevelsConfig[name] = config;
    kitchenLevels = std::move(config);
    return true;
}

KitchenController::KitchenController(Core::State::GameState& owner, DefsController& defs)
    : BaseStateController(owner), _defsController(&defs) {}

void KitchenController::Init() {
    BaseStateController::Init();
    ReloadCurrentConfig();
    // Any earlier provider for normal levels is replaced, so a custom one has to be set after
    // Init. The new provider starts with empty caches.
    SetProvider(::Dozered::Common::LevelHandlerType::Normal, std::make_shared<NormalKitchenConfigProvider>());
}

void KitchenController::PostLoad() {
    BaseStateController::PostLoad();
    // Records cached before this point are dropped, so the next lookup chooses between the plain
    // and the prestige name afresh.
    ReloadCurrentConfig();
}

void KitchenController::TryRefreshConfig() {
    BaseStateController::TryRefreshConfig();
    ReloadCurrentConfig();
}

void KitchenController::SetProvider(::Dozered::Common::LevelHandlerType type, std::shared_ptr<IKitchenConfigProvider> provider) {
    // A null provider is accepted and behaves like a missing one: GetProviderByType logs it and
    // returns nullptr.
    _configProviders[type] = std::move(provider);
}

IKitchenConfigProvider* KitchenController::GetProviderByType(::Dozered::Common::LevelHandlerType type) {
    auto found = _configProviders.find(type);
    if (found == _configProviders.end() || !found->second) {
        LogStateError("KitchenController.GetProviderByType: cannot find provider for type '" + ::Dozered::Common::ToString(type) +
                      "'");
        return nullptr;
    }
    // The map keeps ownership. The pointer must not be held across a SetProvider call for the same
    // type, which may destroy the provider.
    return found->second.get();
}

void KitchenController::ReloadCurrentConfig() {
    // Providers of all level types are told to reload, and null entries are skipped. Nothing is
    // loaded here; the normal provider loads again at the next lookup.
    for (auto& [type, provider] : _configProviders)
        if (provider) provider->ReloadConfigs();
}

bool KitchenController::TryGetKitchenConfig(const std::string& restaurantName, ::Dozered::Common::LevelHandlerType handlerType,
                                            std::shared_ptr<Config::KitchenBalance>& kitchenBalance) {
    // Cleared before the provider is looked up, so the output is null when no provider exists for
    // the type.
    kitchenBalance = nullptr;
    IKitchenConfigProvider* provider = GetProviderByType(handlerType);
    return provider && provider->TryGetConfig(restaurantName, kitchenBalance);
}

bool KitchenController::TryGetKitchenLevelsConfig(const std::string& restaurantName,
                                                  ::Dozered::Common::LevelHandlerType handlerType,
                                                  std::shared_ptr<Config::KitchenLevelsConfig>& kitchenLevelsConfig) {
    kitchenLevelsConfig = nullptr;
    IKitchenConfigProvider* provider = GetProviderByType(handlerType);
    return provider && provider->TryGetLevelsConfig(restaurantName, kitchenLevelsConfig);
}

bool KitchenController::TryGetKitchenConfig(const ::Dozered::Common::LevelId& levelId,
                                            std::shared_ptr<Config::KitchenBalance>& kitchenBalance) {
    kitchenBalance = nullptr;
    // An invalid id stops here, before its kitchen name or level type is used. The level index
    // plays no further part, since the record covers the whole kitchen.
    if (!::Dozered::Common::LevelId::CheckLevelValid(levelId, true)) return false;
    return TryGetKitchenConfig(levelId.KitchenId.KitchenName, levelId.LevelType, kitchenBalance);
}

bool KitchenController::TryGetKitchenLevelsConfig(const ::Dozered::Common::LevelId& levelId,
                                                  std::shared_ptr<Config::KitchenLevelsConfig>& kitchenBalance) {
    kitchenBalance = nullptr;
    if (!::Dozered::Common::LevelId::CheckLevelValid(levelId, true)) return false;
    return TryGetKitchenLevelsConfig(levelId.KitchenId.KitchenName, levelId.LevelType, kitchenBalance);
}

std::shared_ptr<Config::LevelInfo> KitchenController::GetLevelInfoById(const ::Dozered::Common::LevelId& levelId) {
    // The id is checked without logging, so callers can probe for a level that may not exist.
    if (!::Dozered::Common::LevelId::CheckLevelValid(levelId, false)) return nullptr;
    std::shared_ptr<Config::KitchenLevelsConfig> levels;
    if (!TryGetKitchenLevelsConfig(levelId.KitchenId.KitchenName, levelId.LevelType, levels) || !levels ||
        !levels->KitchenLevelInfo)
        return nullptr;
    const auto& list = levels->KitchenLevelInfo->Levels;
    // The validity check has already turned away negative indexes, so the cast keeps the value.
    // With 10 levels index 9 gives the last one and index 10 gives nullptr.
    if (static_cast<size_t>(levelId.LevelIndex) >= list.size()) return nullptr;
    return list[static_cast<size_t>(levelId.LevelIndex)];
}

std::shared_ptr<Config::KitchenBalance> KitchenController::KitchenOf(const ::Dozered::Common::LevelId& levelId, bool logInvalid) {
    if (!::Dozered::Common::LevelId::CheckLevelValid(levelId, logInvalid)) return nullptr;
    std::shared_ptr<Config::KitchenBalance> kitchen;
    // The result can be ignored because the output is null when no record was found. The callers
    // test that pointer.
    TryGetKitchenConfig(levelId.KitchenId.KitchenName, levelId.LevelType, kitchen);
    return kitchen;
}

// The result is built even when records are missing: an invalid level or unknown kitchen passes
// null pointers for the kitchen, the levels and the upgrades. The combo and balance values come
// from DefsController and do not depend on the level.
BalanceConfigProvider KitchenController::GetBalanceConfigProvider(const ::Dozered::Common::LevelId& level) {
    std::shared_ptr<Config::KitchenBalance> kitchen;
    TryGetKitchenConfig(level, kitchen);
    std::shared_ptr<Config::KitchenLevelsConfig> levels;
    TryGetKitchenLevelsConfig(level, levels);
    return BalanceConfigProvider(level, kitchen, levels, _defsController->ComboInfo(), _defsController->BalanceInfo(),
                                 GetUpgradesInfo(level));
}

const std::vector<Config::AliasInfo>* KitchenController::GetAliasInfos(const ::Dozered::Common::LevelId& levelId) {
    if (!::Dozered::Common::LevelId::CheckLevelValid(levelId, true)) {
        LogStateError("KitchenController.GetOrderInfos: can't get order infos by levelId \"" + levelId.ToString() +
                      "\" input is invalid");
        return nullptr;
    }
    // The id was checked and reported above, so logging is turned off for this second check.
    auto kitchen = KitchenOf(levelId, false);
    // The pointer leads into the kitchen record, which the local shared pointer stops holding on
    // return. With the normal provider the cache keeps it until the next reload. A null result
    // means no kitchen, while a kitchen without aliases gives an empty list.
    return kitchen ? &kitchen->Aliases : nullptr;
}

bool KitchenController::IsNeedToCheckAddonsInOrder(const ::Dozered::Common::LevelId& levelId) {
    if (!::Dozered::Common::LevelId::CheckLevelValid(levelId, true)) {
        LogStateError("KitchenController.IsNeedToCheckAddonsInOrder: can't get order infos by levelId \"" +
                      levelId.ToString() + "\" input is invalid");
        return false;
    }
    auto kitchen = KitchenOf(levelId, false);
    // An unknown kitchen answers false, the same as a kitchen that has the check turned off.
    return kitchen && kitchen->CheckAddonsInOrder;
}

bool KitchenController::IsAddonFood(const ::Dozered::Common::LevelId& level, const std::string& foodName) {
    auto kitchen = KitchenOf(level, true);
    // An unknown food gives false without a log entry, unlike GetFoodInfo, which reports it.
    const Config::FoodInfo* food = kitchen ? FirstNamed(kitchen->Foods, foodName) : nullptr;
    return food && food->IsAddon;
}

bool KitchenController::IsFreeFood(const ::Dozered::Common::LevelId& level, const std::string& foodName) {
    // Each call walks the food list by name. An unknown kitchen or food counts as not free.
    auto kitchen = KitchenOf(level, true);
    const Config::FoodInfo* food = kitchen ? FirstNamed(kitchen->Foods, foodName) : nullptr;
    return food && food->IsFree;
}

std::shared_ptr<Config::UpgradesInfo> KitchenController::GetUpgradesInfo(const ::Dozered::Common::LevelId& targetLevel) {
    if (!::Dozered::Common::LevelId::CheckLevelValid(targetLevel, true)) {
        LogStateError("KitchenController.GetUpgradesInfos: can't get food infos: input is invalid");
        return nullptr;
    }
    auto kitchen = KitchenOf(targetLevel, false);
    // The shared pointer keeps the upgrades alive for the caller, even after the kitchen record
    // itself has left the cache.
    return kitchen ? kitchen->UpgradesInfo : nullptr;
}

std::optional<std::vector<const Config::UpgradeInfo*>> KitchenController::GetUpgradableUpgrades(
    const ::Dozered::Common::LevelId& targetLevel) {
    auto upgrades = GetUpgradesInfo(targetLevel);
    // No value means the upgrades could not be found; an empty list means they were found but none
    // has more than one level.
    if (!upgrades) return std::nullopt;
    std::vector<const Config::UpgradeInfo*> result;
    // An upgrade with a single level has no further step and is left out. The pointers lead into
    // the upgrades record and do not own it, so the list should not outlive the record.
    for (const Config::UpgradeInfo& upgrade : upgrades->Upgrades)
        if (upgrade.Levels.size() > 1) result.push_back(&upgrade);
    return result;
}

int32_t KitchenController::RecommendedUpgradeLevel(const Config::UpgradeInfo& upgrade, int32_t levelIndex) {
    // The walk does not stop at a later level: a level recommended for a
    // higher index is passed over and the ones after it still count. Levels
    // marked -1 are "not above" any index and count too (see
    // BalanceConfigProvider::RecommendedUpgradeLevel for the price rule).
    int32_t result = -1;
    // With recommendation levels 0, 5, 12, 3 and index 6, the walk accepts positions 0 and 1,
    // passes over 2 and accepts 3, so the result is 3. With 4, 8 and index 2 nothing matches and
    // -1 stays.
    for (size_t level = 0; level < upgrade.Levels.size(); ++level)
        if (upgrade.Levels[level].RecommendationLevel <= levelIndex) result = static_cast<int32_t>(level);
    return result;
}

int32_t KitchenController::GetUpgradeLevel(const std::string& upgradeName, const ::Dozered::Common::LevelId& levelId) {
    auto upgrades = GetUpgradesInfo(levelId);
    const Config::UpgradeInfo* upgrade = upgrades ? upgrades->GetUpgradeByName(upgradeName) : nullptr;
    if (!upgrade) {
        Log::TraceError(DarividIvuDov::Gameplay,
                        "Can't find upgrade " + upgradeName + " on level " + levelId.ToString());
        // The same -1 also stands for a known upgrade with no level recommended yet; only the log
        // entry tells the two apart.
        return -1;
    }
    return RecommendedUpgradeLevel(*upgrade, levelId.LevelIndex);
}

const Config::FoodInfo* KitchenController::GetFoodInfo(const std::string& foodName,
                                                       const ::Dozered::Common::LevelId& targetLevel) {
    // An empty name is refused before the search, so it cannot match a record that has no name.
    if (foodName.empty() || !::Dozered::Common::LevelId::CheckLevelValid(targetLevel, true)) {
        LogStateError("KitchenController.GetFoodInfo: can't get food info for food name " + foodName + " for level " +
                      targetLevel.ToString() + ": input is invalid");
        return nullptr;
    }
    auto kitchen = KitchenOf(targetLevel, false);
    // A missing kitchen returns without an entry from this method; the message below is for a
    // known kitchen that lacks the food.
    if (!kitchen) return nullptr;
    const Config::FoodInfo* food = FirstNamed(kitchen->Foods, foodName);
    if (!food) LogStateError("KitchenController.GetFoodInfo: can't get food info by name " + foodName + " : food not found");
    return food;
}

const std::vector<Config::FoodInfo>* KitchenController::GetFoodInfos(const ::Dozered::Common::LevelId& targetLevel) {
    if (!::Dozered::Common::LevelId::CheckLevelValid(targetLevel, true)) {
        LogStateError("KitchenController.GetFoodInfos: can't get food infos: input is invalid");
        return nullptr;
    }
    auto kitchen = KitchenOf(targetLevel, false);
    // The list belongs to the cached kitchen record, so ask for it again after a reload instead of
    // storing the pointer.
    return kitchen ? &kitchen->Foods : nullptr;
}

const Config::MachineInfo* KitchenController::GetMachineInfo(const std::string& machineName,
                                                             const ::Dozered::Common::LevelId& targetLevel) {
    // The machine list is fetched before the name is tested, so an invalid level is reported first
    // even when the name is empty too.
    const std::vector<Config::MachineInfo>* machines = GetMachinesInfo(targetLevel);
    if (!machines) {
        LogStateError("KitchenController.GetUpgradeInfo: can't get machines info");
        return nullptr;
    }
    if (machineName.empty()) {
        LogStateError("KitchenController.GetUpgradeInfo: can't get machine info: no such machine");
        return nullptr;
    }
    // An unknown machine name gives nullptr without a log entry, so callers have to test the
    // result.
    return FirstNamed(*machines, machineName);
}

const std::vector<Config::MachineInfo>* KitchenController::GetMachinesInfo(const ::Dozered::Common::LevelId& targetLevel) {
    if (!::Dozered::Common::LevelId::CheckLevelValid(targetLevel, true)) {
        LogStateError("KitchenController.GetFoodInfos: can't get food infos: input is invalid");
        return nullptr;
    }
    // The id has passed the check above, so a null kitchen here means that no provider or no
    // record was found.
    auto kitchen = KitchenOf(targetLevel, false);
    return kitchen ? &kitchen->Machines : nullptr;
}

int32_t KitchenController::GetLevelsAmount(const std::string& episodeName) {
    std::shared_ptr<Config::KitchenLevelsConfig> levels;
    // Zero covers a failed lookup as well as an empty level list, so it does not prove that the
    // episode exists.
    if (!TryGetEpisodeLevelsConfig(episodeName, levels) || !levels || !levels->KitchenLevelInfo) return 0;
    return static_cast<int32_t>(levels->KitchenLevelInfo->Levels.size());
}

bool KitchenController::TryGetEpisodeConfig(const std::string& episodeName,
                                            std::shared_ptr<Config::KitchenBalance>& kitchenBalance) {
    kitchenBalance = nullptr;
    if (episodeName.empty()) {
        LogStateError("KitchenController.TryGetEpisodeConfig: episode name is null or empty");
        return false;
    }
    // The level type is fixed to normal, so providers set for other types are not asked.
    if (TryGetKitchenConfig(episodeName, ::Dozered::Common::LevelHandlerType::Normal, kitchenBalance)) return true;
    LogStateError("KitchenController.TryGetEpisodeConfig: can't get episode info by name " + episodeName +
                  " : episode not found");
    return false;
}

bool KitchenController::TryGetEpisodeLevelsConfig(const std::string& episodeName,
                                                  std::shared_ptr<Config::KitchenLevelsConfig>& kitchenLevels) {
    kitchenLevels = nullptr;
    if (episodeName.empty()) {
        LogStateError("KitchenController.TryGetEpisodeLevelsConfig: episode name is null or empty");
        return false;
    }
    // A missing list can leave two log entries: one from the normal provider when its load fails,
    // and the one below naming the episode.
    if (TryGetKitchenLevelsConfig(episodeName, ::Dozered::Common::LevelHandlerType::Normal, kitchenLevels)) return true;
    LogStateError("KitchenController.TryGetEpisodeLevelsConfig: can't get episode info by name " + episodeName +
                  " : episode not found");
    return false;
}

}  // namespace Dozered::Core::Controller
