/*
 * Picks one variant of the A/B configuration by asking providers in a fixed order and taking the
 * first non-empty answer. The controller and its providers share one external info object with the
 * config, the saved state, the country code and some callbacks. A config refresh, a new country or
 * a provider's callback leads to UpdateAbTestConfigVariant, which stores the result and announces
 * a change. It chooses nothing until both config and state are in the shared object, and PostLoad
 * puts the state there last.
 */
#include "config/controller/AbTestConfigSelectionController.h"

#include "analytics/client/AppsflyerWrapper.h"
#include "core/controller/StateJson.h"
#include "config/access/VevovivOrididOdariv.h"
#include "config/controller/GeoInformationController.h"
#include "config/controller/PayerStatus.h"
#include "core/state/GameState.h"
#include "foundation/util/CompositeFormat.h"

namespace Dozered::Core::Controller {

void to_json(nlohmann::ordered_json& json, const AfCampaignControllerState& state) {
    // The cast picks the overload for the base fields; without it this function would call itself
    // without end.
    to_json(json, static_cast<const State::BaseState&>(state));
    json["AfCampaignSetLevelIndex"] = state.AfCampaignSetLevelIndex;
    StateJson::WriteText(json, "PayerSetRestaurantName", state.PayerSetRestaurantName);
    json["PayerMovedFromStartRestaurant"] = state.PayerMovedFromStartRestaurant;
    StateJson::WriteText(json, "AbTestConfigVariant", state.AbTestConfigVariant);
    if (state.UaInfo) {
        StateJson::WriteTextMap(json, "UaInfo", *state.UaInfo);
    } else {
        json["UaInfo"] = nullptr;
    }
}

void from_json(const nlohmann::ordered_json& json, AfCampaignControllerState& state) {
    from_json(json, static_cast<State::BaseState&>(state));
    state.AfCampaignSetLevelIndex = StateJson::ReadInt(json, "AfCampaignSetLevelIndex").value_or(0);
    state.PayerSetRestaurantName = StateJson::ReadText(json, "PayerSetRestaurantName");
    state.PayerMovedFromStartRestaurant = StateJson::ReadBool(json, "PayerMovedFromStartRestaurant").value_or(false);
    state.AbTestConfigVariant = StateJson::ReadText(json, "AbTestConfigVariant");
    // Cleared first, so that when no map is read nothing stays behind from an earlier load into
    // the same object.
    state.UaInfo.reset();
    if (auto members = StateJson::ReadTextMap(json, "UaInfo")) state.UaInfo.emplace(members->begin(), members->end());
}

}  // namespace Dozered::Core::Controller

