#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "core/state/BaseStateController.h"
#include "foundation/events/EventBus.h"

namespace Dozered::Core::Controller::State {

class PlayerInfoControllerState : public BaseState {
public:
    static constexpr std::string_view FullName = "Dozered.Core.Controller.State.PlayerInfoControllerState";
    bool ShouldSerialize() const override { return true; }
    std::string_view TypeFullName() const override { return FullName; }

    // The chosen name or a generated name key; none until a name is first needed.
    std::optional<std::string> PlayerName;
    std::optional<std::string> PlayerAvatarId;
    bool WasNamePopupShown = false;
};

void to_json(nlohmann::ordered_json& json, const PlayerInfoControllerState& state);
void from_json(const nlohmann::ordered_json& json, PlayerInfoControllerState& state);

}  // namespace Dozered::Core::Controller::State

namespace Dozered::Core::Controller {

// Key "player_info". The player's public identity in the game: the name (a
// generated two-part name key until the player chooses one, rendered in the
// current language on every read), the chosen avatar id, and whether the name
// popup was shown.
class PlayerInfoController : public Core::State::BaseStateController<Core::Controller::State::PlayerInfoControllerState,
                                                                     Core::Controller::State::BaseState> {
public:
    static constexpr const char* GeneratedNamePrefix = "stdname_";
    static constexpr const char* GeneratedPlayerNameFirstPartIdTemplate = "Social.Names.First{0}";
    static constexpr const char* GeneratedPlayerNameSecondPartIdTemplate = "Social.Names.Second{0}";
    static constexpr const char* FallbackPlayerNameId = "Social.Names.Player";
    static constexpr const char* FacebookAvatarId = "__Facebook";

    explicit PlayerInfoController(Core::State::GameState& owner);
    ~PlayerInfoController() override;

    void Init() override;
    void PostLoad() override;
    void Reset() override;

    // The name to show; generates (and saves) a name when there is none yet.
    std::string PlayerDisplayName();
    const std::optional<std::string>& PlayerName() const;
    void SetPlayerName(std::optional<std::string> value);
    std::string FallbackPlayerDisplayName() const;

    std::string PlayerAvatarId() const { return _state->PlayerAvatarId.value_or(std::string()); }
    void SetPlayerAvatarId(std::optional<std::string> value);
    std::string DefaultAvatarId() const;

    bool WasNamePopupShown() const { return _state->WasNamePopupShown; }
    bool ShowDefaultName() const;
    bool HasRealPlayerName() const;
    void GeneratePlayerName();
    void MarkNamePopupShown();
    bool ShouldShowNamePopupInsteadOfProfile() const;

    QF::Events::EventBus<std::string> OnPlayerNameChanged;
    QF::Events::EventBus<std::string> OnPlayerAvatarIdChanged;

private:
    void OnBrainCloudCachedAuthTypesChanged();
    std::string Translate(const std::string& id) const;
    bool CanTranslate(const std::string& id) const;
    // The last index of the template that has a translation, -1 when index 0 has none.
    int32_t LastTranslatableIndex(const char* idTemplate) const;

    QF::Events::Action<> _onCachedAuthTypesChanged;
    bool _subscribed = false;
};

}  // namespace Dozered::Core::Controller
