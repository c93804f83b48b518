#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "config/mapper/ValueCodecs.h"
#include "foundation/files/IDeviceStorage.h"

namespace QF::Web {
class WebRequestManager;
}

namespace Dozered::Core::Controller {

// The application's services the player-adapted configuration reads besides
// the configuration facade. The application context fills the outside ones
// (web, geo-IP endpoint); every other one left empty falls back to the running
// program: the context's device storage, the game clock, the running game
// state's progress, the engine's device. Tests set their own.
struct AbTestServices {
    QF::Web::WebRequestManager* Web = nullptr;
    // The geo-IP service's JSON endpoint.
    std::string GeoIpUrl;
    QF::Storage::IDeviceStorage* DeviceStorage = nullptr;
    // The engine's device model name.
    std::function<std::string()> DeviceModel;
    // The game clock (server time when known).
    std::function<QF::Core::ConfigSerializer::DateTime()> GameTime;
    // The player's finished levels and the restaurant of the current episode.
    std::function<int32_t()> FinishedLevelsCount;
    std::function<std::string()> CurrentEpisode;

    static AbTestServices& Current() {
        static AbTestServices services;
        return services;
    }

    QF::Core::ConfigSerializer::DateTime Now() const;
    int32_t FinishedLevels() const;
    std::string Episode() const;
    // The engine's device model name; empty without an engine.
    std::string Model() const;
    // Nullptr when neither is set nor the application context has one.
    QF::Storage::IDeviceStorage* Storage() const;
};

}  // namespace Dozered::Core::Controller
