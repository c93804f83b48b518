/*
 * Puts a game state's cake series into a chosen position without playing any levels. The minimum
 * level travels the way a real configuration does, through a port and a facade that the defs
 * controller reads, while the counts are written straight into the series controller's record.
 */
#pragma once

#include <memory>
#include <string>

#include "config/access/VevovivOrididOdariv.h"
#include "config/controller/DefsController.h"
#include "config/mapper/TypeRef.h"
#include "config/model/DefsConfig.h"
#include "core/state/GameState.h"
#include "events/controller/CakeSeriesController.h"
#include "tests/support/IdleConfigsPort.h"

// Puts the cake series where a test needs it: locked or unlocked for the
// player, and with the counts it names.
namespace caketest {

class DefsOnlyPort final : public testkit::IdleConfigsPort {
public:
    std::shared_ptr<Dozered::Core::Config::DefsConfig> defs;
    std::shared_ptr<QF::Configs::IConfig> GetLatest(const QF::Core::ConfigSerializer::TypeRef& type,
                                                    const std::string&) override {
        using QF::Core::ConfigSerializer::TypeRef;
        // Types are matched by their short names, and a request for another type gets null.
        return type.ShortName() == TypeRef::Of<Dozered::Core::Config::DefsConfig>().ShortName() ? defs : nullptr;
    }
};

// The defs controller reads a configuration whose only section is the events' minimum levels.
inline void SetCakeSeriesMinLevel(Dozered::Core::State::GameState& state, int32_t level) {
    // The port is filled before it is moved into the facade, because the pointer is empty
    // afterwards.
    auto port = std::make_unique<DefsOnlyPort>();
    port->defs = std::make_shared<Dozered::Core::Config::DefsConfig>();
    port->defs->Events = std::make_shared<Dozered::Core::Config::EventsInfo>();
    port->defs->Events->CakeSeriesMinLevel = level;
    Dozered::Core::Configs::VevovivOrididOdariv facade(std::move(port));
    // The facade lives only as long as this call, so the previous one is put back before
    // returning. Otherwise Current() would point to a destroyed object.
    auto* previous = Dozered::Core::Configs::VevovivOrididOdariv::Current();
    Dozered::Core::Configs::VevovivOrididOdariv::SetCurrent(&facade);
    state.Require<::Dozered::Core::Controller::DefsController>().TryRefreshConfig();
    Dozered::Core::Configs::VevovivOrididOdariv::SetCurrent(previous);
}

inline Dozered::Core::Controller::State::CakeSeriesControllerState& Record(Dozered::Core::State::GameState& state) {
    // SetCounts relies on Save() handing out the controller's live record: it calls Record twice,
    // and both writes have to last.
    return *std::dynamic_pointer_cast<Dozered::Core::Controller::State::CakeSeriesControllerState>(
        state.Require<::Dozered::Core::Controller::CakeSeriesController>().Save());
}

inline void SetCounts(Dozered::Core::State::GameState& state, int32_t shown, int32_t future) {
    Record(state).CurrentEventItemsCount = shown;
    Record(state).FutureEventItemsCount = future;
}

}  // namespace caketest
