/*
 * Runs the shop's carousel: a page view, the slides that can fill it and the timers that keep it
 * moving. ShopCarousel sorts the slides by the config, makes pages of the active ones, matches the
 * dots to them and turns the page when the wait runs out. A page change, by swipe or by timer,
 * comes back through OnPageChanged, which starts the next wait. Slides refresh themselves once a
 * second and hold the carousel still while their reward, ad or offerwall is open. Callbacks that
 * may fire late keep handles, so they do nothing once their slide or carousel is gone.
 */
#include "shop/ui/shop/ShopCarousel.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <utility>

#include "ads/manager/AdPlacementHandlers.h"
#include "ads/controller/AdSkippedReason.h"
#include "ads/manager/AdvertisementManager.h"
#include "core/common/InternetWatcher.h"
#include "core/events/ShopEvents.h"
#include "core/state/GameState.h"
#include "economy/controller/RewardsController.h"
#include "economy/ui/dialogs/NoticeWindows.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/RectTransform.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "foundation/events/EventManager.h"
#include "shop/controller/FreebieController.h"
#include "shop/controller/ShopController.h"
#include "ui/common/NestedScrollView.h"
#include "ui/common/art/UiArt.h"
#include "ui/common/widgets/LoadingAnim.h"
#include "ui/windows/CommonWindowsHelper.h"
#include "ui/windows/WindowHelperHolder.h"
#include "util/localization/TimeDeltaExtensions.h"
#include "util/wrappers/ButtonWrapper.h"

