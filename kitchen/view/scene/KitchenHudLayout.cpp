/*
 * Fits layout adapters onto a HUD that is already built, gathers them in one group on the root and
 * hands that group to an auto starter at the end. The adapters for the top bar and the booster row
 * copy the offsets, position and scale these parts have at that moment, so their layout must be
 * set before Attach runs. A part that is not found is skipped along with its adapter, while the
 * group, the exit button and the starter are added in every case.
 */
#include "kitchen/view/scene/KitchenHudLayout.h"

#include "engine/core/GameObject.h"
#include "foundation/util/PlatformDetector.h"
#include "engine/render/RectTransform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "kitchen/play/common/KitchenArt.h"
#include "kitchen/view/bars/KitchenBars.h"
#include "kitchen/view/layout/DesktopAdapters.h"
#include "kitchen/view/scene/KitchenHudAssembler.h"
#include "ui/views/DrawnViewParts.h"
#include "util/wrappers/ButtonWrapper.h"

namespace Dozered::Kitchen::View {

namespace {

namespace DA = UI::DesktopAdapter;

// Puts the adapter on the part it adjusts but registers it in the shared group, which may sit on
// another object; an adapter added without this would be missing from the group the starter
// receives.
template <class Adapter>
Adapter& Added(engine::GameObject& object, DA::DesktopAdapterGroup& group) {
    auto& adapter = object.AddComponent<Adapter>();
    group.SubAdapters.push_back(adapter.template HandleAs<DA::BaseDesktopAdapter>());
    return adapter;
}

// Gives null both for a null object and for one without a RectTransform, so callers can pass a
// lookup's result straight in and check once.
engine::RectTransform* RectOf(engine::GameObject* object) { return object ? object->GetComponent<engine::RectTransform>() : nullptr; }

// The exit button: a red square with a door's arrow, in the bottom right corner.
void AddExitButton(engine::GameObject& safeArea) {
    using L = KitchenHudLayout;
    auto& button = Common::UI::DrawnViewParts::Box(safeArea, "ExitButton", {0, 0}, {L::ExitButtonSize, L::ExitButtonSize});
    auto* rect = button.GetComponent<engine::RectTransform>();
    rect->SetAnchorMin({1, 0});
    rect->SetAnchorMax({1, 0});
    rect->SetPivot({1, 0});
    // With anchors and pivot all at the corner, the 48 unit square covers 14 to 62 units from the
    // right edge and from the bottom.
    rect->SetAnchoredPosition({-L::ExitButtonMargin, L::ExitButtonMargin});
    auto& image = button.AddComponent<engine::ui::Image>();
    image.SetColor(L::ExitColor);
    // The red fill stays only when there is no picture; a sprite is tinted by the image's colour,
    // so white lets it show its own.
    if (auto picture = KitchenArt::Find(L::ExitPicture)) {
        image.SetSprite(std::move(picture));
        image.SetColor(engine::Color::White());
    }
    button.AddComponent<engine::ui::Button>();
    auto& wrapper = button.AddComponent<Utils::ComponentWrappers::ButtonWrapper>();
    button.AddComponent<DA::DesktopExitGameButton>().Wrapper = wrapper.HandleAs<Utils::ComponentWrappers::ButtonWrapper>();
}

}  // namespace

void KitchenHudLayout::Attach(engine::GameObject& root, engine::GameObject& safeArea, KitchenHud& hud) {
    auto& group = root.AddComponent<DA::DesktopAdapterGroup>();

    if (auto* scaler = root.GetComponent<engine::ui::CanvasScaler>(); scaler && !QF::Utils::PlatformDetector::IsMobileRuntimePlatform()) {
        auto& scaling = Added<DA::CanvasScalerDesktopAdapter>(root, group);
        scaling.Scaler = scaler->HandleAs<engine::ui::CanvasScaler>();
        scaling.DesktopReferenceResolution = DesktopReference;
    }
    // The play area: the safe area on a phone, the reference layout's size in the middle on desktop.
    engine::GameObject* play = safeArea.FindChild(PlayAreaName);
    if (auto* area = RectOf(play)) {
        // A non-null area implies a non-null play, so the dereference holds.
        auto& rect = Added<DA::DesktopAdapterGameplayRect>(*play, group);
        rect.PlayArea = area->HandleAs<engine::RectTransform>();
        rect.DesktopPlayAreaSize = DesktopPlayAreaSize;
    }
    // The top bar along the play area's top.
    if (auto* bar = hud.TopBar.Get(); bar && RectOf(bar->Object())) {
        auto& stretch = Added<DA::StretchedPositionDesktopAdapter>(*bar->Object(), group);
        stretch.Target = RectOf(bar->Object())->HandleAs<engine::RectTransform>();
        // Both entries get the same offsets, so the bar keeps its built placement whichever one
        // applies.
        const engine::Vector2 min = stretch.Target->OffsetMin(), max = stretch.Target->OffsetMax();
        stretch.Entries = {{false, min, max}, {true, min, max}};
    }
    // The booster row at the bottom's middle.
    if (auto* row = RectOf(play ? play->FindChild("BoosterRow") : nullptr)) {
        auto& place = Added<DA::PositionDesktopAdapter>(*row->Object(), group);
        place.Target = row->HandleAs<engine::RectTransform>();
        // A row built at (0, 40) gives {0, 40, 0} for both variants.
        place.DesktopScalePosition = {row->AnchoredPosition().x, row->AnchoredPosition().y, 0};
        place.MobilePosition = place.DesktopScalePosition;
        auto& size = Added<DA::ScaleDesktopAdapter>(*row->Object(), group);
        size.Target = row->HandleAs<engine::RectTransform>();
        size.DesktopScale = row->Object()->GetTransform().LocalScale();
        size.MobileScale = size.DesktopScale;
    }
    AddExitButton(safeArea);

    // Comes last, when the group already lists its adapters.
    root.AddComponent<DA::DesktopAdapterAutoStarter>().Group = group.HandleAs<DA::DesktopAdapterGroup>();
}

}  // namespace Dozered::Kitchen::View
