/*
 * Closes a group save by telling the game state that owns it, found by serial number, that the
 * group has ended.
 */
#include "core/state/UnsaveGroup.h"

#include "core/state/GameState.h"
#include "foundation/logging/Log.h"

namespace Dozered::Core::State {

UnsaveGroup& UnsaveGroup::operator=(UnsaveGroup&& other) noexcept {
    if (this != &other) {
        Dispose();
        _ownerSerial = other._ownerSerial;
        other._ownerSerial = 0;
    }
    return *this;
}

UnsaveGroup::~UnsaveGroup() {
    try {
        Dispose();
    } catch (...) {
        QF::Utils::Logger::Log::TraceException(std::current_exception(), true);
    }
}

void UnsaveGroup::Dispose() {
    const uint64_t serial = _ownerSerial;
    // Cleared before the call, so a second Dispose, even after EndGroupSave throws, can't end the
    // group twice.
    _ownerSerial = 0;
    if (GameState* owner = GameState::Running(serial)) owner->EndGroupSave();
}

}  // namespace Dozered::Core::State
