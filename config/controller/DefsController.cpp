/*
 * Pulls five configurations from the loader facade, caches them as shared pointers and answers
 * questions from them. Init and each later TryRefreshConfig replace the cached pointers, and the
 * getters read through them on every call, so they follow a refresh without asking the facade
 * again. The answers about the Orlane mode, the loading timeout and the store link build on those
 * getters. Their core logic sits in overloads or static functions that take the varying inputs as
 * arguments, while the member versions supply the player's progress, the game clock or the
 * platform.
 */
#include "config/controller/DefsController.h"

#include "config/access/GameClock.h"
#include "config/access/VevovivOrididOdariv.h"
#include "core/context/Configs.h"
#include "core/controller/LevelProgress.h"
#include "core/state/GameState.h"
#include "foundation/util/StringExtensions.h"
#include "config/model/DefsConfig.h"
#include "config/model/FeaturesConfig.h"
#include "config/model/GameplayConfig.h"
#include "config/model/RestaurantsOrderConfig.h"
#include "config/model/SettingsWindowInfo.h"

namespace Dozered::Core::Controller {
namespace {

// The caller names Section; Config and Member are deduced. The result shares ownership, so a
// section already handed out outlives a refresh that drops its configuration. A missing
// configuration and an unset section both give nullptr, and callers cannot tell them apart.
template <typename Section, typename Config, typename Member>
std::shared_ptr<Section> SectionOf(const std::shared_ptr<Config>& config, Member member) {
    return config ? (*config).*member : nullptr;
}

}  // namespace

DefsController::DefsController(Core::State::GameState& owner, Configs::VevovivOrididOdariv* configsLoader)
    : BaseStateController(owner), _configsLoader(configsLoader) {}

// Looked up on use when none was given, so a facade that is gone is never reached.
Configs::VevovivOrididOdariv* DefsController::ConfigsLoader() const {
    return _configsLoader ? _configsLoader : Configs::VevovivOrididOdariv::Current();
}

void DefsController::Init() { TryRefreshConfig(); }

void DefsController::TryRefreshConfig() {
    Configs::VevovivOrididOdariv* configs = ConfigsLoader();
    // Without a facade the configurations read earlier stay in place. With one, each pointer below
    // is overwritten by whatever GetLatest returns.
    if (!configs) return;
    _defsConfig = configs->GetLatest<Config::DefsConfig>();
    _featuresConfig = configs->GetLatest<Config::FeaturesConfig>();
    _windowsConfig = configs->GetLatest<Config::WindowsConfig>();
    _gameplayConfig = configs->GetLatest<Config::GameplayConfig>();
    _restaurantsOrderConfig = configs->GetLatest<Config::RestaurantsOrderConfig>();
}

std::shared_ptr<Config::CommonInfo> DefsController::CommonInfo() const {
    return SectionOf<Config::CommonInfo>(_defsConfig, &Config::DefsConfig::Common);
}
std::shared_ptr<Config::EventsInfo> DefsController::EventsInfo() const {
    return SectionOf<Config::EventsInfo>(_defsConfig, &Config::DefsConfig::Events);
}
std::shared_ptr<Config::AvatarsInfo> DefsController::AvatarsInfo() const {
    return SectionOf<Config::AvatarsInfo>(_defsConfig, &Config::DefsConfig::Avatars);
}
std::shared_ptr<Config::BrainCloudLoginInfo> DefsController::BrainCloudLoginInfo() const {
    return SectionOf<Config::BrainCloudLoginInfo>(_defsConfig, &Config::DefsConfig::BrainCloudLogin);
}
std::shared_ptr<Config::BackgroundLoadingInfo> DefsController::BackgroundLoadingInfo() const {
    return SectionOf<Config::BackgroundLoadingInfo>(_defsConfig, &Config::DefsConfig::BackgroundLoading);
}
std::shared_ptr<Config::FeaturesInfo> DefsController::FeaturesInfo() const {
    return SectionOf<Config::FeaturesInfo>(_featuresConfig, &Config::FeaturesConfig::Features);
}
std::shared_ptr<Config::PopupSchedulingInfo> DefsController::PopupSchedulingInfo() const {
    return SectionOf<Config::PopupSchedulingInfo>(_windowsConfig, &Config::WindowsConfig::Popups);
}
std::shared_ptr<Config::NotificationsInfo> DefsController::NotificationsInfo() const {
    return SectionOf<Config::NotificationsInfo>(_windowsConfig, &Config::WindowsConfig::Notifications);
}
std::shared_ptr<Config::AutoshowPopupInfo> DefsController::AutoshowPopupInfo() const {
    return SectionOf<Config::AutoshowPopupInfo>(_windowsConfig, &Config::WindowsConfig::AutoUpgradesPopup);
}
std::shared_ptr<Config::UserNamePopupInfo> DefsController::UserNamePopupInfo() const {
    return SectionOf<Config::UserNamePopupInfo>(_windowsConfig, &Config::WindowsConfig::UserNamePopup);
}
std::shared_ptr<Config::StartLevelWindowInfo> DefsController::StartLevelWindowInfo() const {
    return SectionOf<Config::StartLevelWindowInfo>(_windowsConfig, &Config::WindowsConfig::StartLevelWindow);
}
std::shared_ptr<Config::SettingsWindowInfo> DefsController::SettingsWindowInfo() const {
    return SectionOf<Config::SettingsWindowInfo>(_windowsConfig, &Config::WindowsConfig::SettingsWindow);
}
void DefsController::SetSettingsWindowInfo(const Config::SettingsWindowInfo& info) {
    // The section is stored as a copy of info, so later changes to the argument have no effect
    // here. It is put into the configuration object itself, so every holder of that object sees
    // it.
    if (!_windowsConfig) _windowsConfig = std::make_shared<Config::WindowsConfig>();
    _windowsConfig->SettingsWindow = std::make_shared<Config::SettingsWindowInfo>(info);
}

const std::vector<Config::RateDialogInfo>& DefsController::RateInfos() const {
    // The method returns a reference, so the empty fallback has to outlive the call. The reference
    // otherwise points into the windows configuration and must not be kept across a refresh.
    static const std::vector<Config::RateDialogInfo> none;
    return _windowsConfig ? _windowsConfig->RateDialogs : none;
}
std::shared_ptr<Config::BoostersInfo> DefsController::BoostersInfo() const {
    return SectionOf<Config::BoostersInfo>(_gameplayConfig, &Config::GameplayConfig::Boosters);
}
std::shared_ptr<Config::EnergyInfo> DefsController::EnergyInfo() const {
    return SectionOf<Config::EnergyInfo>(_gameplayConfig, &Config::GameplayConfig::Energy);
}
std::shared_ptr<Config::ComboInfo> DefsController::ComboInfo() const {
    return SectionOf<Config::ComboInfo>(_gameplayConfig, &Config::GameplayConfig::Combo);
}
std::shared_ptr<Config::BalanceInfo> DefsController::BalanceInfo() const {
    return SectionOf<Config::BalanceInfo>(_gameplayConfig, &Config::GameplayConfig::Balance);
}

const std::vector<std::shared_ptr<Config::RestaurantInfo>>& DefsController::RestaurantInfos() const {
    static const std::vector<std::shared_ptr<Config::RestaurantInfo>> none;
    // Both the configuration and its inner Restaurants section can be null, so both are tested
    // before the list is reached. The list is returned by reference, not copied.
    return _restaurantsOrderConfig && _restaurantsOrderConfig->Restaurants
               ? _restaurantsOrderConfig->Restaurants->Restaurants
               : none;
}

std::shared_ptr<Config::RestaurantInfo> DefsController::RestaurantInfo(const std::string& name) const {
    // A linear scan on each call; null entries in the list are skipped, and the name comparison is
    // case-sensitive.
    for (const auto& restaurant : RestaurantInfos())
        if (restaurant && restaurant->Name == name) return restaurant;
    return nullptr;
}

bool DefsController::CanUseOrlaneMode() const {
    const auto* progress = LevelProgress::Of(Owner());
    // Without level progress the player counts as having finished no level, which still passes if
    // the minimum level is zero or lower.
    return CanUseOrlaneMode(progress ? progress->FinishedLevelsCount() : 0);
}

bool DefsController::CanUseOrlaneMode(int32_t finishedLevelsCount) const {
    const auto common = CommonInfo();
    // The minimum is a float and is itself included: with 12.5 configured, 12 finished levels are
    // too few and 13 are enough. Without the common section the mode is unavailable.
    return common && static_cast<float>(finishedLevelsCount) >= common->OrlaneModeMinLevel;
}

// Each end is converted before the subtraction, because on a nanosecond clock now minus the
// earliest time point would overflow. A then later than now gives a negative age.
QF::Utils::TimeDelta DefsController::AgeOf(TimePoint then, TimePoint now) {
    // In whole ticks both ends fit, even the earliest time point.
    const auto ticks = std::chrono::duration_cast<QF::Utils::TimeSpan>(now.time_since_epoch()) -
                       std::chrono::duration_cast<QF::Utils::TimeSpan>(then.time_since_epoch());
    return QF::Utils::TimeDelta::FromSpan(ticks);
}

// Finds the first rule whose period exceeds the age and returns the one before it. With periods of
// 1, 6 and 24 hours, an age of 30 minutes gives nullptr, exactly 6 hours gives the 6-hour rule
// because the comparison is strict, and 48 hours gives the 24-hour rule. The scan relies on
// ascending order, and the result points into the passed vector, so it lives no longer than that
// vector.
const Config::ConfigsLoadingInfo* DefsController::SelectConfigLoadingRule(
    const std::vector<Config::ConfigsLoadingInfo>& rules, QF::Utils::TimeDelta age) {
    if (rules.empty()) return nullptr;
    for (std::size_t i = 0; i < rules.size(); ++i)
        if (rules[i].ExpiryPeriod > age) return i == 0 ? nullptr : &rules[i - 1];
    return &rules.back();
}

const Config::ConfigsLoadingInfo* DefsController::GetConfigLoadingWaitTimeoutInfo(
    TimePoint lastSuccessfulUpdateTime) const {
    const auto loading = BackgroundLoadingInfo();
    if (!loading) return nullptr;
    // The rule is owned by the background loading section, which the cached defs configuration
    // keeps alive after the local pointer is gone. Callers should read it at once and not hold it
    // across a refresh.
    return SelectConfigLoadingRule(loading->ConfigsLoadingInfos,
                                   AgeOf(lastSuccessfulUpdateTime, Configs::GameClock::Now()));
}

QF::Utils::TimeDelta DefsController::GetConfigLoadingWaitTimeout(TimePoint lastSuccessfulUpdateTime) const {
    const Config::ConfigsLoadingInfo* rule = GetConfigLoadingWaitTimeoutInfo(lastSuccessfulUpdateTime);
    // The timeout is returned by value, so unlike the rule pointer it can be kept.
    return rule ? rule->Timeout : QF::Utils::TimeDelta::Zero;
}

std::string DefsController::GetAppStoreLink(bool forReview) const {
    const auto common = CommonInfo();
    if (!common) return std::string();
    return GetAppStoreLink(*common, forReview, Context::Configs::Identity(), Context::Configs::IsUWP());
}

// The platform is tested first, then the Windows flag. An Android build from neither of the two
// listed stores drops through both later tests and ends with an empty string unless windowsStore
// is set. The two Android links ignore forReview.
std::string DefsController::GetAppStoreLink(const Config::CommonInfo& common, bool forReview,
                                            const engine::RuntimeIdentity& identity, bool windowsStore) {
    if (identity.platform == engine::RuntimePlatform::Android) {
        if (identity.store == engine::StoreFlavour::GooglePlay) return common.StoreLinkGoogle;
        if (identity.store == engine::StoreFlavour::Amazon) return common.StoreLinkAmazon;
    }
    if (identity.platform == engine::RuntimePlatform::IPhonePlayer)
        return forReview ? common.StoreLinkApple + "?action=write-review" : common.StoreLinkApple;
    if (windowsStore) {
        // The configured Microsoft link is the review form, and the plain product page is derived
        // from it: "review/?id=1" becomes "pdp/?id=1". The replacement covers the whole link, so
        // the word must not occur elsewhere in it.
        return forReview ? common.StoreLinkMicrosoft
                         : QF::Utils::Extensions::StringExtensions::ReplaceAll(common.StoreLinkMicrosoft, "review", "pdp");
    }
    return std::string();
}

}  // namespace Dozered::Core::Controller
