#include "kitchen/view/scene/KitchenSceneAssembler.h"

#include <algorithm>
#include <optional>

#include "content/controller/TemplatesController.h"
#include "core/state/GameState.h"
#include "engine/core/Engine.h"
#include "engine/core/Rect.h"
#include "engine/core/World.h"
#include "engine/input/PolygonCollider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/Color.h"
#include "engine/render/RectTransform.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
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
#include "kitchen/view/food/FoodTapGlow.h"
#include "kitchen/view/provider/ProviderViews.h"
#include "kitchen/view/scene/KitchenPlaceEffects.h"
#include "kitchen/view/scene/KitchenPresentation.h"
#include "kitchen/view/scene/KitchenProviderLooks.h"
#include "kitchen/view/scene/KitchenSceneNames.h"
#include "kitchen/view/scene/KitchenTapSounds.h"
#include "kitchen/view/scene/KitchenUpgradeViews.h"
#include "kitchen/view/sounds/KitchenSounds.h"
#include "ui/views/DrawnViewParts.h"
#include "util/camera/AspectUtility.h"
#include "util/camera/CamData.h"
#include "util/camera/DefaultCamera.h"
#include "values/DarividIvuDov.h"

namespace Dozered::Kitchen::View {

using QF::Utils::Logger::Log;

namespace {

using namespace SceneNames;

constexpr const char* SeatPrefix = "Seat_";
// The pictures' names in the restaurant's bundle; a food source's and a
// machine's picture is named as its object, a machine place's "Place_{machine}".
constexpr const char* BackPicture = "Kitchen_Back";
constexpr const char* CounterPicture = "Kitchen_Counter";
constexpr const char* PlatePicture = "Plate";
constexpr const char* SeatPicture = "Seat";
constexpr const char* TrashPicture = "Trash";
constexpr engine::Vector2 DecorSize{1.6f, 1.6f};
constexpr auto WallColor = KitchenSceneAssembler::WallColor;
constexpr auto CounterColor = KitchenSceneAssembler::CounterColor;
constexpr auto PlateColor = KitchenSceneAssembler::PlateColor;
constexpr auto SlotColor = KitchenSceneAssembler::SlotColor;
constexpr auto SeatColor = KitchenSceneAssembler::SeatColor;

const Core::Controller::TemplatesController* Templates() {
    return Core::State::GameState::TryGet<Core::Controller::TemplatesController>();
}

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

// The box (left, bottom, width, height) a sprite draws on its object, in the object's units.
engine::Rect DrawnBox(const engine::render::SpriteRenderer& sprite) {
    engine::Vector2 size = sprite.Size();
    const auto& art = sprite.GetSprite();
    if (!art || art->Width() <= 0 || art->Height() <= 0) return {-size.x / 2, -size.y / 2, size.x, size.y};
    if (sprite.DrawMode() == engine::render::SpriteDrawMode::Simple)
        size = {static_cast<float>(art->Width()) / art->PixelsPerUnit(), static_cast<float>(art->Height()) / art->PixelsPerUnit()};
    return {-art->PivotX() * size.x, -art->PivotY() * size.y, size.x, size.y};
}

engine::Rect Moved(engine::Rect box, engine::Vector3 by) { return {box.x + by.x, box.y + by.y, box.width, box.height}; }

engine::Rect Around(engine::Rect a, engine::Rect b) {
    const float left = std::min(a.x, b.x), bottom = std::min(a.y, b.y);
    return {left, bottom, std::max(a.x + a.width, b.x + b.width) - left, std::max(a.y + a.height, b.y + b.height) - bottom};
}

// The trash can's tap zone: the bin's outline (its lid, knob and tapering
// body, as its picture draws them) over the box it is drawn in.
void TrashZone(engine::GameObject& trash, engine::Rect box) {
    // Corners as fractions of the box, from its bottom left.
    static constexpr engine::Vector2 Outline[] = {{0.22f, 0.02f}, {0.78f, 0.02f}, {0.86f, 0.72f}, {0.95f, 0.72f},
                                                  {0.95f, 0.88f}, {0.64f, 0.88f}, {0.64f, 0.98f}, {0.36f, 0.98f},
                                                  {0.36f, 0.88f}, {0.05f, 0.88f}, {0.05f, 0.72f}, {0.14f, 0.72f}};
    std::vector<engine::Vector2> path;
    for (const engine::Vector2 corner : Outline) path.push_back({box.x + corner.x * box.width, box.y + corner.y * box.height});
    auto& zone = trash.AddComponent<engine::input::PolygonCollider2D>();
    zone.SetPath(0, std::move(path));
}

// A machine's tap zone: its body and the row of its places standing on it, one outline.
void MachineZone(engine::GameObject& machine, engine::Rect body, engine::Rect row) {
    const float bodyTop = body.y + body.height, rowTop = row.y + row.height;
    const float bodyRight = body.x + body.width, rowRight = row.x + row.width;
    std::vector<engine::Vector2> path{{body.x, body.y}, {bodyRight, body.y}, {bodyRight, bodyTop}, {rowRight, bodyTop},
                                      {rowRight, rowTop}, {row.x, rowTop}, {row.x, bodyTop}, {body.x, bodyTop}};
    // A row wider than the body, or not above its top, makes the box around both.
    if (row.x < body.x || rowRight > bodyRight || rowTop <= bodyTop) {
        const engine::Rect all = Around(body, row);
        path = {{all.x, all.y}, {all.x + all.width, all.y}, {all.x + all.width, all.y + all.height}, {all.x, all.y + all.height}};
    }
    auto& zone = machine.AddComponent<engine::input::PolygonCollider2D>();
    zone.SetPath(0, std::move(path));
}

// One picture of the backdrop on its canvas, in the colour it shows without a picture.
engine::ui::Image& Backdrop(engine::GameObject& canvas, const std::string& name, engine::Vector2 at, engine::Vector2 size,
                            engine::Color colour) {
    auto& image = Common::UI::DrawnViewParts::Box(canvas, name, at, size).AddComponent<engine::ui::Image>();
    image.SetRaycastTarget(false);
    image.SetColor(colour);
    return image;
}

// The wall and floor, and the counter before them, on a canvas in the world
// behind the stations: the restaurant's back and table pictures, or flat
// colours without them.
void AddBackground(engine::GameObject* parent, engine::Scene* scene) {
    constexpr float Pixels = KitchenSceneAssembler::BackgroundPixelsPerUnit;
    auto& background = engine::Engine::Current().GetWorld().CreateObject("KitchenBackground", scene);
    // Its pictures go on when it wakes, once it knows them.
    background.SetActive(false);
    background.SetParent(parent);
    background.AddComponent<engine::RectTransform>().SetSizeDelta(
        {KitchenSceneAssembler::BackgroundWidth * Pixels, KitchenSceneAssembler::BackgroundHeight * Pixels});
    background.GetTransform().SetLocalPosition({0, 0, 0});
    background.GetTransform().SetLocalScale({1 / Pixels, 1 / Pixels, 1});
    auto& canvas = background.AddComponent<engine::ui::Canvas>();
    canvas.SetRenderMode(engine::ui::RenderMode::WorldSpace);
    canvas.SetSortingOrder(KitchenSceneAssembler::BackgroundOrder);
    auto& back = Backdrop(background, "KitchenBack", {0, 0},
                          {KitchenSceneAssembler::BackgroundWidth * Pixels, KitchenSceneAssembler::BackgroundHeight * Pixels}, WallColor);
    auto& table = Backdrop(background, "KitchenCounter", {0, -2.3f * Pixels}, {KitchenSceneAssembler::BackgroundWidth * Pixels, 3.2f * Pixels},
                           CounterColor);
    auto& setter = background.AddComponent<BackgroundSetter>();
    setter.BackRenderer = back.HandleAs<engine::ui::Image>();
    setter.TableRenderer = table.HandleAs<engine::ui::Image>();
    setter.BackSprite = KitchenArt::Find(BackPicture);
    setter.TableSprite = KitchenArt::Find(CounterPicture);
    // A picture shows in its own colours.
    if (setter.BackSprite) back.SetColor(engine::Color::White());
    if (setter.TableSprite) table.SetColor(engine::Color::White());
    background.SetActive(true);
}

// The kitchen's level-wide sounds and the combo's steps, in the common sound bundle.
void AddSounds(engine::GameObject& parent) {
    auto& object = engine::Engine::Current().GetWorld().CreateObject("KitchenSounds", parent.GetScene());
    object.SetParent(&parent);
    auto& sounds = object.AddComponent<KitchenSound>();
    sounds.BurnSound = std::make_shared<Common::SoundId>("Food_Burnt", "Common");
    sounds.OrderItemCompleteSound = std::make_shared<Common::SoundId>("Order_Item_Complete", "Common");
    sounds.ReadySound = std::make_shared<Common::SoundId>("Food_Ready", "Common");
    sounds.TipsSound = std::make_shared<Common::SoundId>("Tips_Received", "Common");
    sounds.TrashSound = std::make_shared<Common::SoundId>("Trash_Food", "Common");
    sounds.UpgradeSound = std::make_shared<Common::SoundId>("Upgrade_Effect", "Common");
    sounds.BubbleTipSound = std::make_shared<Common::SoundId>("Bubble_Tip", "Common");
    sounds.ProgressChangedSound = std::make_shared<Common::SoundId>("Progress_Changed", "Common");
    sounds.SweetDreamsBoosterSound = std::make_shared<Common::SoundId>("Booster_SweetDreams", "Common");
    sounds.KingsFeastBoosterSound = std::make_shared<Common::SoundId>("Booster_KingsFeast", "Common");
    object.AddComponent<ComboSounds>();
}

}  // namespace

KitchenSceneAssembler::Hooks& KitchenSceneAssembler::CurrentHooks() {
    static Hooks hooks;
    return hooks;
}

engine::Camera& KitchenSceneAssembler::BuildCamera(engine::Scene& scene) {
    auto& object = scene.CreateObject("Main Camera");
    auto& camera = object.AddComponent<engine::Camera>();
    // The scene's world camera, as the tutorial overlay and the scroll find it.
    object.AddComponent<Utils::DefaultCamera>();
    auto& fitting = object.AddComponent<Utils::AspectUtility>();
    fitting.MinAspectRatio = Utils::CamData::DefaultAspect;
    fitting.FireEvent = true;
    return camera;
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
    AddBackground(parent, scene);

    auto& kitchen = world.Instantiate(*layout->Object(), parent);
    result.layout = &kitchen;
    AddSounds(kitchen);

    // The room's decorations: each draws its picture on a renderer of its own,
    // whose picture a component of the layout may choose (an upgrade's level, say):
    // one that already carries it keeps it, the others draw the picture of their name.
    for (auto* decor : ChildrenOf(kitchen.FindChild("Decor"))) {
        const auto* own = decor->GetComponent<engine::render::SpriteRenderer>();
        if (own && own->GetSprite()) Shape(*decor, DecorSize, BackgroundOrder + 2, decor->Name());
        else Pictured(*decor, decor->Name(), DecorSize, BackgroundOrder + 2, decor->Name());
    }

    // Food sources: a crate labelled with its food, punched when a food is taken.
    for (auto* source : ChildrenOf(kitchen.FindChild("FoodSources"))) {
        if (!source->Name().starts_with(FoodSourcePrefix)) continue;
        const std::string food = source->Name().substr(std::string(FoodSourcePrefix).size());
        auto& sprite = Pictured(*source, source->Name(), {1.3f, 1.1f}, StationOrder, food);
        auto& provider = source->AddComponent<FoodProvider>();
        auto& listener = Listener(*source);
        provider.TapListener = listener.HandleAs<TapListener>();
        KitchenTapSounds::AttachToFoodSource(*source, listener);
        provider.FoodName = food;
        auto& view = source->AddComponent<SpriteFoodProviderView>();
        view.AnimationType = ProviderAnimationType::Punch;
        view.TargetSprite = sprite.HandleAs<engine::render::SpriteRenderer>();
        provider.ViewRoot = view.HandleAs<FoodProviderView>();
        // Its looks by its food's upgrade level, where the bundle draws them.
        KitchenProviderLooks::Attach(provider);
        result.providers.push_back(&provider);
    }

    // Plates: food places that combine and serve.
    for (auto* plate : ChildrenOf(kitchen.FindChild("Plates"))) {
        Furnish(*plate, PlatePicture, {0.75f, 0.45f}, StationOrder, PlateColor, 0.5f);
        auto& place = plate->AddComponent<FoodPlace>();
        place.TapListener = Listener(*plate).HandleAs<TapListener>();
        KitchenPlaceEffects::Dress(place);
        result.plates.push_back(&place);
    }

    // Machines, seats and the trash: their own parts join through the hooks;
    // until then each shows where it stands.
    auto& hooks = CurrentHooks();
    for (auto* machine : ChildrenOf(kitchen.FindChild("Machines"))) {
        if (!machine->Name().starts_with(MachinePrefix)) continue;
        const std::string name = machine->Name().substr(std::string(MachinePrefix).size());
        // The body spans its places, each a dark slot on it.
        float left = 0, right = 0;
        std::optional<engine::Rect> row;
        for (auto* place : ChildrenOf(machine)) {
            const float x = place->GetTransform().LocalPosition().x;
            left = std::min(left, x);
            right = std::max(right, x);
            // A tray or raw place of the machine has a picture of its own ("Ready_{machine}", "Raw_{machine}").
            const std::string& child = place->Name();
            const auto underscore = child.find('_');
            const bool ownPicture = child.starts_with(ReadyPrefix) || child.starts_with(RawPrefix);
            Furnish(*place, (ownPicture ? child.substr(0, underscore + 1) : std::string(PlacePrefix)) + name, {0.62f, 0.45f}, StationOrder,
                    ownPicture ? PlateColor : SlotColor, 0.2f);
            engine::Rect drawn{-0.31f, -0.225f, 0.62f, 0.45f};
            if (const auto* sprite = place->GetComponent<engine::render::SpriteRenderer>()) drawn = DrawnBox(*sprite);
            const engine::Rect box = Moved(drawn, place->GetTransform().LocalPosition());
            row = row ? Around(*row, box) : box;
        }
        auto& body = world.CreateObject("Body", scene);
        body.SetParent(machine);
        body.GetTransform().SetLocalPosition({(left + right) / 2, -0.55f, 0});
        const auto& bodySprite = Pictured(body, machine->Name(), {right - left + 0.8f, 0.5f}, StationOrder - 1, name);
        const engine::Rect bodyBox = Moved(DrawnBox(bodySprite), body.GetTransform().LocalPosition());
        MachineZone(*machine, bodyBox, row.value_or(bodyBox));
        KitchenUpgradeViews::Attach(*machine, name);
        if (hooks.machine) hooks.machine(*machine, starter);
    }
    for (auto* seat : ChildrenOf(kitchen.FindChild("Seats"))) {
        if (!seat->Name().starts_with(SeatPrefix)) continue;
        Furnish(*seat, SeatPicture, {1.6f, 0.25f}, StationOrder, SeatColor, 0.3f);
        if (hooks.seat) hooks.seat(*seat, starter);
    }
    if (auto* trash = kitchen.FindChild("Trash")) {
        TrashZone(*trash, DrawnBox(Pictured(*trash, TrashPicture, {0.9f, 1.0f}, StationOrder, "Trash")));
        if (hooks.trash) hooks.trash(*trash, starter);
    }
    // Every food the player taps lights up for a moment, the machines' places as well as the plates.
    FoodTapGlow::AttachToTappedPlaces(kitchen);
    return result;
}

void KitchenSceneAssembler::SetupProviders(const Result& result) {
    for (auto* provider : result.providers)
        if (provider && !provider->IsSetup()) provider->Setup(provider->FoodName, "");
}

}  // namespace Dozered::Kitchen::View