namespace Dozered::Shop::UI {

using Core::State::GameState;
using ::Dozered::Manager::AdPlacementType;
using ::Dozered::Manager::AdvertisementManager;

namespace {

// Null both without a shop controller and without a carousel config, so callers test only the
// result.
std::shared_ptr<Core::Config::CarouselInfo> Carousel() {
    auto* shop = GameState::TryGet<Core::Controller::ShopController>();
    return shop ? shop->CarouselInfo() : nullptr;
}

bool IsKitchenScene() {
    auto holder = GameState::TryGetManager<Common::UI::WindowHelperHolder>(false);
    return holder && holder->IsKitchen();
}

// Earlier listeners are dropped first, so running Init again does not make one tap act twice.
void Bind(const ButtonWrapperHandle& button, std::function<void()> action) {
    if (auto* found = button.Get()) found->RemoveAllAndAddListener(std::move(action));
}

// The caller has to keep the returned updater and hand it to Stop. The first tick is not immediate
// work to rely on, which is why the Init methods also refresh by hand.
std::unique_ptr<QF::Utils::AsyncUpdater::IntervalAsyncUpdater> StartSecondTicks(std::function<void()> tick) {
    auto updater = std::make_unique<QF::Utils::AsyncUpdater::IntervalAsyncUpdater>(QF::Events::Action<>(std::move(tick)),
                                                                                  1.0f, -1.0f);
    updater->Start();
    return updater;
}

// Leaves the pointer empty, so a second call, or one before any start, does nothing.
void Stop(std::unique_ptr<QF::Utils::AsyncUpdater::IntervalAsyncUpdater>& updater) {
    if (updater) updater->Stop();
    updater.reset();
}

}  // namespace

// ---- page view ------------------------------------------------------------------------

std::vector<engine::GameObject*> ShopPageView::RemoveAllPages() {
    // Only the list is emptied: the objects stay children of the view until the caller moves them.
    // Pages already destroyed are left out of the result.
    std::vector<engine::GameObject*> pages;
    for (const auto& page : _pages)
        if (auto* object = page.Get()) pages.push_back(object);
    _pages.clear();
    _current = 0;
    return pages;
}

// Adding a page does not lay it out; UpdateLayout must follow once all pages are in, or the new
// ones keep whatever visibility they had.
void ShopPageView::AddPage(engine::GameObject& page) {
    page.SetParent(Object());
    _pages.push_back(page.GetHandle());
}

// A dot marked for destruction can still be among the children, so it is left out here. Otherwise
// Init would pair marks with dots that SyncPaginationItems has just removed.
std::vector<engine::GameObject*> ShopPageView::Dots() const {
    std::vector<engine::GameObject*> dots;
    if (auto* strip = Pagination.Get())
        for (const auto& child : strip->Children())
            if (!child->IsDestroyRequested()) dots.push_back(child.get());
    return dots;
}

void ShopPageView::UpdateLayout() {
    // The page shown may be gone after the list shrank: index 2 with one page left becomes 0, and
    // an empty list gives 0 as well.
    if (_current >= PageCount()) _current = std::max(PageCount() - 1, 0);
    // Pages out of view stay active (their slides keep ticking), but unseen and untouchable.
    for (int i = 0; i < PageCount(); ++i) {
        auto* page = _pages[static_cast<size_t>(i)].Get();
        if (!page) continue;
        auto* group = page->GetComponent<engine::ui::CanvasGroup>();
        if (!group) group = &page->AddComponent<engine::ui::CanvasGroup>();
        group->SetAlpha(i == _current ? 1.0f : 0.0f);
        group->SetBlocksRaycasts(i == _current);
        group->SetInteractable(i == _current);
    }
    // The strip is divided evenly and each dot is centred in its share. Three dots stand at about
    // 0.17, 0.5 and 0.83, each 0.08 wide; from 13 dots on, the share itself is narrower than that
    // and sets the width. The minimum of 1 keeps the division valid without dots.
    const auto dots = Dots();
    const float count = static_cast<float>(std::max<size_t>(dots.size(), 1));
    for (size_t i = 0; i < dots.size(); ++i) {
        if (auto* rect = dots[i]->GetComponent<engine::RectTransform>()) {
            const float centre = (static_cast<float>(i) + 0.5f) / count;
            const float half = std::min(0.5f / count, 0.04f);
            rect->SetAnchorMin({centre - half, 0.1f});
            rect->SetAnchorMax({centre + half, 0.9f});
        }
        const bool current = static_cast<int>(i) == _current;
        // The drawn dot where the bundle has it, else the plain one faded off the page shown.
        auto* art = dots[i]->GetComponent<Common::UI::UiArtImage>();
        if (art) art->Show(current ? DotPicture : DotOffPicture);
        if (auto* image = dots[i]->GetComponent<engine::ui::Image>(); image && !(art && art->Dressed()))
            image->SetColor(current ? engine::Color{1, 1, 1, 1} : engine::Color{1, 1, 1, 0.4f});
    }
}

// An index out of range or equal to the current one is ignored without an event, so a swipe past
// either end has no effect. The layout is updated before the callback, which therefore finds the
// new page already in place.
void ShopPageView::GoToPage(int index) {
    if (index < 0 || index >= PageCount() || index == _current) return;
    _current = index;
    UpdateLayout();
    if (OnPageChanged) OnPageChanged(index);
}

void ShopPageView::OnBeginDrag(const engine::input::PointerEventData&) {
    // The nested scroll, earlier on the object, has just chosen where the drag goes.
    auto* nested = NestedScroll.Get();
    _handedOver = nested && nested->RoutesToParent();
}

void ShopPageView::OnEndDrag(const engine::input::PointerEventData& event) {
    // Reads and clears the flag in one go, so a drag handed to the parent scroll turns no page
    // here and the next drag starts afresh.
    if (std::exchange(_handedOver, false)) return;
    // Moving left goes forward: pressed at 400 and released at 350 gives -50 and the next page.
    // Anything under 20 either way counts as no swipe.
    const float dx = event.position.x - event.pressPosition.x;
    if (std::fabs(dx) < 20) return;
    GoToPage(_current + (dx < 0 ? 1 : -1));
}

// ---- attention marks --------------------------------------------------------------------

std::shared_ptr<engine::Component> SlideAttentionView::Clone() const {
    // The copied handle would still point at the original's image, and the copy would fade the
    // wrong icon. Emptying it makes OwnIcon look on the copy's own object.
    auto copy = std::make_shared<SlideAttentionView>(*this);
    copy->Icon = {};
    return copy;
}

engine::ui::Image* SlideAttentionView::OwnIcon() {
    if (!Icon.Get())
        if (auto* image = Object()->GetComponent<engine::ui::Image>()) Icon = image->HandleAs<engine::ui::Image>();
    return Icon.Get();
}

// Each time the mark is switched on it starts transparent at phase 0, so the pulse begins with a
// fade in.
void SlideAttentionView::OnEnable() {
    _phase = 0;
    if (auto* icon = OwnIcon()) {
        auto color = icon->GetColor();
        color.a = 0;
        icon->SetColor(color);
    }
}

void SlideAttentionView::Update() {
    auto* icon = OwnIcon();
    if (!icon || AnimationDuration <= 0) return;
    // The phase wraps at the duration and drives a triangle wave. With a duration of 2, alpha is
    // 0.5 at phase 0.5, 1 at phase 1 and 0.5 again at 1.5. The check above keeps a zero duration
    // out of fmod and the divisions.
    _phase = std::fmod(_phase + engine::Engine::Current().Time().deltaTime, AnimationDuration);
    const float half = AnimationDuration / 2;
    auto color = icon->GetColor();
    color.a = _phase < half ? _phase / half : 1 - (_phase - half) / half;
    icon->SetColor(color);
}

// ---- free chest -----------------------------------------------------------------------------

bool FreebieSlide::IsActive() const {
    auto* freebie = GameState::TryGet<Core::Controller::FreebieController>();
    return freebie && freebie->IsActive();
}

bool FreebieSlide::IsAttention() const {
    auto* freebie = GameState::TryGet<Core::Controller::FreebieController>();
    return freebie && freebie->IsRewardReadyToClaim();
}

void FreebieSlide::Init(Common::UI::LoadingAnim*, ShopCarousel* carousel) {
    _carousel = carousel;
    const auto self = HandleAs<FreebieSlide>();
    Bind(GetItButton, [self] {
        if (auto* slide = self.Get()) slide->OnClickGetItButton();
    });
    // The updater is a member so that DeInit can stop it, and the call to Refresh below spares the
    // slide a second with a stale button.
    _updater = StartSecondTicks([self] {
        if (auto* slide = self.Get()) slide->Refresh();
    });
    Refresh();
}

void FreebieSlide::DeInit() { Stop(_updater); }

// One of three looks: the button when the reward is ready, the countdown when the freebie is
// active but not ready, and neither when it is inactive or there is no controller.
void FreebieSlide::Refresh() {
    auto* freebie = GameState::TryGet<Core::Controller::FreebieController>();
    const bool ready = freebie && freebie->IsRewardReadyToClaim();
    if (auto* button = GetItButton.Get()) button->Object()->SetActive(ready);
    const bool waiting = freebie && freebie->IsActive() && !ready;
    ShopUiParts::SetVisible(TimerRoot, waiting);
    if (waiting) ShopUiParts::SetText(TimerText, QF::Localization::Utils::TimeDeltaExtensions::GetOfferTimeString(freebie->LeftTime()));
}

void FreebieSlide::OnClickGetItButton() {
    // A claim that is still waiting, for instance on the reward window, is detached and goes on by
    // itself.
    auto flow = Claim();
    if (!flow.IsCompleted()) std::move(flow).Forget();
}

engine::Task<void> FreebieSlide::Claim() {
    auto* freebie = GameState::TryGet<Core::Controller::FreebieController>();
    // The button is refreshed only once a second and may lag behind the controller, so readiness
    // is tested again before claiming.
    if (!freebie || !freebie->IsRewardReadyToClaim()) co_return;
    const auto self = HandleAs<FreebieSlide>();
    // The automatic turn is paused so the page does not move on behind the reward window; it
    // resumes after the wait below.
    if (_carousel) _carousel->StopShowNextSlide();
    freebie->ClaimRewards();
    Refresh();
    engine::CancellationTokenSource cancellation;
    auto rewards = Common::UI::CommonWindowsHelper::TryShowCommonRewardWindow(cancellation.Token(), {},
                                                                              Core::Rewards::RewardsTrack::General);
    co_await rewards;
    // The slide may have been destroyed while the window was open, so from here on it is reached
    // only through the handle. If it is gone, the push request is skipped too.
    auto* slide = self.Get();
    if (!slide) co_return;
    if (slide->_carousel) slide->_carousel->PlayAutoShowNextSlide();
    auto push = Economy::Dialogs::CustomPushNotificationRequestFlow::ShowCustomPushRequestWindow();
    co_await push;
}

// ---- offerwall -----------------------------------------------------------------------------------

bool OfferwallSlide::IsActive() const {
    const auto carousel = Carousel();
    // isEnabled is tested for being set before it is called. In the kitchen the slide is off
    // whatever the port says.
    const auto& offerwall = Common::UI::CommonWindowsHelper::CurrentOfferwallPort();
    if (!offerwall.showOfferwall || !offerwall.isEnabled || !offerwall.isEnabled() || !carousel || IsKitchenScene())
        return false;
    // Name and Visual must both match a configured slide, so among offerwall slides with different
    // visuals only the configured ones become pages.
    return std::any_of(carousel->Slides.begin(), carousel->Slides.end(), [this](const auto& slide) {
        return slide.Name == ShopCarouselSlideNames::Tapjoy && slide.Visual == Visual;
    });
}

void OfferwallSlide::Init(Common::UI::LoadingAnim* loadingAnim, ShopCarousel* carousel) {
    _loading = loadingAnim;
    _carousel = carousel;
    const auto self = HandleAs<OfferwallSlide>();
    Bind(ShowOfferwallButton, [self] {
        if (auto* slide = self.Get()) slide->OnClickShowOfferwall();
    });
}

void OfferwallSlide::OnClickShowOfferwall() {
    auto flow = ShowOfferwall();
    if (!flow.IsCompleted()) std::move(flow).Forget();
}

engine::Task<void> OfferwallSlide::ShowOfferwall() {
    auto holder = GameState::TryGetManager<Common::UI::WindowHelperHolder>(false);
    std::shared_ptr<Common::UI::CommonWindowsHelper> helper;
    if (holder) helper = holder->IsMeta() ? holder->MetaHelper<Common::UI::CommonWindowsHelper>()
                                          : holder->KitchenHelper<Common::UI::CommonWindowsHelper>();
    // Leaving before the overlay is shown and the carousel paused means there is nothing to undo.
    if (!helper) co_return;
    const auto self = HandleAs<OfferwallSlide>();
    const auto loading = _loading ? _loading->HandleAs<Common::UI::LoadingAnim>() : engine::Handle<Common::UI::LoadingAnim>{};
    if (auto* overlay = loading.Get()) overlay->Object()->SetActive(true);
    if (_carousel) _carousel->StopShowNextSlide();
    auto flow = helper->RunOfferwallFlow([loading] {
        if (auto* overlay = loading.Get()) overlay->Close();
    });
    co_await flow;
    // The overlay is closed here as well as in the callback, so it does not stay up when the flow
    // ends without calling back.
    if (auto* overlay = loading.Get()) overlay->Close();
    if (auto* slide = self.Get(); slide && slide->_carousel) slide->_carousel->PlayAutoShowNextSlide();
}

// ---- sponsor chest ---------------------------------------------------------------------------------

bool SponsorChestSlide::IsActive() const {
    auto ads = GameState::TryGetManager<AdvertisementManager>(false);
    return ads && ads->IsPlacementAvailable(AdPlacementType::SponsorChest);
}

void SponsorChestSlide::Init(Common::UI::LoadingAnim* loadingAnim, ShopCarousel* carousel) {
    _loading = loadingAnim;
    _carousel = carousel;
    // The rewards have to be loaded first, because UpdateView fills the icons from them.
    LoadRewards();
    UpdateView();
    const auto self = HandleAs<SponsorChestSlide>();
    _updater = StartSecondTicks([self] {
        if (auto* slide = self.Get()) slide->Refresh();
    });
    Refresh();
}

void SponsorChestSlide::DeInit() { Stop(_updater); }

void SponsorChestSlide::LoadRewards() {
    auto ads = GameState::TryGetManager<AdvertisementManager>(false);
    // Cleared up front, so without a manager or a reward for the placement the list is empty, not
    // left over from the last time.
    _rewards.clear();
    if (!ads) return;
    if (auto rewards = ads->GetPlaceReward(AdPlacementType::SponsorChest)) _rewards = std::move(*rewards);
}

// Every view is reset before the first ones are filled, so views beyond the number of rewards keep
// nothing old. With four rewards and three views the first three are shown, though OnAdCompleted
// still grants all four.
void SponsorChestSlide::UpdateView() {
    for (const auto& view : Views)
        if (auto* v = view.Get()) v->Deinit();
    const size_t shown = std::min(_rewards.size(), Views.size());
    for (size_t i = 0; i < shown; ++i)
        if (auto* view = Views[i].Get(); view && _rewards[i]) view->Init(*_rewards[i]);
    const auto self = HandleAs<SponsorChestSlide>();
    Bind(AdButton, [self] {
        if (auto* slide = self.Get()) slide->OnAdButtonClick();
    });
}

// Without a manager or handler the cooldown counts as zero and the button is shown;
// OnAdButtonClick makes its own checks before requesting an ad.
void SponsorChestSlide::Refresh() {
    auto ads = GameState::TryGetManager<AdvertisementManager>(false);
    auto* handler = ads ? ads->GetPlacementHandler<::Dozered::Manager::SponsorRewardPlacementHandler>() : nullptr;
    const auto cooldown = handler ? handler->GetRemainingCooldown() : std::chrono::system_clock::duration::zero();
    const bool ready = cooldown <= std::chrono::system_clock::duration::zero();
    if (auto* button = AdButton.Get()) button->Object()->SetActive(ready);
    ShopUiParts::SetVisible(TimerRoot, !ready);
    if (!ready)
        ShopUiParts::SetText(TimerText, QF::Localization::Utils::TimeDeltaExtensions::GetOfferTimeString(
                                            std::chrono::duration_cast<QF::Utils::TimeSpan>(cooldown)));
}

void SponsorChestSlide::OnAdButtonClick() {
    if (!Common::InternetWatcher::IsInternetAvailable()) {
        Common::UI::CommonWindowsHelper::ShowNoInternetConnectionErrorWindow();
        return;
    }
    auto ads = GameState::TryGetManager<AdvertisementManager>(false);
    if (!ads) return;
    AdvertisementManager::AdSkippedReason reason{};
    if (!ads->CanShowAd(AdPlacementType::SponsorChest, reason)) {
        Common::UI::CommonWindowsHelper::ShowNoInternetConnectionErrorWindow(
            {}, true, std::string(::Dozered::Ads::AdSkippedReasonName(reason)));
        return;
    }
    // The overlay appears and the carousel pauses only after all checks have passed, so the early
    // returns above leave neither behind. OnAdCompleted undoes both.
    if (_loading) _loading->Object()->SetActive(true);
    if (_carousel) _carousel->StopShowNextSlide();
    const auto self = HandleAs<SponsorChestSlide>();
    ads->TryRequestAd_SponsorChest([self](bool success) {
        if (auto* slide = self.Get()) slide->OnAdCompleted(success);
    });
}

// Closing the overlay and resuming the carousel come before the test of success, since a failed ad
// needs them too.
void SponsorChestSlide::OnAdCompleted(bool success) {
    if (_loading) _loading->Close();
    if (_carousel) _carousel->PlayAutoShowNextSlide();
    if (!success) return;
    if (auto* rewards = GameState::TryGet<Core::Controller::RewardsController>())
        rewards->AddPendingRewards(_rewards, "ad_chest", Core::Rewards::RewardsTrack::General);
    auto ads = GameState::TryGetManager<AdvertisementManager>(false);
    if (auto* handler = ads ? ads->GetPlacementHandler<::Dozered::Manager::SponsorRewardPlacementHandler>() : nullptr)
        handler->ShowRewardWindow();
    // Reloading must wait until the rewards are granted: _rewards holds what the player saw, and
    // loading earlier could hand out the next set instead.
    LoadRewards();
    UpdateView();
    QF::Events::EventManager::Fire(Events::UpdateShopView{});
}

// ---- carousel ------------------------------------------------------------------------------------------

void ShopCarousel::Reset() {
    // Collects the page view and the slides again from the object tree. Their order here is that
    // of the tree; InitItems sorts them later.
    BaseShopItem::Reset();
    if (auto* view = Object()->GetComponentInChildren<ShopPageView>(true)) PageView = view->HandleAs<ShopPageView>();
    Slides.clear();
    for (auto* slide : Object()->GetComponentsInChildren<BaseShopCarouselSlide>(true)) Slides.push_back(slide->HandleAs<BaseShopCarouselSlide>());
}

void ShopCarousel::Init(Common::UI::LoadingAnim* loadingAnim) {
    // The pages are clipped to the carousel (the engine's mask has hard edges).
    if (!Object()->GetComponent<engine::ui::RectMask2D>()) Object()->AddComponent<engine::ui::RectMask2D>();
    // The order matters: the slides give the number of pages, the dots are matched to it, and only
    // then can each dot's mark be collected.
    InitItems(loadingAnim);
    SyncPaginationItems();
    _slideAttentionViews.clear();
    auto* view = PageView.Get();
    if (view)
        for (auto* dot : view->Dots()) {
            // A dot without a mark adds an empty handle, so the index of a mark stays the index of
            // its page.
            auto* mark = dot->GetComponentInChildren<SlideAttentionView>(true);
            _slideAttentionViews.push_back(mark ? mark->HandleAs<SlideAttentionView>() : engine::Handle<SlideAttentionView>{});
        }
    if (view) view->UpdateLayout();
    _slideSwipeDirection = 1;
    _lastSlideIndex = view ? view->CurrentPage() : 0;
    const auto self = HandleAs<ShopCarousel>();
    if (view) view->OnPageChanged = [self](int index) {
        if (auto* carousel = self.Get()) carousel->OnSelectionPageChangedEvent(index);
    };
    PlayAutoShowNextSlide();
    // Stops the ticks of an earlier Init before new ones start.
    Stop(_updater);
    _updater = StartSecondTicks([self] {
        if (auto* carousel = self.Get()) carousel->IntervalUpdater();
    });
    IntervalUpdater();
}

void ShopCarousel::InitItems(Common::UI::LoadingAnim* loadingAnim) {
    auto* view = PageView.Get();
    if (!view) return;
    // Pages of an earlier Init go back under the carousel and are hidden, so a slide that no
    // longer qualifies does not linger in the view.
    for (auto* page : view->RemoveAllPages()) {
        page->SetParent(Object());
        page->SetActive(false);
    }
    const auto carousel = Carousel();
    // Gives -1 for a slide missing from the config, for a lost handle and when there is no config
    // at all.
    const auto index = [&carousel](const engine::Handle<BaseShopCarouselSlide>& slide) {
        return carousel && slide ? carousel->GetSlideIndex(slide->SlideName()) : -1;
    };
    // Slides with -1 sort to the front but are hidden below, so they leave no gap. With indices 1,
    // -1, 0 the order becomes -1, 0, 1, and the pages are the last two. Equal indices keep their
    // earlier order.
    std::stable_sort(Slides.begin(), Slides.end(), [&index](const auto& a, const auto& b) { return index(a) < index(b); });
    for (const auto& handle : Slides) {
        auto* slide = handle.Get();
        if (!slide) continue;
        if (index(handle) >= 0 && slide->IsActive()) {
            slide->Object()->SetActive(true);
            slide->Init(loadingAnim, this);
            view->AddPage(*slide->Object());
        } else {
            slide->Object()->SetActive(false);
        }
    }
    // Without a single page the whole carousel is hidden.
    Object()->SetActive(view->PageCount() > 0);
}

void ShopCarousel::SyncPaginationItems() {
    auto* view = PageView.Get();
    auto* strip = view ? view->Pagination.Get() : nullptr;
    if (!strip) return;
    auto dots = view->Dots();
    if (dots.empty()) return;
    const size_t pages = static_cast<size_t>(view->PageCount());
    auto& world = engine::Engine::Current().GetWorld();
    // Surplus dots go from the end, but one stays even without pages, as the pattern for later
    // copies. Five dots for three pages lose the last two; two dots for four pages gain two copies
    // of the first.
    for (size_t i = dots.size(); i > std::max<size_t>(pages, 1); --i) world.Destroy(*dots[i - 1]);
    for (size_t i = dots.size(); i < pages; ++i) world.Instantiate(*dots.front(), strip);
}

void ShopCarousel::DeInit() {
    // The callback goes first, so a page change from here on cannot start the wait again.
    if (auto* view = PageView.Get()) view->OnPageChanged = nullptr;
    StopShowNextSlide();
    for (const auto& slide : Slides)
        if (auto* found = slide.Get()) found->DeInit();
    Stop(_updater);
    _slideAttentionViews.clear();
}

// An empty value means paused: Update does nothing until PlayAutoShowNextSlide sets a new wait.
void ShopCarousel::StopShowNextSlide() { _autoShowLeft.reset(); }

// Begins the full wait anew, whatever was left of the old one. Without a config it is 0, which
// runs out at the next Update.
void ShopCarousel::PlayAutoShowNextSlide() {
    const auto carousel = Carousel();
    _autoShowLeft = carousel ? std::chrono::duration<float>(carousel->SlideDuration.Span()).count() : 0.0f;
}

void ShopCarousel::Update() {
    if (!_autoShowLeft) return;
    *_autoShowLeft -= engine::Engine::Current().Time().deltaTime;
    if (*_autoShowLeft > 0) return;
    // Must be emptied before the page turns, because turning sets the next wait and a later reset
    // would wipe it out.
    _autoShowLeft.reset();
    AutoShowNextSlide();
}

void ShopCarousel::AutoShowNextSlide() {
    auto* view = PageView.Get();
    // GoToPage would ignore the turn with fewer than two pages and no event would restart the
    // wait, so it is restarted here.
    if (!view || view->PageCount() < 2) {
        PlayAutoShowNextSlide();
        return;
    }
    const int page = view->CurrentPage();
    // Direction flips at the ends, so three pages run 0, 1, 2, 1, 0. This also keeps the target in
    // range.
    if (page == 0) _slideSwipeDirection = 1;
    else if (page == view->PageCount() - 1) _slideSwipeDirection = -1;
    view->GoToPage(page + _slideSwipeDirection);
}

void ShopCarousel::OnSelectionPageChangedEvent(int index) {
    // The automatic turn follows the last move: after a swipe from page 2 back to 1 it goes on to
    // 0. A swipe also gives the new page its full wait.
    _slideSwipeDirection = index > _lastSlideIndex ? 1 : -1;
    _lastSlideIndex = index;
    PlayAutoShowNextSlide();
}

void ShopCarousel::IntervalUpdater() {
    auto* view = PageView.Get();
    if (!view) return;
    int pageIndex = 0;
    for (const auto& handle : Slides) {
        auto* slide = handle.Get();
        if (!slide || !slide->Object()->ActiveSelf() || !slide->IsActive()) continue;
        // Active slides are the pages, in the sorted order.
        const size_t mark = static_cast<size_t>(pageIndex++);
        // There may be fewer marks than pages, for example when the view has no dots; such a page
        // simply shows none.
        if (mark >= _slideAttentionViews.size()) continue;
        if (auto* attention = _slideAttentionViews[mark].Get()) attention->Object()->SetActive(slide->IsAttention());
    }
}

}  // namespace Dozered::Shop::UI
