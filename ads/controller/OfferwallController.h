#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>
#include <nlohmann/json_fwd.hpp>

#include "ads/offerwall/ITapjoyWrapper.h"
#include "core/state/BaseStateController.h"
#include "engine/async/CancellationTokenSource.h"

namespace Dozered::Core::Config {
class OfferwallConfig;
}

namespace Dozered::Core::Controller {
class AdvertisementController;
class ProgressController;
class PurchasesController;
class RewardsController;
class TimeController;
}  // namespace Dozered::Core::Controller

namespace Dozered::Events {
struct WindowShow;
struct UpdateProgress;
struct PurchaseStateUpdated;
struct AdvertisementWatched;
}  // namespace Dozered::Events

namespace Dozered::Core::Controller::State {

// The saved record under "offerwall".
class OfferwallControllerState : public BaseState {
public:
    using DateTime = std::chrono::system_clock::time_point;
    static constexpr DateTime MinDate = DateTime::min();
    static constexpr std::string_view FullName = "Dozered.Core.Controller.State.OfferwallControllerState";

    DateTime NoticeWindowLastShowTime = MinDate;
    DateTime OfferwallLastShowTime = MinDate;
    int32_t TapjoyRewardsReceivedCount = 0;
    float TotalTapjoyRevenue = 0;

    bool ShouldSerialize() const override { return true; }
    std::string_view TypeFullName() const override { return FullName; }
};

void to_json(nlohmann::ordered_json& json, const OfferwallControllerState& state);
void from_json(const nlohmann::ordered_json& json, OfferwallControllerState& state);

}  // namespace Dozered::Core::Controller::State

namespace Dozered::Core::Controller::Offerwall {

class FakeTapjoyWrapper;

// Key "offerwall". Whether the offerwall is open to the player, its SDK's
// connection, its one placement, and the conversion of the whole offerwall
// currency balance into one pending soft-currency reward on the offerwall track.
class OfferwallController : public Core::State::BaseStateController<Core::Controller::State::OfferwallControllerState,
                                                                    Core::Controller::State::BaseState> {
public:
    using DateTime = std::chrono::system_clock::time_point;
    static constexpr const char* TapjoyPlacement = "Shop";
    static constexpr const char* RewardSource = "tapjoy";
    static constexpr const char* SponsorChestPlacement = "reward_chest";

    // Which wrapper a build gets.
    enum class WrapperChoice { Fake, Sdk, Stub };
    static WrapperChoice ChooseWrapper(bool isEditor, bool isPlatformSupported, bool simulatedInPlaceOfSdk);
    // The program has no offerwall SDK: with this set, the simulated offerwall
    // serves the platforms the SDK would serve.
    static void SetSimulatedInPlaceOfSdk(bool simulated);
    static bool SimulatedInPlaceOfSdk();

    OfferwallController(Core::State::GameState& owner, Core::Controller::RewardsController& rewards,
                        Core::Controller::TimeController& time, Core::Controller::ProgressController& progress,
                        Core::Controller::AdvertisementController& ads,
                        Core::Controller::PurchasesController& purchases);
    ~OfferwallController() override;

    void Init() override;
    void PostLoad() override;
    void TryRefreshConfig() override;
    void Reset() override;

    static bool IsPlatformSupportedByTapjoy();
    bool IsEnabled() const;
    bool HasPendingRewards() const;
    bool AllowWarningWindow() const;
    engine::CancellationToken CancellationToken();

    engine::Task<void> TryInitializeSdk();
    engine::Task<bool> ShowOfferwall();
    engine::Task<void> TryReceiveRewards();
    engine::Task<void> LogOfferwallStatus();
    engine::Task<void> AddFakeCurrencyBalance(std::chrono::seconds deliveryDuration, int32_t amount);

    bool IsSdkReady() const { return _isSdkReady; }
    bool IsSdkInitializing() const { return _isSdkInitializing; }
    ITapjoyWrapper& Wrapper() const { return *_tapjoyWrapper; }
    const Core::Controller::State::OfferwallControllerState& Record() const { return *_state; }
    // Tests hand in the wrapper they drive.
    void SetWrapperForTests(std::unique_ptr<ITapjoyWrapper> wrapper);

private:
    DateTime Now() const;
    void ResetCancellationTokenSource();
    void Subscribe();
    void Unsubscribe();
    void StartInitializeSdk();
    void OnWindowShow(const Events::WindowShow& shown);
    void OnProgressUpdated(const Events::UpdateProgress& progress);
    void OnPurchaseStateUpdated(const Events::PurchaseStateUpdated& purchase);
    void OnAdShown(const Events::AdvertisementWatched& watched);
    engine::Task<void> ConvertBalance();

    Core::Controller::RewardsController* _rewardsController;
    Core::Controller::TimeController* _timeController;
    Core::Controller::ProgressController* _progressController;
    Core::Controller::AdvertisementController* _advertisementController;
    Core::Controller::PurchasesController* _purchasesController;
    std::unique_ptr<ITapjoyWrapper> _tapjoyWrapper;
    std::optional<engine::CancellationTokenSource> _cancellationTokenSource;
    std::shared_ptr<Core::Config::OfferwallConfig> _config;
    bool _isSdkInitializing = false;
    bool _isSdkReady = false;
    // One conversion and one opening at a time: a second call would confirm
    // the same spend again or open a second offerwall over the first.
    bool _isReceivingRewards = false;
    bool _isShowingOfferwall = false;
    // Flows look at it after their waits: gone means the controller is.
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

}  // namespace Dozered::Core::Controller::Offerwall
