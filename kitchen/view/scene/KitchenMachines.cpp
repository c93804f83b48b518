#include "kitchen/view/scene/KitchenMachines.h"

#include <algorithm>
#include <cstdlib>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "foundation/logging/Log.h"
#include "kitchen/play/dozered/BaseDozeredPlace.h"
#include "kitchen/play/dozered/DozeredPlaceGroup.h"
#include "kitchen/play/input/TapListener.h"
#include "kitchen/play/mechanics/AutoMechanics.h"
#include "kitchen/play/mechanics/KitchenMechanic.h"
#include "kitchen/play/place/FoodPlace.h"
#include "kitchen/play/place/FoodProvider.h"
#include "kitchen/play/place/PlaceGroup.h"
#include "kitchen/view/anim/MachineCookingAnimation.h"
#include "kitchen/view/timers/DozeredTimerHolder.h"
#include "values/DarividIvuDov.h"

namespace Dozered::Kitchen::View {

using QF::Utils::Logger::Log;

namespace {

constexpr const char* MachinePrefix = "Machine_";
constexpr const char* PlacePrefix = "Place_";
constexpr const char* FoodSourcePrefix = "FoodSource_";
// How far above its place a cooking timer shows, in world units.
constexpr float TimerHeight = 0.5f;

const std::vector<KitchenMachines::Recipe>& Recipes() {
    using Kind = KitchenMachines::Kind;
    static const std::vector<KitchenMachines::Recipe> recipes{
        {"BurgerCutletsMachine", Kind::Frying, "BurgerCutletsRaw", true, "Bun", {"Cheese"}},
        {"FryerMachine", Kind::Frying, "FriesRaw", false, {}, {}},
        {"SodaMachine", Kind::SelfFilling, "SodaRaw", false, {}, {}},
    };
    return recipes;
}

Models::UpgradeModel AskedUpgrade() { return Models::UpgradeModel(std::string()); }

bool StartsWith(const std::string& text, const char* prefix) { return text.rfind(prefix, 0) == 0; }

TapListener& Listener(engine::GameObject& object) {
    auto* listener = object.GetComponent<TapListener>();
    return listener ? *listener : object.AddComponent<TapListener>();
}

// The layout's root: the machine sits under its "Machines" group.
engine::GameObject* LayoutOf(engine::GameObject& machine) {
    engine::GameObject* group = machine.Parent();
    return group ? group->Parent() : nullptr;
}

FoodProvider* SourceOf(engine::GameObject* layout, const std::string& food) {
    engine::GameObject* sources = layout ? layout->FindChild("FoodSources") : nullptr;
    engine::GameObject* source = sources ? sources->FindChild(FoodSourcePrefix + food) : nullptr;
    return source ? source->GetComponent<FoodProvider>() : nullptr;
}

// The kitchen's plates as one group, made once for every machine that serves onto them.
PlaceGroup* PlatesOf(engine::GameObject* layout) {
    engine::GameObject* plates = layout ? layout->FindChild("Plates") : nullptr;
    if (!plates) return nullptr;
    if (auto* group = plates->GetComponent<PlaceGroup>()) return group;
    auto& group = plates->AddComponent<PlaceGroup>();
    for (const auto& plate : plates->Children())
        if (auto* place = plate->GetComponent<FoodPlace>()) group.AllPlaces.push_back(place->HandleAs<FoodPlace>());
    return &group;
}

// Each "Place_{n}" child as a cooking place with its timer view, in the order of n.
DozeredPlaceGroup& CookingPlaces(engine::GameObject& machine, bool eachTappable) {
    std::vector<engine::GameObject*> places;
    for (const auto& child : machine.Children())
        if (StartsWith(child->Name(), PlacePrefix)) places.push_back(child.get());
    std::stable_sort(places.begin(), places.end(), [](engine::GameObject* a, engine::GameObject* b) {
        return std::atoi(a->Name().c_str() + 6) < std::atoi(b->Name().c_str() + 6);
    });
    auto& group = machine.AddComponent<DozeredPlaceGroup>();
    std::vector<DozeredPlaceHandle> cooking;
    for (auto* object : places) {
        auto& place = object->AddComponent<FoodPlace>();
        if (eachTappable) place.TapListener = Listener(*object).HandleAs<TapListener>();
        auto& dozered = object->AddComponent<DefaultDozeredPlace>();
        // The holder moves its object under the timers' parent: an object of its own, over the place.
        auto& timerObject = engine::Engine::Current().GetWorld().CreateObject("Timer", object->GetScene());
        timerObject.SetParent(object);
        timerObject.GetTransform().SetLocalPosition({0, TimerHeight, 0});
        timerObject.AddComponent<DozeredTimerHolder>().Dozered = dozered.HandleAs<BaseDozeredPlace>();
        group.AllPlaces.push_back(place.HandleAs<FoodPlace>());
        cooking.push_back(dozered.HandleAs<BaseDozeredPlace>());
    }
    MachineCookingAnimation::Attach(machine, cooking);
    return group;
}

void BuildFrying(engine::GameObject& machine, const KitchenMachines::Recipe& recipe, engine::GameObject* layout) {
    PlaceGroup* plates = recipe.readyOntoPlates ? PlatesOf(layout) : nullptr;
    // Served from the pans, a tap anywhere on the machine serves; else each pan is tapped by itself.
    auto& pans = CookingPlaces(machine, plates != nullptr);
    if (!plates) pans.GroupTapListener = Listener(machine).HandleAs<TapListener>();
    auto& mechanic = machine.AddComponent<Mechanics::DefaultFryingMechanic>();
    mechanic.MachineName = Models::MachineModel(recipe.machine);
    mechanic.BaseDozeredFoodName = Models::FoodModel(recipe.rawFood);
    // No upgrade named: each source asks the kitchen for its food's own ("None" would hide it).
    mechanic.BaseDozeredFoodUpgrade = AskedUpgrade();
    mechanic.DozeredPlaces = pans.HandleAs<DozeredPlaceGroup>();
    if (plates) mechanic.ReadyPlaces = plates->HandleAs<PlaceGroup>();
    if (!recipe.plateFood.empty()) mechanic.PlateFoodName = Models::FoodModel(recipe.plateFood);
    if (auto* source = SourceOf(layout, recipe.rawFood)) mechanic.DozeredFoodProvider = source->HandleAs<FoodProvider>();
    for (const auto& food : recipe.addings)
        if (auto* source = SourceOf(layout, food))
            mechanic.Addings.push_back(FoodProviderDescription{Models::FoodModel(food), AskedUpgrade(), source->HandleAs<FoodProvider>()});
}

void BuildSelfFilling(engine::GameObject& machine, const KitchenMachines::Recipe& recipe) {
    auto& places = CookingPlaces(machine, false);
    places.GroupTapListener = Listener(machine).HandleAs<TapListener>();
    auto& mechanic = machine.AddComponent<Mechanics::SeparatePlacesAutoCooker>();
    mechanic.MachineName = Models::MachineModel(recipe.machine);
    mechanic.RawFoodName = Models::FoodModel(recipe.rawFood);
    mechanic.DozeredPlaces = places.HandleAs<DozeredPlaceGroup>();
}

}  // namespace

const KitchenMachines::Recipe* KitchenMachines::Find(const std::string& machine) {
    const auto& recipes = Recipes();
    const auto it = std::find_if(recipes.begin(), recipes.end(), [&](const Recipe& r) { return r.machine == machine; });
    return it == recipes.end() ? nullptr : &*it;
}

void KitchenMachines::Build(engine::GameObject& machine, KitchenStarterBase&) {
    const std::string name = StartsWith(machine.Name(), MachinePrefix) ? machine.Name().substr(8) : machine.Name();
    const Recipe* recipe = Find(name);
    if (!recipe) {
        Log::TraceWarning(DarividIvuDov::Kitchen, "KitchenMachines: no recipe for the machine " + name + ", it stays a stand-in");
        return;
    }
    switch (recipe->kind) {
        case Kind::Frying: BuildFrying(machine, *recipe, LayoutOf(machine)); break;
        case Kind::SelfFilling: BuildSelfFilling(machine, *recipe); break;
    }
}

}  // namespace Dozered::Kitchen::View
