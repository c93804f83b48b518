#include "kitchen/view/scene/KitchenMachines.h"

#include <algorithm>
#include <cstdlib>
#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "foundation/logging/Log.h"
#include "kitchen/play/dozered/BaseDozeredPlace.h"
#include "kitchen/play/dozered/DozeredPlaceGroup.h"
#include "kitchen/play/input/TapListener.h"
#include "kitchen/play/mechanics/AutoMechanics.h"
#include "kitchen/play/mechanics/KitchenMechanic.h"
#include "kitchen/play/mechanics/OrderedMechanics.h"
#include "kitchen/play/models/FoodModelUtils.h"
#include "kitchen/play/place/FoodPlace.h"
#include "kitchen/play/place/FoodProvider.h"
#include "kitchen/play/place/PlaceGroup.h"
#include "kitchen/view/anim/AutoMachineViews.h"
#include "kitchen/view/anim/MachineCookingAnimation.h"
#include "kitchen/view/anim/MachinePlaceViews.h"
#include "kitchen/view/boosters/PlaceBoosterEffects.h"
#include "kitchen/view/provider/ProviderViews.h"
#include "kitchen/view/scene/KitchenProviderLooks.h"
#include "kitchen/view/scene/KitchenDrinkMachines.h"
#include "kitchen/view/scene/KitchenPlaceEffects.h"
#include "kitchen/view/scene/MachineStockedSource.h"
#include "kitchen/view/scene/KitchenSceneNames.h"
#include "kitchen/view/timers/DozeredTimerHolder.h"
#include "util/sound/SoundId.h"
#include "values/DarividIvuDov.h"

