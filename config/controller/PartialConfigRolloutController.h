#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "config/abtests/PartialConfigRolloutConfig.h"
#include "core/state/BaseStateController.h"

namespace Dozered::Core::Controller {

// Key "partial_config_rollout". Whether this device takes the partial-release
// configuration packs: a fixed part of all devices, optionally limited to countries.
class PartialConfigRolloutController
    : public Core::State::BaseStateController<Core::Controller::State::BaseState, Core::Controller::State::BaseState> {
public:
    static constexpr std::string_view PartialRolloutConfigPathAddon = "partial_config_release";

    explicit PartialConfigRolloutController(Core::State::GameState& owner);

    void PostLoad() override;
    void TryRefreshConfig() override;

    bool IsPartialRolloutEnabled() const { return IsDeviceInRollout() && IsCountryInRollout(); }
    bool IsDeviceInRollout() const;
    bool IsCountryInRollout() const;
    std::string GetPartialRolloutDebugInfo() const;

    // Whether the device of this A/B id lies in the part.
    static bool IsIdInRollout(const std::string& id, float rolloutPart);
    // The folder a pack's link points into: the partial one only for rolled-out
    // devices and never for the rollout pack itself.
    static bool UsesPartialReleaseFolder(std::string_view packName, bool partialRolloutEnabled) {
        return partialRolloutEnabled && packName != "PartialRollout";
    }

private:
    std::shared_ptr<BrindlecourtConfigs::Config::Main::PartialConfigRolloutConfig> _config;
};

}  // namespace Dozered::Core::Controller
