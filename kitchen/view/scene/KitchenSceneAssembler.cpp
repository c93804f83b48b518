#include "kitchen/view/scene/KitchenSceneAssembler.h"

#include <algorithm>

#include "content/controller/TemplatesController.h"
#include "core/state/GameState.h"
#include "engine/core/Engine.h"
#include "engine/core/World.h"
#include "engine/render/Color.h"
#include "engine/render/SpriteRenderer.h"
#include "foundation/logging/Log.h"
#include "kitchen/play/common/BaseKitchenComponent.h"
#include "kitchen/play/common/KitchenArt.h"
#include "kitchen/play/common/KitchenLayout.h"
#include "kitchen/play/food/FoodController.h"
#include "kitchen/play/input/TapListener.h"
#include "kitchen/play/place/FoodPlace.h"
#include "kitchen/play/place/FoodProvider.h"
#include "kitchen/play/models/StateModel.h"
#include "kitchen/view/food/FoodLooks.h"
#include "kitchen/view/provider/ProviderViews.h"
#include "values/DarividIvuDov.h"

namespace Dozered::Kitchen::View {

using QF::Utils::Logger::Log;

namespace {

constexpr const char* FoodSourcePrefix = "FoodSource_";
constexpr const char* MachinePrefix = "Machine_";
constexpr const char* SeatPrefix = "Seat_";
// The pictures' names in the restaurant's bundle; a food source's and a
// machine's picture is named as its object, a machine place's "Place_{machine}".
constexpr const char* BackPicture = "Kitchen_Back";
constexpr const char* CounterPicture = "Kitchen_Counter";
constexpr const char* PlatePicture = "Plate";
constexpr const char* SeatPicture = "Seat";
constexpr const char* TrashPicture = "Trash";
constexpr const char* PlacePrefix = "Place_";
constexpr const char* ReadyPrefix = "Ready_";
constexpr const char* RawPrefix = "Raw_";
constexpr auto WallColor = KitchenSceneAssembler::WallColor;
constexpr auto CounterColor = KitchenSceneAssembler::CounterColor;
constexpr auto PlateColor = KitchenSceneAssembler::PlateColor;
constexpr auto SlotColor = KitchenSceneAssembler::SlotColor;
constexpr auto SeatColor = KitchenSceneAssembler::SeatColor;

const Core::Controller::TemplatesController* Templates() {
    return Core::State::GameState::TryGet<Core::Controller::TemplatesController>();
}

bool StartsWith(const std::string& text, const char* prefix) { return text.rfind(prefix, 0) == 0; }

engine::render::SpriteRenderer& Shape(engine::GameObject& object, engine::Vector2 size, int order, const std::string& label = {}) {
    auto* sprite = object.GetComponent<engine::render::SpriteRenderer>();
    if (!sprite) sprite = &object.AddComponent<engine::render::SpriteRenderer>();
    sprite->SetSize(size);
    sprite->SetSortingOrder(order);
    if (!label.empty()) sprite->SetStandInLabel(label);
    return *sprite;
}

// The picture of that name on the object; without one, the labelled stand-in of Size.
engine::render::SpriteRenderer& Pictured(engine::GameObject& object, const std::string& picture, engine::Vector2 size, int order,
                                         const std::string& label = {}) {
    auto& sprite = Shape(object, size, order, label);
    sprite.SetSprite(KitchenArt::Find(picture));
    return sprite;
}

// A flat shape in a colour of its own: the kitchen's furniture.
engine::render::QuadRenderer& Flat(engine::GameObject& object, engine::Vector2 size, int order, engine::Color color, float rounding = 0) {
    auto& quad = object.AddComponent<engine::render::QuadRenderer>();
    quad.SetSize(size);
    quad.SetSortingOrder(order);
    quad.SetColor(color);
    quad.SetRounding(rounding);
    return quad;
}

// Furniture: its picture, or without one a flat shape in its own colour.
void Furnish(engine::GameObject& object, const std::string& picture, engine::Vector2 size, int order, engine::Color color,
             float rounding = 0) {
    if (auto sprite = KitchenArt::Find(picture)) Shape(object, size, order).SetSprite(std::move(sprite));
    else Flat(object, size, order, color, rounding);
}

std::vector<engine::GameObject*> ChildrenOf(const engine::GameObject* group) {
    std::vector<engine::GameObject*> children;
    if (group)
        for (const auto& child : group->Children()) children.push_back(child.get());
    return children;
}

TapListener& Listener(engine::GameObject& object) {
    auto* listener = object.GetComponent<TapListener>();
    return listener ? *listener : object.AddComponent<TapListener>();
}

}  // namespace

KitchenSceneAssembler::Hooks& KitchenSceneAssembler::CurrentHooks() {
    static Hooks hooks;
    return hooks;
}

void KitchenSceneAssembler::DressFoodTemplates() {
    const auto* templates = Templates();
    if (!templates) return;
    std::vector<const Models::DishBuildingModel*> dishes;
    const auto dishModels = templates->GetTemplatesFromCache<Models::DishBuildingModel>().value_or(std::vector<std::shared_ptr<Models::DishBuildingModel>>{});
    for (const auto& dish : dishModels) dishes.push_back(dish.get());
    const auto depths = FoodLooks::LayerDepths(dishes);
    const float orderScale = FoodLooks::OrderScale(depths);
    for (const auto& food : templates->GetTemplatesFromCache<Food::FoodController>().value_or(std::vector<std::shared_ptr<Food::FoodController>>{}))
        if (food) FoodLooks::Dress(*food, depths, orderScale);
}

KitchenSceneAssembler::Result KitchenSceneAssembler::Build(KitchenStarterBase& starter, engine::GameObject* parent) {
    Result result;
    const auto* templates = Templates();
    const auto layout = templates ? templates->GetTemplateFromCache<KitchenLayout>() : nullptr;
    if (!layout || !layout->Object()) {
        Log::Trace(DarividIvuDov::Kitchen, "KitchenSceneAssembler: no kitchen layout is cached, the kitchen stays empty");
        return result;
    }
    auto& world = engine::Engine::Current().GetWorld();
    engine::Scene* scene = parent ? parent->GetScene() : nullptr;
    auto& background = world.CreateObject("KitchenBackground", scene);
    background.SetParent(parent);
    // The wall and floor, and the counter before them: pictures, or flat colours without them.
    Furnish(background, BackPicture, {BackgroundWidth, BackgroundHeight}, BackgroundOrder, WallColor);
    auto& counter = world.CreateObject("KitchenCounter", scene);
    counter.SetParent(&background);
    counter.GetTransform().SetLocalPosition({0, -2.3f, 0});
    Furnish(counter, CounterPicture, {BackgroundWidth, 3.2f}, BackgroundOrder + 1, CounterColor);

    auto& kitchen = world.Instantiate(*layout->Object(), parent);
    result.layout = &kitchen;

    // Food sources: a crate labelled with its food, punched when a food is taken.
    for (auto* source : ChildrenOf(kitchen.FindChild("FoodSources"))) {
        if (!StartsWith(source->Name(), FoodSourcePrefix)) continue;
        const std::string food = source->Name().substr(std::string(FoodSourcePrefix).size());
        auto& sprite = Pictured(*source, source->Name(), {1.3f, 1.1f}, StationOrder, food);
        auto& provider = source->AddComponent<FoodProvider>();
        provider.TapListener = Listener(*source).HandleAs<TapListener>();
        provider.FoodName = food;
        auto& view = source->AddComponent<SpriteFoodProviderView>();
        view.AnimationType = ProviderAnimationType::Punch;
        view.TargetSprite = sprite.HandleAs<engine::render::SpriteRenderer>();
        provider.ViewRoot = view.HandleAs<FoodProviderView>();
        result.providers.push_back(&provider);
    }

    // Plates: food places that combine and serve.
    for (auto* plate : ChildrenOf(kitchen.FindChild("Plates"))) {
        Furnish(*plate, PlatePicture, {0.75f, 0.45f}, StationOrder, PlateColor, 0.5f);
        auto& place = plate->AddComponent<FoodPlace>();
        place.TapListener = Listener(*plate).HandleAs<TapListener>();
        result.plates.push_back(&place);
    }

    // Machines, seats and the trash: their own parts join through the hooks;
    // until then each shows where it stands.
    auto& hooks = CurrentHooks();
    for (auto* machine : ChildrenOf(kitchen.FindChild("Machines"))) {
        if (!StartsWith(machine->Name(), MachinePrefix)) continue;
        const std::string name = machine->Name().substr(std::string(MachinePrefix).size());
        // The body spans its places, each a dark slot on it.
        float left = 0, right = 0;
        for (auto* place : ChildrenOf(machine)) {
            const float x = place->GetTransform().LocalPosition().x;
            left = std::min(left, x);
            right = std::max(right, x);
            // A tray or raw place of the machine has a picture of its own ("Ready_{machine}", "Raw_{machine}").
            const std::string& child = place->Name();
            const auto underscore = child.find('_');
            const bool ownPicture = StartsWith(child, ReadyPrefix) || StartsWith(child, RawPrefix);
            Furnish(*place, (ownPicture ? child.substr(0, underscore + 1) : std::string(PlacePrefix)) + name, {0.62f, 0.45f}, StationOrder,
                    ownPicture ? PlateColor : SlotColor, 0.2f);
        }
        auto& body = world.CreateObject("Body", scene);
        body.SetParent(machine);
        body.GetTransform().SetLocalPosition({(left + right) / 2, -0.55f, 0});
        Pictured(body, machine->Name(), {right - left + 0.8f, 0.5f}, StationOrder - 1, name);
        if (hooks.machine) hooks.machine(*machine, starter);
    }
    for (auto* seat : ChildrenOf(kitchen.FindChild("Seats"))) {
        if (!StartsWith(seat->Name(), SeatPrefix)) continue;
        Furnish(*seat, SeatPicture, {1.6f, 0.25f}, StationOrder, SeatColor, 0.3f);
        if (hooks.seat) hooks.seat(*seat, starter);
    }
    if (auto* trash = kitchen.FindChild("Trash")) {
        Pictured(*trash, TrashPicture, {0.9f, 1.0f}, StationOrder, "Trash");
        if (hooks.trash) hooks.trash(*trash, starter);
    }
    return result;
}

void KitchenSceneAssembler::SetupProviders(const Result& result) {
    for (auto* provider : result.providers)
        if (provider && !provider->IsSetup()) provider->Setup(provider->FoodName, "");
}

}  // namespace Dozered::Kitchen::View
