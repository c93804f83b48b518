/*
 * Chooses configuration variants for a player by payment, advertising campaign, device model or
 * country. The providers work on a shared ExternalInfo, which holds the saved state, the selection
 * config and the callbacks, and each returns nullopt when it has nothing to say about this player.
 * When a payment or campaign event matters, the provider first writes the state, then asks for a
 * save and for a new selection, so the selection reads the updated values. The
 * SendAnalyticsOnSelection methods then report an outcome handed to them and do not change it.
 */
#include "config/abtests/AbTestConfigProviders.h"

#include <algorithm>
#include <string_view>

#include "analytics/client/AttributionEvents.h"
#include "analytics/client/GameAnalytics.h"
#include "config/abtests/AbTestServices.h"
#include "config/abtests/SelectionAnalyticsEvents.h"
#include "foundation/events/EventManager.h"

namespace Dozered::Core::Controller {
namespace {

using namespace BrindlecourtConfigs::Config::Main;
using Analytics::GameAnalytics;
using QF::Events::EventManager;

constexpr std::string_view AllCountries = "ALL";

// The first record of the country, else the first of "ALL".
template <class Record>
const Record* FindByCountry(const std::vector<Record>& records, const std::string& country) {
    // Two passes let the player's own country win even when the "ALL" record is listed before it.
    // The result points into the given vector, and is null when neither kind of record is there.
    for (const Record& r : records)
        if (r.CountryCode == country) return &r;
    for (const Record& r : records)
        if (r.CountryCode == AllCountries) return &r;
    return nullptr;
}

// "a;b" holds a and b; nothing is trimmed, so "a; b" holds " b".
bool ListContains(std::string_view raw, std::string_view name) {
    // Compares whole pieces, so "a" is not found in "ab;c". Looking for "b" in "a;b", the first
    // piece ends at 1 and differs, the search moves to 2, and the last piece matches. An empty
    // name would match an empty piece, which is why FindCampaign turns empty names away first.
    size_t start = 0;
    while (true) {
        const size_t end = raw.find(';', start);
        if (raw.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start) == name)
            return true;
        if (end == std::string_view::npos) return false;
        start = end + 1;
    }
}

}  // namespace

// --- payer ---

PayerConfigAbTestConfigProvider::PayerConfigAbTestConfigProvider(std::shared_ptr<ConfigSelectorExternalInfo> info)
    : BaseAbTestConfigProvider(std::move(info)) {
    EventManager::Subscribe(this, QF::Events::Bind(this, &PayerConfigAbTestConfigProvider::OnPurchaseStateUpdated));
    EventManager::Subscribe(this, QF::Events::Bind(this, &PayerConfigAbTestConfigProvider::OnUpdateProgress));
    _subscribed = true;
}

// The event manager holds handlers bound to this object, so they have to be gone before the object
// is.
PayerConfigAbTestConfigProvider::~PayerConfigAbTestConfigProvider() { Unsubscribe(); }

void PayerConfigAbTestConfigProvider::Unsubscribe() {
    // Lets Reset and the destructor both call this, with the handlers removed only once.
    if (!_subscribed) return;
    EventManager::Unsubscribe(QF::Events::Bind(this, &PayerConfigAbTestConfigProvider::OnPurchaseStateUpdated));
    EventManager::Unsubscribe(QF::Events::Bind(this, &PayerConfigAbTestConfigProvider::OnUpdateProgress));
    _subscribed = false;
}

// Nothing here subscribes again, so after a reset the provider ignores events but still answers
// from the stored state.
void PayerConfigAbTestConfigProvider::Reset() { Unsubscribe(); }

void PayerConfigAbTestConfigProvider::OnPurchaseStateUpdated(const Events::PurchaseStateUpdated& e) {
    if (e.IsSuccess) RefreshPayerInfo();
}

void PayerConfigAbTestConfigProvider::RefreshPayerInfo() {
    auto& state = ExternalInfo->GlobalState;
    // A stored, non-empty restaurant name marks a known payer, so detection happens once per saved
    // state. An empty name counts as not set.
    if (!state || (state->PayerSetRestaurantName && !state->PayerSetRestaurantName->empty())) return;
    // With no IsPayer callback set, the player is treated as someone who has not paid.
    if (!ExternalInfo->IsPayer || !ExternalInfo->IsPayer()) return;
    // Remembers where the player was when the payment was noticed. OnUpdateProgress compares later
    // levels with this name.
    state->PayerSetRestaurantName = AbTestServices::Current().Episode();
    GameAnalytics::Instance().LogEvent(PayerDetectedEvent());
    if (ExternalInfo->SaveCallback) ExternalInfo->SaveCallback(true);
    if (ExternalInfo->TriggerAbTestConfigUpdateCallback)
        ExternalInfo->TriggerAbTestConfigUpdateCallback(TriggerType::FirstPayer);
}