namespace Dozered::Kitchen::View {

using QF::Utils::Logger::Log;

namespace {

using namespace SceneNames;

// How far above its place a cooking timer shows, in world units.
constexpr float TimerHeight = 0.5f;
// The boosters' effects draw over the foods on the places.
constexpr int BoosterEffectOrder = 50;

const std::vector<KitchenMachines::Recipe>& Recipes() {
    using Kind = KitchenMachines::Kind;
    static const std::vector<KitchenMachines::Recipe> recipes{
        // The burger picnic.
        {"BurgerCutletsMachine", Kind::Frying, "BurgerCutletsRaw", true, "Bun", {"Cheese"}, {}, "Grill_Sizzle", "BurgerPicnicParty", {}, {}},
        {"FryerMachine", Kind::SelfCooking, "FriesRaw", false, {}, {}, {}, "Fryer_Bubbling", "BurgerPicnicParty", {}, {}},
        {"SodaMachine", Kind::SelfFilling, "SodaRaw", false, {}, {}, {}, "Soda_Pour", "BurgerPicnicParty", {}, {}},
        // The pizzeria: dough dressed with cheese, then baked.
        {"PizzaOven", Kind::AddThenBake, "PizzaRaw", false, {}, {"CheeseRaw"}, {"CheeseRaw"}, "Oven_Crackle", "Bellissimo", {}, {}},
        {"LemonadeMachine", Kind::SelfFilling, "LemonadeRaw", false, {}, {}, {}, "Lemonade_Pour", "Bellissimo", {}, {}},
        // Garlic bread baked one at a time and carried along a belt; salami cut into a stock that tops the bread.
        {"GarlicBreadConveyor", Kind::Conveyor, "GarlicBreadRaw", false, {}, {}, {}, "Oven_Crackle", "Bellissimo", {}, {}},
        {"SalamiSlicer", Kind::AutoCutting, "Salami", false, "Bread", {"Salami"}, {}, {}, {}, "SalamiSlicerUpgrade", {}},
        // The sushi bar: rice topped with salmon and avocado, dumplings, tea.
        {"RiceMachine", Kind::SelfCooking, "RiceRaw", false, {}, {"Salmon", "Avocado"}, {}, "Rice_Simmer", "Sushi", {}, {}},
        {"GyozaMachine", Kind::SelfCooking, "GyozaRaw", false, {}, {}, {}, "Steamer_Hiss", "Sushi", {}, {}},
        {"TeaMachine", Kind::SelfFilling, "TeaRaw", false, {}, {}, {}, "Tea_Pour", "Sushi", {}, {}},
        // From the third level a grill sears the salmon that stocks its crate.
        {"SalmonGrill", Kind::AddingCanBurn, "SalmonRaw", false, {}, {"Salmon"}, {}, {}, "Sushi", {}, {}},
        // The pancake house: pancakes fried in the pan and served on plates, cream on top, coffee.
        {"PancakesPan", Kind::Frying, "PancakesRaw", true, "PancakesPlate", {"Cream"}, {}, "Pan_Sizzle", "Pancakes", {}, {}},
        {"CoffeeMachine", Kind::SelfFilling, "CoffeeRaw", false, {}, {}, {}, "Coffee_Brew", "Pancakes", {}, {}},
        // From the second level muffins and croissants go from their baskets straight onto the counter's plates.
        {"PastryCounter", Kind::MultiServe, {}, false, "PastryPlate", {"Muffin", "Croissant"}, {}, {}, {}, {}, {}},
        // From the third level a waffle iron: a baked waffle goes onto its own plates topped with berries.
        {"WaffleIron", Kind::ReadyReplacement, "WafflesRaw", false, "WafflePlate", {}, {}, "Pan_Sizzle", "Pancakes", {}, {"WafflesBerries"}},
    };
    return recipes;
}

Models::UpgradeModel AskedUpgrade() { return Models::UpgradeModel(std::string()); }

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

// The machine's children named "{prefix}{n}", in the order of n.
std::vector<engine::GameObject*> Numbered(engine::GameObject& machine, const char* prefix) {
    std::vector<engine::GameObject*> children;
    for (const auto& child : machine.Children())
        if (child->Name().starts_with(prefix)) children.push_back(child.get());
    const std::size_t skip = std::string(prefix).size();
    std::stable_sort(children.begin(), children.end(), [skip](engine::GameObject* a, engine::GameObject* b) {
        return std::atoi(a->Name().c_str() + skip) < std::atoi(b->Name().c_str() + skip);
    });
    return children;
}

// A food place on the object, tapped by itself when asked.
FoodPlace& PlaceOn(engine::GameObject& object, bool tappable) {
    auto& place = object.AddComponent<FoodPlace>();
    if (tappable) place.TapListener = Listener(object).HandleAs<TapListener>();
    return place;
}

// What shows round a cooking place: a pan's rim follows its food's state
// (and the boosters that guard it), a place that cooks by itself glows while
// it cooks and ticks once its food is ready; the hot ones steam and smoke.
void DressCookingPlace(engine::GameObject& place, KitchenMachines::Kind kind, const DozeredPlaceHandle& dozered) {
    if (kind == KitchenMachines::Kind::Frying || kind == KitchenMachines::Kind::ReadyReplacement) {
        MachinePlaceViews::AttachPanRim(place, dozered);
    } else {
        MachinePlaceViews::AttachCookingRim(place, dozered);
        MachinePlaceViews::AttachReadyTick(place, dozered);
    }
    if (kind != KitchenMachines::Kind::SelfFilling) MachinePlaceViews::AttachVapours(place, dozered);
}

// Each "Place_{n}" child as a cooking place with its timer view, in the order of n;
// the machine's cooking animation follows them.
std::vector<DozeredPlaceHandle> CookingPlaces(engine::GameObject& machine, const KitchenMachines::Recipe& recipe,
                                              bool eachTappable, std::vector<FoodPlace*>& places) {
    std::vector<DozeredPlaceHandle> cooking;
    for (auto* object : Numbered(machine, PlacePrefix)) {
        auto& place = PlaceOn(*object, eachTappable);
        auto& dozered = object->AddComponent<DefaultDozeredPlace>();
        // The machine's sound while it cooks, stopped once the food is ready; an id of each
        // place's own, as a pooled sound stops by the id it was played with.
        if (!recipe.sound.empty()) {
            dozered.DozeredSounds.Sounds = {
                {std::make_shared<Common::SoundId>(recipe.sound, recipe.soundGroup), DozeredSoundType::Regular}};
            dozered.DozeredSounds.ForceStopDozeredSoundOnReady = true;
        }
        // The holder moves its object under the timers' parent: an object of its own, over the place.
        auto& timerObject = engine::Engine::Current().GetWorld().CreateObject("Timer", object->GetScene());
        timerObject.SetParent(object);
        timerObject.GetTransform().SetLocalPosition({0, TimerHeight, 0});
        timerObject.AddComponent<DozeredTimerHolder>().Dozered = dozered.HandleAs<BaseDozeredPlace>();
        // The boosters that guard the place show their effects over it, above its food.
        PlaceBoosterEffects::Attach(timerObject, {0, -TimerHeight, 0}, BoosterEffectOrder);
        DressCookingPlace(*object, recipe.kind, dozered.HandleAs<BaseDozeredPlace>());
        places.push_back(&place);
        cooking.push_back(dozered.HandleAs<BaseDozeredPlace>());
    }
    MachineCookingAnimation::Attach(machine, cooking);
    return cooking;
}

// A machine tapped as a whole: its body gives under the tap and springs back.
TapListener& TappedAsAWhole(engine::GameObject& machine) {
    auto& listener = Listener(machine);
    if (engine::GameObject* body = machine.FindChild("Body"); body && !machine.GetComponent<InteractionScaler>()) {
        auto& scaler = machine.AddComponent<InteractionScaler>();
        scaler.ScalingItemsTransform = {body->GetHandle()};
        scaler.TapListener = listener.HandleAs<TapListener>();
    }
    return listener;
}

// The cooking places as the machine's one group.
DozeredPlaceGroup& CookingGroup(engine::GameObject& machine, const KitchenMachines::Recipe& recipe, bool eachTappable) {
    std::vector<FoodPlace*> places;
    CookingPlaces(machine, recipe, eachTappable, places);
    auto& group = machine.AddComponent<DozeredPlaceGroup>();
    for (auto* place : places) group.AllPlaces.push_back(place->HandleAs<FoodPlace>());
    return group;
}

// The "{prefix}{n}" children as one group of plain places on an object of its own
// (the machine carries its cooking group), every one of them in use.
PlaceGroup& PlainGroup(engine::GameObject& machine, const char* prefix, bool eachTappable) {
    const auto children = Numbered(machine, prefix);
    std::string name(prefix);
    name.pop_back();
    auto& object = engine::Engine::Current().GetWorld().CreateObject(name + "Places", machine.GetScene());
    object.SetParent(&machine);
    auto& group = object.AddComponent<PlaceGroup>();
    for (auto* child : children) group.AllPlaces.push_back(PlaceOn(*child, eachTappable).HandleAs<FoodPlace>());
    group.UseAllPlaces = true;
    return group;
}

std::vector<FoodProviderDescription> AddingsOf(const KitchenMachines::Recipe& recipe, engine::GameObject* layout) {
    std::vector<FoodProviderDescription> addings;
    for (const auto& food : recipe.addings)
        if (auto* source = SourceOf(layout, food))
            addings.push_back(FoodProviderDescription{Models::FoodModel(food), AskedUpgrade(), source->HandleAs<FoodProvider>()});
    return addings;
}

// What every frying machine takes: its raw food's source, its pans, its plates and its addings.
void WireFrying(Mechanics::DefaultFryingMechanic& mechanic, const KitchenMachines::Recipe& recipe, engine::GameObject* layout,
                DozeredPlaceGroup& pans, PlaceGroup* plates) {
    mechanic.MachineName = Models::MachineModel(recipe.machine);
    mechanic.BaseDozeredFoodName = Models::FoodModel(recipe.rawFood);
    // No upgrade named: each source asks the kitchen for its food's own ("None" would hide it).
    mechanic.BaseDozeredFoodUpgrade = AskedUpgrade();
    mechanic.DozeredPlaces = pans.HandleAs<DozeredPlaceGroup>();
    if (plates) mechanic.ReadyPlaces = plates->HandleAs<PlaceGroup>();
    if (!recipe.plateFood.empty()) mechanic.PlateFoodName = Models::FoodModel(recipe.plateFood);
    if (auto* source = SourceOf(layout, recipe.rawFood)) mechanic.DozeredFoodProvider = source->HandleAs<FoodProvider>();
    mechanic.Addings = AddingsOf(recipe, layout);
}

void BuildFrying(engine::GameObject& machine, const KitchenMachines::Recipe& recipe, engine::GameObject* layout) {
    PlaceGroup* plates = recipe.readyOntoPlates ? PlatesOf(layout) : nullptr;
    // Served from the pans, a tap anywhere on the machine serves; else each pan is tapped by itself.
    auto& pans = CookingGroup(machine, recipe, plates != nullptr);
    if (!plates) pans.GroupTapListener = TappedAsAWhole(machine).HandleAs<TapListener>();
    WireFrying(machine.AddComponent<Mechanics::DefaultFryingMechanic>(), recipe, layout, pans, plates);
}

// Pans tapped one by one and plates of the machine's own, each plate tapped to serve;
// what a cooked food leaves for its plate is one of the recipe's ready foods.
void BuildReadyReplacement(engine::GameObject& machine, const KitchenMachines::Recipe& recipe, engine::GameObject* layout) {
    auto& pans = CookingGroup(machine, recipe, true);
    auto& plates = PlainGroup(machine, ReadyPrefix, true);
    auto& mechanic = machine.AddComponent<Mechanics::ReadyFoodReplacementMechanic>();
    WireFrying(mechanic, recipe, layout, pans, &plates);
    for (const auto& food : recipe.readyFoods) mechanic.ReadyFoodNames.emplace_back(food);
}

void BuildSelfFilling(engine::GameObject& machine, const KitchenMachines::Recipe& recipe) {
    auto& places = CookingGroup(machine, recipe, false);
    places.GroupTapListener = TappedAsAWhole(machine).HandleAs<TapListener>();
    auto& mechanic = machine.AddComponent<Mechanics::SeparatePlacesAutoCooker>();
    mechanic.MachineName = Models::MachineModel(recipe.machine);
    mechanic.RawFoodName = Models::FoodModel(recipe.rawFood);
    mechanic.DozeredPlaces = places.HandleAs<DozeredPlaceGroup>();
}

// One basket that cooks by itself and lays its batch on the trays; a machine
// with addings serves each tray by itself, one without serves on a tap anywhere on it.
void BuildSelfCooking(engine::GameObject& machine, const KitchenMachines::Recipe& recipe, engine::GameObject* layout) {
    std::vector<FoodPlace*> baskets;
    const auto cooking = CookingPlaces(machine, recipe, true, baskets);
    auto& mechanic = machine.AddComponent<Mechanics::AutoDozeredMechanic>();
    mechanic.MachineName = Models::MachineModel(recipe.machine);
    mechanic.RawFoodName = Models::FoodModel(recipe.rawFood);
    mechanic.BaseDozeredFoodUpgrade = AskedUpgrade();
    if (!cooking.empty()) mechanic.DozeredPlace = cooking.front();
    mechanic.Addings = AddingsOf(recipe, layout);
    auto& trays = PlainGroup(machine, ReadyPrefix, !mechanic.Addings.empty());
    if (mechanic.Addings.empty()) trays.GroupTapListener = TappedAsAWhole(machine).HandleAs<TapListener>();
    mechanic.ReadyPlaces = trays.HandleAs<PlaceGroup>();
    if (auto* source = SourceOf(layout, recipe.rawFood)) mechanic.DozeredFoodProvider = source->HandleAs<FoodProvider>();
}

void BuildAddThenBake(engine::GameObject& machine, const KitchenMachines::Recipe& recipe, engine::GameObject* layout) {
    auto& ovens = CookingGroup(machine, recipe, true);
    auto& raw = PlainGroup(machine, RawPrefix, true);
    auto& mechanic = machine.AddComponent<Mechanics::AddThenFryMechanic>();
    mechanic.MachineName = Models::MachineModel(recipe.machine);
    mechanic.RawPlaces = raw.HandleAs<PlaceGroup>();
    mechanic.DozeredPlaces = ovens.HandleAs<DozeredPlaceGroup>();
    // Every raw place holds its raw food, and gets it again once it went to bake.
    mechanic.AutoFillRawPlaces = true;
    mechanic.BaseRawFoodName = Models::FoodModel(recipe.rawFood);
    mechanic.BaseRawFoodUpgrade = AskedUpgrade();
    for (const auto& food : recipe.requiredRaw) mechanic.RequiredRawFoods.emplace_back(food);
    mechanic.Addings = AddingsOf(recipe, layout);
}

// The conveyor's one cooking place lays and bakes by itself; its ready places
// show their food on the belt, which carries it in.
void BuildConveyor(engine::GameObject& machine, const KitchenMachines::Recipe& recipe) {
    std::vector<FoodPlace*> ovens;
    const auto cooking = CookingPlaces(machine, recipe, false, ovens);
    auto& ready = PlainGroup(machine, ReadyPrefix, false);
    ready.GroupTapListener = TappedAsAWhole(machine).HandleAs<TapListener>();
    for (const auto& place : ready.AllPlaces)
        if (place) place->ShowView = false;
    auto& mechanic = machine.AddComponent<Mechanics::ConveyorDozeredMechanic>();
    mechanic.MachineName = Models::MachineModel(recipe.machine);
    mechanic.RawFoodName = Models::FoodModel(recipe.rawFood);
    if (!cooking.empty()) mechanic.DozeredPlace = cooking.front();
    mechanic.ReadyPlaces = ready.HandleAs<PlaceGroup>();
    mechanic.DozeredDelayMultiplier = AutoMachineViews::ConveyorDelayMultiplier;
    const auto cooked = Food::FoodUtils::ConvertRawFoodToReady({mechanic.RawFoodName});
    if (!cooking.empty() && !cooked.empty()) AutoMachineViews::AttachConveyor(machine, cooking.front(), ready, cooked.front().ToString());
}

// The cutter's body takes the taps and swipes that start a cut; the cut food
// goes into its source's stock, which tops the plates on its ready places.
void BuildAutoCutting(engine::GameObject& machine, const KitchenMachines::Recipe& recipe, engine::GameObject* layout) {
    engine::GameObject* body = machine.FindChild("Body");
    FoodProvider* stock = SourceOf(layout, recipe.rawFood);
    if (!body || !stock) {
        Log::TraceWarning(DarividIvuDov::Kitchen, "KitchenMachines: the cutter " + recipe.machine + " has no body or no source of " +
                                                      recipe.rawFood + ", it stays a stand-in");
        return;
    }
    // The stock holds only what was cut.
    stock->AutoFill = false;
    stock->FoodModels.clear();
    auto& board = Listener(*body);
    auto& ready = PlainGroup(machine, ReadyPrefix, true);
    auto& mechanic = machine.AddComponent<Mechanics::AutoCuttingMechanic>();
    mechanic.MachineName = Models::MachineModel(recipe.machine);
    mechanic.ReadyFoodName = Models::FoodModel(recipe.rawFood);
    mechanic.FoodProviderUpgrade = Models::UpgradeModel(recipe.upgrade);
    mechanic.FoodProvider = stock->HandleAs<FoodProvider>();
    mechanic.ReadyPlaces = ready.HandleAs<PlaceGroup>();
    mechanic.TapListener = board.HandleAs<TapListener>();
    mechanic.DishComponents = AddingsOf(recipe, layout);
    if (!recipe.plateFood.empty()) mechanic.PlateFoodName = Models::FoodModel(recipe.plateFood);
    AutoMachineViews::AttachCutter(machine, *body, mechanic, *stock);
}

// One grill that cooks an adding for the source that serves it: the source is stocked from the grill alone.
void BuildAddingCanBurn(engine::GameObject& machine, const KitchenMachines::Recipe& recipe, engine::GameObject* layout) {
    std::vector<FoodPlace*> grills;
    const auto cooking = CookingPlaces(machine, recipe, true, grills);
    auto& mechanic = machine.AddComponent<Mechanics::AddingCanBurnMechanic>();
    mechanic.MachineName = Models::MachineModel(recipe.machine);
    mechanic.RawFoodName = Models::FoodModel(recipe.rawFood);
    if (!cooking.empty()) mechanic.DozeredPlace = cooking.front();
    FoodProvider* source = recipe.addings.empty() ? nullptr : SourceOf(layout, recipe.addings.front());
    if (source) mechanic.FoodProvider = source->HandleAs<FoodProvider>();
    auto& stocked = machine.AddComponent<MachineStockedSource>();
    stocked.Mechanic = mechanic.HandleAs<Mechanics::KitchenMechanic>();
    if (source) stocked.Source = source->HandleAs<FoodProvider>();
    // The crate shows the portions the grill gave it.
    if (source) KitchenProviderLooks::AttachPortions(*source, mechanic.MaxCapacity);
}

// A counter whose plates take their food straight from the sources of its addings, nothing cooked.
void BuildMultiServe(engine::GameObject& machine, const KitchenMachines::Recipe& recipe, engine::GameObject* layout) {
    auto& plates = PlainGroup(machine, ReadyPrefix, true);
    auto& mechanic = machine.AddComponent<Mechanics::MultiInstantFoodServeMechanic>();
    mechanic.MachineName = Models::MachineModel(recipe.machine);
    mechanic.ReadyPlaces = plates.HandleAs<PlaceGroup>();
    mechanic.PlateFoodName = Models::FoodModel(recipe.plateFood);
    for (const auto& adding : AddingsOf(recipe, layout))
        mechanic.DozeredVariants.push_back({adding.Food, AskedUpgrade(), adding.Provider});
}

}  // namespace

const KitchenMachines::Recipe* KitchenMachines::Find(const std::string& machine) {
    const auto& recipes = Recipes();
    const auto it = std::find_if(recipes.begin(), recipes.end(), [&](const Recipe& r) { return r.machine == machine; });
    return it == recipes.end() ? nullptr : &*it;
}

void KitchenMachines::Build(engine::GameObject& machine, KitchenStarterBase&) {
    const std::string name = machine.Name().starts_with(MachinePrefix) ? machine.Name().substr(std::string(MachinePrefix).size()) : machine.Name();
    const Recipe* recipe = Find(name);
    if (!recipe) {
        Log::TraceWarning(DarividIvuDov::Kitchen, "KitchenMachines: no recipe for the machine " + name + ", it stays a stand-in");
        return;
    }
    switch (recipe->kind) {
        case Kind::Frying: BuildFrying(machine, *recipe, LayoutOf(machine)); break;
        case Kind::SelfFilling:
            BuildSelfFilling(machine, *recipe);
            // A drink machine that pours shows its pot at work over the cups.
            KitchenDrinkMachines::Dress(machine);
            break;
        case Kind::SelfCooking: BuildSelfCooking(machine, *recipe, LayoutOf(machine)); break;
        case Kind::AddThenBake: BuildAddThenBake(machine, *recipe, LayoutOf(machine)); break;
        case Kind::Conveyor: BuildConveyor(machine, *recipe); break;
        case Kind::AutoCutting: BuildAutoCutting(machine, *recipe, LayoutOf(machine)); break;
        case Kind::AddingCanBurn: BuildAddingCanBurn(machine, *recipe, LayoutOf(machine)); break;
        case Kind::MultiServe: BuildMultiServe(machine, *recipe, LayoutOf(machine)); break;
        case Kind::ReadyReplacement: BuildReadyReplacement(machine, *recipe, LayoutOf(machine)); break;
    }
    KitchenPlaceEffects::DressMachine(machine);
}

}  // namespace Dozered::Kitchen::View
