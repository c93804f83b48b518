/*
 * Lays the meta pages out in a row and slides the row's container so that the selected page comes
 * into view. Init sizes the pages, switches locked ones off, subscribes to the screen manager and
 * then sends itself a first selection. Each later selection goes through OnScreenSelected to
 * StartMoveToScreenAnimation, which replaces the running move. A page gets OnShow when its slide
 * starts, and OnShown with the MetaScreenShown event when it ends.
 */
#include "meta/scene/MetaScreenScroller.h"
#include "meta/scene/MetaScreenShown.h"

#include <algorithm>
#include <cmath>

#include "core/state/GameState.h"
#include "engine/core/GameObject.h"
#include "engine/render/RectTransform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "foundation/events/EventManager.h"
#include "foundation/logging/Log.h"
#include "core/events/MetaEvents.h"
#include "meta/scene/BaseMetaScreen.h"
#include "meta/manager/MetaScreenManager.h"
#include "values/DarividIvuDov.h"

namespace Dozered::Meta {

using Manager::MetaScreenManager;
using QF::Utils::Logger::Log;

// Quarter-circle ease, fast at first and slow at the end: 0 gives 0, 0.5 gives about 0.87, 1 gives
// 1. The max keeps the root's argument from going negative when t lies outside 0 to 2.
float MetaScreenScroller::OutCirc(float t) {
    const float u = t - 1;
    return std::sqrt(std::max(0.0f, 1 - u * u));
}

namespace {
std::shared_ptr<MetaScreenManager> ScreenManager() { return Core::State::GameState::TryGetManager<MetaScreenManager>(false); }
}  // namespace

void MetaScreenScroller::Init(Meta::MetaStarterBase&) {
    // The pages take the play area's width: the scene's canvases are laid out for the screen first.
    engine::ui::Canvas::ForceUpdateCanvases();
    const float rootWidth = Root ? Root->GetRect().width : 0.0f;
    const float pageWidth = PlayArea ? PlayArea->GetRect().width : rootWidth;
    // The gap makes up the difference between root and page: with a root of 1200 and a page of
    // 1000 it is 200, so pages 1000 wide start at 0, 1200 and 2400 and neighbours stay outside the
    // root.
    _spacing = rootWidth - pageWidth;
    for (const auto& handle : Screens) {
        BaseMetaScreen* screen = handle.Get();
        if (!screen) continue;
        screen->SetWidth(pageWidth);
        _screensByType[screen->ScreenType] = handle;
        // Must precede RebuildLayout, which gives inactive pages no place in the row.
        if (screen->Object()) screen->Object()->SetActive(!MetaScreenManager::IsMetaScreenLocked(screen->ScreenType));
    }
    auto screens = ScreenManager();
    if (screens && !_subscribed) {
        _onSelected = QF::Events::Action<MetaScreenSelected>::Bind(this, &MetaScreenScroller::OnScreenSelected);
        screens->OnMetaScreenSelected.Subscribe(this, _onSelected);
        _subscribed = true;
    }
    RebuildLayout();
    // The layout has to be done by now, as the target is read from the page's position. Without a
    // manager the Main page is shown.
    OnScreenSelected({MetaScreenType::Main, screens ? screens->SelectedMetaScreenType() : MetaScreenType::Main});
}

// The row's layout: the active pages from the left in list order, the spacing between them.
void MetaScreenScroller::RebuildLayout() {
    float x = 0;
    for (const auto& handle : Screens) {
        BaseMetaScreen* screen = handle.Get();
        engine::RectTransform* rect = screen ? screen->PageRect() : nullptr;
        if (!rect || !screen->Object() || !screen->Object()->ActiveSelf()) continue;
        rect->SetAnchoredPosition({x, rect->AnchoredPosition().y});
        x += rect->SizeDelta().x + _spacing;
    }
}

BaseMetaScreen* MetaScreenScroller::ScreenOf(MetaScreenType type) const {
    const auto found = _screensByType.find(type);
    return found == _screensByType.end() ? nullptr : found->second.Get();
}

float MetaScreenScroller::GetScreenPosition(MetaScreenType type) const {
    BaseMetaScreen* screen = ScreenOf(type);
    engine::RectTransform* rect = screen ? screen->PageRect() : nullptr;
    // The container moves opposite to the page: a page at x 1200 needs the container at -1200. An
    // unknown type gives 0, the row's start.
    return rect ? -rect->AnchoredPosition().x : 0.0f;
}

void MetaScreenScroller::OnScreenSelected(const MetaScreenSelected& event) {
    // Refused before the running move is touched, so that move goes on to its own page.
    if (!ScreenOf(event.NewMetaScreenType)) {
        Log::TraceError(DarividIvuDov::Ui,
                        "Screen of type '" + MetaScreenTypeName(event.NewMetaScreenType) + "' not found");
        return;
    }
    StartMoveToScreenAnimation(event.PreviousMetaScreenType, event.NewMetaScreenType);
}

void MetaScreenScroller::StartMoveToScreenAnimation(MetaScreenType previous, MetaScreenType next) {
    const float target = GetScreenPosition(next);
    // A move cut short never reaches its page: its callbacks do not run.
    if (_move) _move->Kill();
    _move = nullptr;
    if (BaseMetaScreen* leaving = ScreenOf(previous)) leaving->OnHide();
    BaseMetaScreen* coming = ScreenOf(next);
    if (!coming) return;
    coming->OnShow();
    engine::RectTransform* container = ScreensContainer.Get();
    // The page may be destroyed during the slide, so the callback keeps a handle and checks it on
    // arrival.
    const auto page = coming->HandleAs<BaseMetaScreen>();
    auto arrive = [page] {
        if (auto* screen = page.Get()) {
            screen->OnShown();
            QF::Events::EventManager::Fire(Events::MetaScreenShown{screen});
        }
    };
    if (!container) {
        arrive();
        return;
    }
    // Starting from the container's present place lets a move that replaces another carry on
    // without a jump.
    const engine::Vector2 from = container->AnchoredPosition();
    const auto rect = ScreensContainer;
    // Calling an empty std::function throws, so a cleared ease falls back to OutCirc.
    const auto ease = ScreenMoveEase ? ScreenMoveEase : std::function<float(float)>(OutCirc);
    // The share of the way runs linearly; the ease shapes it into the position.
    auto share = std::make_shared<float>(0.0f);
    auto move = engine::tween::To(
        [share] { return *share; },
        [share, rect, from, target, ease](float t) {
            *share = t;
            // From 0 to -1200 with OutCirc, half the time puts x at about -1039; y keeps its
            // starting value.
            if (auto* r = rect.Get()) r->SetAnchoredPosition({from.x + (target - from.x) * ease(t), from.y});
        },
        1.0f, ScreenMoveDuration);
    move->OnComplete(arrive);
    _move = move;
}

void MetaScreenScroller::OnDestroy() {
    // Killed first, so that no arrival is announced for a pager that is going away.
    if (_move) _move->Kill();
    _move = nullptr;
    if (_subscribed)
        if (auto screens = ScreenManager()) screens->OnMetaScreenSelected.Unsubscribe(_onSelected);
    _subscribed = false;
    BaseMetaComponent::OnDestroy();
}

}  // namespace Dozered::Meta
