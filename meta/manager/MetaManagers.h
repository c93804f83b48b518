#pragma once

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>

#include "analytics/client/AnalyticsEvents.h"
#include "config/codecs/RateDialogueTriggerType.h"
#include "config/model/UpgradesInfo.h"
#include "values/LevelId.h"
#include "core/manager/BaseManager.h"
#include "foundation/events/EventBus.h"
#include "meta/manager/MetaScreenManager.h"
#include "meta/upgrades/UpgradeManager.h"
#include "ui/windows/CommonWindowsHelper.h"
#include "ui/windows/MetaWindowsHelper.h"
#include "ui/windows/WindowController.h"

namespace Dozered::Manager {

// The rate-the-game dialog. Until the rate rules are built it answers what it was
// told (by default that the feature is off) and shows the plain rate window.
class RateDialogManager : public Core::Manager::BaseManager<RateDialogManager> {
public:
    using Answer = ::Dozered::Analytics::CanShowRateWindowResult;
    static constexpr const char* RateWindow = "RateWindow";

    Answer CanShowRateDialog(Core::Config::RateDialogueTriggerType, bool countCurrentLevelAsCompleted) const {
        (void)countCurrentLevelAsCompleted;
        return _answer;
    }
    void SetCanShowRateDialogAnswer(Answer answer) { _answer = answer; }
    // Whether a dialog was shown; completes once it closed.
    engine::Task<bool> TryShowRateDialogByTrigger(Core::Config::RateDialogueTriggerType type,
                                                  engine::CancellationToken token) {
        if (CanShowRateDialog(type, false) != Answer::CanShow) co_return false;
        auto shown = ::Dozered::Common::UI::CommonWindowsHelper::ShowWindowAsync(
            ::Dozered::Common::UI::WindowType{RateWindow},
            [](::Dozered::Common::UI::BaseWindow& window) {
                if (auto* controller = window.Controller()) controller->Show();
            },
            std::move(token));
        co_await shown;
        co_return true;
    }
    // The player asked from the settings: the rate window opens whatever the triggers say.
    void ShowRateDialogFromSettings() {
        ::Dozered::Common::UI::CommonWindowsHelper::ShowWindow(::Dozered::Common::UI::WindowType{RateWindow},
                                                                [](::Dozered::Common::UI::BaseWindow& window) {
                                                                    if (auto* controller = window.Controller())
                                                                        controller->Show();
                                                                });
    }

private:
    Answer _answer = Answer::SkipFeatureDisabled;
};

}  // namespace Dozered::Manager