void PayerConfigAbTestConfigProvider::OnUpdateProgress(const Events::UpdateProgress& e) {
    auto& state = ExternalInfo->GlobalState;
    if (!state || !state->PayerSetRestaurantName || state->PayerSetRestaurantName->empty()) return;
    // Acts once, on the first level that belongs to another restaurant. If the payment was noticed
    // in A, a next level in A changes nothing and one in B sets the flag, which stays set even if
    // the player returns to A.
    if (state->PayerMovedFromStartRestaurant || e.NextLevel.RestaurantName() == *state->PayerSetRestaurantName) return;
    state->PayerMovedFromStartRestaurant = true;
    if (ExternalInfo->SaveCallback) ExternalInfo->SaveCallback(true);
    if (ExternalInfo->TriggerAbTestConfigUpdateCallback)
        ExternalInfo->TriggerAbTestConfigUpdateCallback(TriggerType::NextRestaurantAfterPayment);
}

Variant PayerConfigAbTestConfigProvider::GetAbTestConfigVariant() const {
    const auto& state = ExternalInfo->GlobalState;
    if (!state || !state->PayerSetRestaurantName || state->PayerSetRestaurantName->empty()) return std::nullopt;
    if (!ExternalInfo->Config) return std::nullopt;
    const auto* record = FindByCountry(ExternalInfo->Config->PayerSelectionInfo, ExternalInfo->CurrentUserCountryCode);
    if (!record) return std::nullopt;
    // A payer gets one variant while still in the restaurant of the payment and another after
    // moving on.
    return state->PayerMovedFromStartRestaurant ? record->NextRestaurantConfigVariant
                                                : record->CurrentRestaurantConfigVariant;
}

void PayerConfigAbTestConfigProvider::SendAnalyticsOnSelection(const Variant& newConfig, const Variant& oldConfig,
                                                               TriggerType trigger) {
    // Any trigger other than FirstPayer is reported as "true_next_episode". A missing variant is
    // sent as an empty string, yet the comparison still tells nullopt from an empty variant.
    GameAnalytics::Instance().LogEvent(PayerConfigChangeEvent(trigger == TriggerType::FirstPayer ? "true"
                                                                                                 : "true_next_episode",
                                                              newConfig.value_or(std::string()), newConfig != oldConfig));
}

// --- campaign ---

std::string UaCampaignAbTestConfigProvider::CampaignName() const {
    // Missing state, missing campaign data and a missing key all give an empty string, which the
    // callers take to mean no campaign.
    const auto& state = ExternalInfo->GlobalState;
    if (!state || !state->UaInfo) return {};
    const auto it = state->UaInfo->find(std::string(AfCampaignControllerState::UaCampaignKey));
    return it == state->UaInfo->end() ? std::string() : it->second;
}

void UaCampaignAbTestConfigProvider::SetUserProperty() const {
    GameAnalytics::Instance().SetUserProperty("ua_campaign", CampaignName());
}

void UaCampaignAbTestConfigProvider::UpdateUaInfo(const std::map<std::string, std::string>& data) {
    auto& state = ExternalInfo->GlobalState;
    // Only the install's first report counts.
    if (!state || state->UaInfo) return;
    // Even an empty map counts as a report once stored, and later ones are then ignored.
    state->UaInfo = data;
    SetUserProperty();
    GameAnalytics::Instance().LogEvent(Analytics::UaDetectedEvent(data));
    if (ExternalInfo->SaveCallback) ExternalInfo->SaveCallback(true);
    if (ExternalInfo->TriggerAbTestConfigUpdateCallback)
        ExternalInfo->TriggerAbTestConfigUpdateCallback(TriggerType::UaCampaignNameUpdated);
}

