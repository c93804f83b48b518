#pragma once

#include <functional>
#include <memory>

#include "config/codecs/BoosterType.h"
#include "foundation/engine/IntervalAsyncUpdater.h"

namespace Dozered::Manager {

// Ends a booster that was switched on for a while: once its time has passed in
// game time, the end action gets the booster type and the timer stops.
class TempBoosterTimer {
public:
    using EndAction = std::function<void(::Dozered::Common::Enum::BoosterType)>;

    TempBoosterTimer(::Dozered::Common::Enum::BoosterType type, float seconds, EndAction onEnd);

    ::Dozered::Common::Enum::BoosterType TemporaryBoosterType() const { return _type; }

private:
    void OnTime();

    ::Dozered::Common::Enum::BoosterType _type;
    EndAction _onEnd;
    std::unique_ptr<QF::Utils::AsyncUpdater::IntervalAsyncUpdater> _updater;
};

}  // namespace Dozered::Manager
