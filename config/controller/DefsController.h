#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/state/BaseStateController.h"
#include "engine/device/RuntimeIdentity.h"
#include "foundation/util/TimeDelta.h"

// The sections are handed out by pointer: a caller that reads one includes its
// configuration's header (config/model/...), so this header stays light.
namespace Dozered::Core::Config {
class CommonInfo;
class EventsInfo;
class AvatarsInfo;
class BrainCloudLoginInfo;
class BackgroundLoadingInfo;
class ConfigsLoadingInfo;
class DefsConfig;
class FeaturesInfo;
class FeaturesConfig;
class PopupSchedulingInfo;
class NotificationsInfo;
class AutoshowPopupInfo;
class UserNamePopupInfo;
class StartLevelWindowInfo;
class SettingsWindowInfo;
class RateDialogInfo;
class WindowsConfig;
class BoostersInfo;
class EnergyInfo;
class ComboInfo;
class BalanceInfo;
class GameplayConfig;
class RestaurantInfo;
class RestaurantsOrderConfig;
}  // namespace Dozered::Core::Config

namespace Dozered::Core::Configs {
class VevovivOrididOdariv;
}

namespace Dozered::Core::Controller {

// Key "defs". Keeps the five general configurations (defs, features, windows,
// gameplay, restaurants order) and hands out their sections. The views share
// the current objects; they are nullptr while a configuration or its section
// is missing, and stay valid until the next TryRefreshConfig.
class DefsController
    : public Core::State::BaseStateController<Core::Controller::State::BaseState, Core::Controller::State::BaseState> {
public:
    using TimePoint = std::chrono::system_clock::time_point;

    // Reads through the given facade, by default the application's one at the
    // time of each refresh.
    explicit DefsController(Core::State::GameState& owner, Configs::VevovivOrididOdariv* configsLoader = nullptr);

    void Init() override;
    void TryRefreshConfig() override;

    std::shared_ptr<Config::CommonInfo> CommonInfo() const;
    std::shared_ptr<Config::EventsInfo> EventsInfo() const;
    std::shared_ptr<Config::AvatarsInfo> AvatarsInfo() const;
    std::shared_ptr<Config::BrainCloudLoginInfo> BrainCloudLoginInfo() const;
    std::shared_ptr<Config::BackgroundLoadingInfo> BackgroundLoadingInfo() const;
    std::shared_ptr<Config::FeaturesInfo> FeaturesInfo() const;
    std::shared_ptr<Config::PopupSchedulingInfo> PopupSchedulingInfo() const;
    std::shared_ptr<Config::NotificationsInfo> NotificationsInfo() const;
    std::shared_ptr<Config::AutoshowPopupInfo> AutoshowPopupInfo() const;
    std::shared_ptr<Config::UserNamePopupInfo> UserNamePopupInfo() const;
    std::shared_ptr<Config::StartLevelWindowInfo> StartLevelWindowInfo() const;
    std::shared_ptr<Config::SettingsWindowInfo> SettingsWindowInfo() const;
    // Puts the section into the current windows configuration (a new one when
    // none was read), for tools and tests that run without the file.
    void SetSettingsWindowInfo(const Config::SettingsWindowInfo& info);
    // Empty while the windows configuration is missing.
    const std::vector<Config::RateDialogInfo>& RateInfos() const;
    std::shared_ptr<Config::BoostersInfo> BoostersInfo() const;
    std::shared_ptr<Config::EnergyInfo> EnergyInfo() const;
    std::shared_ptr<Config::ComboInfo> ComboInfo() const;
    std::shared_ptr<Config::BalanceInfo> BalanceInfo() const;
    // The restaurants in order; empty while the configuration is missing.
    const std::vector<std::shared_ptr<Config::RestaurantInfo>>& RestaurantInfos() const;
    // The first restaurant of that exact name, or nullptr.
    std::shared_ptr<Config::RestaurantInfo> RestaurantInfo(const std::string& name) const;

    // Whether the player's finished levels reach the Orlane mode's minimum level.
    bool CanUseOrlaneMode() const;
    // The same for that many finished levels.
    bool CanUseOrlaneMode(int32_t finishedLevelsCount) const;

    // The configuration-loading rule for a last successful download at that
    // game time, or nullptr when none applies.
    const Config::ConfigsLoadingInfo* GetConfigLoadingWaitTimeoutInfo(TimePoint lastSuccessfulUpdateTime) const;
    // That rule's timeout, zero without a rule.
    QF::Utils::TimeDelta GetConfigLoadingWaitTimeout(TimePoint lastSuccessfulUpdateTime) const;
    // The rule for a download of that age among rules sorted by ascending expiry
    // period: the one with the largest period not above the age.
    static const Config::ConfigsLoadingInfo* SelectConfigLoadingRule(
        const std::vector<Config::ConfigsLoadingInfo>& rules, QF::Utils::TimeDelta age);
    // The age of a download at `then` seen at `now`; a time before the clock's range counts as very old.
    static QF::Utils::TimeDelta AgeOf(TimePoint then, TimePoint now);

    // The store page of the running build; "" where there is none.
    std::string GetAppStoreLink(bool forReview) const;
    // The platform cases of the store link; `windowsStore` stands for the Windows store platform.
    static std::string GetAppStoreLink(const Config::CommonInfo& common, bool forReview,
                                       const engine::RuntimeIdentity& identity, bool windowsStore);

private:
    Configs::VevovivOrididOdariv* ConfigsLoader() const;

    Configs::VevovivOrididOdariv* _configsLoader;
    std::shared_ptr<Config::DefsConfig> _defsConfig;
    std::shared_ptr<Config::FeaturesConfig> _featuresConfig;
    std::shared_ptr<Config::WindowsConfig> _windowsConfig;
    std::shared_ptr<Config::GameplayConfig> _gameplayConfig;
    std::shared_ptr<Config::RestaurantsOrderConfig> _restaurantsOrderConfig;
};

}  // namespace Dozered::Core::Controller
