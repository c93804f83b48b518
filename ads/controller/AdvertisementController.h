#pragma once

#include <chrono>
#include <cstdint>
#include <string_view>

#include "core/state/BaseStateController.h"
#include "foundation/util/TimeDelta.h"

namespace Dozered::Core::Controller::State {

class AdvertisementControllerState : public BaseState {
public:
    static constexpr std::string_view FullName = "Dozered.Core.Controller.State.AdvertisementControllerState";
    bool ShouldSerialize() const override { return true; }
    int32_t CfgVer() const override { return 3; }
    std::string_view TypeFullName() const override { return FullName; }
};

}  // namespace Dozered::Core::Controller::State

namespace Dozered::Core::Controller {

// Key "ads". Ads, caps, no-ads periods and eCPM.
class AdvertisementController
    : public Core::State::BaseStateController<Core::Controller::State::AdvertisementControllerState,
                                              Core::Controller::State::BaseState> {
public:
    explicit AdvertisementController(Core::State::GameState& owner);

    using DateTime = std::chrono::system_clock::time_point;

    // An interstitial ran after the last level; used up once the meta scene asked for its popups.
    bool ShownInterstitialAfterLevel = false;

    // The end of the no-ads period (the minimum date when there is none).
    DateTime NoAdsEndTime() const { return _noAdsEndTime; }
    bool IsNoAdsActive() const;
    // The no-ads period ends more than 365 days from now: no ads for good.
    bool IsEndlessNoAdsActive() const;
    // Extends the no-ads period from its end, or from now when it is over, and
    // fires NoAdsTimeAdded; an endless period stays as it is. The caller saves.
    void AddNoAdsTime(QF::Utils::TimeDelta duration);

private:
    DateTime Now() const;

    DateTime _noAdsEndTime{};
};

}  // namespace Dozered::Core::Controller
