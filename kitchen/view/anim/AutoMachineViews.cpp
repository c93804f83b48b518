/*
 * Builds the visible parts of the automatic machines at run time: a belt with its riders, a
 * crate's stock pictures, and a cutter with blade, log, marks, falling piece and swipe area. The
 * attach methods create child objects, give them skeletons made from bundle pictures, then add a
 * view component and hand it the handles it works with. Sorting layers and orders are derived from
 * the picture already in place, so the new parts stack around it. A skeleton that lacks a picture
 * is wired as usual but not drawn. AttachCutter also calls AttachStock for its crate, and the
 * relay turns a swipe into a tap on the mechanic's listener.
 */
#include "kitchen/view/anim/AutoMachineViews.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/Engine.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "kitchen/play/common/KitchenArt.h"
#include "kitchen/view/scene/KitchenSceneNames.h"

namespace Dozered::Kitchen::View {

namespace {

using SceneNames::MachinePrefix;

constexpr engine::Vector2 RiderSize{0.55f, 0.4f};
constexpr float BeltHeight = 0.34f;
constexpr engine::Vector2 BladeSize{0.6f, 0.6f};
constexpr engine::Vector2 PieceSize{0.3f, 0.3f};
// The log on the cutter's carriage and its cut marks, in the body picture's pixels (260 x 60).
constexpr engine::Vector2 BodyPixels{260, 60};
// Centre and width put the log between x 20 and x 78 of the body picture, and the marks begin
// inside that span at 30, 36 and 42.
constexpr engine::Vector2 LogCentre{49, 33};
constexpr engine::Vector2 LogPixels{58, 22};
constexpr float FirstMarkX = 30, MarkStep = 6;
constexpr engine::Vector2 MarkPixels{8, 24};
// The stock's pictures are drawn over its crate, as large.
constexpr engine::Vector2 StockSize{1.3f, 1.1f};
// How far a falling piece may stray from its path's two points, in world units.
constexpr float PieceStray = 0.12f;

// The name without the machine prefix, or the whole name if it has none. Picture names are built
// from it, so renaming a machine object changes which pictures are looked up.
std::string MachineLabel(const engine::GameObject& machine) {
    const std::string& name = machine.Name();
    return name.starts_with(MachinePrefix) ? name.substr(std::string(MachinePrefix).size()) : name;
}

engine::GameObject& Child(engine::GameObject& parent, const std::string& name, engine::Vector2 at) {
    auto& object = engine::Engine::Current().GetWorld().CreateObject(name, parent.GetScene());
    object.SetParent(&parent);
    // Set after the parent, so the position counts from the parent and not from the scene.
    object.GetTransform().SetLocalPosition({at.x, at.y, 0});
    return object;
}

// One skeleton whose animations each show a picture of the restaurant's bundle.
std::shared_ptr<engine::anim::SkeletonData> Pictured(const std::string& name,
                                                     const std::vector<std::pair<std::string, std::string>>& animations,
                                                     float duration) {
    auto data = std::make_shared<engine::anim::SkeletonData>();
    data->name = name;
    data->skins = {"default"};
    for (const auto& [animation, picture] : animations) {
        engine::anim::Animation made{animation, duration, {}};
        // A picture that isn't found stays null here; AllPictured detects it later and Skeleton
        // then leaves the part undrawn.
        made.picture = KitchenArt::Find(picture);
        data->animations.push_back(std::move(made));
    }
    return data;
}

// The size a sprite renderer draws its picture at: the picture's own at its pixels per unit.
engine::Vector2 DrawnSize(const engine::render::SpriteRenderer* sprite, engine::Vector2 fallback) {
    if (!sprite) return fallback;
    // A picture 260 by 60 pixels at 100 pixels per unit is drawn 2.6 by 0.6. Without a picture, or
    // with no positive pixels per unit, the renderer's own size is used, and the fallback only
    // when there is no renderer.
    if (const auto& art = sprite->GetSprite(); art && art->PixelsPerUnit() > 0)
        return {static_cast<float>(art->Width()) / art->PixelsPerUnit(), static_cast<float>(art->Height()) / art->PixelsPerUnit()};
    return sprite->Size();
}

// One animation whose picture each skin may change.
std::shared_ptr<engine::anim::SkeletonData> Skinned(const std::string& name, const std::string& animation, const std::string& picture,
                                                    const std::vector<std::pair<std::string, std::string>>& skins, float duration) {
    auto data = Pictured(name, {{animation, picture}}, duration);
    for (const auto& [skin, skinPicture] : skins) {
        data->skins.push_back(skin);
        // Pictured was given exactly one animation, so front() exists and is the one the skins
        // belong to.
        data->animations.front().skinPictures.emplace_back(skin, KitchenArt::Find(skinPicture));
    }
    return data;
}

// One missing animation or skin picture is enough to fail. Data without animations passes.
bool AllPictured(const engine::anim::SkeletonData& data) {
    return std::all_of(data.animations.begin(), data.animations.end(), [](const auto& a) {
        return a.picture != nullptr && std::all_of(a.skinPictures.begin(), a.skinPictures.end(), [](const auto& s) { return s.second; });
    });
}

SkeletalAnimationWrapper& Skeleton(engine::GameObject& object, std::shared_ptr<engine::anim::SkeletonData> data, engine::Vector2 size,
                                   const std::string& layer, int order, const std::string& first, bool loop) {
    auto& skeleton = object.AddComponent<engine::anim::SkeletonAnimation>();
    // Has to be worked out before the data is moved into the skeleton, after which the pointer is
    // empty.
    const bool pictured = AllPictured(*data);
    skeleton.SetData(std::move(data));
    skeleton.SetSize(size);
    skeleton.SetSortingLayerName(layer);
    skeleton.SetSortingOrder(order);
    // Without its pictures it is not drawn: a labelled box says nothing a player needs.
    skeleton.SetEnabled(pictured);
    auto& wrapper = object.AddComponent<SkeletalAnimationWrapper>();
    // The first animation is set up even on a skeleton that isn't drawn, so callers get a working
    // wrapper either way.
    wrapper.SetupAnimation(first, loop, 0);
    return wrapper;
}

// The place's own slot or tray picture, which the belt draws in its stead.
void HideSlot(engine::GameObject& place) {
    if (auto* sprite = place.GetComponent<engine::render::SpriteRenderer>()) sprite->SetEnabled(false);
    if (auto* quad = place.GetComponent<engine::render::QuadRenderer>()) quad->SetEnabled(false);
}

// A sprite is preferred to a quad. The result is null when the object has neither, and the caller
// then uses an empty layer and order 0.
const engine::render::Renderer* SlotOf(const engine::GameObject& object) {
    if (const auto* sprite = object.GetComponent<engine::render::SpriteRenderer>()) return sprite;
    return object.GetComponent<engine::render::QuadRenderer>();
}

}  // namespace

void SwipeTapRelay::Init(KitchenStarterBase&) {
    auto* swipe = Swipe.Get();
    // A second Init must not subscribe again, or one swipe would send two taps.
    if (!swipe || _subscribed) return;
    _onThreshold = QF::Events::Action<>::Bind(this, &SwipeTapRelay::OnThresholdReached);
    swipe->OnSwipeThresholdReached.Subscribe(this, _onThreshold);
    // Remembers the listener actually subscribed to, so OnDestroy leaves that one even if Swipe
    // has been pointed elsewhere since.
    _subscribed = Swipe;
}

void SwipeTapRelay::OnThresholdReached() {
    auto* tap = Tap.Get();
    auto* swipe = Swipe.Get();
    // A disabled or inactive tap listener gets no taps from swipes either.
    if (!tap || !swipe || !tap->IsActiveAndEnabled()) return;
    engine::input::PointerEventData event;
    const engine::Vector2 at = swipe->CurrentSwipeWorldPosition();
    if (const engine::Camera* camera = engine::Camera::Main()) {
        // The swipe reports a world position while the pointer event carries a screen position, so
        // the main camera converts it. Without a camera the tap is still sent, with the event's
        // initial position.
        const engine::Vector3 screen = camera->WorldToScreenPoint({at.x, at.y, 0});
        event.position = event.pressPosition = {screen.x, screen.y};
    }
    ++_relayed;
    tap->Tap(event);
}

void SwipeTapRelay::OnDestroy() {
    if (auto* swipe = _subscribed.Get(); swipe && _onThreshold) swipe->OnSwipeThresholdReached.Unsubscribe(_onThreshold);
    _subscribed = {};
    BaseKitchenComponent::OnDestroy();
}

ConveyorAnimation* AutoMachineViews::AttachConveyor(engine::GameObject& machine, const DozeredPlaceHandle& cooking, PlaceGroup& ready,
                                                    const std::string& readyFood) {
    auto* oven = cooking.Get();
    // Leaves before anything is created or hidden, so a machine without a cooking place or ready
    // places keeps its look.
    if (!oven || !oven->Object() || ready.AllPlaces.empty()) return nullptr;
    // The belt runs from the cooking place to the first ready place; the others queue behind it.
    std::vector<engine::GameObject*> places;
    // Ready places whose object is gone are dropped, so the indices below count live places and
    // may differ from those in AllPlaces.
    for (const auto& place : ready.AllPlaces)
        if (place && place->Object()) places.push_back(place->Object());
    if (places.empty()) return nullptr;
    const std::string label = MachineLabel(machine);
    // Local positions are used directly for children of the machine, so the cooking and ready
    // places must be laid out in the machine's own space.
    const engine::Vector3 from = oven->Object()->GetTransform().LocalPosition();
    const engine::Vector3 to = places.front()->GetTransform().LocalPosition();
    const auto* slot = SlotOf(*places.front());
    const std::string layer = slot ? slot->SortingLayerName() : std::string();
    const int order = slot ? slot->SortingOrder() : 0;
    for (auto* place : places) HideSlot(*place);

    const float startX = from.x + 0.3f;
    // The centre lies midway between startX and the end, and the belt reaches 0.4 past both. With
    // the oven at 0 and the ready place at 2, the start is 0.3, the centre 1.15 and the width 2.5,
    // so the belt covers -0.1 to 2.4.
    auto& belt = Child(machine, "Belt", {(from.x + to.x) / 2 + 0.15f, to.y});
    // One order below the slot, while the food rides two above it, so the food is drawn over the
    // belt.
    auto& beltAnimation = Skeleton(belt, Pictured(label + "Belt", {{BeltAnimation, label + BeltPicture}}, 1.0f),
                                   {to.x - from.x + 0.5f, BeltHeight}, layer, order - 1, BeltAnimation, true);
    auto& start = Child(machine, "BeltStart", {startX, to.y});
    auto& end = Child(machine, "BeltEnd", {to.x, to.y});

    auto& view = machine.AddComponent<ConveyorAnimation>();
    view.ConveyorAnimationWrapper = beltAnimation.HandleAs<SkeletalAnimationWrapper>();
    view.DozeredPlace = cooking;
    view.ReadyPlaces = ready.HandleAs<PlaceGroup>();
    view.StartPoint = start.GetHandle();
    view.EndPoint = end.GetHandle();
    view.FoodLayer = layer;
    view.StartFoodOrder = order + 2;
    view.ConveyorSpeedFactor = ConveyorSpeedFactor;
    // Each picture waits over its ready place: the places stand one step apart behind the end.
    const float length = std::abs(to.x - startX);
    // The step is a share of the belt's length: with the start at 0.3, the end at 2 and the second
    // place at 2.5 it is 0.5 / 1.7, about 0.29. Only the second place is measured, so the places
    // need even spacing. With a single place or no length the view keeps its initial value, which
    // also avoids a division by zero.
    if (places.size() > 1 && length > 0)
        view.DistanceBetweenFoodOnEndPoint = std::abs(to.x - places[1]->GetTransform().LocalPosition().x) / length;
    for (size_t i = 0; i < places.size(); ++i) {
        // One rider for each live ready place, all waiting at the start of the belt.
        auto& rider = Child(machine, "BeltFood_" + std::to_string(i), {startX, to.y});
        auto& wrapper = Skeleton(rider, Pictured(readyFood, {{FallAnimation, readyFood}}, 1.0f), RiderSize, layer, order + 2,
                                 FallAnimation, true);
        auto& food = rider.AddComponent<ConveyorFood>();
        food.AnimationWrapper = wrapper.HandleAs<SkeletalAnimationWrapper>();
        view.FoodViews.push_back(food.HandleAs<ConveyorFood>());
    }
    return &view;
}

AnimationFoodProviderPortionsView* AutoMachineViews::AttachStock(FoodProvider& stock, const std::string& food) {
    engine::GameObject* crate = stock.Object();
    if (!crate) return nullptr;
    const std::string name = crate->Name();
    std::vector<std::pair<std::string, std::string>> animations;
    PortionsAnimsInfo portions;
    // The bound is included because an empty crate has a picture too: a StockPictures of 3 would
    // mean four pictures, ending in _0 to _3.
    for (int n = 0; n <= StockPictures; ++n) {
        animations.emplace_back(PortionsAnimation + std::to_string(n), name + "_" + std::to_string(n));
        // The animation's position in this list equals its number, so the order must stay
        // ascending from the empty picture.
        portions.PortionsAnimations.push_back(animations.back().first);
    }
    auto data = Pictured(food + "Stock", animations, 1.0f);
    // Its pictures show the crate with what it holds; the crate's own picture gives way to them.
    auto* sprite = crate->GetComponent<engine::render::SpriteRenderer>();
    const std::string layer = sprite ? sprite->SortingLayerName() : std::string();
    const int order = sprite ? sprite->SortingOrder() : 0;
    const engine::Vector2 size = DrawnSize(sprite, StockSize);
    // The crate's picture is switched off only if the whole set can replace it; otherwise it stays
    // and the new skeleton is the one not drawn. The check must come before the data is moved
    // below.
    if (sprite && AllPictured(*data)) sprite->SetEnabled(false);
    auto& pieces = Child(*crate, "Stock", {0, 0});
    auto& animation = Skeleton(pieces, std::move(data), size, layer, order + 1, portions.PortionsAnimations.front(), false);
    auto& view = pieces.AddComponent<AnimationFoodProviderPortionsView>();
    view.TargetAnimation = animation.HandleAs<SkeletalAnimationWrapper>();
    view.LevelAnimations = {portions};
    // The crate's own view passes its set-ups on to this one.
    FoodProviderView* root = stock.ViewRoot.Get();
    if (root) {
        while (root->ChildView.Get()) root = root->ChildView.Get();
        root->ChildView = view.HandleAs<FoodProviderView>();
    }
    // Shows the present stock at once instead of waiting for the crate's next set-up. It is also
    // the only set-up made here when the crate has no root view.
    view.Setup(true, &stock);
    return &view;
}

AutoCuttingAnimationView* AutoMachineViews::AttachCutter(engine::GameObject& machine, engine::GameObject& body,
                                                         Mechanics::AutoCuttingMechanic& mechanic, FoodProvider& stock) {
    const std::string label = MachineLabel(machine);
    const auto* bodySprite = body.GetComponent<engine::render::SpriteRenderer>();
    const std::string layer = bodySprite ? bodySprite->SortingLayerName() : std::string();
    const int order = bodySprite ? bodySprite->SortingOrder() : 0;
    const engine::Vector2 size = DrawnSize(bodySprite, {1.6f, 0.6f});

    // The blade stands over the left of the body, where the log is cut.
    auto& blade = Child(body, "Blade", {-size.x * 0.22f, size.y * 0.35f});
    auto& cutter = Skeleton(blade,
                            Pictured(label + "Blade", {{IdleAnimation, label + BladePicture + IdleAnimation},
                                                       {WorkAnimation, label + BladePicture + WorkAnimation}},
                                     1.0f),
                            BladeSize, layer, order + 3, IdleAnimation, true);

    // The log on the carriage, paused with the game, and the marks the blade leaves along it.
    const auto onBody = [&size](engine::Vector2 pixels) {
        // Pixels count from the top left corner downwards, local positions from the centre
        // upwards, hence the flipped y. On a body of 1.6 by 0.6 the log's centre at 49, 33 lands
        // at about -0.50, -0.03.
        return engine::Vector2{(pixels.x / BodyPixels.x - 0.5f) * size.x, (0.5f - pixels.y / BodyPixels.y) * size.y};
    };
    // Sizes need only scaling, without the shift to the centre or the flip: the log's 58 by 22
    // pixels become about 0.36 by 0.22 on the same body.
    const auto bodyScale = [&size](engine::Vector2 pixels) { return engine::Vector2{pixels.x / BodyPixels.x * size.x, pixels.y / BodyPixels.y * size.y}; };
    auto& log = Child(body, "Log", onBody(LogCentre));
    auto& logAnimation = Skeleton(log, Pictured(label + "Log", {{IdleAnimation, label + LogPicture}}, 1.0f), bodyScale(LogPixels), layer,
                                  order + 1, IdleAnimation, true);
    std::vector<engine::Handle<SkeletalAnimationWrapper>> marks;
    for (int i = 0; i < CutMarks; ++i) {
        // The marks share the log's centre height and differ only in x, one MarkStep apart.
        auto& mark = Child(body, "CutMark_" + std::to_string(i), onBody({FirstMarkX + MarkStep * static_cast<float>(i), LogCentre.y}));
        const std::string picture = label + MarkPicture;
        auto& markAnimation = Skeleton(mark,
                                       Skinned(label + "Mark", MarkAnimation, picture + EmptyMarkSkin,
                                               {{EmptyMarkSkin, picture + EmptyMarkSkin},
                                                {ScoredMarkSkin, picture + ScoredMarkSkin},
                                                {CutMarkSkin, picture + CutMarkSkin}},
                                               CutMarkSeconds),
                                       bodyScale(MarkPixels), layer, order + 2, MarkAnimation, true);
        // A fresh mark shows no cut; the view's ChangeSkin brings in the scored and cut skins
        // later.
        markAnimation.SetupSkin(EmptyMarkSkin);
        marks.push_back(markAnimation.HandleAs<SkeletalAnimationWrapper>());
    }

    // The falling piece: a template the view copies, never shown itself.
    auto& piece = Child(body, "Piece", {0, 0});
    auto& pieceAnimation = Skeleton(piece, Pictured(mechanic.ReadyFoodName.ToString() + "Piece",
                                                    {{FallAnimation, mechanic.ReadyFoodName.ToString()}}, 0.5f),
                                    PieceSize, layer, order + 30, FallAnimation, false);
    // Switched off once its skeleton is set up. The view copies this object for its pool and
    // activates the copies, so the template has to live as long as the view may need new pieces.
    piece.SetActive(false);

    auto& view = machine.AddComponent<AutoCuttingAnimationView>();
    // These fields have to be filled before the view's Init runs, because it subscribes to the
    // mechanic, picks the cutter's animations, connects to the marks and fills the pool from the
    // template.
    view.AutoCuttingMechanic = mechanic.HandleAs<Mechanics::AutoCuttingMechanic>();
    view.CutterUpgrade = mechanic.FoodProviderUpgrade;
    view.CutterSkeletalAnimation = cutter.HandleAs<SkeletalAnimationWrapper>();
    // With a single entry, whatever the upgrade level is, the view's clamp ends on this one.
    view.CutterAnimations = {{IdleAnimation, WorkAnimation}};
    // The log is listed as a cut part because those are the animations the view pauses with the
    // game.
    view.CutPartsAnimation = {logAnimation.HandleAs<SkeletalAnimationWrapper>()};
    view.CutMarksAnimation = marks;
    view.CutMarksSkins.assign(marks.size(), {{ScoredMarkSkin, CutMarkSkin}});
    view.CutMarksEmptySkinName = EmptyMarkSkin;
    // Must match the two skins in each group above: with a larger amount the extra steps of a cut
    // would change nothing.
    view.CutMarksSkinAmount = 2;
    view.PieceTemplate = pieceAnimation.HandleAs<SkeletalAnimationWrapper>();
    view.PieceStartFallingTransform = blade.GetHandle();
    // Without a crate the target is an empty handle, and DropPieces then drops nothing.
    view.PieceFallTargetTransform = stock.Object() ? stock.Object()->GetHandle() : engine::Handle<engine::GameObject>();
    view.PieceFallAnimationName = FallAnimation;
    // Replaces the view's default spread of 100, far too wide for a body about one or two units
    // across.
    view.PieceSpawnAndFallOffsetMin = PieceStray;
    view.PieceSpawnAndFallOffsetMax = PieceStray;

    // The returned view isn't needed here, since AttachStock links it into the crate's own chain
    // of views.
    AttachStock(stock, mechanic.ReadyFoodName.ToString());

    // A swipe across the body cuts as a tap on it does.
    auto& area = Child(body, "SwipeArea", {0, 0});
    // Scaled to the drawn size of the body, so the area that takes the swipe follows the picture.
    area.GetTransform().SetLocalScale({size.x, size.y, 1});
    auto& swipe = body.AddComponent<SwipeListener>();
    swipe.SwipeListenerCollider = area.GetHandle();
    // The swipe's length is a share of the body's width, so a wider machine asks for a longer
    // swipe.
    swipe.SwipeCompleteDistance = size.x * SwipeShare;
    auto& relay = body.AddComponent<SwipeTapRelay>();
    relay.Swipe = swipe.HandleAs<SwipeListener>();
    // The relay shares the mechanic's own tap listener, so a swipe starts a cut by the same path
    // as a tap and under the same conditions.
    relay.Tap = mechanic.TapListener;
    return &view;
}

}  // namespace Dozered::Kitchen::View