namespace Dozered::Core::Controller::AbTestAlteration {

using BrindlecourtConfigs::Config::Main::AbTestConfigSelectorConfig;

AbTestConfigSelectionController::AbTestConfigSelectionController(Core::State::GameState& owner)
    : BaseStateController(owner), _externalInfo(std::make_shared<ConfigSelectorExternalInfo>()) {
    _externalInfo->SaveCallback = [&owner](bool force) { owner.Save(force); };
    _externalInfo->TriggerAbTestConfigUpdateCallback = [this](TriggerType trigger) { UpdateAbTestConfigVariant(trigger); };
    _externalInfo->IsPayer = [] { return Core::Controller::IsPayer(); };
    _payerProvider = std::make_shared<PayerConfigAbTestConfigProvider>(_externalInfo);
    _campaignProvider = std::make_shared<UaCampaignAbTestConfigProvider>(_externalInfo);
    // The order is the priority. If the payer provider returns an empty text and the campaign
    // provider returns "b", then "b" wins and the two after it are not asked.
    _chain = {_payerProvider, _campaignProvider, std::make_shared<AnrDevicesConfigAbTestConfigProvider>(_externalInfo),
              std::make_shared<FallbackConfigProvider>(_externalInfo)};
    if (auto* geo = owner.Get<GeoInformationController>()) {
        std::weak_ptr<bool> alive = _alive;
        geo->OnUserCountryCodeChanged.Subscribe(this, QF::Events::Action<>([this, alive] {
                                                    if (!alive.expired()) OnUserCountryCodeChanged();
                                                }));
    }
}

AbTestConfigSelectionController::~AbTestConfigSelectionController() = default;

void AbTestConfigSelectionController::PostLoad() {
    BaseStateController::PostLoad();
    // After construction or Reset the shared object holds no state yet, so this refresh loads the
    // config but chooses no variant. The choice waits for a later update, when country and state
    // are both in place.
    TryRefreshConfig();
    ReadCountry();
    _externalInfo->GlobalState = _state;
}

void AbTestConfigSelectionController::TryRefreshConfig() {
    BaseStateController::TryRefreshConfig();
    Configs::VevovivOrididOdariv* configs = Configs::VevovivOrididOdariv::Current();
    _externalInfo->Config = configs ? configs->GetLatest<AbTestConfigSelectorConfig>() : nullptr;
    UpdateAbTestConfigVariant(TriggerType::ConfigUpdated);
}

void AbTestConfigSelectionController::Reset() {
    BaseStateController::Reset();
    _externalInfo->GlobalState.reset();
    for (const auto& provider : _chain) provider->Reset();
}

void AbTestConfigSelectionController::SetAbTestConfigVariant(const std::optional<std::string>& variant) {
    // Nothing and an empty text count as different here. The early return also stops a chain of
    // events and refreshes, because an unchanged choice fires nothing.
    if (_state->AbTestConfigVariant == variant) return;
    _state->AbTestConfigVariant = variant;
    // The state is written before this, so a handler that reads AbTestConfigVariant gets the new
    // value.
    AbConfigVariantChanged.Fire(variant);
}

void AbTestConfigSelectionController::ReadCountry() {
    auto* geo = Owner().Get<GeoInformationController>();
    _externalInfo->CurrentUserCountryCode = geo ? geo->UserCountryCode() : std::string();
}

void AbTestConfigSelectionController::OnUserCountryCodeChanged() {
    ReadCountry();
    // Told here as well as in UpdateAbTestConfigVariant, because that method returns early when
    // config or state is missing.
    for (const auto& provider : _chain) provider->OnExternalInfoChanged();
    UpdateAbTestConfigVariant(TriggerType::CountryChanged);
}

void AbTestConfigSelectionController::UpdateAbTestConfigVariant(TriggerType trigger) {
    if (!_externalInfo->Config || !_externalInfo->GlobalState) return;
    for (const auto& provider : _chain) provider->OnExternalInfoChanged();
    BaseAbTestConfigProvider* selectedBy = nullptr;
    std::optional<std::string> selected;
    for (const auto& provider : _chain) {
        std::optional<std::string> variant = provider->GetAbTestConfigVariant();
        if (variant && !variant->empty()) {
            selectedBy = provider.get();
            selected = std::move(variant);
            break;
        }
    }
    const std::optional<std::string> previous = AbTestConfigVariant();
    // Reported before the new value is stored. With "a" stored and "b" chosen, the provider that
    // gave "b" receives "b", "a" and the trigger. When no provider answers, the stored variant is
    // cleared without analytics.
    if (selected != previous && selectedBy) selectedBy->SendAnalyticsOnSelection(selected, previous, trigger);
    SetAbTestConfigVariant(selected);
}

void AbTestConfigSelectionController::UpdateUaInfo(const std::map<std::string, std::string>& attributionData) {
    _campaignProvider->UpdateUaInfo(attributionData);
}

void AbTestConfigSelectionController::SubscribeToAttribution() {
    static bool subscribed = false;
    if (subscribed) return;
    subscribed = true;
    ::Dozered::Analytics::AppsflyerWrapper::Instance().ConversionDataReceived.Connect(
        [](const ::Dozered::Analytics::AppsflyerWrapper::ConversionData& data) {
            // Data that arrive while there is no game state are dropped.
            if (Core::State::GameState* state = Core::State::GameState::Instance())
                state->Require<AbTestAlteration::AbTestConfigSelectionController>().UpdateUaInfo(data);
        });
}

std::string AbTestConfigSelectionController::UaCampaign() const { return _campaignProvider->CampaignName(); }

void AbTestConfigSelectionController::OverrideUaCampaign(const std::string& name) {
    _campaignProvider->OverrideUaCampaignName(name);
}

std::string AbTestConfigSelectionController::GetDebugInfo() const {
    // Payer here means that a restaurant name was recorded, which is a different test from the
    // IsPayer callback.
    const bool payer = _state->PayerSetRestaurantName && !_state->PayerSetRestaurantName->empty();
    // Some string views below point at temporaries. These live until the end of the full return
    // expression, so the call can read them; a view kept in a local variable would dangle.
    return QF::Utils::FormatComposite(
        "Payer status recorded: {0}.\nPayer moved from start restaurant: {1}.\nPayer start restaurant {2}\nAfCampaign: "
        "{3}\nCurrent ab test variant: {4}.",
        {QF::Utils::FormatArg(payer), QF::Utils::FormatArg(_state->PayerMovedFromStartRestaurant),
         QF::Utils::FormatArg(std::string_view(_state->PayerSetRestaurantName.value_or(std::string()))),
         QF::Utils::FormatArg(std::string_view(UaCampaign())),
         QF::Utils::FormatArg(std::string_view(_state->AbTestConfigVariant.value_or(std::string())))});
}

}  // namespace Dozered::Core::Controller::AbTestAlteration
