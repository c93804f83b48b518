#include "economy/manager/TempBoosterTimer.h"

namespace Dozered::Manager {

TempBoosterTimer::TempBoosterTimer(::Dozered::Common::Enum::BoosterType type, float seconds, EndAction onEnd)
    : _type(type), _onEnd(std::move(onEnd)) {
    _updater = std::make_unique<QF::Utils::AsyncUpdater::IntervalAsyncUpdater>(
        QF::Events::Bind(this, &TempBoosterTimer::OnTime), 1.0f, seconds);
    _updater->Start();
}

// The end action may destroy this timer, so nothing of it is touched afterwards.
void TempBoosterTimer::OnTime() {
    _updater->Stop();
    const auto onEnd = _onEnd;
    const auto type = _type;
    if (onEnd) onEnd(type);
}

}  // namespace Dozered::Manager
