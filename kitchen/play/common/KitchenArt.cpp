/*
 * Composes visitor picture names and fits an object with a sparks component. AddSparks does not
 * apply the box of the sparks record, so sizing the object's rectangle is left to the caller.
 */
#include "kitchen/play/common/KitchenArt.h"

#include "engine/anim/UIParticleSystem.h"
#include "engine/core/GameObject.h"

namespace Dozered::Kitchen {

std::string KitchenArt::VisitorPictureName(const std::string& kind, const std::string& mood) {
    return "Visitor_" + kind + "_" + mood;
}

engine::anim::UIParticleSystem& KitchenArt::AddSparks(engine::GameObject& object, const KitchenSparks& sparks) {
    auto& system = object.AddComponent<engine::anim::UIParticleSystem>();
    system.SetPicture(Find(sparks.picture));
    system.SetCount(sparks.count);
    system.SetSparkSize(sparks.size);
    system.SetDuration(sparks.seconds);
    return system;
}

}  // namespace Dozered::Kitchen
