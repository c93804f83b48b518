#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <nlohmann/json_fwd.hpp>

#include "config/model/ExternalPromoConfig.h"
#include "core/controller/TimeController.h"
#include "core/events/ShopEvents.h"
#include "core/state/BaseStateController.h"
#include "engine/bundles/Asset.h"
#include "engine/core/Component.h"
#include "events/crosspromo/CrossPromoSystem.h"
#include "foundation/events/Delegate.h"

namespace Dozered::Core::Controller {

class CrossPromoControllerState : public Core::Controller::State::BaseState {
public:
    using DateTime = std::chrono::system_clock::time_point;
    static constexpr std::string_view FullName = "Dozered.Core.Controller.CrossPromoControllerState";
    bool ShouldSerialize() const override { return true; }
    int32_t CfgVer() const override { return 1; }
    std::string_view TypeFullName() const override { return FullName; }

    // The rotation's own state as its JSON text.
    std::optional<std::string> CrossPromoSystemState;
    // The last automatic opening of the promo window, and its promo.
    DateTime LastPromoShownDate = DateTime::min();
    std::optional<std::string> LastPromoId;
    int32_t CacheVer = 0;
};

// Reading refuses (JsonSerializationException) a record beyond the input limits.
void to_json(nlohmann::ordered_json& json, const CrossPromoControllerState& state);
void from_json(const nlohmann::ordered_json& json, CrossPromoControllerState& state);

// The art of one promotion: the window's and the meta button's pictures, kept
// in the bundle "cross_promo_{id}" under the promo id.
class CrossPromoResourcesContainer : public engine::Component {
public:
    static constexpr const char* TypeName = "CrossPromoResourcesContainer";
    std::shared_ptr<const engine::Sprite> PromoWindow;
    std::shared_ptr<const engine::Sprite> PromoButton;
};

// Lets bundles hold the container: its fields name sprites of the same bundle.
void RegisterCrossPromoResourcesTypes();

// The game-side list converted into the rotation's records.
class PromoConfigConverter {
public:
    static std::optional<QF::CrossPromoSystem::PromoConfig> ConvertToSubmoduleConfig(
        const std::shared_ptr<const Config::ExternalPromoConfig>& config);
};

// Key "cross_promo". Hosts the cross-promotion rotation: fills its settings
// with the game's services, feeds it the configured promotions, keeps its
// state text in the saved record and hands the screens the running promotion,
// its entry, its rewards and the pending reward.
class CrossPromoController
    : public Core::State::BaseStateController<CrossPromoControllerState, Core::Controller::State::BaseState> {
public:
    using DateTime = std::chrono::system_clock::time_point;
    static constexpr const char* BundlePrefix = "cross_promo_";
    static constexpr const char* BundleNameFormat = "cross_promo_{0}";

    CrossPromoController(Core::State::GameState& owner, TimeController& time);
    ~CrossPromoController() override;

    void PostLoad() override;
    void TryRefreshConfig() override;
    void Reset() override;

    // The promotions' art, made at every rebuild of the rotation; by default the
    // bundles of the CrossPromo content track. Tests put their own.
    using ResourcesFactory = std::function<std::shared_ptr<QF::CrossPromoSystem::ICrossPromoResources>()>;
    static void SetResourcesFactoryForTests(ResourcesFactory factory);

    // Every time the meta scene opens.
    void TryStartPromo();
    void ApplyPromo();
    QF::CrossPromoSystem::PublicPromoInfo CurrentPromo();
    bool HasActivePromo() const { return _system && _system->HasCurrentPromo(); }
    bool HasPendingRewards() { return _system && _system->HasPendingRewards(); }
    QF::CrossPromoSystem::PublicPromoInfo PendingRewardPromoInfo();
    std::shared_ptr<Config::ExternalPromoInfo> GetCurrentPromoConfig();
    std::optional<Config::RewardItemInfoList> GetRewards(const std::optional<std::string>& promoId) const;
    std::optional<Config::RewardItemInfoList> GetCurrentPromoReward();
    // Marks the pending promo as rewarded and returns its rewards; none when nothing is pending.
    std::optional<Config::RewardItemInfoList> GetPendingReward();
    std::shared_ptr<CrossPromoResourcesContainer> GetCurrentPromoResources();
    std::shared_ptr<CrossPromoResourcesContainer> GetResources(const std::string& promoId);

    // The last automatic opening: the promo it showed and when.
    std::string LastPromoId() const { return _state->LastPromoId.value_or(""); }
    DateTime LastShownDate() const { return _state->LastPromoShownDate; }
    // Records an automatic opening of the running promo now.
    void SetAutoOpenedInfo();
    bool ShouldShowTriggerPromo() const { return _isNeedSoft && !_hasPurchaseOnCurrentMeta; }
    void ResetSoftNeed() { _isNeedSoft = false; }

    // ---- developer hooks
    bool IsFakeAppInstalled(const std::string& appId) const { return _system && _system->IsFakeAppInstalled(appId); }
    void FakeAppInstall(const std::string& appId) {
        if (_system) _system->ForceCountAppAsInstalled(appId);
    }
    void FakeAppRemove(const std::string& appId) {
        if (_system) _system->RemoveForceInstallationStatus(appId);
    }

    QF::CrossPromoSystem::CrossPromoSystem* System() const { return _system.get(); }

private:
    void CreateCrossPromoSystem();
    // Hands a new configuration object to the rotation; the same object again changes nothing.
    void FeedConfig();
    void DestroySystem();
    void SaveSystemState(const std::string& json);
    void Subscribe();
    void Unsubscribe();

    TimeController* _time;
    std::unique_ptr<QF::CrossPromoSystem::CrossPromoSystem> _system;
    std::shared_ptr<QF::CrossPromoSystem::ExternalCrossPromoConfigSource> _source;
    std::shared_ptr<const Config::ExternalPromoConfig> _config;
    bool _hasPurchaseOnCurrentMeta = false;
    bool _isNeedSoft = false;
    QF::Events::Action<::Dozered::Events::OnNeededSoft> _onNeedSoft;
    QF::Events::Action<::Dozered::Events::PurchaseStateUpdated> _onPurchaseFinished;
    bool _subscribed = false;
};

}  // namespace Dozered::Core::Controller
