#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "analytics/client/AnalyticsEvents.h"
#include "config/codecs/SaleShowTrigger.h"
#include "events/archeology/core/ArcheologySystem.h"
#include "ui/popups/PopupHandler.h"
#include "ui/windows/WindowSetUps.h"
#include "ui/windows/BaseWindow.h"

namespace Dozered::Core::Config {
class BrainCloudLoginInfo;
class ExternalPromoInfo;
class UserNamePopupInfo;
}  // namespace Dozered::Core::Config

namespace Dozered::Manager::Common {

using PopupClock = std::chrono::system_clock;

// The windows the automatic popups open, by type.
struct MetaPopupWindows {
    static constexpr const char* CrossPromoWindow = "CrossPromoWindow";
    static constexpr const char* TournamentWindow = "TournamentWindow";
    static constexpr const char* ArcheologyEventEndWindow = "ArcheologyEventEndWindow";
    static constexpr const char* ArcheologyEventEndWarningWindow = "ArcheologyEventEndWarningWindow";
    static constexpr const char* UserNamePopupWindow = "UserNamePopupWindow";
    static constexpr const char* PrestigeLeaderboardStartWindow = "PrestigeLeaderboardStartWindow";
    static constexpr const char* PrestigeLeaderboardWindow = "PrestigeLeaderboardWindow";
    static constexpr const char* CakeSeriesWindow = "CakeSeriesWindow";
};

using ICrossPromoWindow = ::Dozered::Common::UI::ICrossPromoWindow;


// "rate_dialog": the rate dialog for the meta-popup moment.
class RateDialogPopupHandler : public PopupHandler {
public:
    std::string HandlerName() const override { return "rate_dialog"; }
    std::vector<Request> GetRequests(const PopupsRequestArgs& args) override;
    // Whether the answer lets the dialog show, and whether the skip is reported.
    static bool IsShown(::Dozered::Analytics::CanShowRateWindowResult answer) {
        return answer == ::Dozered::Analytics::CanShowRateWindowResult::CanShow;
    }
    static bool IsReportedSkip(::Dozered::Analytics::CanShowRateWindowResult answer);
    bool ShouldShow() const;
};

// "sales": one request per sale that may open by itself for the trigger.
class SaleAutoOpenPopupHandler : public PopupHandler {
public:
    std::string HandlerName() const override { return "sales"; }
    std::vector<Request> GetRequests(const PopupsRequestArgs& args) override;
    // LevelLost and LevelWon keep their own sale triggers; every other trigger is Meta.
    static Core::Config::SaleShowTrigger ConvertToSaleTrigger(PopupTrigger trigger);
};

// "cross_promo": the cross-promotion window, once per promo and again after its loop.
class CrossPromoPopupHandler : public PopupHandler {
public:
    std::string HandlerName() const override { return "cross_promo"; }
    std::vector<Request> GetRequests(const PopupsRequestArgs& args) override;
    static bool IsDue(const Core::Config::ExternalPromoInfo& promo, const std::string& lastPromoId,
                      PopupClock::time_point lastShown, PopupClock::time_point now, int32_t completedLevels);
    bool ShouldShow() const;
};

// "login_reminder": the login window as a reminder, at most once per configured timeout.
class LoginReminderPopupHandler : public PopupHandler {
public:
    using ConfigSource = std::function<std::shared_ptr<Core::Config::BrainCloudLoginInfo>()>;
    // Reads the login settings from the definitions unless given a source.
    explicit LoginReminderPopupHandler(ConfigSource config = {}) : _config(std::move(config)) {}
    std::string HandlerName() const override { return "login_reminder"; }
    std::vector<Request> GetRequests(const PopupsRequestArgs& args) override;
    bool ShouldShow() const;

private:
    std::shared_ptr<Core::Config::BrainCloudLoginInfo> Config() const;
    ConfigSource _config;
};

// "tournament": the tournament window once the tournament's time ran out.
class TournamentPopupHandler : public PopupHandler {
public:
    std::string HandlerName() const override { return "tournament"; }
    std::vector<Request> GetRequests(const PopupsRequestArgs& args) override;
    bool ShouldShow() const;
};

// The finished archeology event an end window is due for.
struct ArcheologyEventToShow {
    std::string Id;
    std::string ViewId;
};

// The end windows of finished archeology events, one per run.
class ArcheologyEventEndPopupHandler : public PopupHandler {
public:
    std::vector<Request> GetRequests(const PopupsRequestArgs& args) override;
    // The last event of the list that ended so, was not shown yet and (when asked) had a pickaxe spent.
    static std::optional<ArcheologyEventToShow> FindEventToShow(
        const std::vector<Core::Archeology::ArcheologyFinishedEventState>& finished,
        Core::Archeology::ArcheologyEventFinishReason reason, bool needsSpentPickaxe,
        const std::function<bool(const std::string&)>& isShown);

protected:
    ArcheologyEventEndPopupHandler(Core::Archeology::ArcheologyEventFinishReason reason, bool needsSpentPickaxe)
        : _reason(reason), _needsSpentPickaxe(needsSpentPickaxe) {}

private:
    static engine::Task<void> TryShow(ArcheologyEventToShow event, Core::Archeology::ArcheologyEventFinishReason reason,
                                      PopupsRequestArgs args);
    Core::Archeology::ArcheologyEventFinishReason _reason;
    bool _needsSpentPickaxe;
};

// "archeology_event_end_time": events that ran out of time after at least one pickaxe was spent.
class ArcheologyEventEndTimePopupHandler : public ArcheologyEventEndPopupHandler {
public:
    ArcheologyEventEndTimePopupHandler()
        : ArcheologyEventEndPopupHandler(Core::Archeology::ArcheologyEventFinishReason::Time, true) {}
    std::string HandlerName() const override { return "archeology_event_end_time"; }
};

// "archeology_event_end_victory": events that were won.
class ArcheologyEventEndVictoryPopupHandler : public ArcheologyEventEndPopupHandler {
public:
    ArcheologyEventEndVictoryPopupHandler()
        : ArcheologyEventEndPopupHandler(Core::Archeology::ArcheologyEventFinishReason::Victory, false) {}
    std::string HandlerName() const override { return "archeology_event_end_victory"; }
};

// "archeology_event_end_warning": the warning that the running event ends soon, once per cooldown.
class ArcheologyEventEndWarningPopupHandler : public PopupHandler {
public:
    std::string HandlerName() const override { return "archeology_event_end_warning"; }
    std::vector<Request> GetRequests(const PopupsRequestArgs& args) override;
    static bool IsWarningDue(PopupClock::duration timeLeft, PopupClock::duration showStartTime,
                             PopupClock::time_point previousShow, PopupClock::duration cooldown,
                             PopupClock::time_point now);

private:
    static bool IsInternetAvailable();
    static engine::Task<void> TryShow(PopupsRequestArgs args);
};

// "archeology_event_start": the start flow while no event is visibly started.
class ArcheologyEventStartPopupHandler : public PopupHandler {
public:
    std::string HandlerName() const override { return "archeology_event_start"; }
    std::vector<Request> GetRequests(const PopupsRequestArgs& args) override;
};

// "user_name": the name popup, some time after install and from a level on.
class UserNamePopupHandler : public PopupHandler {
public:
    using ConfigSource = std::function<std::shared_ptr<Core::Config::UserNamePopupInfo>()>;
    explicit UserNamePopupHandler(ConfigSource config = {}) : _config(std::move(config)) {}
    std::string HandlerName() const override { return "user_name"; }
    std::vector<Request> GetRequests(const PopupsRequestArgs& args) override;
    bool ShouldShow() const;

private:
    std::shared_ptr<Core::Config::UserNamePopupInfo> Config() const;
    ConfigSource _config;
};

// "prestige_leaderboard_start": the prestige leaderboard's start window.
class PrestigeLeaderboardStartPopupHandler : public PopupHandler {
public:
    std::string HandlerName() const override { return "prestige_leaderboard_start"; }
    std::vector<Request> GetRequests(const PopupsRequestArgs& args) override;
    bool ShouldShow() const;
};

// "prestige_leaderboard_end": the prestige leaderboard once its time ran out.
class PrestigeLeaderboardEndPopupHandler : public PopupHandler {
public:
    std::string HandlerName() const override { return "prestige_leaderboard_end"; }
    std::vector<Request> GetRequests(const PopupsRequestArgs& args) override;
    bool ShouldShow() const;
};

// "offerwall_reward": the reward window of the offerwall's track while it holds rewards.
class OfferwallRewardPopupHandler : public PopupHandler {
public:
    std::string HandlerName() const override { return "offerwall_reward"; }
    std::vector<Request> GetRequests(const PopupsRequestArgs& args) override;
};

// "cake_series": the cake-series window while the series is open and its start window is due.
class CakeSeriesPopupHandler : public PopupHandler {
public:
    std::string HandlerName() const override { return "cake_series"; }
    std::vector<Request> GetRequests(const PopupsRequestArgs& args) override;
    bool ShouldShow() const;
};

// Opens the window of that type and completes once it has hidden (at once when it cannot open).
engine::Task<void> ShowPopupWindow(std::string type, engine::CancellationToken token,
                                   std::function<void(Dozered::Common::UI::BaseWindow&)> setup = {});

// The handlers of the game, in their registration order.
PopupHandlerList CreateMetaPopupHandlers();

}  // namespace Dozered::Manager::Common
