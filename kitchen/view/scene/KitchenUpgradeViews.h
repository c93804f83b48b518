#pragma once

#include <string>

namespace engine {
class GameObject;
}

namespace Dozered::Kitchen::View {

// How a machine shows the level of its upgrade bought between levels: a trim
// along the foot of its body whose skin is the level's ("Machine_Trim_{n}":
// steel, copper, silver, gold), a gauge on its body playing the level's
// animation ("state_{n + 1}", each drawn as "Machine_Gauge_{n}": the needle
// climbs with the level), a rosette with a blinking glint once the
// upgrade is bought to its last level, a padlock over each of its places the
// level does not open yet, and a one-time burst ("Upgrade_Effect" in
// kitchens_common) at the first kitchen load after a level was bought.
class KitchenUpgradeViews {
public:
    static constexpr const char* TrimName = "UpgradeTrim";
    static constexpr const char* TrimPicture = "Machine_Trim_";
    static constexpr const char* TrimAnimation = "trim";
    static constexpr const char* SkinPrefix = "level_";
    static constexpr const char* GaugeName = "UpgradeGauge";
    static constexpr const char* GaugePicture = "Machine_Gauge_";
    static constexpr const char* GaugeAnimationPrefix = "state_";
    static constexpr const char* BadgeName = "UpgradeBadge";
    static constexpr const char* BadgePicture = "Machine_Badge_Top";
    static constexpr const char* SparkleName = "Sparkle";
    static constexpr const char* SparklePicture = "Machine_Badge_Sparkle";
    // Named apart from the places, which the machine's builder gathers by their prefix.
    static constexpr const char* LockPrefix = "Lock_";
    static constexpr const char* LockPicture = "Place_Lock";
    static constexpr const char* EffectName = "UpgradeEffect";
    static constexpr const char* EffectPicture = "Upgrade_Effect";
    // The trims drawn; a level past the last wears the last.
    static constexpr int TrimPictures = 4;
    // Levels shown when the restaurant's upgrades are not known yet.
    static constexpr int FallbackLevels = 4;
    static constexpr float SparkleSeconds = 0.8f;
    static constexpr float EffectSeconds = 1.5f;

    // Adds the trim, the gauge, the rosette, the locks and the effect to the machine's object (its "Body" and places
    // built), whose upgrade the restaurant's balance names; a machine without an upgrade gets none of them.
    static void Attach(engine::GameObject& machine, const std::string& machineName);
    // The effect's template in the kitchen's template cache, put there once when missing.
    static void CacheEffectTemplate();
};

}  // namespace Dozered::Kitchen::View