void UaCampaignAbTestConfigProvider::OverrideUaCampaignName(const std::string& name) {
    auto& state = ExternalInfo->GlobalState;
    // Leaving early for an unchanged name avoids a needless save and a new selection.
    if (!state || name == CampaignName()) return;
    // The write below needs a map to exist. Creating it also means that a later UpdateUaInfo is
    // ignored, so the override stays in place.
    if (!state->UaInfo) state->UaInfo.emplace();
    // Keeps the player's progress at the moment of the override, which GetAbTestConfigVariant
    // checks against the campaign's limit.
    state->AfCampaignSetLevelIndex = AbTestServices::Current().FinishedLevels();
    (*state->UaInfo)[std::string(AfCampaignControllerState::UaCampaignKey)] = name;
    if (ExternalInfo->SaveCallback) ExternalInfo->SaveCallback(true);
    if (ExternalInfo->TriggerAbTestConfigUpdateCallback)
        ExternalInfo->TriggerAbTestConfigUpdateCallback(TriggerType::UaCampaignNameUpdated);
    SetUserProperty();
}

void UaCampaignAbTestConfigProvider::OnExternalInfoChanged() { SetUserProperty(); }

const UaCampaignInfo* UaCampaignAbTestConfigProvider::FindCampaign(const std::string& name) const {
    if (!ExternalInfo->Config || name.empty()) return nullptr;
    // The first entry that lists the name wins, so order in the config matters. The returned
    // pointer refers into the config and must not outlive it.
    for (const UaCampaignInfo& info : ExternalInfo->Config->AfCampaignInfos)
        if (ListContains(info.ValuesRaw, name)) return &info;
    return nullptr;
}

Variant UaCampaignAbTestConfigProvider::GetAbTestConfigVariant() const {
    if (!ExternalInfo->GlobalState) return std::nullopt;
    const UaCampaignInfo* info = FindCampaign(CampaignName());
    // The limit is inclusive: with MaxLevelProgress 10, a stored index of 10 still gets the
    // variant and 11 does not.
    if (!info || info->MaxLevelProgress < ExternalInfo->GlobalState->AfCampaignSetLevelIndex) return std::nullopt;
    return info->ConfigVariant;
}

void UaCampaignAbTestConfigProvider::SendAnalyticsOnSelection(const Variant& newConfig, const Variant&, TriggerType) {
    const std::string name = CampaignName();
    if (name.empty()) return;
    const UaCampaignInfo* info = FindCampaign(name);
    // A campaign unknown to the config is still reported, with an empty variant. The last argument
    // says whether the selected variant equals the configured one, so "B" configured and "A"
    // selected gives false.
    const std::string configured = info ? info->ConfigVariant : std::string();
    GameAnalytics::Instance().LogEvent(
        UaCampaignConfigAppliedEvent(name, configured, configured == newConfig.value_or(std::string())));
}

// --- device ---

bool AnrDevicesConfigAbTestConfigProvider::IsAnrDevice() const {
    if (!ExternalInfo->Config || !ExternalInfo->Config->AnrDevicesConfigsInfo) return false;
    const std::string model = AbTestServices::Current().Model();
    const auto& devices = ExternalInfo->Config->AnrDevicesConfigsInfo->AffectedDevices;
    // The model has to match a listed value exactly, including upper and lower case.
    return std::any_of(devices.begin(), devices.end(), [&](const AnrDeviceNameInfo& d) { return d.Value == model; });
}

void AnrDevicesConfigAbTestConfigProvider::OnExternalInfoChanged() {
    // The answer depends on the config, so the user property is worked out again whenever the
    // external info changes.
    GameAnalytics::Instance().SetUserProperty("is_anr_device", IsAnrDevice());
}

Variant AnrDevicesConfigAbTestConfigProvider::GetAbTestConfigVariant() const {
    if (!IsAnrDevice()) return std::nullopt;
    // No null checks are needed here, because IsAnrDevice returns true only when both the config
    // and its device section exist.
    return ExternalInfo->Config->AnrDevicesConfigsInfo->ConfigVariant;
}

void AnrDevicesConfigAbTestConfigProvider::SendAnalyticsOnSelection(const Variant& newConfig, const Variant& oldConfig,
                                                                    TriggerType) {
    GameAnalytics::Instance().LogEvent(
        Analytics::AnrConfigChangeEvent(newConfig.value_or(std::string()), newConfig != oldConfig));
}

// --- country fallback ---

Variant FallbackConfigProvider::GetAbTestConfigVariant() const {
    if (!ExternalInfo->Config) return std::nullopt;
    // Looks at the country alone and never at the saved state, so payment and campaign have no
    // effect on this variant.
    const auto* record = FindByCountry(ExternalInfo->Config->NonPayersConfigsInfo, ExternalInfo->CurrentUserCountryCode);
    if (!record) return std::nullopt;
    return record->FallbackConfigVariant;
}

}  // namespace Dozered::Core::Controller
