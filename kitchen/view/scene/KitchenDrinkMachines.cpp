#include "kitchen/view/scene/KitchenDrinkMachines.h"

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <vector>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "kitchen/play/common/KitchenArt.h"
#include "kitchen/play/dozered/BaseDozeredPlace.h"
#include "kitchen/play/models/FoodModel.h"
#include "kitchen/play/place/FoodPlace.h"
#include "kitchen/play/place/PlaceUpgrades.h"
#include "kitchen/view/anim/PouringAnimations.h"
#include "kitchen/view/anim/PouringFollowers.h"
#include "kitchen/view/food/FoodViewsBase.h"
#include "kitchen/view/scene/KitchenSceneNames.h"
#include "ui/orderers/GraphicsOrderer.h"

namespace Dozered::Kitchen::View {

namespace {

using SceneNames::MachinePrefix;
using SceneNames::PlacePrefix;
using Orderer = QF::Utils::GraphicsOrderers::GraphicsOrderer;

// A machine that pours, the name its pot's pictures go by ("{pot}", "{pot}_pour", "{pot}_shadow"),
// and where the drink stands in its cups' pictures: the full drink's box and its middle's offset
// from the cup's, in world units.
struct PouringMachine {
    const char* machine;
    const char* pot;
    engine::Vector2 drink;
    engine::Vector2 drinkAt;
};

constexpr PouringMachine PouringMachines[] = {
    {"TeaMachine", "Teapot", {0.32f, 0.14f}, {0, -0.01f}},         // the sushi bar's green tea
    {"CoffeeMachine", "CoffeePot", {0.29f, 0.08f}, {-0.04f, 0.05f}},  // the pancake house's coffee
};

const PouringMachine* Find(const std::string& machine) {
    for (const auto& pouring : PouringMachines)
        if (machine == pouring.machine) return &pouring;
    return nullptr;
}

// The pot's steps and the cup's fill, in seconds at speed 1; the pouring view retimes them to the dozered time.
constexpr float RaiseSeconds = 0.3f, PourSeconds = 1.0f, LowerSeconds = 0.3f, FillSeconds = 1.0f;
// The animations' names.
constexpr const char* Raise = "raise";
constexpr const char* Pour = "pour";
constexpr const char* Lower = "lower";
constexpr const char* Fill = "fill";
constexpr const char* ShadowRise = "rise";
constexpr const char* ShadowSettle = "settle";
// The cups' skins: the plain drink, and the upgraded machine's with its foam.
constexpr const char* PlainSkin = "default";
constexpr const char* FoamSkin = "foam";

// Where the pot rests beside the last cup, how high it passes over the cups, and where it
// stops over a cup to pour (its spout, at its left, over the cup's middle).
// The pot's pictures are drawn in its upper part, its pour running down to their bottom.
constexpr float RestBeyondLastCup = 0.75f, RestHeight = -0.05f, RaiseHeight = 1.35f;
constexpr engine::Vector3 PourOffset{0.26f, 0.57f, 0};
constexpr engine::Vector2 PotSize{0.72f, 0.9f}, ShadowSize{0.62f, 0.14f};
constexpr float ShadowBelowPot = 0.1f;

std::shared_ptr<const engine::Sprite> Picture(const std::string& name) { return KitchenArt::Find(name); }

engine::anim::Animation Animation(const char* name, float seconds, std::shared_ptr<const engine::Sprite> picture) {
    engine::anim::Animation animation{name, seconds, {}};
    animation.picture = std::move(picture);
    return animation;
}

// A skeleton of its own on a new child object, its wrapper on the same object.
SkeletalAnimationWrapper& Skeleton(engine::GameObject& parent, const std::string& name, engine::Vector3 at,
                                   std::shared_ptr<engine::anim::SkeletonData> data, engine::Vector2 size, int order) {
    auto& object = engine::Engine::Current().GetWorld().CreateObject(name, parent.GetScene());
    object.SetParent(&parent);
    object.GetTransform().SetLocalPosition(at);
    auto& skeleton = object.AddComponent<engine::anim::SkeletonAnimation>();
    skeleton.SetData(std::move(data));
    skeleton.SetSize(size);
    skeleton.SetSortingLayerName(KitchenFrontLayer);
    skeleton.SetSortingOrder(order);
    return object.AddComponent<SkeletalAnimationWrapper>();
}

std::vector<engine::GameObject*> Cups(engine::GameObject& machine) {
    std::vector<engine::GameObject*> cups;
    for (const auto& child : machine.Children())
        if (child->Name().starts_with(PlacePrefix) && child->GetComponent<BaseDozeredPlace>()) cups.push_back(child.get());
    const std::size_t skip = std::string(PlacePrefix).size();
    std::stable_sort(cups.begin(), cups.end(), [skip](engine::GameObject* a, engine::GameObject* b) {
        return std::atoi(a->Name().c_str() + skip) < std::atoi(b->Name().c_str() + skip);
    });
    return cups;
}

// One cup: its fill animation (chosen by the machine's and the pot's levels), its skin by the
// machine's level, its draw order, and the drink rising in it.
ComplexDrinkCupAnimation& DressCup(engine::GameObject& place, const PouringMachine& pouring, const std::string& upgrade) {
    const std::string machine = pouring.machine;
    auto data = std::make_shared<engine::anim::SkeletonData>();
    data->name = "Cup_" + machine;
    auto fill = Animation(Fill, FillSeconds, Picture("CupFill_" + machine));
    if (auto foam = Picture("CupFill_" + machine + "_1")) fill.skinPictures.emplace_back(FoamSkin, std::move(foam));
    data->animations = {fill};
    data->skins = {PlainSkin, FoamSkin};
    auto& wrapper = Skeleton(place, "Cup", {0, 0, 0}, data, {0, 0}, KitchenDrinkMachines::CupOrder);
    engine::GameObject& object = *wrapper.Object();
    // The pouring view measures the cup's animation when it starts: the cup has it from the first.
    wrapper.SetupAnimation(Fill, false, 0);
    wrapper.RewindToStartFrame(0);
    wrapper.SetupPause(true);

    auto& cup = object.AddComponent<ComplexDrinkCupAnimation>();
    cup.Animation = wrapper.HandleAs<SkeletalAnimationWrapper>();

    auto& animation = object.AddComponent<CupAnimationAnimationSelector>();
    animation.CupUpgradeModel = Models::UpgradeModel(upgrade);
    animation.TeapotUpgradeModel = Models::UpgradeModel(upgrade);
    animation.AnimationRules = {{0, 0, std::string(Fill)}};
    animation.Animation = wrapper.HandleAs<SkeletalAnimationWrapper>();

    auto& skin = object.AddComponent<CupAnimationSkinSelector>();
    skin.UpgradeModel = Models::UpgradeModel(upgrade);
    skin.AnimationRules = {{0, std::string(PlainSkin)}, {1, std::string(FoamSkin)}};
    skin.Animation = wrapper.HandleAs<SkeletalAnimationWrapper>();

    auto& orderer = object.AddComponent<Orderer>();
    orderer.SortingLayer = KitchenFrontLayer;
    auto& order = object.AddComponent<CupAnimationGraphicsOrdererSetter>();
    order.GraphicsOrderer = orderer.HandleAs<Orderer>();
    order.Index = KitchenDrinkMachines::CupOrder;

    auto& level = object.AddComponent<CupFillLevel>();
    level.Animation = wrapper.HandleAs<SkeletalAnimationWrapper>();
    if (auto* food = place.GetComponent<FoodPlace>()) level.Place = food->HandleAs<FoodPlace>();
    level.FullSize = pouring.drink;
    level.Middle = pouring.drinkAt;
    return cup;
}

}  // namespace

bool KitchenDrinkMachines::Pours(const std::string& machine) { return Find(machine) != nullptr; }

bool KitchenDrinkMachines::Dress(engine::GameObject& machine) {
    const std::string name =
        machine.Name().starts_with(MachinePrefix) ? machine.Name().substr(std::string(MachinePrefix).size()) : machine.Name();
    const PouringMachine* pouring = Find(name);
    const auto cups = Cups(machine);
    if (!pouring || cups.empty()) return false;
    std::string upgrade = PlaceUpgrades::GetMachineUpgrade(Models::MachineModel(name), false);
    if (upgrade.empty()) upgrade = name + "Upgrade";
    const std::string pot = pouring->pot;

    // The pot rests beyond the last cup, and passes high over the row on its way.
    float first = cups.front()->GetTransform().LocalPosition().x, last = first;
    for (auto* cup : cups) {
        first = std::min(first, cup->GetTransform().LocalPosition().x);
        last = std::max(last, cup->GetTransform().LocalPosition().x);
    }
    const engine::Vector3 rest{last + RestBeyondLastCup, RestHeight, 0};
    auto& world = engine::Engine::Current().GetWorld();
    auto& raisePoint = world.CreateObject("PotRaisePoint", machine.GetScene());
    raisePoint.SetParent(&machine);
    raisePoint.GetTransform().SetLocalPosition({(first + rest.x) / 2, RaiseHeight, 0});

    auto potData = std::make_shared<engine::anim::SkeletonData>();
    potData->name = pot;
    potData->animations = {Animation(Raise, RaiseSeconds, Picture(pot)), Animation(Pour, PourSeconds, Picture(pot + "_pour")),
                           Animation(Lower, LowerSeconds, Picture(pot))};
    potData->skins = {PlainSkin};
    auto& potWrapper = Skeleton(machine, "Pot", rest, potData, PotSize, PotRestOrder);
    engine::GameObject& potObject = *potWrapper.Object();
    potWrapper.SetupAnimation(Raise, false, 0);
    auto& potOrderer = potObject.AddComponent<Orderer>();
    potOrderer.SortingLayer = KitchenFrontLayer;
    potOrderer.StartIndex = PotRestOrder;

    auto& behaviour = potObject.AddComponent<ComplexPouringAnimationBehaviour>();
    behaviour.Animation = potWrapper.HandleAs<SkeletalAnimationWrapper>();
    behaviour.AdaptiveAnimationSpeed = true;
    behaviour.ApplyTimeScaleToCup = true;
    behaviour.Upgrade = Models::UpgradeModel(upgrade);
    behaviour.TeapotAnimationUpgrade = Models::UpgradeModel("None");
    ComplexPouringAnimationBehaviour::PouringAnimationData steps;
    steps.RaiseAnimationName = Raise;
    steps.PourAnimationName = Pour;
    steps.LowerAnimationName = Lower;
    // The drink rises from a tenth of the pour to its end.
    steps.CupStartEndAnimTime = {0.1f, 1.0f};
    steps.PourAnimOffset = PourOffset;
    steps.GraphicsOrderer = potOrderer.HandleAs<Orderer>();
    steps.InitialOrderIndex = PotRaisedOrder;
    steps.OrderIndexStep = 0;
    behaviour.TeapotAnimations = {steps};
    behaviour.RaiseBeforeMovingToCup = true;
    behaviour.RaisePoint = raisePoint.GetHandle();

    std::vector<DozeredPlaceHandle> places;
    for (auto* cup : cups) {
        behaviour.CupsAnimWrappers.push_back(DressCup(*cup, *pouring, upgrade).HandleAs<ComplexDrinkCupAnimation>());
        places.push_back(cup->GetComponent<BaseDozeredPlace>()->HandleAs<BaseDozeredPlace>());
    }

    auto& view = potObject.AddComponent<ComplexDrinkPouringAnimation>();
    view.DozeredPlaces = places;
    view.Animation = potWrapper.HandleAs<SkeletalAnimationWrapper>();
    view.Behaviour = behaviour.HandleAs<BasePouringAnimationBehaviour>();

    // Back at its rest the pot goes behind the cups again, once past its raise point.
    auto& changer = potObject.AddComponent<ComplexPouringOrderChangerOnRaisePoint>();
    changer.Orderer = potOrderer.HandleAs<Orderer>();
    changer.Behaviour = behaviour.HandleAs<ComplexPouringAnimationBehaviour>();
    changer.OrderInfos = {{PouringAnimationType::TeapotUp, PotRaisedOrder}, {PouringAnimationType::TeapotDown, PotRestOrder}};

    // The pot's shadow on the counter at its rest: faint while the pot is away, full once it is back.
    auto shadowData = std::make_shared<engine::anim::SkeletonData>();
    shadowData->name = pot + "_shadow";
    shadowData->animations = {Animation(ShadowRise, RaiseSeconds, Picture(pot + "_shadow_away")),
                              Animation(ShadowSettle, LowerSeconds, Picture(pot + "_shadow"))};
    shadowData->skins = {PlainSkin};
    auto& shadowWrapper =
        Skeleton(machine, "PotShadow", {rest.x, rest.y - ShadowBelowPot, 0}, shadowData, ShadowSize, PotRestOrder - 1);
    shadowWrapper.SetupAnimation(ShadowSettle, false, 0);
    auto& shadow = shadowWrapper.Object()->AddComponent<ComplexPouringShadowAnimation>();
    shadow.Animation = shadowWrapper.HandleAs<SkeletalAnimationWrapper>();
    shadow.Behaviour = behaviour.HandleAs<ComplexPouringAnimationBehaviour>();
    shadow.RaiseAnimationName = ShadowRise;
    shadow.PutDownAnimationName = ShadowSettle;
    return true;
}

void CupFillLevel::LateUpdate() {
    SkeletalAnimationWrapper* wrapper = Animation.Get();
    auto* skeleton = wrapper ? wrapper->Animation() : nullptr;
    if (!skeleton) return;
    const FoodPlace* place = Place.Get();
    const float length = wrapper->GetMaxTime(0);
    float shown = 0;
    if (place && !place->IsEmpty() && length > 0) shown = std::clamp(wrapper->GetCurrentTime(0) / length, 0.0f, 1.0f);
    if (shown == _shown) return;
    _shown = shown;
    // The drink's picture squeezed to the share poured, standing on the cup's bottom.
    skeleton->SetSize({FullSize.x, FullSize.y * shown});
    skeleton->GetTransform().SetLocalPosition({Middle.x, Middle.y - FullSize.y / 2 + FullSize.y * shown / 2, 0});
}

}  // namespace Dozered::Kitchen::View
