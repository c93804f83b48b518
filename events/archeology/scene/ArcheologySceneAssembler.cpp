/*
 * Builds the whole archeology scene in code: camera, canvas, two fields, top bar, pickaxe counter,
 * item list, reward bar and the director that joins them. Build creates the objects with flat
 * colours and fills in their handles, so it needs no bundle. ApplyArt comes afterwards, finds the
 * scene through Current, loads the sprites and puts them into the objects already there, then
 * redraws the reward bar and the item list if they were already initialised. The two steps meet in
 * the scene view, which keeps handles and sprites, and in the child names "Icon" and "Mark", which
 * must stay the same in both.
 */
#include "events/archeology/scene/ArcheologySceneAssembler.h"

#include <algorithm>
#include <string>

#include "content/bundles/IBundleWrapper.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/RectTransform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Slider.h"
#include "events/archeology/scene/ArcheologyIceBreak.h"
#include "events/archeology/scene/ArcheologyItemsView.h"
#include "events/archeology/scene/ArcheologyRewardsPanel.h"
#include "events/archeology/scene/ArcheologyTexts.h"
#include "events/archeology/scene/ArcheologyViewDirector.h"
#include "events/archeology/view/ArcheologyCoreViews.h"
#include "ui/orderers/GraphicsOrderer.h"
#include "ui/views/DrawnViewParts.h"
#include "ui/windows/WindowParts.h"
#include "util/camera/DefaultCamera.h"

