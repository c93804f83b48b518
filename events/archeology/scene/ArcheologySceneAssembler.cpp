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
#include "events/archeology/scene/ArcheologyTexts.h"
#include "events/archeology/scene/ArcheologyViewDirector.h"
#include "events/archeology/view/ArcheologyCoreViews.h"
#include "ui/views/DrawnViewParts.h"
#include "ui/windows/WindowParts.h"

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
constexpr float FieldArea = 600;
// Field 1 waits to the right of the screen until an odd stage slides it in.
constexpr float FieldView1X = 2965;

std::shared_ptr<Common::SoundId> Sound(const char* name) { return std::make_shared<Common::SoundId>(name, "Common"); }

engine::RectTransform* Rect(engine::GameObject& object) { return object.GetComponent<engine::RectTransform>(); }

template <class T>
engine::Handle<T> HandleOf(T& component) {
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
    auto& origin = Parts::Box(object, "FieldOrigin", {0, 0}, {0, 0});
    auto& cells = Parts::Box(origin, "Cells", {0, 0}, {0, 0});
    auto& items = Parts::Box(cells, "Items", {0, 0}, {0, 0});
    field.FieldOriginTransform = origin.GetHandle();
    field.CellsParent = cells.GetHandle();
    field.ItemsParent = items.GetHandle();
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
    field.FieldSetups = ArcheologySceneAssembler::FieldSetups(nullptr);
    field.CellOpenSoundId = Sound("Button_Activation");
    field.ItemUnlockSoundId = Sound("Gold_Appear");
    field.NotEnoughPickaxesSoundId = Sound("WinWindow_CoinsAddText");
    const auto sceneView = HandleOf(view);
    field.CellViewTemplate = [sceneView](engine::GameObject& parent) -> ArcheologyFieldIcedCellView& {
        auto& cell = Parts::Box(parent, "Cell", {0, 0}, {200, 200});
        auto& image = Parts::Panel(cell, Sand, true);
        if (auto* scene = sceneView.Get(); scene && scene->CellSprite) {
            image.SetSprite(scene->CellSprite);
            image.SetColor(engine::Color::White());
        }
        auto& view = cell.AddComponent<ArcheologyFieldIcedCellView>();
        auto handle = HandleOf(view);
        cell.AddComponent<engine::ui::Button>().AddListener([handle] {
            if (auto* c = handle.Get()) c->OnPointerClick();
        });
        return view;
    };
    return field;
}

}  // namespace

std::vector<ArcheologyFieldSetup> ArcheologySceneAssembler::FieldSetups(SpritePtr back) {
    std::vector<ArcheologyFieldSetup> setups;
    for (int32_t x = 2; x <= 8; ++x)
        for (int32_t y = 2; y <= 8; ++y) {
            ArcheologyFieldSetup setup;
            setup.FieldSize = {x, y};
            const float s = std::min(1.0f, (FieldArea - 40) / (200.0f * static_cast<float>(std::max(x, y))));
            const float c = s * 200;
            setup.FieldOriginScale = s;
            // The cells sit (c - 200) / 2 off their pitch: the origin takes that back, so the grid is centred.
            const float o = (c - 200) / 2;
            setup.FieldOriginLocalPosition = {-c * static_cast<float>(x - 1) / 2 - o, c * static_cast<float>(y - 1) / 2 + o, 0};
            setup.FieldBackSprite = back;
            setup.FieldLidScale = 1;
            setups.push_back(setup);
        }
    return setups;
}

ArcheologySceneView* ArcheologySceneAssembler::Current() {
    for (auto* view : engine::Engine::Current().GetWorld().FindObjectsOfType<ArcheologySceneView>(true))
        if (view && view->Object() && !view->Object()->IsDestroyRequested()) return view;
    return nullptr;
}

