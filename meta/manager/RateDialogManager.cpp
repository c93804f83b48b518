/*
 * Takes a rating request from its trigger to its outcome: the store page, the platform's native
 * review or an in-game window. A trigger is checked by the controller, registered by id and then
 * routed by its dialogue type, while the settings entry skips the check and the registration. The
 * answer handlers log what the player chose, and a good rating goes on to the store page or the
 * native review. The rated mark is kept through the controller, which is looked up again for each
 * use and may be absent.
 */
#include "analytics/client/AnalyticsEvents.h"
#include "analytics/client/GameAnalytics.h"
#include "analytics/platform/ReviewFlows.h"
#include "config/model/WindowsConfig.h"
#include "core/context/Configs.h"
#include "core/state/GameState.h"
#include "foundation/events/EventManager.h"
#include "meta/controller/RateDialogController.h"
#include "meta/manager/MetaManagers.h"
#include "ui/windows/MetaWindowsHelper.h"
#include "ui/windows/WindowHelperHolder.h"
#include "upgrades/manager/UpgradeManager.h"

namespace Dozered::Manager {

using ::Dozered::Analytics::GameAnalytics;
using ::Dozered::Analytics::RateDialogEvent;
using ::Dozered::Analytics::Rating;
using Core::State::GameState;

namespace {

// Can be null, so each caller tests the result before using it.
Core::Controller::RateDialogController* Controller() {
    return GameState::TryGet<Core::Controller::RateDialogController>();
}

std::string TriggerName(Core::Config::RateDialogueTriggerType type) {
    return std::string(QF::Utils::Enums::MemberName(type));
}

// The store page and the native review are both logged as native with an unknown rating, since no
// rating comes back from them. The in-game window's answers are logged as not native.
void LogAnswer(bool native, Rating rating, Core::Config::RateDialogueTriggerType type, const std::string& id) {
    GameAnalytics::Instance().LogEvent(RateDialogEvent(native, rating, TriggerName(type), id));
}

}  // namespace

RateDialogManager::RateDialogManager()
    : _iosStoreReviewFlow(std::make_shared<::Dozered::Analytics::Review::IosStoreReviewFlow>()),
      _googlePlayNativeReview(std::make_shared<::Dozered::Analytics::Review::GoogleReviewFlow>()) {
    SetScope(Core::Manager::ManagerScope::Scene);
    SetName("RateDialogManager");
    // Runs on each upgrade purchase, but asks only once the manager reports everything upgraded.
    // Nothing waits for the outcome, so the task is detached and gets no cancellation. The action
    // is a member because the destructor needs the same one to unsubscribe.
    _onUpgradePurchased = QF::Events::Action<Events::UpgradePurchased>([this](const Events::UpgradePurchased&) {
        auto upgrades = GameState::TryGetManager<UpgradeManager>(false);
        if (upgrades && upgrades->IsAllUpgraded(UpgradesGroup::None))
            TryShowRateDialogByTrigger(Core::Config::RateDialogueTriggerType::BoughtAllUpgrades, engine::CancellationToken::None())
                .Forget();
    });
    QF::Events::EventManager::Subscribe<Events::UpgradePurchased>(this, _onUpgradePurchased);
}

// The action captures this, so it has to leave the event manager before the object is gone.
RateDialogManager::~RateDialogManager() { QF::Events::EventManager::Unsubscribe<Events::UpgradePurchased>(_onUpgradePurchased); }

std::shared_ptr<Meta::MetaWindowsHelper> RateDialogManager::WindowsHelper() const {
    // IsMeta is tested before the helper is taken as a MetaWindowsHelper; in other scenes the
    // result is null and no window can open.
    auto holder = GameState::TryGetManager<::Dozered::Common::UI::WindowHelperHolder>(false);
    return holder && holder->IsMeta() ? holder->MetaHelper<Meta::MetaWindowsHelper>() : nullptr;
}

RateDialogManager::Answer RateDialogManager::CanShowRateDialog(TriggerType triggerType,
                                                               bool countCurrentLevelAsCompleted) const {
    // Without a controller the feature reads as disabled, so callers get an ordinary refusal
    // reason.
    auto* controller = Controller();
    return controller ? controller->CanShowRateDialog(triggerType, countCurrentLevelAsCompleted)
                      : Answer::SkipFeatureDisabled;
}

engine::Task<bool> RateDialogManager::TryShowRateDialogByTrigger(TriggerType triggerType,
                                                                 engine::CancellationToken cancellation) {
    auto* controller = Controller();
    if (!controller) co_return false;
    // The current level is not counted as completed on this path. A refusal is logged with its
    // reason, plus the id of a suitable trigger if there is one, and nothing is registered.
    const Answer reason = CanShowRateDialog(triggerType, false);
    if (reason != Answer::CanShow) {
        const auto trigger = controller->GetSuitableTriggerInfo(triggerType);
        GameAnalytics::Instance().LogEvent(::Dozered::Analytics::RateWindowSkippedEvent(
            reason, TriggerName(triggerType), trigger ? std::optional<std::string>(trigger->Id) : std::nullopt));
        co_return false;
    }
    const auto trigger = controller->GetSuitableTriggerInfo(triggerType);
    if (!trigger) co_return false;
    // The id counts as used from here on, whatever follows.
    controller->RegisterRateWindowShowRequest(trigger->Id);
    if (controller->NeedToIgnoreWindowShow()) co_return false;
    switch (trigger->RateDialogueType) {
        case ::RateDialogueType::Store:
            LogAnswer(true, Rating::NativeUnknown, triggerType, trigger->Id);
            ShowStorePage();
            co_return true;
        case ::RateDialogueType::Native:
            LogAnswer(true, Rating::NativeUnknown, triggerType, trigger->Id);
            // No store fallback here. True means that the platform has a route that was started,
            // not that the player saw a prompt.
            co_return TryShowNativeDialog(false);
        case ::RateDialogueType::CustomWindowWithStore:
        case ::RateDialogueType::CustomWindowWithNative:
            // Both window kinds open the same window; they part only in OnGoodRate, which picks
            // the store page or the native review.
            break;
    }
    auto helper = WindowsHelper();
    if (!helper) co_return false;
    auto shown = helper->TryShowRateDialogWindow(*trigger, std::move(cancellation));
    // The helper is held by this coroutine's frame, so it stays alive for as long as the window is
    // awaited.
    const bool result = co_await shown;
    co_return result;
}

void RateDialogManager::ShowRateDialogFromSettings() {
    auto* controller = Controller();
    const auto trigger = controller ? controller->GetCurrentSettingsTriggerInfo() : std::nullopt;
    // Every type but Store opens the in-game window here, Native included. A Store trigger, or
    // none at all, goes on to the store page below, logged under the trigger's id or the fallback
    // id.
    if (trigger && trigger->RateDialogueType != ::RateDialogueType::Store) {
        if (auto helper = WindowsHelper()) {
            auto shown = helper->TryShowRateDialogWindow(*trigger);
            // Only a task that is still running has to be detached; a finished one can simply be
            // dropped.
            if (!shown.IsCompleted()) std::move(shown).Forget();
        }
        return;
    }
    LogAnswer(true, Rating::NativeUnknown, TriggerType::SettingsWindow, trigger ? trigger->Id : SettingsFallbackId);
    ShowStorePage();
}

void RateDialogManager::ShowStorePage() {
    auto* controller = Controller();
    if (!controller) return;
    // Opening the store counts as having rated, because the game does not learn whether a review
    // was left.
    controller->MarkAsRated();
    controller->OpenStoreForRating();
}

void RateDialogManager::OnSkippedReview(const TriggerInfo& trigger) {
    // Unlike a bad rating, a skip does not mark the game as rated.
    LogAnswer(false, Rating::Skipped, trigger.Type, trigger.Id);
}

void RateDialogManager::OnBadReview(const TriggerInfo& trigger) {
    if (auto* controller = Controller()) controller->MarkAsRated();
    LogAnswer(false, Rating::Bad, trigger.Type, trigger.Id);
}

void RateDialogManager::OnGoodRate(const TriggerInfo& trigger) {
    // The rated mark is not set here: it is left to the store page or to the native flow, which
    // sets it when it opens or falls back to the store.
    LogAnswer(false, Rating::Good, trigger.Type, trigger.Id);
    if (trigger.RateDialogueType == ::RateDialogueType::CustomWindowWithStore)
        ShowStorePage();
    else
        TryShowNativeDialog(true);
}

// Returns whether the platform has a route at all. The fallback flag matters only after a native
// flow has failed to open; for instance, Android with the Amazon store passes both native branches
// and gets the store page whatever the flag says.
bool RateDialogManager::TryShowNativeDialog(bool fallbackToStoreLink) {
    const auto& identity = Context::Configs::Identity();
    if (identity.platform == engine::RuntimePlatform::IPhonePlayer) {
        ShowIosRateDialog(fallbackToStoreLink);
        return true;
    }
    if (identity.platform == engine::RuntimePlatform::Android && identity.store == engine::StoreFlavour::GooglePlay) {
        auto flow = ShowGooglePlayRateDialogue(fallbackToStoreLink);
        if (!flow.IsCompleted()) std::move(flow).Forget();
        return true;
    }
    if (identity.store == engine::StoreFlavour::Amazon || Context::Configs::IsUWP()) {
        ShowStorePage();
        return true;
    }
    return false;
}

void RateDialogManager::ShowIosRateDialog(bool fallbackToStoreLink) {
    // A prompt that does not open leaves the game unrated unless the store fallback is allowed.
    if (_iosStoreReviewFlow->Open()) {
        if (auto* controller = Controller()) controller->MarkAsRated();
    } else if (fallbackToStoreLink) {
        ShowStorePage();
    }
}

engine::Task<void> RateDialogManager::ShowGooglePlayRateDialogue(bool fallbackToStoreLink) {
    // The flow outlives a manager that goes with its scene meanwhile.
    auto review = _googlePlayNativeReview;
    auto opened = review->OpenAsync();
    const bool success = co_await opened;
    // Looked up only after the wait, as the state may have changed meanwhile. Nothing below the
    // await touches a member, which lets the flow finish without its manager.
    auto* controller = Controller();
    if (!controller) co_return;
    if (success) {
        controller->MarkAsRated();
    } else if (fallbackToStoreLink) {
        // The same two steps as ShowStorePage, made on the controller directly because the manager
        // may no longer exist here.
        controller->MarkAsRated();
        controller->OpenStoreForRating();
    }
}

void RateDialogManager::DebugShowRateWindow() {
    auto helper = WindowsHelper();
    if (!helper) return;
    // A hand-made trigger that passes no check and registers no id. Its type sends a good rating
    // to the store page.
    TriggerInfo trigger;
    trigger.Id = "none";
    trigger.Type = TriggerType::SettingsWindow;
    trigger.RateDialogueType = ::RateDialogueType::CustomWindowWithStore;
    auto shown = helper->TryShowRateDialogWindow(trigger);
    if (!shown.IsCompleted()) std::move(shown).Forget();
}

}  // namespace Dozered::Manager
