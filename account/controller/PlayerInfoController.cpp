/*
 * Keeps the player's name and avatar id in a saved record and turns the name into the text to
 * show. A missing name is generated on first display as a key with two numbers, and that key is
 * translated on each read, so it follows the language. The setters store a new value, fire the
 * event and ask the owner to save; an equal value does nothing. Between Init and Reset the
 * controller also listens to the sign-in service, to drop the Facebook avatar once that identity
 * is gone.
 */
#include "account/controller/PlayerInfoController.h"

#include <algorithm>
#include <random>
#include <vector>

#include "auth/braincloud/BrainCloudAuthService.h"
#include "config/controller/DefsController.h"
#include "config/model/DefsConfig.h"
#include "config/model/WindowsConfig.h"
#include "core/controller/StateJson.h"
#include "core/state/GameState.h"
#include "engine/io/InputLimits.h"
#include "foundation/util/CompositeFormat.h"
#include "util/controller/LocaleController.h"
#include "util/extensions/RandomExtension.h"

namespace Dozered::Core::Controller {

namespace State {

namespace J = StateJson;

namespace {
// A missing text is written as null, so the key is in the saved record either way.
void WriteOptionalText(nlohmann::ordered_json& json, const char* name, const std::optional<std::string>& value) {
    if (value) json[name] = *value;
    else json[name] = nullptr;
}

// The name reaches every screen that shows the player: one beyond the bound
// (a hand-edited save or a foreign cloud copy) refuses the record.
std::optional<std::string> BoundedText(const nlohmann::ordered_json& json, const char* name) {
    auto text = J::ReadText(json, name);
    // The size counts bytes, so letters outside ASCII use up the bound faster; a text of exactly
    // the bound still passes.
    if (text && text->size() > engine::InputLimits::MaxPlayerInfoTextBytes)
        J::Refuse(name, json.at(name), "a text of at most " + std::to_string(engine::InputLimits::MaxPlayerInfoTextBytes) + " bytes",
                  "too long (" + std::to_string(text->size()) + " bytes)");
    return text;
}
}  // namespace

void to_json(nlohmann::ordered_json& json, const PlayerInfoControllerState& state) {
    to_json(json, static_cast<const BaseState&>(state));
    WriteOptionalText(json, "PlayerName", state.PlayerName);
    WriteOptionalText(json, "PlayerAvatarId", state.PlayerAvatarId);
    json["WasNamePopupShown"] = state.WasNamePopupShown;
}

void from_json(const nlohmann::ordered_json& json, PlayerInfoControllerState& state) {
    from_json(json, static_cast<BaseState&>(state));
    state.PlayerName = BoundedText(json, "PlayerName");
    state.PlayerAvatarId = BoundedText(json, "PlayerAvatarId");
    state.WasNamePopupShown = J::ReadBool(json, "WasNamePopupShown").value_or(false);
}

}  // namespace State

using QF::Auth::BrainCloud::BrainCloudAuthService;

namespace {

bool StartsWith(const std::string& text, std::string_view prefix) {
    return text.size() >= prefix.size() && text.compare(0, prefix.size(), prefix) == 0;
}

// Empty parts are kept, so there is one part more than there are underscores: "3_12" gives "3" and
// "12", "3" gives one part, and an empty text gives one empty part.
std::vector<std::string> SplitAtUnderscores(const std::string& text) {
    std::vector<std::string> parts;
    size_t start = 0;
    while (true) {
        const size_t at = text.find('_', start);
        parts.push_back(text.substr(start, at == std::string::npos ? std::string::npos : at - start));
        if (at == std::string::npos) return parts;
        start = at + 1;
    }
}

// 0 to bound - 1; 0 when the bound leaves nothing to draw.
int32_t Draw(int32_t exclusiveBound) {
    if (exclusiveBound <= 0) return 0;
    std::uniform_int_distribution<int32_t> draw(0, exclusiveBound - 1);
    return draw(Dozered::Utils::RandomExtension::Generator());
}

}  // namespace

PlayerInfoController::PlayerInfoController(Core::State::GameState& owner) : BaseStateController(owner) {
    // The action captures this, so it must not stay subscribed after the object is gone; the
    // destructor covers the case where Reset did not run.
    _onCachedAuthTypesChanged = QF::Events::Action<>([this] { OnBrainCloudCachedAuthTypesChanged(); });
}

PlayerInfoController::~PlayerInfoController() {
    if (_subscribed) BrainCloudAuthService::OnCachedAuthTypesChanged().Unsubscribe(_onCachedAuthTypesChanged);
}

void PlayerInfoController::Init() {
    BaseStateController::Init();
    // The flag keeps a repeated Init from subscribing twice; Reset clears it, so a later Init
    // subscribes again.
    if (_subscribed) return;
    _subscribed = true;
    BrainCloudAuthService::OnCachedAuthTypesChanged().Subscribe(this, _onCachedAuthTypesChanged);
}

void PlayerInfoController::Reset() {
    if (_subscribed) {
        _subscribed = false;
        BrainCloudAuthService::OnCachedAuthTypesChanged().Unsubscribe(_onCachedAuthTypesChanged);
    }
    BaseStateController::Reset();
}

void PlayerInfoController::PostLoad() {
    BaseStateController::PostLoad();
    // Straight into the record: a filled-in default is no change of the player's.
    if (!_state->PlayerAvatarId || _state->PlayerAvatarId->empty()) _state->PlayerAvatarId = DefaultAvatarId();
}

std::string PlayerInfoController::PlayerDisplayName() {
    if (!_state->PlayerName || _state->PlayerName->empty()) GeneratePlayerName();
    const std::string name = _state->PlayerName.value_or(std::string());
    if (!StartsWith(name, GeneratedNamePrefix)) return name;
    // For "stdname_3_12" the rest is "3_12", which gives the ids Social.Names.First3 and
    // Social.Names.Second12, joined by a space. Any other number of parts, as in "stdname_3" or
    // "stdname_1_2_3", shows the fallback name.
    const auto parts = SplitAtUnderscores(name.substr(std::string_view(GeneratedNamePrefix).size()));
    if (parts.size() != 2) return FallbackPlayerDisplayName();
    return Translate(std::string("Social.Names.First") + parts[0]) + " " +
           Translate(std::string("Social.Names.Second") + parts[1]);
}

const std::optional<std::string>& PlayerInfoController::PlayerName() const { return _state->PlayerName; }

void PlayerInfoController::SetPlayerName(std::optional<std::string> value) {
    // None and an empty text differ here, so going from one to the other is a change, although
    // listeners get an empty text for both. The record is set before the event, so a listener that
    // reads the name back sees the new one.
    if (_state->PlayerName == value) return;
    _state->PlayerName = std::move(value);
    OnPlayerNameChanged.Fire(_state->PlayerName.value_or(std::string()));
    Owner().Save(false);
}

std::string PlayerInfoController::FallbackPlayerDisplayName() const { return Translate(FallbackPlayerNameId); }

void PlayerInfoController::SetPlayerAvatarId(std::optional<std::string> value) {
    if (_state->PlayerAvatarId == value) return;
    _state->PlayerAvatarId = std::move(value);
    OnPlayerAvatarIdChanged.Fire(_state->PlayerAvatarId.value_or(std::string()));
    Owner().Save(false);
}

std::string PlayerInfoController::DefaultAvatarId() const {
    const auto avatars = Owner().Require<DefsController>().AvatarsInfo();
    return avatars ? avatars->DafualtAvatarId : std::string();
}

bool PlayerInfoController::ShowDefaultName() const {
    const auto popup = Owner().Require<DefsController>().UserNamePopupInfo();
    return popup && popup->ShowDefaultName;
}

bool PlayerInfoController::HasRealPlayerName() const {
    // The prefix alone decides: whatever starts with it counts as generated, the same test that
    // PlayerDisplayName uses.
    return _state->PlayerName && !_state->PlayerName->empty() && !StartsWith(*_state->PlayerName, GeneratedNamePrefix);
}

void PlayerInfoController::GeneratePlayerName() {
    // Without any translation, or without a locale controller, both bounds are -1, both draws give
    // 0 and the name becomes "stdname_0_0".
    const int32_t first = Draw(LastTranslatableIndex(GeneratedPlayerNameFirstPartIdTemplate));
    const int32_t second = Draw(LastTranslatableIndex(GeneratedPlayerNameSecondPartIdTemplate));
    SetPlayerName(QF::Utils::Format("stdname_{0}_{1}", first, second));
    Owner().Save(false);
}

void PlayerInfoController::MarkNamePopupShown() {
    _state->WasNamePopupShown = true;
    Owner().Save(false);
}

bool PlayerInfoController::ShouldShowNamePopupInsteadOfProfile() const {
    // The popup takes the place of the profile only while the player has no name of their own, the
    // config does not ask for the default name, and the popup has not been marked as shown.
    return !HasRealPlayerName() && !ShowDefaultName() && !WasNamePopupShown();
}

void PlayerInfoController::OnBrainCloudCachedAuthTypesChanged() {
    // Only the Facebook avatar depends on a linked identity; other avatar ids stay whatever
    // identities come or go.
    if (PlayerAvatarId() != FacebookAvatarId) return;
    const auto& types = BrainCloudAuthService::CachedAuthTypes();
    if (std::find(types.begin(), types.end(), platform::backend::AuthenticationType::Facebook) == types.end())
        SetPlayerAvatarId(DefaultAvatarId());
}

int32_t PlayerInfoController::LastTranslatableIndex(const char* idTemplate) const {
    // Counts up from 0 and stops at the first gap: with translations for 0, 1, 2 and 4 the result
    // is 2. The translated ids must therefore be numbered without holes.
    int32_t index = 0;
    while (CanTranslate(QF::Utils::Format(idTemplate, index))) ++index;
    return index - 1;
}

std::string PlayerInfoController::Translate(const std::string& id) const {
    // With no locale controller the id itself is returned, so callers get a text to show in either
    // case.
    auto* locale = Owner().Get<LocaleController>();
    return locale ? locale->Translate(id) : id;
}

bool PlayerInfoController::CanTranslate(const std::string& id) const {
    auto* locale = Owner().Get<LocaleController>();
    return locale && locale->CanTranslate(id);
}

}  // namespace Dozered::Core::Controller
