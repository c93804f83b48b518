#pragma once

#include <memory>

#include "config/codecs/RateDialogueTriggerType.h"
#include "core/events/MetaEvents.h"
#include "core/manager/BaseManager.h"
#include "engine/async/CancellationToken.h"
#include "engine/async/Task.h"
#include "foundation/events/Delegate.h"

namespace Dozered::Analytics {
enum class CanShowRateWindowResult : int32_t;
}

namespace Dozered::Analytics::Review {
class GoogleReviewFlow;
class IosStoreReviewFlow;
}  // namespace Dozered::Analytics::Review

namespace Dozered::Core::Config {
class RateDialogueTriggerInfo;
}

namespace Dozered::Meta {
class MetaWindowsHelper;
}

namespace Dozered::Manager {

// The rate-the-game dialog of the meta scene: it runs the flow of a trigger
// (the native review, the store page or the in-game window) and the answers.
class RateDialogManager : public Core::Manager::BaseManager<RateDialogManager> {
public:
    using Answer = ::Dozered::Analytics::CanShowRateWindowResult;
    using TriggerInfo = Core::Config::RateDialogueTriggerInfo;
    using TriggerType = Core::Config::RateDialogueTriggerType;
    static constexpr const char* RateWindow = "RateWindow";
    static constexpr const char* SettingsFallbackId = "settings_fallback";

    RateDialogManager();
    ~RateDialogManager() override;

    Answer CanShowRateDialog(TriggerType triggerType, bool countCurrentLevelAsCompleted) const;
    // Whether something was shown or opened; completes once an in-game window closed.
    engine::Task<bool> TryShowRateDialogByTrigger(TriggerType triggerType, engine::CancellationToken cancellation);
    void ShowRateDialogFromSettings();
    void ShowStorePage();
    void OnSkippedReview(const TriggerInfo& trigger);
    void OnBadReview(const TriggerInfo& trigger);
    void OnGoodRate(const TriggerInfo& trigger);
    bool TryShowNativeDialog(bool fallbackToStoreLink);
    void ShowIosRateDialog(bool fallbackToStoreLink);
    engine::Task<void> ShowGooglePlayRateDialogue(bool fallbackToStoreLink);
    void DebugShowRateWindow();

private:
    std::shared_ptr<Meta::MetaWindowsHelper> WindowsHelper() const;

    std::shared_ptr<::Dozered::Analytics::Review::IosStoreReviewFlow> _iosStoreReviewFlow;
    std::shared_ptr<::Dozered::Analytics::Review::GoogleReviewFlow> _googlePlayNativeReview;
    // The last upgrade bought asks for a rating.
    QF::Events::Action<Events::UpgradePurchased> _onUpgradePurchased;
};

}  // namespace Dozered::Manager
