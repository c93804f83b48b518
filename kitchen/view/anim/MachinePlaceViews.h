#pragma once

#include <vector>

#include "kitchen/view/anim/DozeredAnimations.h"

namespace Dozered::Kitchen::View {

// What the built-in kitchen draws around each cooking place of a machine, from
// the place's dozered state: a rim round the slot, a tick while its food waits
// ready, steam while it cooks and smoke once it burnt (kitchens_common's pictures).
class MachinePlaceViews {
public:
    // The rim's pictures: "Place_Rim_{state}", and "Place_Rim_{state}_shield" under NonStickShield.
    static constexpr const char* RimPicture = "Place_Rim_";
    static constexpr const char* BasicSkin = "basic";
    static constexpr const char* ShieldSkin = "shield";
    // The rim's animations, one a state, named as the pictures.
    static constexpr const char* EmptyAnimation = "empty";
    static constexpr const char* RawAnimation = "raw";
    static constexpr const char* ReadyAnimation = "ready";
    static constexpr const char* BurntAnimation = "burnt";
    static constexpr const char* ReadyTickPicture = "Place_Ready_Tick";
    static constexpr const char* SteamPicture = "Cooking_Steam";
    static constexpr const char* SmokePicture = "Cooking_Smoke";

    // A pan food can burn on: its rim follows the food's state, shows the
    // shield while NonStickShield runs and stays ready under KitchenKnight.
    static DozeredSwitchAnimation* AttachPanRim(engine::GameObject& place, const DozeredPlaceHandle& dozered);
    // A place that cooks what it is given by itself: its rim glows while it
    // cooks and rests once its food is ready.
    static DozeredStageDependentView* AttachCookingRim(engine::GameObject& place, const DozeredPlaceHandle& dozered);
    // The tick over a place, shown while its food is ready.
    static Place::CustomEffectView* AttachReadyTick(engine::GameObject& place, const DozeredPlaceHandle& dozered);
    // Steam rising while the place cooks, smoke once its food burnt.
    static DozeredStageDependentParticleSystemView* AttachVapours(engine::GameObject& place, const DozeredPlaceHandle& dozered);
};

}  // namespace Dozered::Kitchen::View
