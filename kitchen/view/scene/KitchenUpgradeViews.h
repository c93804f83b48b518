#pragma once

#include <string>

namespace engine {
class GameObject;
}

namespace Dozered::Kitchen::View {

// How a machine shows the levels of its upgrade bought between levels: one
// star on its body for each level bought after the first ("Window_Star", as in
// the upgrade window), and a one-time burst ("Upgrade_Effect" in kitchens_common)
// at the first kitchen load after a level was bought.
class KitchenUpgradeViews {
public:
    static constexpr const char* StarsName = "UpgradeStars";
    static constexpr const char* StarPrefix = "Star_";
    static constexpr const char* EffectName = "UpgradeEffect";
    static constexpr const char* StarPicture = "Window_Star";
    static constexpr const char* EffectPicture = "Upgrade_Effect";
    // Stars for the levels 1 .. MaxStars (a machine's upgrade has fewer levels after its first).
    static constexpr int MaxStars = 4;
    static constexpr float EffectSeconds = 1.5f;

    // Adds the stars and the effect to the machine's object (its "Body" built), whose upgrade the
    // restaurant's balance names; a machine without an upgrade gets neither.
    static void Attach(engine::GameObject& machine, const std::string& machineName);
    // The effect's template in the kitchen's template cache, put there once when missing.
    static void CacheEffectTemplate();
};

}  // namespace Dozered::Kitchen::View
