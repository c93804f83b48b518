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
// builds the network's standing parts for the one tapped. Both are drawn
// over the running game with the debug menu's GUI, in non-production builds only.
class AdTestScenes {
public:
    static constexpr const char* AdSystemScene = "adsystem";
    static constexpr const char* AdNetworkScene = "adnetwork";

    // False, with a warning, for another name or in a production build.
    static bool Show(const std::string& scene, engine::Engine& engine);

    // The network scene's factory: the network's standing parts for the key
    // (a new driver object and, with an app configuration, a new session
    // index). The network's manager is not part of this build, so the network
    // answers not ready and ends every show as not available.
    static std::shared_ptr<Quillfern::VelloranAdNetwork::IAdNetwork> BuildExampleNetwork(
        Quillfern::VelloranAdNetwork::Example::ExampleNetworkArguments arguments);
};

}  // namespace Dozered::Game::Ads