ArcheologySceneView& ArcheologySceneAssembler::Build(engine::Scene* scene) {
    auto& world = engine::Engine::Current().GetWorld();
    auto* camera = &world.CreateObject("Main Camera", scene).AddComponent<engine::Camera>();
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
    scaler.SetMatchWidthOrHeight(1);
    auto& view = root.AddComponent<ArcheologySceneView>();

    auto& background = Parts::Box(root, "Background", {0, 0}, {0, 0});
    Rect(background)->SetAnchorMin({0, 0});
    Rect(background)->SetAnchorMax({1, 1});
    view.Background = HandleOf(Parts::Panel(background, Night));

    // The fields, side by side under one root that slides.
    auto& fieldsRoot = Parts::Box(root, "FieldsRoot", {0, -44}, {0, 0});
    auto& field0 = BuildField(fieldsRoot, "FieldView0", 0, view);
    auto& field1 = BuildField(fieldsRoot, "FieldView1", FieldView1X, view);
    view.Fields[0] = HandleOf(field0);
    view.Fields[1] = HandleOf(field1);

    // The top bar: the way back, the event's name with its stage, the timer.
    auto& top = Parts::Anchored(root, "TopBar", {0.5f, 1}, {0, 0}, {ReferenceWidth, 84});
    Parts::Panel(top, Bar);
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
    auto& hintRoot = Parts::Box(counterRoot, "Hint", {0, 120}, {0, 0});
    auto& hintText = Parts::Label(hintRoot, "Text", {0, 0}, {300, 44}, 26, Align::Center, {1, 0.85f, 0.4f, 1});
    hintText.SetText(Common::UI::Parts::Translate("ArcheologyEvent.NotEnoughPickaxes"));
    auto& hint = hintRoot.AddComponent<ArcheologyNotEnoughPickaxesHint>();
    hint.TextRectTransform = HandleOf(*Rect(*hintText.Object()));
    hint.Text = HandleOf(hintText);
    for (auto* field : {&field0, &field1}) {
        field->NotEnoughPickaxesAnimationTargetTransform = icon.GetHandle();
        field->NotEnoughPickaxesHint = HandleOf(hint);
    }

    // The stage's items at the right; it drops out and rises back with a new stage.
    auto& itemsArea = Parts::Box(root, "ItemsArea", {ReferenceWidth / 2 - 150, 0}, {240, 420});
    auto& items = Parts::Box(itemsArea, "ItemsView", {0, 0}, {240, 420});
    Parts::Panel(items, Bar);
    auto& itemsLabel = Parts::Label(items, "Items", {0, 0}, {220, 400}, 24);
    itemsLabel.Label().EditSettings().autoSize = true;
    view.ItemsText = HandleOf(itemsLabel);

    auto& directorObject = world.CreateObject("ViewDirector", scene);
    auto& director = directorObject.AddComponent<ArcheologyViewDirector>();
    director.ItemsViewRectTransform = HandleOf(*Rect(items));
    director.ExitEventButton = HandleOf(exitButton);
    director.FieldsRootTransform = HandleOf(*Rect(fieldsRoot));
    director.FieldView0 = HandleOf(field0);
    director.FieldView0RectTransform = HandleOf(*Rect(*field0.Object()));
    director.FridgeLidAnimationManager0 = HandleOf(*field0.Object()->GetComponent<ArcheologyFridgeLidAnimationManager>());
    director.FieldView1 = HandleOf(field1);
    director.FieldView1RectTransform = HandleOf(*Rect(*field1.Object()));
    director.FridgeLidAnimationManager1 = HandleOf(*field1.Object()->GetComponent<ArcheologyFridgeLidAnimationManager>());
    field0.ViewDirector = HandleOf(director);
    field1.ViewDirector = HandleOf(director);
    view.Director = HandleOf(director);

    const auto sceneView = HandleOf(view);
    director.ItemsViewReSetup = [sceneView, handle = HandleOf(director)] {
        auto* scene = sceneView.Get();
        auto* d = handle.Get();
        auto* active = d ? d->ActiveEventManager() : nullptr;
        auto* text = scene ? scene->ItemsText.Get() : nullptr;
        if (!text || !active || !active->HasActiveEvent()) return;
        std::string lines;
        if (const auto* infos = active->ActiveEventCurrentStageItemInfos())
            for (const auto& info : *infos) lines += (active->IsItemOpened(info.Id) ? "[x] " : "[ ] ") + info.Id + "\n";
        text->SetText(lines);
    };

    for (QF::Archeology::View::BaseArcheologyViewComponent* component :
         std::initializer_list<QF::Archeology::View::BaseArcheologyViewComponent*>{&nameText, &stageText, &timer, &counter,
                                                                                  &director})
        view.Views.push_back(HandleOf(*component));
    return view;
}

void ArcheologySceneAssembler::ApplyArt(QF::Bundles::IBundleWrapper& bundle) {
    auto* view = Current();
    if (!view) return;
    const auto sprite = [&bundle](const char* name) { return bundle.LoadAsset<engine::Sprite>(name); };
    view->CellSprite = sprite("Archeology_Cell");
    view->RewardSprites = {sprite("Archeology_RewardBronze"), sprite("Archeology_RewardSilver"),
                           sprite("Archeology_RewardGold")};
    if (auto* icon = view->PickaxeIcon.Get()) {
        icon->SetSprite(sprite("Archeology_Pickaxe"));
        icon->SetColor(engine::Color::White());
    }
    const auto back = sprite("Archeology_FieldBack");
    const auto glow = sprite("Archeology_Glow");
    const auto door = sprite("Archeology_Lid");
    for (auto& handle : view->Fields) {
        auto* field = handle.Get();
        if (!field) continue;
        field->FieldSetups = FieldSetups(back);
        field->GlowSprite = glow;
        field->AdditionalRewardSprites = view->RewardSprites;
        if (auto* image = field->FieldBackSpriteRenderer.Get()) image->SetColor(engine::Color::White());
        auto* lid = field->Object()->GetComponent<ArcheologyFridgeLidAnimationManager>();
        if (auto* rect = lid ? lid->Lid.Get() : nullptr)
            if (auto* image = rect->Object()->GetComponent<engine::ui::Image>()) image->SetSprite(door);
    }
}

}  // namespace Dozered::Behaviour::Archeology
