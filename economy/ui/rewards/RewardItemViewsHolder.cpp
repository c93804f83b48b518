#include "economy/ui/rewards/RewardItemViewsHolder.h"

#include <algorithm>

#include "ads/controller/AdvertisementController.h"
#include "config/codecs/BoosterType.h"
#include "config/codecs/CurrencyType.h"
#include "core/state/GameState.h"
#include "economy/controller/RewardsController.h"
#include "economy/rewards/RewardCountView.h"
#include "economy/rewards/RewardItemSprite.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/RectTransform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "foundation/util/EnumDescription.h"
#include "ui/windows/WindowParts.h"

namespace Dozered::Economy::UI::Rewards {

namespace Parts = Common::UI::Parts;
using Core::Config::RewardItemType;

namespace {
// A timed no-ads reward shorter than a year is not shown while endless no-ads runs.
constexpr double EndlessNoAdsHours = 8760;

bool EndlessNoAdsActive() {
    auto* state = Core::State::GameState::Instance();
    auto* ads = state ? state->Get<Core::Controller::AdvertisementController>() : nullptr;
    return ads && ads->IsEndlessNoAdsActive();
}
}  // namespace

// ---- view ---------------------------------------------------------------------

void RewardItemView::Build() {
    if (RewardImage) return;
    auto& self = *Object();
    auto* rect = self.GetComponent<engine::RectTransform>();
    if (!rect) rect = &self.AddComponent<engine::RectTransform>();
    rect->SetAnchorMin({0.5f, 0.5f});
    rect->SetAnchorMax({0.5f, 0.5f});
    rect->SetSizeDelta({Size, Size});
    auto& tile = Parts::Panel(self, self.Name() + " Image", {0.08f, 0.3f}, {0.92f, 1}, {1, 1, 1, 1});
    RewardImage = tile.HandleAs<engine::ui::Image>();
    KindLabel = Parts::Label(*tile.Object(), self.Name() + " Kind", {0.05f, 0.1f}, {0.95f, 0.9f}, 64, {},
                             {1, 1, 1, 1})
                    .HandleAs<engine::ui::Text>();
    auto& amount = Parts::Label(self, self.Name() + " Count", {0, 0}, {1, 0.28f}, 84, {}, {1, 1, 1, 1});
    auto& count = amount.Object()->AddComponent<Economy::Rewards::RewardCountView>();
    count.Text = amount.HandleAs<engine::ui::Text>();
    count.RewardItemTypes = {RewardItemType::Booster,       RewardItemType::Currency,     RewardItemType::Energy,
                             RewardItemType::EndlessEnergy, RewardItemType::NoAds,        RewardItemType::EndlessBooster,
                             RewardItemType::CascadeEvent,  RewardItemType::Tournament,   RewardItemType::ArcheologyPickaxe};
    CountView = count.HandleAs<Economy::Rewards::RewardCountView>();
}

void RewardItemView::Init(const Core::Rewards::RewardItem& item) {
    Build();
    RewardItemInfo = item.ItemInfo;
    if (auto* image = RewardImage.Get()) {
        image->SetSprite(Core::Rewards::RewardItemSprite::Of(item));
        image->SetColor(ColorOf(*item.ItemInfo));
    }
    if (auto* label = KindLabel.Get()) label->SetText(CaptionOf(*item.ItemInfo));
    if (auto* count = CountView.Get()) {
        // Timed rewards count their minutes.
        const bool timed = !item.ItemInfo->Duration.IsZero();
        count->CountFormat = timed ? "{0} min" : (item.RewardItemType() == RewardItemType::Booster ? "x{0}" : "{0}");
        count->Setup(item.ItemInfo.get());
        // Ads switched off for good have no amount to tell.
        if (item.RewardItemType() == RewardItemType::NoAds && item.ItemInfo->Duration.Hours() >= EndlessNoAdsHours)
            count->Hide();
    }
    Show();
}

Economy::Rewards::RewardCountView* RewardItemView::ActiveCountView() const {
    auto* count = CountView.Get();
    return count && count->IsShown() ? count : nullptr;
}

bool RewardItemView::IsActive() const { return Object() && Object()->ActiveSelf(); }

void RewardItemView::Show() {
    if (Object()) Object()->SetActive(true);
}

void RewardItemView::Hide() {
    if (Object()) Object()->SetActive(false);
}

engine::Color RewardItemView::ColorOf(const Core::Config::RewardItemInfo& info) {
    switch (info.Type) {
        case RewardItemType::Currency:
            return info.Name == Common::CurrencyTypeFactoryExtensions::ConvertToString(Common::Enum::CurrencyType::Prestige)
                       ? engine::Color{0.55f, 0.36f, 0.80f, 1}
                       : engine::Color{0.96f, 0.72f, 0.12f, 1};
        case RewardItemType::Energy:
        case RewardItemType::EndlessEnergy: return {0.88f, 0.24f, 0.34f, 1};
        case RewardItemType::Booster:
        case RewardItemType::EndlessBooster: return {0.22f, 0.56f, 0.86f, 1};
        case RewardItemType::NoAds: return {0.40f, 0.44f, 0.52f, 1};
        default: return {0.28f, 0.66f, 0.46f, 1};
    }
}

std::string RewardItemView::CaptionOf(const Core::Config::RewardItemInfo& info) {
    switch (info.Type) {
        case RewardItemType::Currency: return info.Name.empty() ? "Coins" : (info.Name == "Soft" ? "Coins" : info.Name);
        case RewardItemType::Energy: return "Lives";
        case RewardItemType::EndlessEnergy: return "Endless lives";
        case RewardItemType::NoAds: return "No ads";
        case RewardItemType::Booster:
        case RewardItemType::EndlessBooster: return info.Name;
        default: return std::string(QF::Utils::Enums::MemberName(info.Type));
    }
}

// ---- holder -------------------------------------------------------------------

void RewardItemViewsHolder::Init(const Core::Rewards::RewardItemList& rewardItems) {
    ResetHolderItems();
    const auto position = [this](RewardItemType type) {
        const auto found = std::find(RewardsOrder.begin(), RewardsOrder.end(), type);
        return found == RewardsOrder.end() ? -1 : static_cast<int>(found - RewardsOrder.begin());
    };
    Core::Rewards::RewardItemList sorted = rewardItems;
    std::stable_sort(sorted.begin(), sorted.end(), [&](const auto& a, const auto& b) {
        return position(a->RewardItemType()) < position(b->RewardItemType());
    });
    const bool endlessNoAds = EndlessNoAdsActive();
    for (const auto& item : sorted) {
        if (!item || !item->ItemInfo) continue;
        const auto& info = *item->ItemInfo;
        if (info.Type == RewardItemType::NoAds && endlessNoAds && info.Duration.Hours() < EndlessNoAdsHours)
            continue;
        AddOrUpdateReward(item->ItemInfo);
    }
    LayOut();
}

void RewardItemViewsHolder::ResetHolderItems() {
    for (auto& handle : _activeItems) {
        if (auto* view = handle.Get()) {
            view->Hide();
            _inactiveItems.push_back(handle);
        }
    }
    _activeItems.clear();
}

void RewardItemViewsHolder::AddOrUpdateReward(const std::shared_ptr<Core::Config::RewardItemInfo>& info) {
    if (!info) return;
    auto item = Core::Controller::RewardsController::ConvertRewardInfoToRewardItem(info);
    if (!item) return;
    for (auto* view : ActiveItems())
        if (view->RewardItemInfo && view->RewardItemInfo->IsEqualType(info.get())) {
            view->Init(*item);
            return;
        }
    auto& view = GetOrCreateItemView();
    view.Init(*item);
    _activeItems.push_back(view.HandleAs<RewardItemView>());
}

RewardItemView* RewardItemViewsHolder::GetCurrentRewardView(RewardItemType type, const std::string& rewardName) const {
    for (auto* view : ActiveItems())
        if (view->RewardItemInfo && view->RewardItemInfo->Type == type && view->RewardItemInfo->Name == rewardName)
            return view;
    return nullptr;
}

std::vector<RewardItemView*> RewardItemViewsHolder::ActiveItems() const {
    std::vector<RewardItemView*> views;
    for (const auto& handle : _activeItems)
        if (auto* view = handle.Get()) views.push_back(view);
    return views;
}

void RewardItemViewsHolder::LayOut() {
    const auto views = ActiveItems();
    const float step = RewardItemView::Size + Spacing;
    float x = -step * static_cast<float>(views.size() - 1) / 2;
    for (auto* view : views) {
        if (auto* rect = view->Object()->GetComponent<engine::RectTransform>()) rect->SetAnchoredPosition({x, 0});
        x += step;
    }
}

RewardItemView& RewardItemViewsHolder::GetOrCreateItemView() {
    while (!_inactiveItems.empty()) {
        auto handle = _inactiveItems.front();
        _inactiveItems.erase(_inactiveItems.begin());
        if (auto* view = handle.Get()) {
            view->Show();
            return *view;
        }
    }
    auto& object = engine::Engine::Current().GetWorld().CreateObject("RewardItemView", Object()->GetScene());
    object.SetParent(Object());
    object.SetLayer(Object()->Layer());
    auto& view = object.AddComponent<RewardItemView>();
    view.Build();
    return view;
}

}  // namespace Dozered::Economy::UI::Rewards
