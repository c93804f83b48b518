#pragma once

#include <cstdint>
#include <string_view>

#include "core/state/BaseStateController.h"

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

    // An interstitial ran after the last level; used up once the meta scene asked for its popups.
    bool ShownInterstitialAfterLevel = false;
};

}  // namespace Dozered::Core::Controller
