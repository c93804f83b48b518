#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "config/abtests/AbTestConfigProviders.h"
#include "config/abtests/ConfigSelectorExternalInfo.h"
#include "core/state/BaseStateController.h"
#include "foundation/events/EventBus.h"

namespace Dozered::Core::Controller::AbTestAlteration {

// Key "af_campaign". Picks the variant of the whole A/B configuration from
// facts about the player: payer, acquisition campaign, device model, country.
class AbTestConfigSelectionController
    : public Core::State::BaseStateController<::Dozered::Core::Controller::AfCampaignControllerState,
                                              Core::Controller::State::BaseState> {
public:
    explicit AbTestConfigSelectionController(Core::State::GameState& owner);
    ~AbTestConfigSelectionController() override;

    // Fired with the newly selected variant; nothing means the default A/B configuration.
    QF::Events::EventBus<std::optional<std::string>> AbConfigVariantChanged;

    void PostLoad() override;
    void TryRefreshConfig() override;
    void Reset() override;

    const std::optional<std::string>& AbTestConfigVariant() const { return _state->AbTestConfigVariant; }
    void SetAbTestConfigVariant(const std::optional<std::string>& variant);

    void UpdateUaInfo(const std::map<std::string, std::string>& attributionData);
    // Sends the install's attribution data, whenever the attribution wrapper
    // reports them, to UpdateUaInfo of the game state running then. For the entry
    // flow's first entry; a second call adds nothing.
    static void SubscribeToAttribution();
    std::string UaCampaign() const;
    void OverrideUaCampaign(const std::string& name);
    std::string GetDebugInfo() const;

    void UpdateAbTestConfigVariant(TriggerType trigger);

private:
    void OnUserCountryCodeChanged();
    void ReadCountry();

    std::shared_ptr<ConfigSelectorExternalInfo> _externalInfo;
    std::shared_ptr<PayerConfigAbTestConfigProvider> _payerProvider;
    std::shared_ptr<UaCampaignAbTestConfigProvider> _campaignProvider;
    std::vector<std::shared_ptr<BaseAbTestConfigProvider>> _chain;
    // Expires with this controller, so the country bus never calls a dead one.
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

}  // namespace Dozered::Core::Controller::AbTestAlteration
