#pragma once

#include "economy/ui/rewards/SponsorRewardItemView.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "config/model/RewardItemInfo.h"
#include "engine/input/PointerEventData.h"
#include "foundation/engine/IntervalAsyncUpdater.h"
#include "shop/ui/shop/ShopItems.h"

namespace Dozered::Common::UI {
class LoadingAnim;
class NestedScrollView;
}

namespace Dozered::Shop::UI {

class ShopCarousel;

// A horizontal pager: one page in view at a time and a strip of dots below;
// a swipe turns to the next or the previous page.
class ShopPageView : public engine::Component, public engine::input::DragHandler {
public:
    // The dots' pictures in the common windows' bundle: the page shown, the others,
    // and the ring round the dot of a page with something to take.
    static constexpr const char* DotPicture = "Shop_CarouselDot";
    static constexpr const char* DotOffPicture = "Shop_CarouselDotOff";
    static constexpr const char* DotAttentionPicture = "Shop_CarouselDotAttention";

    ObjectHandle Pagination;
    // The carousel's scroll inside the shop's list: a drag up or down on the carousel goes to the
    // list, and turns no page.
    engine::Handle<Common::UI::NestedScrollView> NestedScroll;
    std::function<void(int)> OnPageChanged;

    // The pages, taken out of the view.
    std::vector<engine::GameObject*> RemoveAllPages();
    void AddPage(engine::GameObject& page);
    // Shows the current page only and marks its dot.
    void UpdateLayout();
    int CurrentPage() const { return _current; }
    int PageCount() const { return static_cast<int>(_pages.size()); }
    // An index beyond the pages is ignored; a change tells OnPageChanged.
    void GoToPage(int index);
    std::vector<engine::GameObject*> Dots() const;

    void OnBeginDrag(const engine::input::PointerEventData& event) override;
    void OnEndDrag(const engine::input::PointerEventData& event) override;

private:
    std::vector<engine::Handle<engine::GameObject>> _pages;
    bool _handedOver = false;
    int _current = 0;
};

// A dot of the pagination that blinks while its slide asks for attention.
class SlideAttentionView : public engine::Component {
public:
    ImageHandle Icon;
    float AnimationDuration = 1.0f;

    void Update() override;
    // The pagination copies its first dot for each further page: a copy blinks
    // the image of its own object, not the first dot's.
    std::shared_ptr<Component> Clone() const override;

protected:
    void OnEnable() override;

private:
    engine::ui::Image* OwnIcon();

    float _phase = 0;
};

// A page of the carousel.
class BaseShopCarouselSlide : public engine::Component {
public:
    virtual bool IsActive() const = 0;
    virtual std::string SlideName() const = 0;
    virtual bool IsAttention() const { return false; }
    virtual void Init(Common::UI::LoadingAnim* loadingAnim, ShopCarousel* carousel) = 0;
    virtual void DeInit() {}
};

struct ShopCarouselSlideNames {
    static constexpr const char* Freebie = "freebie";
    static constexpr const char* Tapjoy = "tapjoy";
    static constexpr const char* RewardChest = "reward_chest";
};

// The free chest: its countdown, or the claim button once it is ready.
class FreebieSlide : public BaseShopCarouselSlide {
public:
    ButtonWrapperHandle GetItButton;
    ObjectHandle TimerRoot;
    TextHandle TimerText;

    bool IsActive() const override;
    std::string SlideName() const override { return ShopCarouselSlideNames::Freebie; }
    bool IsAttention() const override;
    void Init(Common::UI::LoadingAnim* loadingAnim, ShopCarousel* carousel) override;
    void DeInit() override;
    void Refresh();
    void OnClickGetItButton();

private:
    engine::Task<void> Claim();

    ShopCarousel* _carousel = nullptr;
    std::unique_ptr<QF::Utils::AsyncUpdater::IntervalAsyncUpdater> _updater;
};

// Opens the offerwall.
class OfferwallSlide : public BaseShopCarouselSlide {
public:
    ButtonWrapperHandle ShowOfferwallButton;
    std::string Visual = "default";

    bool IsActive() const override;
    std::string SlideName() const override { return ShopCarouselSlideNames::Tapjoy; }
    void Init(Common::UI::LoadingAnim* loadingAnim, ShopCarousel* carousel) override;
    void OnClickShowOfferwall();

private:
    engine::Task<void> ShowOfferwall();

    Common::UI::LoadingAnim* _loading = nullptr;
    ShopCarousel* _carousel = nullptr;
};

// A rewarded ad for the sponsor chest's rewards, with its cooldown.
class SponsorChestSlide : public BaseShopCarouselSlide {
public:
    // The chest's rewards, one picture and count each.
    std::vector<engine::Handle<Economy::UI::Rewards::SponsorRewardItemView>> Views;
    ButtonWrapperHandle AdButton;
    ObjectHandle TimerRoot;
    TextHandle TimerText;

    bool IsActive() const override;
    std::string SlideName() const override { return ShopCarouselSlideNames::RewardChest; }
    void Init(Common::UI::LoadingAnim* loadingAnim, ShopCarousel* carousel) override;
    void DeInit() override;
    void UpdateView();
    void Refresh();
    void OnAdButtonClick();
    void OnAdCompleted(bool success);

private:
    void LoadRewards();

    Common::UI::LoadingAnim* _loading = nullptr;
    ShopCarousel* _carousel = nullptr;
    std::vector<std::shared_ptr<Core::Config::RewardItemInfo>> _rewards;
    std::unique_ptr<QF::Utils::AsyncUpdater::IntervalAsyncUpdater> _updater;
};

// The paged carousel at the top of the shop: the configured slides that are
// active, walking to the last page and back by themselves.
class ShopCarousel : public BaseShopItem {
public:
    engine::Handle<ShopPageView> PageView;
    std::vector<engine::Handle<BaseShopCarouselSlide>> Slides;

    // Finds the page view and the slides among its children.
    void Reset() override;
    void Init(Common::UI::LoadingAnim* loadingAnim);
    void DeInit();
    void StopShowNextSlide();
    void PlayAutoShowNextSlide();
    void OnSelectionPageChangedEvent(int index);
    void IntervalUpdater();
    int SwipeDirection() const { return _slideSwipeDirection; }
    bool IsAutoShowRunning() const { return _autoShowLeft.has_value(); }

    void Update() override;

private:
    void InitItems(Common::UI::LoadingAnim* loadingAnim);
    void SyncPaginationItems();
    void AutoShowNextSlide();

    int _slideSwipeDirection = 1;
    int _lastSlideIndex = 0;
    // Game time left before the next automatic page; none while stopped.
    std::optional<float> _autoShowLeft;
    std::unique_ptr<QF::Utils::AsyncUpdater::IntervalAsyncUpdater> _updater;
    std::vector<engine::Handle<SlideAttentionView>> _slideAttentionViews;
};

}  // namespace Dozered::Shop::UI
