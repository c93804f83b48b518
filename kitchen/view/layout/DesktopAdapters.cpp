/*
 * Switches UI between a mobile and a desktop variant. The auto-starter asks its group to apply the
 * current platform, and the group passes one isMobile flag down to its sub-adapters, each of which
 * changes its own target. Adapters skip a target that is gone. The exit button stands apart from
 * the groups and decides by the platform in its own Start.
 */
#include "kitchen/view/layout/DesktopAdapters.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/device/Screen.h"
#include "engine/render/RectTransform.h"
#include "engine/ui/Canvas.h"
#include "foundation/logging/Log.h"
#include "foundation/util/PlatformDetector.h"
#include "util/wrappers/ButtonWrapper.h"
#include "values/DarividIvuDov.h"

namespace Dozered::Kitchen::UI::DesktopAdapter {

using QF::Utils::PlatformDetector;

void DesktopAdapterGroup::ApplyAdapter(bool isMobile) {
    for (const auto& sub : SubAdapters)
        if (auto* adapter = sub.Get()) adapter->ApplyAdapter(isMobile);
}

void DesktopAdapterGroup::ApplyOnCurrentPlatform() { ApplyAdapter(PlatformDetector::IsMobileRuntimePlatform()); }

void DesktopAdapterGroup::FindAllSubAdapters() {
    SubAdapters.clear();
    // The search also finds this group itself; kept in its own list, it would make ApplyAdapter
    // call itself without end.
    for (auto* adapter : Object()->GetComponentsInChildren<BaseDesktopAdapter>(true))
        if (adapter != this) SubAdapters.push_back(adapter->HandleAs<BaseDesktopAdapter>());
}

void DesktopAdapterAutoStarter::Start() {
    if (auto* group = Group.Get()) group->ApplyOnCurrentPlatform();
}

// ---- canvas scaling ---------------------------------------------------------------

std::vector<CanvasScalerDesktopAdapter::Entry> CanvasScalerDesktopAdapter::Params() const {
    return {{EntryType::Desktop, DesktopReferenceResolution, 1},
            {EntryType::Tablet, MobileReferenceResolution, TabletScale},
            {EntryType::Phone, MobileReferenceResolution, 0}};
}

CanvasScalerDesktopAdapter::EntryType CanvasScalerDesktopAdapter::EntryTypeFor(bool isMobile, float aspect) {
    if (!isMobile) return EntryType::Desktop;
    // The limit is about 0.462, so 1080 x 2400 (0.45) is a Phone while 1080 x 1920 (0.5625) is a
    // Tablet, whatever the device is.
    return aspect <= RefAspectRatio ? EntryType::Phone : EntryType::Tablet;
}

float CanvasScalerDesktopAdapter::CurrentAspect() {
    const int height = engine::Screen::Height();
    // Both sides become floats first, since an integer division would give 0 for a portrait
    // screen. A height of 0 yields 0, which counts as Phone on mobile.
    return height > 0 ? static_cast<float>(engine::Screen::Width()) / static_cast<float>(height) : 0.0f;
}

float CanvasScalerDesktopAdapter::GameplayAreaHeight() { return static_cast<float>(engine::Screen::Height()); }

void CanvasScalerDesktopAdapter::ApplyAdapter(bool isMobile) {
    const EntryType type = EntryTypeFor(isMobile, CurrentAspect());
    // Params returns a new vector, and the iterator found below points into it, so it needs a name
    // that outlives the search.
    const auto params = Params();
    const auto entry = std::find_if(params.begin(), params.end(), [type](const Entry& e) { return e.Type == type; });
    auto* scaler = Scaler.Get();
    if (!scaler || entry == params.end()) return;
    scaler->SetReferenceResolution(entry->ReferenceResolution);
    scaler->SetMatchWidthOrHeight(entry->WidthHeightParam);
    // Lays the canvases out at once, so that code running next reads sizes at the new scale.
    engine::ui::Canvas::ForceUpdateCanvases();
}

// ---- objects and rectangles -------------------------------------------------------

void DesktopAdapterSceneObjectSelector::ApplyAdapter(bool isMobile) {
    const auto selected = std::find_if(SelectorEntries.begin(), SelectorEntries.end(),
                                       [isMobile](const SceneObjectSelectorEntry& e) { return e.IsMobile == isMobile; });
    // Without an entry for this platform nothing is hidden, and the objects stay as the scene has
    // them.
    if (selected == SelectorEntries.end()) return;
    // Entries are compared by position, not by flag: a second entry for the same platform is
    // hidden too. An object listed in several entries ends up as the last of them sets it.
    for (auto entry = SelectorEntries.begin(); entry != SelectorEntries.end(); ++entry)
        for (const auto& handle : entry->SceneObjects)
            if (auto* object = handle.Get()) object->SetActive(entry == selected);
}

void DesktopAdapterGameplayRect::ApplyAdapter(bool isMobile) {
    auto* area = PlayArea.Get();
    if (!area) return;
    // The size delta is added to the distance between the anchors. With anchors in opposite
    // corners, a delta of 0 gives the parent's size; with both anchors in the middle, the delta is
    // the size itself. Anchors and delta must therefore change together.
    if (isMobile) {
        area->SetAnchorMin({0, 0});
        area->SetAnchorMax({1, 1});
        area->SetSizeDelta({0, 0});
        return;
    }
    area->SetSizeDelta(DesktopPlayAreaSize);
    area->SetAnchorMin({0.5f, 0.5f});
    area->SetAnchorMax({0.5f, 0.5f});
}

void PositionDesktopAdapter::ApplyAdapter(bool isMobile) {
    auto* rect = Target.Get();
    if (!rect) return;
    const engine::Vector3 position = isMobile ? MobilePosition : DesktopScalePosition;
    // Only x and y are used; the z of the configured positions has no effect.
    rect->SetAnchoredPosition({position.x, position.y});
}

void ScaleDesktopAdapter::ApplyAdapter(bool isMobile) {
    if (auto* rect = Target.Get()) rect->GetTransform().SetLocalScale(isMobile ? MobileScale : DesktopScale);
}

void StretchedPositionDesktopAdapter::ApplyAdapter(bool isMobile) {
    auto* rect = Target.Get();
    if (!rect) return;
    const auto entry = std::find_if(Entries.begin(), Entries.end(),
                                    [isMobile](const StretchedPositionEntry& e) { return e.IsMobile == isMobile; });
    if (entry == Entries.end()) {
        QF::Utils::Logger::Log::TraceError(::Dozered::DarividIvuDov::Behaviour, "Can't find entry in desktop adapter on GO: " +
                                                                         Object()->Name() +
                                                                         ". Is mobile: " + (isMobile ? "True" : "False"));
        return;
    }
    rect->SetOffsetMin(entry->OffsetMin);
    rect->SetOffsetMax(entry->OffsetMax);
}

// ---- exit button --------------------------------------------------------------------

std::function<void()>& DesktopExitGameButton::ForceGoBack() {
    // Created on the first call and shared by all buttons. It stays empty until someone assigns
    // through the returned reference.
    static std::function<void()> goBack;
    return goBack;
}

void DesktopExitGameButton::Start() {
    Object()->SetActive(PlatformDetector::IsDesktopRuntimePlatform());
    if (auto* wrapper = Wrapper.Get())
        wrapper->RemoveAllAndAddListener([] {
            // Looked up at the click and not in Start, so an action assigned later still works,
            // and an empty one makes the click do nothing.
            if (const auto& goBack = ForceGoBack()) goBack();
        });
}

}  // namespace Dozered::Kitchen::UI::DesktopAdapter
