#pragma once

#include <cstdint>

namespace Dozered::Core::State {

class GameState;

// An open group save: while any group is open no save request writes, and
// closing the last open group writes the state as a whole (a forced save).
// Closes itself when it goes out of scope; closing twice does nothing.
class UnsaveGroup {
public:
    UnsaveGroup() = default;
    UnsaveGroup(UnsaveGroup&& other) noexcept : _ownerSerial(other._ownerSerial) { other._ownerSerial = 0; }
    UnsaveGroup& operator=(UnsaveGroup&& other) noexcept;
    UnsaveGroup(const UnsaveGroup&) = delete;
    UnsaveGroup& operator=(const UnsaveGroup&) = delete;
    ~UnsaveGroup();

    void Dispose();
    bool IsOpen() const { return _ownerSerial != 0; }

private:
    friend class GameState;
    explicit UnsaveGroup(uint64_t ownerSerial) : _ownerSerial(ownerSerial) {}

    // The owner is reached through its serial number, so a group that outlives
    // its game state does nothing.
    uint64_t _ownerSerial = 0;
};

}  // namespace Dozered::Core::State
