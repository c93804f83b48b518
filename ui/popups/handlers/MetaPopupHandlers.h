#pragma once

#include <string>
#include <vector>

#include "config/codecs/SaleShowTrigger.h"
#include "ui/popups/PopupHandler.h"

namespace Dozered::Manager::Common {

// "sales": one request per sale that may open by itself for the trigger.
class SaleAutoOpenPopupHandler : public PopupHandler {
public:
    std::string HandlerName() const override { return "sales"; }
    std::vector<Request> GetRequests(const PopupsRequestArgs& args) override;
    // LevelLost and LevelWon keep their own sale triggers; every other trigger is Meta.
    static Core::Config::SaleShowTrigger ConvertToSaleTrigger(PopupTrigger trigger);
};

// "offerwall_reward": the reward window of the offerwall's track while it holds rewards.
class OfferwallRewardPopupHandler : public PopupHandler {
public:
    std::string HandlerName() const override { return "offerwall_reward"; }
    std::vector<Request> GetRequests(const PopupsRequestArgs& args) override;
};

// The handlers of the game, in their registration order.
PopupHandlerList CreateMetaPopupHandlers();

}  // namespace Dozered::Manager::Common
