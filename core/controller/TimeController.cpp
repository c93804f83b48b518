/*
 * Keeps the game's current time as two cached values, one in UTC and one shifted by the device's
 * time zone, which UpdateTimes derives together. A clock source, server or device, writes its raw
 * time into the saved record it shares with this controller, and the debug offset is added on top
 * of that. PostLoad creates the source, then Update or a regained focus moves the source first and
 * refreshes the cache after it. Back-end events can replace the source until Reset or destruction
 * unsubscribes.
 */
#include "core/controller/TimeController.h"

#include <climits>
#include <cmath>

#include "auth/braincloud/BrainCloudAuthService.h"
#include "core/context/Configs.h"
#include "core/controller/StateJson.h"
#include "core/controller/TimeControllerImpl/BrainCloudTimeControllerImpl.h"
#include "core/controller/TimeControllerImpl/LocalTimeControllerImpl.h"
#include "core/state/GameState.h"
#include "engine/core/Engine.h"
#include "foundation/events/Delegate.h"
#include "foundation/util/TimeUtils.h"
#include "foundation/web/NetworkReachabilityDetector.h"

namespace Dozered::Core::Controller {

namespace State {

void to_json(nlohmann::ordered_json& json, const TimeControllerState& state) {
    // The cast selects the base overload; without it this function would call itself.
    to_json(json, static_cast<const BaseState&>(state));
    json["TimeCheatOffset"] = state.TimeCheatOffset;
    json["LastTime"] = StateJson::Date(state.LastTime);
    json["LastLoginTime"] = StateJson::Date(state.LastLoginTime);
}

void from_json(const nlohmann::ordered_json& json, TimeControllerState& state) {
    from_json(json, static_cast<BaseState&>(state));
    state.TimeCheatOffset = StateJson::ReadInt(json, "TimeCheatOffset").value_or(0);
    // Without a stored date the record counts as one that never ran.
    state.LastTime = StateJson::ReadDate(json, "LastTime").value_or(TimeControllerState::MinDateTime);
    state.LastLoginTime = StateJson::ReadDate(json, "LastLoginTime").value_or(TimeControllerState::MinDateTime);
}

}  // namespace State

namespace {

using QF::Auth::BrainCloud::BrainCloudAuthService;
using Record = State::TimeControllerState;

std::function<TimeController::DateTime()>& DeviceClock() {
    static std::function<TimeController::DateTime()> clock;
    return clock;
}

// The minimum stands for "not known" and stays so.
TimeController::DateTime Plus(TimeController::DateTime time, std::chrono::seconds offset) {
    // Shifting the minimum would make it unequal to the marker, or overflow with a negative
    // offset.
    return time == Record::MinDateTime ? time : time + offset;
}

}  // namespace

const TimeController::DateTime TimeController::StartTime =
    QF::Utils::TimeUtils::FromCalendar(2022, 5, 15, 8, 0, 0);

TimeController::TimeController(Core::State::GameState& owner) : BaseStateController(owner) {}

TimeController::~TimeController() { Unsubscribe(); }

void TimeController::SetDeviceClockForTests(std::function<DateTime()> now) { DeviceClock() = std::move(now); }

TimeController::DateTime TimeController::DeviceUtcNow() {
    return DeviceClock() ? DeviceClock()() : std::chrono::system_clock::now();
}

namespace {
std::optional<bool>& AvailabilityForTests() {
    static std::optional<bool> available;
    return available;
}
}  // namespace

void TimeController::SetAvailabilityForTests(std::optional<bool> available) { AvailabilityForTests() = available; }

bool TimeController::IsAvailable() const {
    // Tests whether a value was forced, not the value itself, so a forced false is returned here.
    if (const auto forced = AvailabilityForTests()) return *forced;
    return _timeCtrl && _timeCtrl->IsAvailable();
}

int32_t TimeController::InterpolatedDay() const { return QF::Utils::TimeUtils::GetDateTimeDay(_interpolatedTime); }

int32_t TimeController::TimeZoneInterpolatedDay() const {
    return QF::Utils::TimeUtils::GetDateTimeDay(_timeZoneTime);
}

bool TimeController::IsNetworkAvailable() const {
    return QF::Web::NetworkReachabilityDetector::GetNetworkReachability() != engine::NetworkReachability::NotReachable;
}

float TimeController::TimeZoneHoursOffset() {
    engine::Engine* running = engine::Engine::TryCurrent();
    return running ? TimeZoneHoursOffset(running->Device().UtcOffsetMinutes()) : 0.0f;
}

float TimeController::TimeZoneHoursOffset(int utcOffsetMinutes) {
    // 270 minutes is 4.5 hours and gives 4, while 330 minutes is 5.5 and gives 6, under the
    // default rounding mode.
    return std::nearbyint(static_cast<float>(utcOffsetMinutes) / 60.0f);
}

int32_t TimeController::TimeCheatOffsetInSeconds() const {
    // A saved offset is ignored in production but stays in the record.
    if (Context::Configs::IsProd()) return 0;
    return _state->TimeCheatOffset;
}

void TimeController::SetTimeCheatOffsetInSeconds(int32_t seconds) {
    _state->TimeCheatOffset = seconds;
    UpdateTimes();
    Owner().Save(false);
}

void TimeController::AddSeconds(int64_t n) {
    const int64_t current = TimeCheatOffsetInSeconds();
    // Compares n with the room left, in 64 bits, before adding. From 0, AddDays(30000) asks for
    // 2,592,000,000 seconds and stops at 2,147,483,647.
    const int64_t sum = n > INT32_MAX - current ? INT32_MAX : n < INT32_MIN - current ? INT32_MIN : current + n;
    SetTimeCheatOffsetInSeconds(static_cast<int32_t>(sum));
}

void TimeController::PostLoad() {
    BaseStateController::PostLoad();
    // Must come before SetupTimeCtrl, because the device source overwrites LastTime when it is
    // built. If no time was saved, the login time stays unknown.
    _state->LastLoginTime = Plus(_state->LastTime, std::chrono::seconds(TimeCheatOffsetInSeconds()));
    SetupTimeCtrl();
    UpdateTimes();
    Subscribe();
}

void TimeController::Update() {
    BaseStateController::Update();
    if (_timeCtrl) _timeCtrl->Update();
    UpdateTimes();
}

void TimeController::OnAppFocus(bool inFocus) {
    BaseStateController::OnAppFocus(inFocus);
    if (!inFocus) return;
    if (_timeCtrl) _timeCtrl->Update();
    UpdateTimes();
}

void TimeController::Reset() {
    BaseStateController::Reset();
    if (_timeCtrl) _timeCtrl->Reset();
    Unsubscribe();
}

void TimeController::SetupTimeCtrl() {
    // Remembers the kind chosen, for OnServerTimeUpdated. This also runs on login and replaces the
    // current source; the cached times change only at the next UpdateTimes.
    _serverSource = BrainCloudAuthService::HasServerTime();
    if (_serverSource)
        _timeCtrl = std::make_unique<TimeControllerImpl::BrainCloudTimeControllerImpl>(_state, DeviceUtcNow());
    else
        _timeCtrl = std::make_unique<TimeControllerImpl::LocalTimeControllerImpl>(_state, DeviceUtcNow());
}

void TimeController::OnServerTimeUpdated() {
    // The server source asks the service at each read, so only a device source needs replacing.
    if (!_serverSource) SetupTimeCtrl();
}

void TimeController::UpdateTimes() {
    // Without a source the cached time keeps its value, which is StartTime at first.
    if (_timeCtrl)
        _interpolatedTime = _timeCtrl->InterpolatedTime() + std::chrono::seconds(TimeCheatOffsetInSeconds());
    const auto hours = std::chrono::duration<double, std::ratio<3600>>(TimeZoneHoursOffset());
    _timeZoneTime = Plus(_interpolatedTime, std::chrono::duration_cast<std::chrono::seconds>(hours));
}

void TimeController::Subscribe() {
    BrainCloudAuthService::OnLoggedIn().Subscribe(this, QF::Events::Bind(this, &TimeController::SetupTimeCtrl));
    BrainCloudAuthService::OnServerTimeUpdated().Subscribe(
        this, QF::Events::Bind(this, &TimeController::OnServerTimeUpdated));
}

// Runs from both Reset and the destructor, so it may run twice or with nothing subscribed. The
// delegates hold this object's address and must not outlive it.
void TimeController::Unsubscribe() {
    BrainCloudAuthService::OnLoggedIn().Unsubscribe(QF::Events::Bind(this, &TimeController::SetupTimeCtrl));
    BrainCloudAuthService::OnServerTimeUpdated().Unsubscribe(
        QF::Events::Bind(this, &TimeController::OnServerTimeUpdated));
}

}  // namespace Dozered::Core::Controller