namespace Dozered::Behaviour::Archeology {

namespace {

using Parts = Common::UI::DrawnViewParts;
using Align = engine::render::HorizontalAlign;
using QF::Archeology::View::ArcheologyPickaxesCounter;
using QF::Archeology::View::ArcheologyTimerView;

constexpr engine::Color Night{0.16f, 0.11f, 0.09f, 1};
constexpr engine::Color Bar{0.30f, 0.20f, 0.13f, 1};
constexpr engine::Color Sand{0.93f, 0.80f, 0.55f, 1};
constexpr engine::Color Soil{0.55f, 0.38f, 0.22f, 1};
constexpr engine::Color Frame{0.82f, 0.88f, 0.92f, 1};
constexpr engine::Color Back{0.94f, 0.36f, 0.28f, 1};
// Side of the square dug area. Frame and door are 40 larger, which leaves a rim of 20 on each
// side.
constexpr float FieldArea = 600;
// Field 1 waits to the right of the screen until an odd stage slides it in.
constexpr float FieldView1X = 2965;

std::shared_ptr<Common::SoundId> Sound(const char* name) { return std::make_shared<Common::SoundId>(name, "Common"); }

// Callers dereference the result at once, so pass an object that has a RectTransform.
engine::RectTransform* Rect(engine::GameObject& object) { return object.GetComponent<engine::RectTransform>(); }

template <class T>
engine::Handle<T> HandleOf(T& component) {
    // The handle takes the static type of the argument, so a reference to a base class gives a
    // handle to that base. The word template is needed here because the component's type depends
    // on T.
    return component.template HandleAs<T>();
}

// One field in its fridge: the dug ground, the grid origin with its cells and
// pictures, the frame and the door that opens upwards.
ArcheologyFieldView& BuildField(engine::GameObject& parent, const std::string& name, float x,
                                ArcheologySceneView& view) {
    auto& object = Parts::Box(parent, name, {x, 0}, {FieldArea + 40, FieldArea + 40});
    auto& frame = Parts::Box(object, "Frame", {0, 0}, {FieldArea + 40, FieldArea + 40});
    Parts::Panel(frame, Frame);
    auto& field = object.AddComponent<ArcheologyFieldView>();
    auto& back = Parts::Box(object, "Back", {0, 0}, {FieldArea, FieldArea});
    field.FieldBackSpriteRenderer = HandleOf(Parts::Panel(back, Soil));
    // Items hangs under Cells and Cells under FieldOrigin, so the position and scale that a field
    // setup gives for the origin carry cells and pictures together and keep them aligned.
    auto& origin = Parts::Box(object, "FieldOrigin", {0, 0}, {0, 0});
    auto& cells = Parts::Box(origin, "Cells", {0, 0}, {0, 0});
    auto& items = Parts::Box(cells, "Items", {0, 0}, {0, 0});
    field.FieldOriginTransform = origin.GetHandle();
    field.CellsParent = cells.GetHandle();
    field.ItemsParent = items.GetHandle();
    // The field gets the lid's root, while the animation manager gets the door inside it. The
    // vapour is a sibling of the door and not its child, so it does not travel with the door when
    // that slides up.
    auto& lidRoot = Parts::Box(object, "FridgeLid", {0, 0}, {0, 0});
    field.FieldLidTransform = lidRoot.GetHandle();
    auto& door = Parts::Box(lidRoot, "Door", {0, 0}, {FieldArea + 40, FieldArea + 40});
    Parts::Panel(door, engine::Color::White());
    auto& vapour = Parts::Box(lidRoot, "Vapour", {0, -FieldArea / 2}, {FieldArea, 60});
    Parts::Panel(vapour, {1, 1, 1, 0.5f});
    auto& lid = object.AddComponent<ArcheologyFridgeLidAnimationManager>();
    lid.Root = lidRoot.GetHandle();
    lid.Lid = HandleOf(*Rect(door));
    lid.VaporAnimationRoot = vapour.GetHandle();
    lid.FridgeOpenSound = Sound("Window_Open");
    lid.FridgeCloseSound = Sound("Window_Open");
    lid.ClosedPosition = {0, 0};
    lid.OpenedPosition = {0, ArcheologySceneAssembler::ReferenceHeight};
    // These setups have the right geometry but no ground picture yet. ApplyArt replaces the list
    // with the same sizes and the loaded sprite.
    field.FieldSetups = ArcheologySceneAssembler::FieldSetups(nullptr);
    field.CellOpenSoundId = Sound("Button_Activation");
    field.ItemUnlockSoundId = Sound("Gold_Appear");
    field.NotEnoughPickaxesSoundId = Sound("WinWindow_CoinsAddText");
    const auto sceneView = HandleOf(view);
    // The template captures a handle to the scene view and not the sprites, because these are
    // still null while the scene is being built. A cell made after ApplyArt thus gets the loaded
    // pictures, and if the view is gone the cell is built with null sprites.
    field.CellViewTemplate = [sceneView](engine::GameObject& parent) -> ArcheologyFieldIcedCellView& {
        auto* scene = sceneView.Get();
        return BuildAnimatedIceCell(parent, scene ? scene->IceSprite : nullptr, scene ? scene->ShardSprite : nullptr,
                                    scene ? scene->PickaxeSprite : nullptr);
    };
    return field;
}


// One reward slot: its pictures for each kind of reward, the check mark and
// the tooltip that a tap on a generic picture opens.
ArcheologyRewardsPanelItem& BuildRewardSlot(engine::GameObject& parent, int index, ArcheologyRewardsPanel& panel,
                                            engine::Camera& camera) {
    constexpr float S = 56;
    auto& object = Parts::Box(parent, "Slot" + std::to_string(index), {0, 0}, {S, S});
    auto& item = object.AddComponent<ArcheologyRewardsPanelItem>();
    item.Panel = HandleOf(panel);
    item.RectTransform = HandleOf(*Rect(object));
    auto& root = Parts::Box(object, "Root", {0, 0}, {S, S});
    item.Root = root.GetHandle();
    item.RootCanvasGroup = HandleOf(root.AddComponent<engine::ui::CanvasGroup>());
    Parts::Panel(root, Soil, true);
    // Makes one box for a kind of reward and stores its handle in the slot's field passed by
    // reference. The four boxes have the same place and size, so two that are active together
    // would be drawn over each other.
    const auto kind = [&root](const char* name, engine::Handle<engine::GameObject>& slot) -> engine::GameObject& {
        auto& box = Parts::Box(root, name, {0, 0}, {S, S});
        slot = box.GetHandle();
        return box;
    };
    auto& soft = kind("Soft", item.SoftRoot);
    // ApplyPanelArt looks this child up by the name "Icon" here and under Lives, so renaming it
    // would leave the flat colour in place. The icon takes no raycasts, which leaves a tap on it
    // to the slot's root with its button.
    Parts::Panel(Parts::Box(soft, "Icon", {0, 6}, {36, 36}), Sand).SetRaycastTarget(false);
    item.SoftText = HandleOf(Parts::Label(soft, "Text", {0, -20}, {S + 20, 22}, 18));
    auto& lives = kind("Lives", item.LivesRoot);
    Parts::Panel(Parts::Box(lives, "Icon", {0, 6}, {36, 36}), {0.9f, 0.25f, 0.3f, 1}).SetRaycastTarget(false);
    item.LivesCounter = HandleOf(Parts::Label(lives, "Text", {0, -20}, {S + 20, 22}, 18));
    auto& boosters = kind("Boosters", item.BoostersRoot);
    item.BoosterImage = HandleOf(Parts::Panel(Parts::Box(boosters, "Icon", {0, 6}, {40, 40}), engine::Color::White()));
    item.BoosterImage.Get()->SetRaycastTarget(false);
    item.BoosterCountText = HandleOf(Parts::Label(boosters, "Text", {0, -20}, {S + 20, 22}, 18));
    auto& fallback = kind("Fallback", item.FallbackRoot);
    item.FallbackImage = HandleOf(Parts::Panel(Parts::Box(fallback, "Icon", {0, 0}, {50, 50}), engine::Color::White()));
    item.FallbackImage.Get()->SetRaycastTarget(false);
    // With S = 56 the mark's centre is at (20, -20), the lower right corner. Being 30 wide, it
    // reaches to 35 and so sticks out 7 past the slot's edge at 28.
    auto& check = Parts::Box(root, "CheckMark", {S / 2 - 8, -S / 2 + 8}, {30, 30});
    item.CheckMarkRoot = check.GetHandle();
    item.CheckmarkCanvasGroup = HandleOf(check.AddComponent<engine::ui::CanvasGroup>());
    Parts::Panel(check, {0.35f, 0.75f, 0.3f, 1});
    Parts::Label(check, "Mark", {0, 0}, {30, 30}, 20).SetText("v");
    item.CheckmarkAppearSound = Sound("Gold_Appear");
    // One preset for each single booster and one for the three starting boosters together.
    using B = Common::Enum::BoosterType;
    // The sprites stay null here and are filled in by ApplyPanelArt, which gives all the presets
    // the same picture.
    for (auto type : {B::KingsFeast, B::NonStickShield, B::KitchenKnight, B::AdditionalTime, B::AdditionalVisitors,
                      B::CompleteAllOrders, B::SweetDreams, B::TrashCan})
        item.BoosterPresets.push_back({{type}, nullptr});
    item.BoosterPresets.push_back({{B::KingsFeast, B::NonStickShield, B::KitchenKnight}, nullptr});

    // The tooltip above the slot, with up to three lines of contents.
    auto& tooltipObject = Parts::Box(object, "Tooltip", {0, 0}, {0, 0});
    // The tooltip hangs under the slot's object and not under its root. Fading or switching off
    // the root therefore leaves the tooltip alone, and the chest relies on this when it takes a
    // tooltip from a slot with a hidden root.
    auto& tooltip = tooltipObject.AddComponent<ArcheologyRewardsPanelTooltip>();
    tooltip.Panel = HandleOf(panel);
    tooltip.SceneCamera = HandleOf(camera);
    tooltip.Button = HandleOf(root.AddComponent<engine::ui::Button>());
    // At S / 2 + 10 = 38 the tooltip's origin is 10 above the slot's upper edge. The chest is 76
    // high, so for its tooltip the same 38 falls exactly on the chest's upper edge.
    auto& tipRoot = Parts::Box(tooltipObject, "Root", {0, S / 2 + 10}, {0, 0});
    tooltip.Root = tipRoot.GetHandle();
    tooltip.AnimationTransform = HandleOf(*Rect(tipRoot));
    tooltip.DefaultOffset = {0, 50};
    tooltip.DefaultTipOffset = {0, -4};
    // A square of 18 turned by 45 degrees makes the pointer, reaching about 12.7 up and down from
    // its centre. From -4 its upper corner gets to about 8.7, while the layout box starts at 50 -
    // 42 = 8, so the two just overlap and no gap shows. Check this sum again when changing either
    // offset or size.
    auto& tip = Parts::Box(tipRoot, "Tip", tooltip.DefaultTipOffset, {18, 18});
    Parts::Panel(tip, Frame);
    tip.GetTransform().SetLocalRotationZ(45);
    tooltip.TipRectTransform = HandleOf(*Rect(tip));
    auto& layout = Parts::Box(tipRoot, "Layout", tooltip.DefaultOffset, {216, 84});
    Parts::Panel(layout, Frame);
    tooltip.LayoutRectTransform = HandleOf(*Rect(layout));
    for (int i = 0; i < 3; ++i) {
        // The lines stand at x = -70, 0 and 70. At 60 wide they leave gaps of 10 and span -100 to
        // 100, which fits the layout's width of 216 with 8 to spare on each side.
        auto& line = Parts::Box(layout, "Item" + std::to_string(i), {-70.0f + 70.0f * static_cast<float>(i), 6}, {60, 60});
        auto& tooltipItem = line.AddComponent<ArcheologyRewardsPanelTooltipItem>();
        tooltipItem.Root = line.GetHandle();
        tooltipItem.Image = HandleOf(Parts::Panel(line, engine::Color::White()));
        auto& count = Parts::Box(line, "Count", {0, -34}, {70, 20});
        tooltipItem.CountRoot = count.GetHandle();
        tooltipItem.CountText = HandleOf(Parts::Label(count, "Text", {0, 0}, {70, 20}, 16, Align::Center, Night));
        tooltip.TooltipItems.push_back(HandleOf(tooltipItem));
    }
    // The tooltip starts closed. Just the root of its contents is switched off, and the object
    // that carries the tooltip component stays active.
    tipRoot.SetActive(false);
    item.Tooltip = HandleOf(tooltip);
    return item;
}

// The stage rewards: the bar, five slots over its four sections and the chest at its end.
ArcheologyRewardsPanel& BuildRewardsPanel(engine::GameObject& root, engine::Camera& camera) {
    // Split into four sections this gives a step of 60, which leaves 4 between neighbouring slots
    // of 56. A narrower bar would make them overlap.
    constexpr float Width = 240;
    // The panel is 320 wide, so an offset of 160 from the left puts its edge exactly on the edge
    // of the reference screen.
    auto& object = Parts::Box(root, "RewardsPanel", {-ArcheologySceneAssembler::ReferenceWidth / 2 + 160, -250},
                              {Width + 80, 150});
    Parts::Panel(object, Bar);
    auto& panel = object.AddComponent<ArcheologyRewardsPanel>();
    auto& area = Parts::Box(object, "ProgressBarArea", {-10, -25}, {Width, 14});
    panel.ProgressBarArea = HandleOf(*Rect(area));
    Parts::Panel(area, Night);
    // The fill is anchored to the left end over the full height of the bar and has no width of its
    // own. The slider widens it from there, and the pivot at the left keeps that end in place.
    auto& fill = Parts::Box(area, "Fill", {0, 0}, {0, 0});
    Rect(fill)->SetAnchorMin({0, 0});
    Rect(fill)->SetAnchorMax({0, 1});
    Rect(fill)->SetPivot({0, 0.5f});
    Parts::Panel(fill, {0.95f, 0.72f, 0.2f, 1});
    auto& slider = area.AddComponent<engine::ui::Slider>();
    slider.SetFillRect(Rect(fill));
    // Switched off as a control: the bar shows progress and is not there to be dragged.
    slider.SetEnabled(false);
    panel.ProgressBar = HandleOf(slider);
    panel.ProgressBarFillSound = Sound("WinWindow_CoinsAddText");
    // Slot i sits at the bar's left end plus i quarters of it.
    auto& slots = Parts::Box(object, "Slots", {-10 - Width / 2, -25 - ArcheologyRewardsPanel::SlotY}, {0, 0});
    // The container stands at y = -25 - 25 = -50, so a slot placed at SlotY = 25 inside it comes
    // out at -25, the bar's own centre line. Push order is slot order from left to right, and
    // RewardItems is indexed by it.
    for (int i = 0; i < 5; ++i) panel.RewardItems.push_back(HandleOf(BuildRewardSlot(slots, i, panel, camera)));
    // The fifth slot's place is at x = 240 and the chest is centred at 248 with a width of 76, so
    // the chest covers that place.
    auto& chestObject = Parts::Box(slots, "Chest", {Width + 8, ArcheologyRewardsPanel::SlotY + 6}, {76, 76});
    auto& chest = chestObject.AddComponent<ArcheologyRewardsPanelChest>();
    chest.ChestImage = HandleOf(Parts::Panel(chestObject, {0.7f, 0.45f, 0.2f, 1}, true));
    // The chest's tooltip is built as a slot's and taken over.
    auto& holder = BuildRewardSlot(chestObject, 5, panel, camera);
    // The borrowed slot is not added to RewardItems, so the panel does not treat it as a stage.
    // Its root is hidden, and its tooltip stays usable because it lies outside that root.
    holder.Root.Get()->SetActive(false);
    chest.Tooltip = holder.Tooltip;
    // The tooltip's first button sits on the root that has just been hidden and could not be
    // tapped, so the chest gets a button of its own.
    chest.Tooltip.Get()->Button = HandleOf(chestObject.AddComponent<engine::ui::Button>());
    panel.Chest = HandleOf(chest);
    return panel;
}

// Puts the loaded pictures into slots and chest, passing over handles that are empty. The final
// Setup runs only if the panel already has its system; otherwise InitInternal runs Setup later and
// finds the sprites in place.
void ApplyPanelArt(ArcheologyRewardsPanel& panel, const std::function<SpritePtr(const char*)>& sprite,
                   const std::vector<SpritePtr>& rewardSprites) {
    const auto boosters = sprite("Archeology_RewardBoosters");
    for (auto& handle : panel.RewardItems) {
        auto* item = handle.Get();
        if (!item) continue;
        item->FallbackSprites = rewardSprites;
        for (auto& preset : item->BoosterPresets) preset.Sprite = boosters;
        // Sets the sprite on the "Icon" child of a reward box and does nothing if box, child or
        // image is absent. An image's colour tints its sprite, so the flat colour given at
        // building has to go back to white.
        const auto icon = [&](engine::Handle<engine::GameObject>& root, const char* name) {
            auto* object = root.Get();
            auto* child = object ? object->FindChild("Icon") : nullptr;
            if (auto* image = child ? child->GetComponent<engine::ui::Image>() : nullptr) {
                image->SetSprite(sprite(name));
                image->SetColor(engine::Color::White());
            }
        };
        icon(item->SoftRoot, "Archeology_RewardCoins");
        icon(item->LivesRoot, "Archeology_RewardLives");
        if (auto* mark = item->CheckMarkRoot.Get())
            if (auto* image = mark->GetComponent<engine::ui::Image>()) {
                image->SetSprite(sprite("Archeology_Checkmark"));
                image->SetColor(engine::Color::White());
                // The picture replaces the letter "v" that was written on the mark, so the letter
                // is hidden.
                if (auto* label = mark->FindChild("Mark")) label->SetActive(false);
            }
    }
    if (auto* chest = panel.Chest.Get()) {
        // Both chest pictures are only stored here, and the image keeps the sprite it has. Which
        // of the two is shown depends on whether the chest is closed or opened.
        chest->ChestClosedSprite = sprite("Archeology_ChestClosed");
        chest->ChestOpenedSprite = sprite("Archeology_ChestOpened");
        if (auto* image = chest->ChestImage.Get()) image->SetColor(engine::Color::White());
    }
    // Pictures came after the first set-up: draw the slots again with them.
    if (panel.ArcheologySystem()) panel.Setup();
}

}  // namespace

// Makes one setup for each field size from 2x2 to 8x8, 49 in all, with x in the outer loop. The
// given sprite may be null, as it is when the scene is first built.
std::vector<ArcheologyFieldSetup> ArcheologySceneAssembler::FieldSetups(SpritePtr back) {
    std::vector<ArcheologyFieldSetup> setups;
    for (int32_t x = 2; x <= 8; ++x)
        for (int32_t y = 2; y <= 8; ++y) {
            ArcheologyFieldSetup setup;
            setup.FieldSize = {x, y};
            // Cells are 200 wide at full scale and the longer side has to fit into 600 - 40 = 560.
            // Eight cells give 560 / 1600 = 0.35, and two would give 1.4, which is capped at 1 so
            // that small fields are not blown up.
            const float s = std::min(1.0f, (FieldArea - 40) / (200.0f * static_cast<float>(std::max(x, y))));
            const float c = s * 200;
            setup.FieldOriginScale = s;
            // The cells sit (c - 200) / 2 off their pitch: the origin takes that back, so the grid is centred.
            const float o = (c - 200) / 2;
            // For 8x8 the pitch c is 70 and o is (70 - 200) / 2 = -65, so the origin lands at
            // (-245 + 65, 245 - 65) = (-180, 180). For 2x2 o is 0 and the origin is (-100, 100).
            // The signs differ because columns run to the right and rows run down from the upper
            // left cell.
            setup.FieldOriginLocalPosition = {-c * static_cast<float>(x - 1) / 2 - o, c * static_cast<float>(y - 1) / 2 + o, 0};
            setup.FieldBackSprite = back;
            setup.FieldLidScale = 1;
            setups.push_back(setup);
        }
    return setups;
}

// Finds the live scene view, or null if there is none. A view whose object is already asked to be
// destroyed is passed over, so a scene on its way out is not taken for the current one.
ArcheologySceneView* ArcheologySceneAssembler::Current() {
    for (auto* view : engine::Engine::Current().GetWorld().FindObjectsOfType<ArcheologySceneView>(true))
        if (view && view->Object() && !view->Object()->IsDestroyRequested()) return view;
    return nullptr;
}

// Creates the objects in the given scene and wires them, going from the parts to the director
// because the director needs handles to nearly all of them. The returned view belongs to its game
// object, so the caller must not delete it.
ArcheologySceneView& ArcheologySceneAssembler::Build(engine::Scene* scene) {
    auto& world = engine::Engine::Current().GetWorld();
    auto& cameraObject = world.CreateObject("Main Camera", scene);
    auto* camera = &cameraObject.AddComponent<engine::Camera>();
    cameraObject.AddComponent<::Dozered::Utils::DefaultCamera>();
    auto& root = world.CreateObject("ArcheologyScene", scene);
    root.AddComponent<engine::RectTransform>();
    auto& canvas = root.AddComponent<engine::ui::Canvas>();
    canvas.SetRenderMode(engine::ui::RenderMode::ScreenSpaceCamera);
    canvas.SetWorldCamera(camera);
    canvas.SetPlaneDistance(10);
    auto& scaler = root.AddComponent<engine::ui::CanvasScaler>();
    scaler.SetUiScaleMode(engine::ui::ScaleMode::ScaleWithScreenSize);
    scaler.SetReferenceResolution({ReferenceWidth, ReferenceHeight});
    scaler.SetScreenMatchMode(engine::ui::ScreenMatchMode::MatchWidthOrHeight);
    // A match of 1 scales by height alone. The layout keeps its reference height on any screen and
    // the visible width varies with the screen's shape, so offsets taken from ReferenceWidth are
    // exact only at the reference shape.
    scaler.SetMatchWidthOrHeight(1);
    // Added before the fields are built, since their cell templates keep a handle to this view.
    auto& view = root.AddComponent<ArcheologySceneView>();
    view.GraphicsOrderer = HandleOf(root.AddComponent<QF::Utils::GraphicsOrderers::GraphicsOrderer>());

    auto& background = Parts::Box(root, "Background", {0, 0}, {0, 0});
    // Anchors from 0 to 1 with no extra size stretch the background over the whole canvas,
    // whatever its width.
    Rect(background)->SetAnchorMin({0, 0});
    Rect(background)->SetAnchorMax({1, 1});
    view.Background = HandleOf(Parts::Panel(background, Night));

    // The fields, side by side under one root that slides.
    auto& fieldsRoot = Parts::Box(root, "FieldsRoot", {0, -44}, {0, 0});
    // The root's -44 is close to half of the top bar's height of 84, which centres the field in
    // the room left under the bar.
    auto& field0 = BuildField(fieldsRoot, "FieldView0", 0, view);
    auto& field1 = BuildField(fieldsRoot, "FieldView1", FieldView1X, view);
    view.Fields[0] = HandleOf(field0);
    view.Fields[1] = HandleOf(field1);

    // The top bar: the way back, the event's name with its stage, the timer.
    auto& top = Parts::Anchored(root, "TopBar", {0.5f, 1}, {0, 0}, {ReferenceWidth, 84});
    Parts::Panel(top, Bar);
    // The button is 130 wide and centred 80 from the left, so 15 stay free at the edge. The timer
    // opposite is 220 wide and centred 130 from the right, which leaves 20.
    auto& exit = Parts::Box(top, "ExitButton", {-ReferenceWidth / 2 + 80, 0}, {130, 56});
    Parts::Panel(exit, Back, true);
    Parts::Label(exit, "Text", {0, 0}, {130, 56}, 26).SetText("Back");
    auto& exitButton = exit.AddComponent<engine::ui::Button>();
    auto& name = Parts::Label(top, "EventName", {0, 14}, {640, 44}, 34, Align::Center, Sand);
    auto& nameText = top.AddComponent<ArcheologyEventNameText>();
    nameText.Text = HandleOf(name);
    auto& stage = Parts::Label(top, "Stage", {0, -22}, {640, 30}, 22);
    auto& stageText = top.AddComponent<ArcheologyStageText>();
    stageText.StageText = HandleOf(stage);
    // The stage label goes both to the component that writes it and to the view. The timer and
    // pickaxe labels below are shared in the same way.
    view.StageText = HandleOf(stage);
    auto& timerRoot = Parts::Box(top, "Timer", {ReferenceWidth / 2 - 130, 0}, {220, 56});
    Parts::Panel(timerRoot, Soil);
    auto& timerLabel = Parts::Label(timerRoot, "Text", {0, 0}, {220, 56}, 26);
    auto& timer = timerRoot.AddComponent<ArcheologyTimerView>();
    timer.Root = timerRoot.GetHandle();
    timer.TimerText = HandleOf(timerLabel);
    view.TimerText = HandleOf(timerLabel);

    // The pickaxes at the left, with the note that pops up when they are out.
    auto& counterRoot = Parts::Box(root, "Pickaxes", {-ReferenceWidth / 2 + 150, 80}, {200, 200});
    Parts::Panel(counterRoot, Bar);
    auto& icon = Parts::Box(counterRoot, "Icon", {0, 30}, {120, 120});
    view.PickaxeIcon = HandleOf(Parts::Panel(icon, Sand));
    auto& count = Parts::Label(counterRoot, "Count", {0, -62}, {180, 56}, 44);
    auto& counter = counterRoot.AddComponent<ArcheologyPickaxesCounter>();
    counter.PickaxesCounterText = HandleOf(count);
    view.PickaxesText = HandleOf(count);
    // The note rises from just over the counter and stops short of the top bar and its Back button.
    auto& hintRoot = Parts::Box(counterRoot, "Hint", {0, 120}, {0, 0});
    auto& hintText = Parts::Label(hintRoot, "Text", {0, 0}, {320, 72}, 24, Align::Center, {1, 0.85f, 0.4f, 1});
    hintText.Label().EditSettings().wordWrap = true;  // the note says where more come from, on two lines
    hintText.SetText(Common::UI::Parts::Translate("ArcheologyEvent.NotEnoughPickaxes"));
    auto& hint = hintRoot.AddComponent<ArcheologyNotEnoughPickaxesHint>();
    // The counter is centred at 80 and the note at 120 above that, so the note starts at 200 and
    // rises to 228. With a text height of 72 its upper edge ends at 264, which is the figure to
    // compare with the top bar when changing any of these.
    hint.MoveUpAnimationDistance = 28;
    hint.TextRectTransform = HandleOf(*Rect(*hintText.Object()));
    hint.Text = HandleOf(hintText);
    // Both fields use the same icon and the same note, so there is one counter and one message
    // whichever field is in play.
    for (auto* field : {&field0, &field1}) {
        field->NotEnoughPickaxesAnimationTargetTransform = icon.GetHandle();
        field->NotEnoughPickaxesHint = HandleOf(hint);
    }

    // The stage's items at the right; it drops out and rises back with a new stage.
    auto& itemsArea = Parts::Box(root, "ItemsArea", {ReferenceWidth / 2 - 150, 0}, {240, 420});
    // The list sits at (0, 0) inside a fixed area. The director gets the list's rect and not the
    // area's, so it can move the list and bring it back to zero without knowing where on the
    // screen the area is.
    auto& items = Parts::Box(itemsArea, "ItemsView", {0, 0}, {240, 420});
    Parts::Panel(items, Bar);
    auto& notepadPaper = Parts::Box(items, "Paper", {60, 0}, {104, 400});
    Parts::Panel(notepadPaper, {0.98f, 0.94f, 0.84f, 1});
    auto& itemsParent = Parts::Box(items, "Items", {0, 0}, {0, 0});
    auto& itemsView = items.AddComponent<ArcheologyItemsView>();
    itemsView.ItemsParent = itemsParent.GetHandle();
    // The director rebuilds the list while it is out of sight.
    itemsView.HandleReSetupOnStageAdvance = false;
    view.ItemsView = HandleOf(itemsView);

    auto& panel = BuildRewardsPanel(root, *camera);
    view.RewardsPanel = HandleOf(panel);

    // The director gets an object of its own beside the canvas root, so destroying or hiding the
    // root does not include it.
    auto& directorObject = world.CreateObject("ViewDirector", scene);
    auto& director = directorObject.AddComponent<ArcheologyViewDirector>();
    director.GraphicsOrderer = view.GraphicsOrderer;
    director.ItemsViewRectTransform = HandleOf(*Rect(items));
    director.ExitEventButton = HandleOf(exitButton);
    director.FieldsRootTransform = HandleOf(*Rect(fieldsRoot));
    director.FieldView0 = HandleOf(field0);
    director.FieldView0RectTransform = HandleOf(*Rect(*field0.Object()));
    director.FridgeLidAnimationManager0 = HandleOf(*field0.Object()->GetComponent<ArcheologyFridgeLidAnimationManager>());
    director.FieldView1 = HandleOf(field1);
    director.FieldView1RectTransform = HandleOf(*Rect(*field1.Object()));
    director.FridgeLidAnimationManager1 = HandleOf(*field1.Object()->GetComponent<ArcheologyFridgeLidAnimationManager>());
    // Fields and director point at each other, so this half of the wiring has to wait until the
    // director exists.
    field0.ViewDirector = HandleOf(director);
    field1.ViewDirector = HandleOf(director);
    view.Director = HandleOf(director);

    director.ItemsView = HandleOf(itemsView);
    director.RewardsPanel = HandleOf(panel);

    // The initialiser list turns the seven components into pointers to their common base, so
    // HandleOf yields one handle type for the list. The director is last, so a walk in order
    // reaches the other components first. The two fields are not in this list and are reached
    // through view.Fields.
    for (QF::Archeology::View::BaseArcheologyViewComponent* component :
         std::initializer_list<QF::Archeology::View::BaseArcheologyViewComponent*>{
             &nameText, &stageText, &timer, &counter, &itemsView, &panel, &director})
        view.Views.push_back(HandleOf(*component));
    return view;
}

// Does nothing when no scene is standing, so call it after Build. It replaces sprites and setups
// instead of adding to them, so running it again does not pile anything up.
void ArcheologySceneAssembler::ApplyArt(QF::Bundles::IBundleWrapper& bundle) {
    auto* view = Current();
    if (!view) return;
    // The lambda refers to the bundle that was passed in and must not be kept beyond this call.
    // ApplyPanelArt uses it at once and stores just the sprites it returns.
    const auto sprite = [&bundle](const char* name) { return bundle.LoadAsset<engine::Sprite>(name); };
    view->CellSprite = sprite("Archeology_Cell");
    view->IceSprite = sprite("Archeology_IceCell");
    view->ShardSprite = sprite("Archeology_IceShard");
    view->PickaxeSprite = sprite("Archeology_Pickaxe");
    // Has to be filled before the panel and the fields below, which copy this list. Keep the order
    // of bronze, silver and gold the same for them all.
    view->RewardSprites = {sprite("Archeology_RewardBronze"), sprite("Archeology_RewardSilver"),
                           sprite("Archeology_RewardGold")};
    if (auto* icon = view->PickaxeIcon.Get()) {
        icon->SetSprite(sprite("Archeology_Pickaxe"));
        icon->SetColor(engine::Color::White());
    }
    if (auto* panel = view->RewardsPanel.Get()) ApplyPanelArt(*panel, sprite, view->RewardSprites);
    if (auto* items = view->ItemsView.Get()) {
        items->CellMarkSprite = sprite("Archeology_Checkmark");
        // The mark is set before this redraw, so the rebuilt list already has it. Without a system
        // the list has not been initialised, and there is nothing to redraw.
        if (items->ArcheologySystem()) items->ReSetup();
    }
    const auto back = sprite("Archeology_FieldBack");
    const auto glow = sprite("Archeology_Glow");
    const auto door = sprite("Archeology_Lid");
    for (auto& handle : view->Fields) {
        auto* field = handle.Get();
        if (!field) continue;
        // Swaps the setups from Build for ones of the same geometry that carry the ground picture.
        // The ground's image gets no sprite here, just white in place of the soil colour, so that
        // the picture keeps its own colours.
        field->FieldSetups = FieldSetups(back);
        field->GlowSprite = glow;
        field->AdditionalRewardSprites = view->RewardSprites;
        if (auto* image = field->FieldBackSpriteRenderer.Get()) image->SetColor(engine::Color::White());
        // The lid manager sits on the same object as its field, and the picture goes on the door
        // that it moves. No colour is reset here because the door was built white.
        auto* lid = field->Object()->GetComponent<ArcheologyFridgeLidAnimationManager>();
        if (auto* rect = lid ? lid->Lid.Get() : nullptr)
            if (auto* image = rect->Object()->GetComponent<engine::ui::Image>()) image->SetSprite(door);
    }
}

}  // namespace Dozered::Behaviour::Archeology
