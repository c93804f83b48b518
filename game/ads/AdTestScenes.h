#pragma once

#include <memory>
#include <string>

#include "adnetwork/example/AdNetworkExampleSceneHandler.h"

namespace engine {
class Engine;
}

namespace Dozered::Game::Ads {

// The ad modules' stand-alone test scenes in the program ("--ad-test-scene"):
// "adsystem" builds a second in-house ad system with test callbacks (its
// device state under the data folder's "AdSystemExample", apart from the
// game's) and shows its configuration and counts with two show buttons;
// "adnetwork" lists the platform keys of the built-in app configuration and
// builds the whole network for the one tapped. Both are drawn
// over the running game with the debug menu's GUI, in non-production builds only.
class AdTestScenes {
public:
    static constexpr const char* AdSystemScene = "adsystem";
    static constexpr const char* AdNetworkScene = "adnetwork";

    // False, with a warning, for another name or in a production build.
    static bool Show(const std::string& scene, engine::Engine& engine);

    // The network scene's factory: the whole network through its factory for
    // the key (a new driver object and, with an app configuration, a new
    // session index), on the program's service settings (its ad server, when
    // they name one), caching its ads under the data folder's
    // "AdNetworkExample". Without a key it has no app configuration and
    // answers not ready.
    static std::shared_ptr<Quillfern::VelloranAdNetwork::IAdNetwork> BuildExampleNetwork(
        Quillfern::VelloranAdNetwork::Example::ExampleNetworkArguments arguments);
};

}  // namespace Dozered::Game::Ads
