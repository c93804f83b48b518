#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "core/controller/TimeControllerImpl/ITimeCtrl.h"
#include "core/controller/TimeControllerState.h"
#include "core/state/BaseStateController.h"

namespace Dozered::Core::Controller {

// Key "time". The game clock that every timed feature reads: the back-end's
// server time once the back-end client knows it, the device's UTC clock
// advanced by real frame time until then. Registered first, so every later
// controller sees the same "now" within a frame.
class TimeController : public Core::State::BaseStateController<Core::Controller::State::TimeControllerState,
                                                               Core::Controller::State::BaseState> {
public:
    using DateTime = std::chrono::system_clock::time_point;
    // The clock until the state is loaded.
    static const DateTime StartTime;  // 15 May 2022 08:00:00 UTC

    explicit TimeController(Core::State::GameState& owner);
    ~TimeController() override;

    // "Now" for the whole game, the debug offset included.
    DateTime InterpolatedTime() const { return _interpolatedTime; }
    // The clock source exists and is available.
    bool IsAvailable() const;
    DateTime TimeZoneTime() const { return _timeZoneTime; }
    int32_t InterpolatedDay() const;
    int32_t TimeZoneInterpolatedDay() const;
    DateTime LastSavedTime() const { return _state->LastTime; }
    bool HasValidState() const { return _state != nullptr; }
    bool IsNetworkAvailable() const;

    // The device's local time minus UTC, in whole hours rounded half to even.
    static float TimeZoneHoursOffset();
    static float TimeZoneHoursOffset(int utcOffsetMinutes);

    // Always 0 in production builds.
    int32_t TimeCheatOffsetInSeconds() const;
    // Moves the clock at once and asks for a save.
    void SetTimeCheatOffsetInSeconds(int32_t seconds);
    // Move the offset; it stops at the ends of its 32-bit range.
    void AddDays(int32_t n) { AddSeconds(int64_t{n} * 86400); }
    void AddHours(int32_t n) { AddSeconds(int64_t{n} * 3600); }
    void AddMinutes(int32_t n) { AddSeconds(int64_t{n} * 60); }
    void AddSeconds(int64_t n);

    void PostLoad() override;
    void Update() override;
    void Reset() override;
    void OnAppFocus(bool inFocus) override;

    // The device's UTC clock (tests replace it; empty restores the system clock).
    static void SetDeviceClockForTests(std::function<DateTime()> now);
    // Tests make the clock unavailable (false) or give it back (none).
    static void SetAvailabilityForTests(std::optional<bool> available);
    static DateTime DeviceUtcNow();

private:
    void SetupTimeCtrl();
    void OnServerTimeUpdated();
    void UpdateTimes();
    void Subscribe();
    void Unsubscribe();

    std::unique_ptr<TimeControllerImpl::ITimeCtrl> _timeCtrl;
    bool _serverSource = false;
    DateTime _interpolatedTime = StartTime;
    DateTime _timeZoneTime = State::TimeControllerState::MinDateTime;
};

}  // namespace Dozered::Core::Controller
