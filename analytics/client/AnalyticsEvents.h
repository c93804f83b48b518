/*
 * Declares record types whose only entry is their constructor: the caller's facts go in there, and
 * the finished record is handed to AnalyticsFacade::LogEvent, which reads its name and properties.
 * Two local macros declare the records with short argument lists, while the two level records take
 * a Facts struct because they carry so many values. Records with impression data derive from
 * MergingAnalyticsEvent, the others directly from BasicAnalyticsEvent. The ToName overloads give
 * the text for enumeration values.
 */
#pragma once

#include <map>
#include <optional>
#include <memory>
#include <string>
#include <vector>

#include "analytics/client/AnalyticsHelper.h"
#include "analytics/client/IAnalyticsEvent.h"
#include "config/codecs/LevelTarget.h"
#include "core/events/LevelEvents.h"
#include "values/LevelFinishReason.h"

// The game's analytics event records: one type per kind of event, each built
// once with the facts its caller knows. Enumeration values of other parts of
// the game arrive as their member names.
namespace Dozered::Analytics {

using QF::Analytics::BasicAnalyticsEvent;
using ImpressionData = AnalyticsProperties;

// A scoped enumeration, so a rating does not turn into a number unnoticed; text for it comes from
// ToName.
enum class Rating : int32_t { Good = 0, Bad = 1, Skipped = 2, NativeUnknown = 3 };
// The positive answer, CanShow, is 0 and the reasons against showing are non-zero, so a cast to
// bool reads the wrong way round. Compare with CanShow by name.
enum class CanShowRateWindowResult : int32_t {
    CanShow = 0,
    SkipNoInternet = 1,
    SkipNotFinishedLevelOnFirstTime = 2,
    SkipAlreadyRated = 3,
    SkipNotFilledProgressRequirements = 4,
    SkipNotEnoughLevelsBetweenRateWindowCalls = 5,
    SkipNotEnough = 6,
    SkipUnknownReason = 7,
    SkipFeatureDisabled = 8,
    NoAvailableTrigger = 9,
    DifferentTriggerType = 10
};
// The overload is picked by the enumeration type. A plain integer converts to none of them, so a
// stored number has to be cast to its enumeration first.
std::string ToName(Rating rating);
std::string ToName(CanShowRateWindowResult result);
// This overload and the next take enumerations that belong to other namespaces. Argument-dependent
// lookup does not lead from those to this namespace, so a caller outside it must qualify the call.
std::string ToName(Events::RandomBoosterUsage usage);
std::string ToName(Common::LevelFinishReason reason);

// A record whose impression or attribution data follows its own keys; a
// repeated key fails the construction (std::invalid_argument).
class MergingAnalyticsEvent : public BasicAnalyticsEvent {
protected:
    // Takes the record's own properties by value and the merged ones by reference, so the caller's
    // impression data stays as it was. A key present in both throws while the record is being
    // built. In a call such as LogEvent(BannerWatchedEvent(...)) that is before the facade is
    // entered, so the facade's handler does not see this exception; the caller does.
    MergingAnalyticsEvent(std::string name, AnalyticsProperties own, const AnalyticsProperties& merged);
};

// Args comes with its own parentheses, which keep the commas between parameters from splitting the
// macro argument. AdRevenueEvent with (int32_t cents) becomes a class with the single constructor
// explicit AdRevenueEvent(int32_t cents). The closing semicolon is supplied where the macro is
// used.
#define HM_EVENT(Type, Args) \
    class Type : public BasicAnalyticsEvent { \
    public: \
        explicit Type Args; \
    }
// The same shape on the merging base, for records whose caller passes impression data. That data
// is a plain property map by alias, so its keys must differ from the record's own.
#define HM_MERGING_EVENT(Type, Args) \
    class Type : public MergingAnalyticsEvent { \
    public: \
        explicit Type Args; \
    }

// Neighbouring arguments of one type can be swapped without a compile error. Check the order at
// the call, here and in the other records that take several strings.
HM_EVENT(AbTestFinished, (const std::string& testName, const std::string& groupName, const std::string& reason));
HM_EVENT(AbTestStartedEvent, (const std::string& testName, const std::string& groupName, const std::string& reason));
HM_EVENT(AttWindowAcceptEvent, ());
HM_EVENT(AttWindowNativeEvent, (bool success));
HM_EVENT(AttWindowOpenEvent, ());
// Whole cents. An amount in larger units still compiles and loses its fraction: 1.75 would arrive
// as 1.
HM_EVENT(AdRevenueEvent, (int32_t cents));
HM_EVENT(ApplicationClosedEvent, (const std::string& reason, const std::string& source));
HM_MERGING_EVENT(BannerWatchedEvent, (bool inHouse, const ImpressionData& impressionData));
// The count may be fractional, the price may not. Exchanging the two compiles and would cut the
// fraction of the count.
HM_EVENT(BoosterPurchased, (BoosterType type, float count, int32_t price));
HM_EVENT(BrainCloudLoginEvent, (const std::string& authenticationType, bool result, const std::string& window));
HM_EVENT(BrainCloudQuitEvent, (const std::string& authenticationType, bool result));
HM_EVENT(BuyButtonClicked, (const std::string& productId));
HM_EVENT(ClickAccuracyGameGetButton, (float result, const std::string& contentType));
HM_EVENT(ConfigVersionUpdatedEvent, (const std::string& previousVersion, const std::string& currentVersion,
                                     const std::string& startVersion));
// Both facts arrive as text, so the caller converts its own enumerations before building the
// record.
HM_EVENT(ConsentEvent, (const std::string& trigger, const std::string& result));
HM_EVENT(CrossPromoWindowsOpened, (const std::string& promoId, const std::string& project, const std::string& source));
HM_EVENT(DownloadEvent, (bool finished, const std::string& episodeName, bool metaContent));
HM_EVENT(EcpmUpdated, (double result));
HM_EVENT(EnergyDepletedEvent, (int32_t count, bool userTriggered));
HM_EVENT(EocClicked, ());
HM_EVENT(EpisodeChangedEvent, (const std::string& previousEpisode, const std::string& nextEpisode));
HM_EVENT(EpisodeLevelChanged, ());
HM_EVENT(FacebookOpen, (bool success));
HM_EVENT(ForceUpdateWindowShown, (const std::string& currentVersion, const std::string& reasonName));
HM_EVENT(InterstitialAdSkipped, (const std::string& placement, const std::string& reasonName));
HM_EVENT(InterstitialAdStarted, (const std::string& placement));
HM_MERGING_EVENT(InterstitialAdWatched, (int32_t dailyWatchCount, const ImpressionData& impressionData));
HM_EVENT(LifePurchased, (int32_t lives, int32_t price, const std::string& reason));
HM_EVENT(OfferCompletedEvent, (const std::string& saleName, const std::string& groupId, const std::string& endReason));
HM_EVENT(OfferEndedEvent, (const std::string& saleName, const std::string& groupId, const std::string& reason));
HM_EVENT(OfferOpenedEvent, (const std::string& saleName, const std::string& groupId, const std::string& reason));
HM_EVENT(OfferStartedEvent, (const std::string& saleName, const std::string& groupId));
HM_EVENT(OfferwallOpen, ());
HM_EVENT(PrivacyConfirmed, ());
HM_EVENT(PrivacyOpened, ());
HM_EVENT(ProfileAvatarUpdated, (const std::string& avatarId));
HM_EVENT(ProfileNameUpdated, (const std::string& newName));
HM_EVENT(PromoRewardReceived, (const std::string& promoId, const std::string& promoProject));
HM_EVENT(PromoWindowButtonClickedEvent, (const std::string& promoId, const std::string& promoProject));
HM_EVENT(PurchaseFailedWindowShownEvent, (const std::string& failReason));
HM_EVENT(PurchaseStartEvent, (const std::string& orderId));
HM_EVENT(PushWindowEvent, (const std::string& source, const std::string& contentType, const std::string& result));
// The review type: "ingame" when not native, else "GP", "IOS" or "unknown" by store and platform.
HM_EVENT(RateDialogEvent, (bool native, Rating rating, const std::string& triggerName, const std::string& rateId));
// Takes the enumeration value itself, unlike the records with a reasonName argument, which expect
// text already. The optional id lets a caller tell no id at all from an empty one.
HM_EVENT(RateWindowSkippedEvent, (CanShowRateWindowResult reason, const std::string& triggerName,
                                  const std::optional<std::string>& rateId));
HM_EVENT(RewardedAdStarted, (const std::string& source));
HM_MERGING_EVENT(RewardedAdWatched, (int32_t dailyWatchCount, const ImpressionData& impressionData));
// The list has the element type that AnalyticsHelper::LogRewardToProps reads, where null entries
// are skipped.
HM_EVENT(RewardReceivedEvent, (const std::string& source,
                               const std::vector<std::shared_ptr<Core::Rewards::RewardItem>>& rewards));
HM_EVENT(SaveFailed, (const std::string& result));
HM_EVENT(ShopOpen, (bool momentOfNeed, const std::string& source));
HM_EVENT(TapjoyRewardReceived, (float revenue, int32_t rewardsReceived));
HM_EVENT(UpgradePurchasedEvent, (int32_t levelIndex, const std::string& upgradeName, int32_t upgradeLevel, int32_t cost,
                                 bool freeByAd));
HM_EVENT(UpgradeWindowOpenedEvent, (const std::string& source));

#undef HM_EVENT
#undef HM_MERGING_EVENT

// "level_start", or "prestige_level_start" in a prestige round.
class LevelStartedEvent : public BasicAnalyticsEvent {
public:
    // Named fields replace a long positional argument list, so a forgotten one keeps its default
    // without a compile error. LevelId has no initialiser here and should be set by the caller.
    // Initialisers in braces follow the declaration order, so a new field belongs where it does
    // not shift the existing ones.
    struct Facts {
        Common::LevelId LevelId;
        int32_t GlobalLevelIndex = 0;  // from 0 over all restaurants
        // Uses per booster type, in the map type that AnalyticsHelper::LogUsedBoostsToProps sums
        // up; an empty map means no booster was used.
        UsedBoostersMap UsedBoosters;
        bool StartedFromReplayWindow = false;
        Events::RandomBoosterUsage RandomBoosterUsage = Events::RandomBoosterUsage::Unknown;
        bool DesignedWithTips = false;
        bool RecommendedBoosterUsed = false;
        int32_t Difficulty = 0;
        bool Timer = false;
        // The default 0 stands for ordinary play: AnalyticsHelper::GetEpisodeName also treats
        // values below 1 as no prestige round.
        int32_t PrestigeRound = 0;
        int32_t Target = 0;
        int32_t UpgradeShopRecommendedItems = 0;
        int32_t UpgradeShopAvailableItems = 0;
        int32_t StreakSeriesCounter = 0;
    };
    // Being explicit, it keeps a Facts object from turning into an event unnoticed:
    // LogEvent(facts) does not compile, the record has to be named.
    explicit LevelStartedEvent(const Facts& facts);
};

// Named by the finish reason ("level_won", "level_losed", ...), with the
// prefix "prestige_" in a prestige round.
class LevelFinishedEvent : public BasicAnalyticsEvent {
public:
    struct Facts {
        Common::LevelId LevelId;
        // Decides the name of the event, not just one of its values, so leaving it at None changes
        // which event is reported.
        Common::LevelFinishReason FinishReason = Common::LevelFinishReason::None;
        int32_t GlobalLevelIndex = 0;
        UsedBoostersMap UsedBoosters;
        Common::LevelTarget LevelTarget = Common::LevelTarget::money;
        Events::RandomBoosterUsage RandomBoosterUsage = Events::RandomBoosterUsage::Unknown;
        float Closeness = 0;
        // The neutral factor is 1, unlike the counters around it, which start at 0.
        float TotalEarnedMultiplier = 1;
        int32_t CustomersServed = 0;
        int32_t CustomersLost = 0;
        // The EarnedBy fields hold the earnings split by source. The struct has no field for their
        // sum, and nothing here checks them against one.
        int32_t EarnedByTips = 0;
        int32_t EarnedByBoosterPriceIncrease = 0;
        int32_t EarnedByBoosterTips = 0;
        int32_t EarnedByCombo = 0;
        int32_t EarnedByFood = 0;
        int32_t EarnedByDifficultyBonus = 0;
        int32_t Difficulty = 0;
        bool Replay = false;
        bool Timer = false;
        int32_t PrestigeRound = 0;
        int32_t UpgradeShopRecommendedItems = 0;
        int32_t UpgradeShopAvailableItems = 0;
        int32_t StreakSeriesCounter = 0;
    };
    explicit LevelFinishedEvent(const Facts& facts);
    // Static, so the name can be had without building a record. It knows the reason alone, so its
    // result cannot depend on the prestige round: "level_won" comes from here, the "prestige_" in
    // front of it does not.
    static std::string BaseName(Common::LevelFinishReason reason);
};

}  // namespace Dozered::Analytics
