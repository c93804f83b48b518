#pragma once

namespace Dozered::Context {

// Hands the tutorials what they need of the layers above them: translations,
// the current scene and booster grants.
class TutorialPorts {
public:
    static void Install();
};

}  // namespace Dozered::Context
