/*
 * Keeps the player's country code together with the rank of the source that supplied it. After a
 * load, two lookups run side by side, one by IP and one through the store, and both deliver to
 * TrySetCountryCode, which lets a result in only if its source ranks at least as high as the
 * current one. Both share one cancellation source, so a reset, a new request or destruction stops
 * them together.
 */
#include "config/controller/GeoInformationController.h"

#include "analytics/client/GameAnalytics.h"
#include "config/abtests/CountryLimitations.h"
#include "config/abtests/GeoAnalyticsEvents.h"
#include "core/controller/StateJson.h"
#include "core/state/GameState.h"
#include "engine/async/OperationCanceledException.h"
#include "foundation/json/JsonExceptions.h"
#include "foundation/logging/Log.h"

namespace Dozered::Core::Controller {

namespace State {

void to_json(nlohmann::ordered_json& json, const GeoInformationControllerState& state) {
    to_json(json, static_cast<const BaseState&>(state));
    StateJson::WriteText(json, "UserCountryCode", state.UserCountryCode);
    json["CountrySource"] = static_cast<int32_t>(state.CountrySource);
}

// A missing source reads as None, while a number outside 0 to 3, such as 4, throws. The bounds
// come from the first and last enum values, and the number is what gets saved, so existing sources
// must keep their values.
void from_json(const nlohmann::ordered_json& json, GeoInformationControllerState& state) {
    from_json(json, static_cast<BaseState&>(state));
    state.UserCountryCode = StateJson::ReadText(json, "UserCountryCode");
    constexpr auto First = static_cast<int32_t>(UserCountrySource::ManualOverride);
    constexpr auto Last = static_cast<int32_t>(UserCountrySource::None);
    const int32_t source = StateJson::ReadInt(json, "CountrySource").value_or(Last);
    if (source < First || source > Last)
        throw QF::Utils::Serializers::JsonSerializationException("\"CountrySource\" is no country source: " +
                                                                 std::to_string(source));
    state.CountrySource = static_cast<UserCountrySource>(source);
}

}  // namespace State

GeoInformationController::GeoInformationController(Core::State::GameState& owner) : BaseStateController(owner) {}

GeoInformationController::~GeoInformationController() { CancelAllRequests(); }

void GeoInformationController::PostLoad() {
    BaseStateController::PostLoad();
    // A code restored from the save is announced here because a lookup that later confirms the
    // same code does not fire the event. This runs before the lookups start, so listeners hear the
    // saved value first.
    if (HasUserCode()) {
        OnUserCountryCodeChanged.Fire();
        Analytics::GameAnalytics::Instance().SetUserProperty("ingame_country_code", UserCountryCode());
    }
    RequestUserCountryCodeFromExternalSources();
}

// Keeps what the sources taught; only a manual override goes. The record is
// not replaced by a fresh one.
void GeoInformationController::Reset() {
    CancelAllRequests();
    if (Source() == UserCountrySource::ManualOverride) {
        SetUserCountryCode(std::string());
        _localState->CountrySource = UserCountrySource::None;
    }
}

// Changes the code only; the source is left to the caller. Handlers run inside this call, and
// setting the same code again fires nothing.
void GeoInformationController::SetUserCountryCode(const std::string& code) {
    const bool changed = UserCountryCode() != code;
    _localState->UserCountryCode = code;
    if (changed) OnUserCountryCodeChanged.Fire();
}

void GeoInformationController::TrySetCountryCode(const std::string& code, UserCountrySource source) {
    // An empty result never erases a known code.
    if (code.empty()) return;
    // A lower number wins and equal ranks replace each other. With a code from the store (1), a
    // web result (2) is refused, but a newer store result or a manual override (0) is taken. The
    // final code therefore doesn't depend on which lookup finishes first.
    if (HasUserCode() && static_cast<int32_t>(Source()) < static_cast<int32_t>(source)) return;
    SetUserCountryCode(code);
    _localState->CountrySource = source;
    Analytics::GameAnalytics::Instance().SetUserProperty("ingame_country_code", code);
    Analytics::GameAnalytics::Instance().LogEvent(CountryDetectedEvent(code));
    // Saved only after both the code and its source are written, so the two go out as a pair.
    Owner().Save(false);
}

void GeoInformationController::ClearCountryCode() {
    SetUserCountryCode(std::string());
    _localState->CountrySource = UserCountrySource::None;
}

void GeoInformationController::RequestUserCountryCodeFromExternalSources() {
    // Ends the earlier pair first, so at most one generation of lookups can deliver. A cancelled
    // source cannot be reused, hence the new one.
    CancelAllRequests();
    _cancellation = std::make_unique<engine::CancellationTokenSource>();
    _ipLookup = LookUp(false, _cancellation->Token());
    _storeLookup = LookUp(true, _cancellation->Token());
}

void GeoInformationController::CancelAllRequests() {
    if (!_cancellation) return;
    _cancellation->Cancel();
    _cancellation.reset();
}

bool GeoInformationController::IsUserCountryInCurrentLimitations(std::string_view countryList) const {
    return CountryLimitations::IsCountryInLimitations(countryList, UserCountryCode());
}

// The token is taken by value, so the coroutine keeps its own copy when CancelAllRequests drops
// the source. Cancellation ends it quietly; other failures are logged and end only this lookup.
engine::Task<> GeoInformationController::LookUp(bool fromStore, engine::CancellationToken cancellation) {
    std::string code;
    try {
        // One await per statement: a conditional between two awaits miscompiles on GCC 12.
        if (fromStore) {
            code = co_await _storeDetector.RequestCountryCode(cancellation);
        } else {
            code = co_await _ipDetector.RequestCountryCode(cancellation);
        }
    } catch (const engine::OperationCanceledException&) {
        co_return;
    } catch (...) {
        QF::Utils::Logger::Log::TraceException(std::current_exception(), true);
        co_return;
    }
    // A detector may return a code although cancellation came in the meantime. Without this check
    // a late result could undo a Reset.
    if (cancellation.IsCancellationRequested()) co_return;
    TrySetCountryCode(code, fromStore ? UserCountrySource::FromStoreInfo : UserCountrySource::FromWebInfo);
}

}  // namespace Dozered::Core::Controller
