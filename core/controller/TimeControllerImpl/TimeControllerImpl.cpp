/*
 * Implements the two clock sources, which both store their current value in LastTime of the record
 * they share with the time controller. The server source copies the service's time there, while
 * the device source starts from the time it is given and adds up frame times.
 */
#include <chrono>

#include "auth/braincloud/BrainCloudAuthService.h"
#include "core/controller/TimeControllerImpl/BrainCloudTimeControllerImpl.h"
#include "core/controller/TimeControllerImpl/LocalTimeControllerImpl.h"
#include "engine/core/Engine.h"

namespace Dozered::Core::Controller::TimeControllerImpl {
namespace {

using QF::Auth::BrainCloud::BrainCloudAuthService;

// The engine's clocks; zero when no engine runs.
const engine::FrameTime& FrameClocks() {
    // Static, so that the returned reference stays valid after the call.
    static const engine::FrameTime none;
    const engine::Engine* running = engine::Engine::TryCurrent();
    return running ? running->Time() : none;
}

ITimeCtrl::DateTime PlusSeconds(ITimeCtrl::DateTime time, double seconds) {
    // The cast drops any fraction of a clock tick: with microsecond ticks, 0.0166667 seconds adds
    // 16,666.
    return time + std::chrono::duration_cast<ITimeCtrl::DateTime::duration>(std::chrono::duration<double>(seconds));
}

}  // namespace

BrainCloudTimeControllerImpl::BrainCloudTimeControllerImpl(std::shared_ptr<State::TimeControllerState> state,
                                                           DateTime deviceUtcNow)
    : _state(std::move(state)) {
    if (_state->LastTime == State::TimeControllerState::MinDateTime) _state->LastTime = deviceUtcNow;
}

bool BrainCloudTimeControllerImpl::IsAvailable() const { return BrainCloudAuthService::HasServerTime(); }

ITimeCtrl::DateTime BrainCloudTimeControllerImpl::InterpolatedTime() const {
    // While the service knows the time, the record is not read, and Update merely mirrors the
    // result into it.
    if (BrainCloudAuthService::HasServerTime()) return BrainCloudAuthService::InterpolatedServerTime();
    return PlusSeconds(_state->LastTime, FrameClocks().realtimeSinceStartup);
}

void BrainCloudTimeControllerImpl::Update() { _state->LastTime = InterpolatedTime(); }

LocalTimeControllerImpl::LocalTimeControllerImpl(std::shared_ptr<State::TimeControllerState> state,
                                                 DateTime deviceUtcNow)
    : _state(std::move(state)) {
    // Replaces any saved time, so whoever needs the old value must read it before building this
    // source.
    _state->LastTime = deviceUtcNow;
}

void LocalTimeControllerImpl::Update() {
    // Unscaled time keeps the clock running at real speed when game time is slowed or paused. With
    // no engine the step is zero.
    _state->LastTime = PlusSeconds(_state->LastTime, FrameClocks().unscaledDeltaTime);
}

}  // namespace Dozered::Core::Controller::TimeControllerImpl
