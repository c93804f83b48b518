#pragma once

namespace Dozered::Manager {

// What the boosters ask of the running kitchen. The kitchen's visitors and
// trash managers implement these, and the booster manager finds them among
// the scene's managers; without a kitchen neither is there.
class IBoosterVisitors {
public:
    virtual ~IBoosterVisitors() = default;
    // The visitors a booster that serves or calms visitors can act on.
    virtual int AvailableCustomersCount() const = 0;
};

class IBoosterTrash {
public:
    virtual ~IBoosterTrash() = default;
    // Some place holds food that no open order can use.
    virtual bool HasBadPlaces() = 0;
    // Throws that food away.
    virtual void RemoveBadFood() = 0;
};

}  // namespace Dozered::Manager
