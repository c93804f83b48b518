/*
 * Draws and runs the tournament: the scrolling leaderboard, the lock over it, the event's art, the
 * rules and the window that joins them. The window's Init hands the board its data getters, and
 * each board update fires back into the window's UpdateView, which chooses what is visible.
 * Reaching the right stage plays the unlocking through a sequence that the progress bar inserts
 * before its stage change. Init starts with DeInit in both board and window, so old subscriptions
 * go before their pointers and actions are replaced. Two Update methods finish the opening over
 * several frames: the board centres the player's row and the window fills the bar after a pause.
 */
#include "events/ui/TournamentViews.h"

#include <algorithm>
#include <array>
#include <nlohmann/json.hpp>

#include "analytics/controller/AchievementsController.h"
#include "core/common/InternetWatcher.h"
#include "core/state/GameState.h"
#include "economy/controller/RewardsController.h"
#include "engine/bundles/AssetReaders.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/RectTransform.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "events/controller/TournamentController.h"
#include "events/ui/EventViewParts.h"
#include "foundation/util/CompositeFormat.h"
#include "ui/common/PlainBubble.h"
#include "ui/common/art/UiArt.h"
#include "ui/views/DrawnViewParts.h"
#include "ui/windows/CommonWindowsHelper.h"
#include "ui/windows/StandInSetUp.h"
#include "ui/windows/WindowController.h"
#include "ui/windows/WindowParts.h"
#include "util/extensions/BigNumberParser.h"
#include "util/ui/ScrollViewWrapper.h"
#include "util/tween/TweenHelper.h"
#include "util/wrappers/ButtonWrapper.h"

namespace Dozered::Events::UI {

namespace Parts = Common::UI::Parts;
using ViewParts::FormatOr;
using ViewParts::FrameTime;
using ViewParts::SetComponentShown;
using ViewParts::ShowPicture;
using ViewParts::SetShown;
using ViewParts::SetText;
using Core::Config::RewardItemInfoList;
using Core::Config::RewardItemType;
using Core::Controller::TournamentController;
using Core::State::GameState;

namespace {

// Replaces what the button did before, so it can be called at each refresh without stacking
// listeners. A missing button is skipped.
void Listen(const engine::Handle<Utils::ComponentWrappers::ButtonWrapper>& button, std::function<void()> action) {
    if (auto* b = button.Get()) b->RemoveAllAndAddListener(std::move(action));
}

// Null while the game state has no tournament; callers check before use.
TournamentController* Tournament() { return GameState::TryGet<TournamentController>(); }

// Looks at the connection alone, without a grace period.
bool Offline() { return !Common::InternetWatcher::IsInternetAvailable(); }

// A child stretched across its parent's width, rowHeight tall, index rows from the top.
engine::GameObject& RowBox(engine::GameObject& parent, const std::string& name, int32_t index, float rowHeight) {
    // The anchors hold the box to the parent's top edge over its full width, so positions below
    // count downwards as negative y.
    auto& row = Parts::Child(parent, name, {0, 1}, {1, 1});
    auto& rect = *row.GetComponent<engine::RectTransform>();
    rect.SetPivot({0.5f, 1});
    rect.SetSizeDelta({0, rowHeight - 12});
    // Each row takes rowHeight with 6 units free above and below. With 190, row 2 is 178 tall and
    // starts at -386; row 3 starts at -576, 12 below the end of row 2.
    rect.SetAnchoredPosition({0, -rowHeight * static_cast<float>(index) - 6});
    return row;
}

// The drawn row: its back, place badge, name, cups and reward icons.
LeaderboardEntryView& BuildRow(engine::GameObject& row, LeaderboardRewardsLook look) {
    auto& view = row.AddComponent<LeaderboardEntryView>();
    auto& back = row.AddComponent<engine::ui::Image>();
    back.SetRaycastTarget(false);
    // The image with its two colours: the first for other entrants' rows, the second for the
    // player's.
    view.BaseImage = {back.HandleAs<engine::ui::Image>(), TournamentLook::BotRow, TournamentLook::PlayerRow};
    auto& place = Parts::Panel(row, "Place", {0.01f, 0.05f}, {0.13f, 0.95f}, engine::Color::Clear());
    // Added without a picture; LeaderboardEntryView::Init chooses one by place through
    // ShowPicture, which uses this component again.
    Common::UI::UiArtImage::Add(*place.Object(), {});
    view.PlaceBackImage = place.HandleAs<engine::ui::Image>();
    view.PrizePlacesBackSprites = TournamentLook::RowPlaceSprites();
    view.PlaceText = Parts::Label(*place.Object(), "Text", {0, 0}, {1, 1}, 100).HandleAs<engine::ui::Text>();
    view.PlaceTextDefaultColor = Parts::Ink;
    // One colour for each of the first three places; a later place falls back to the default
    // colour above.
    view.PlaceTextColors = {{1, 1, 1, 1}, {1, 1, 1, 1}, {1, 1, 1, 1}};
    // A long name shrinks to fit a narrow screen's board; a wide screen's has room for it whole.
    auto& name = Common::UI::DrawnViewParts::Fitted(Parts::Label(row, "Name", {0.15f, 0}, {0.55f, 1}, 96), 64);
    view.NameText = {name.HandleAs<engine::ui::Text>(), Parts::Ink, {0.10f, 0.30f, 0.08f, 1}};
    auto& cupsBack = Parts::Panel(row, "CupsBack", {0.55f, 0.12f}, {0.7f, 0.88f}, TournamentLook::CupsBack);
    cupsBack.SetRaycastTarget(false);
    view.CupsCounterBackImage = {cupsBack.HandleAs<engine::ui::Image>(), TournamentLook::CupsBack, TournamentLook::PlayerCupsBack};
    view.CupsCounterText = Parts::Label(row, "Cups", {0.55f, 0}, {0.7f, 1}, 96).HandleAs<engine::ui::Text>();
    auto& icon = Parts::Panel(row, "RewardIcon", {0.70f, 0.1f}, {0.77f, 0.9f}, engine::Color::Clear());
    Common::UI::UiArtImage::Add(*icon.Object(), {});
    view.RewardIconImage = icon.HandleAs<engine::ui::Image>();
    view.PrizePlacesSprites = TournamentLook::RowPrizeSprites();
    view.NotPrizePlaceSprite = TournamentLook::RowNoPrizeSprite;
    auto& rewards = Parts::Child(row, "Rewards", {0.77f, 0.1f}, {0.99f, 0.9f});
    // Two slots side by side: slot 0 spans 0.02 to 0.48 of the width and slot 1 spans 0.52 to
    // 0.98.
    auto chip = [&](int i) -> engine::GameObject& {
        return Parts::Child(rewards, "Reward" + std::to_string(i), {0.5f * static_cast<float>(i) + 0.02f, 0},
                            {0.5f * static_cast<float>(i) + 0.48f, 1});
    };
    // The two looks differ in how rewards map to slots: here one slot per reward entry, below one
    // slot per kind of reward.
    if (look == LeaderboardRewardsLook::OnePerReward) {
        auto& rewardsView = rewards.AddComponent<LeaderboardEntryRewardsView>();
        for (int i = 0; i < 2; ++i) LeaderboardRewardItemIcon::Build(chip(i), 72).Object()->SetActive(false);
        // Has to follow the loop, as it collects the icons by searching the children; hidden ones
        // are included in the search.
        rewardsView.FindRewardItemIcons();
        view.LeaderboardEntryRewardsView = rewardsView.HandleAs<BaseLeaderboardEntryRewardsView>();
        return view;
    }
    auto& rewardsView = rewards.AddComponent<ComboLeaderboardEntryRewardsView>();
    for (int i = 0; i < 2; ++i) {
        auto& object = chip(i);
        auto& chipView = CascadeEventRewardView::Build(object, 72, engine::Color::Clear());
        // Hidden until a row's Init has a reward for it.
        object.SetActive(false);
        rewardsView.RewardItemIcons.push_back(chipView.HandleAs<CascadeEventRewardView>());
    }
    view.LeaderboardEntryRewardsView = rewardsView.HandleAs<BaseLeaderboardEntryRewardsView>();
    return view;
}

}  // namespace

// ---- looks

const std::vector<std::string>& TournamentLook::PlaceSprites() {
    // Built at the first call and kept until the program ends, so the returned reference stays
    // valid. The last entry serves the fourth place and those after it.
    static const std::vector<std::string> sprites{"Tournament_Place1", "Tournament_Place2", "Tournament_Place3",
                                                  "Tournament_PlaceOther"};
    return sprites;
}

const std::vector<std::string>& TournamentLook::RowPlaceSprites() {
    // Has no entry for later places: a row past the third hides its place badge.
    static const std::vector<std::string> sprites{"Leaderboard_Place1", "Leaderboard_Place2", "Leaderboard_Place3"};
    return sprites;
}

const std::vector<std::string>& TournamentLook::RowPrizeSprites() {
    static const std::vector<std::string> sprites{"Leaderboard_Prize1", "Leaderboard_Prize2", "Leaderboard_Prize3"};
    return sprites;
}

// Picks the picture by place, clamped to the list. With the four place pictures, place 1 gives
// index 0 and place 7 gives 6, clamped to 3, the last one.
std::string TournamentLook::PlaceBackground(bool joined, int32_t place, const std::vector<std::string>& sprites,
                                            const std::string& beforeStart) {
    // The empty list has to be caught here, because the clamp below would otherwise get an upper
    // bound of -1.
    if (!joined || sprites.empty()) return beforeStart;
    const int32_t index = std::clamp(place - 1, 0, static_cast<int32_t>(sprites.size()) - 1);
    return sprites[static_cast<size_t>(index)];
}

// The two "sprites" are colours: the image is tinted and its picture stays the same.
void PlayerTypeImage::Init(bool isPlayer) const {
    if (auto* image = Image.Get()) image->SetColor(isPlayer ? PlayerSprite : DefaultSprite);
}

void PlayerTypeTextColor::Init(bool isPlayer) const {
    if (auto* text = Text.Get()) text->SetColor(isPlayer ? PlayerColor : DefaultColor);
}

// ---- rows

void ComboLeaderboardEntryRewardsView::Init(const RewardItemInfoList* rewards) {
    // Hidden first, so slots that get no reward this time do not keep showing the last row's.
    for (const auto& icon : RewardItemIcons)
        if (auto* i = icon.Get()) i->SetActive(false);
    if (!rewards) return;
    size_t next = 0;
    // The order of this list is the order of the slots, whatever the order of the rewards; a kind
    // not listed here is not shown.
    for (RewardItemType kind : {RewardItemType::Currency, RewardItemType::ArcheologyPickaxe, RewardItemType::Booster,
                                RewardItemType::EndlessBooster, RewardItemType::Energy, RewardItemType::EndlessEnergy}) {
        auto pack = std::make_shared<Core::Config::RewardPackInfo>();
        for (const auto& reward : *rewards)
            if (reward && reward->Type == kind) pack->Rewards.push_back(reward);
        // A kind without rewards uses up no slot, so the shown ones stay next to each other.
        if (pack->Rewards.empty()) continue;
        // Given energy, two boosters and a currency with two slots, the currency takes slot 0 and
        // both boosters share slot 1; the energy no longer fits.
        if (next >= RewardItemIcons.size()) break;
        if (auto* icon = RewardItemIcons[next++].Get()) icon->SetupReward(pack);
    }
}

// Pairs each listed booster type with the picture named after it. A type left out here is shown
// with the unknown-item picture.
std::vector<LeaderboardRewardItemIcon::BoosterIconEntry> LeaderboardRewardItemIcon::DrawnBoosterSprites() {
    using Common::Enum::BoosterType;
    std::vector<BoosterIconEntry> sprites;
    for (BoosterType type : {BoosterType::KingsFeast, BoosterType::NonStickShield, BoosterType::KitchenKnight,
                             BoosterType::AdditionalTime, BoosterType::AdditionalVisitors, BoosterType::CompleteAllOrders,
                             BoosterType::SweetDreams, BoosterType::TrashCan})
        sprites.push_back({type, Common::UI::UiArt::BoosterPicture(Common::BoosterTypeFactoryExtensions::ConvertToString(type))});
    return sprites;
}

// Makes the icon on an existing object: the picture in the left half, the amount in the right. The
// data comes later through Init.
LeaderboardRewardItemIcon& LeaderboardRewardItemIcon::Build(engine::GameObject& object, float fontSize) {
    auto& icon = object.AddComponent<LeaderboardRewardItemIcon>();
    icon.BoosterSprites = DrawnBoosterSprites();
    icon.UnknownItemSprite = UnknownRewardSprite;
    icon.SoftCurrency = "Coin";
    auto& picture = Parts::Panel(object, "Picture", {0, 0.05f}, {0.5f, 0.95f}, engine::Color::Clear());
    picture.SetRaycastTarget(false);
    Common::UI::UiArtImage::Add(*picture.Object(), {});
    icon.TargetImage = picture.HandleAs<engine::ui::Image>();
    icon.AmountText = Parts::Label(object, "Amount", {0.5f, 0}, {1, 1}, fontSize).HandleAs<engine::ui::Text>();
    return icon;
}

void LeaderboardRewardItemIcon::ShowPicture(const std::string& picture) {
    // The name is remembered even when there is no image to show it on.
    _picture = picture;
    if (auto* image = TargetImage.Get()) ViewParts::ShowPicture(*image, picture);
}

void LeaderboardRewardItemIcon::Init(const std::shared_ptr<Core::Config::RewardItemInfo>& info) {
    SetActive(true);
    // The unknown picture and an empty amount come first as the fallback: a reward that is neither
    // booster nor currency, or that converts to nothing, keeps them.
    ShowPicture(UnknownItemSprite);
    SetText(AmountText, "");
    const auto item = Core::Controller::RewardsController::ConvertRewardInfoToRewardItem(info);
    // A cast of a null item gives null, so a failed conversion passes both branches without a
    // check of its own.
    if (const auto* booster = dynamic_cast<const Core::Rewards::BoosterRewardItem*>(item.get())) {
        const auto sprite = std::find_if(BoosterSprites.begin(), BoosterSprites.end(),
                                         [&](const BoosterIconEntry& s) { return s.Type == booster->BoosterType; });
        ShowPicture(sprite != BoosterSprites.end() ? sprite->Icon : UnknownItemSprite);
        SetText(AmountText, "x" + std::to_string(booster->Value()));
    } else if (const auto* currency = dynamic_cast<const Core::Rewards::CurrencyRewardItem*>(item.get())) {
        // The soft currency has a picture of its own; another currency gets the unknown one but
        // still shows its amount.
        ShowPicture(currency->CurrencyType == Common::Enum::CurrencyType::Soft ? SoftCurrency : UnknownItemSprite);
        SetText(AmountText, Utils::Texts::BigNumberParser::ToBigNumberString(currency->Value(), ShortAmountFrom));
    }
}

void LeaderboardRewardItemIcon::Deinit() { SetActive(false); }

// Fills the icons in the order of the rewards. With two icons, one reward hides the second icon,
// and of three rewards the third is not shown. Null hides them all.
void LeaderboardEntryRewardsView::Init(const RewardItemInfoList* rewards) {
    const size_t shown = rewards ? std::min(rewards->size(), RewardItemIcons.size()) : 0;
    for (size_t i = 0; i < RewardItemIcons.size(); ++i) {
        auto* icon = RewardItemIcons[i].Get();
        if (!icon) continue;
        if (i < shown)
            icon->Init((*rewards)[i]);
        else
            icon->Deinit();
    }
}

void LeaderboardEntryRewardsView::FindRewardItemIcons() {
    // Cleared first, so a second call does not list the same icons twice.
    RewardItemIcons.clear();
    for (auto* icon : Object()->GetComponentsInChildren<LeaderboardRewardItemIcon>(true))
        RewardItemIcons.push_back(icon->HandleAs<LeaderboardRewardItemIcon>());
}

// Fills a row for a place counted from 0; the text shown and the reward getter count from 1. Index
// 0 thus reads "1" and asks for the reward of place 1. The sticky rows are filled through this as
// well.
void LeaderboardEntryView::Init(int32_t placeIndex, const Row& row, const RewardsGetter& rewardGetter) {
    BaseImage.Init(row.IsPlayer);
    NameText.Init(row.IsPlayer);
    SetText(NameText.Text, row.Name.GetFullName([](const std::string& id) { return Parts::Translate(id); }, NameMaxLength));
    SetText(CupsCounterText, std::to_string(row.Score));
    CupsCounterBackImage.Init(row.IsPlayer);
    SetText(PlaceText, std::to_string(placeIndex + 1));
    // Compared with the sizes of the prize lists below: index 2, third place, still finds an entry
    // in a list of three, while index 3 takes the default.
    const auto index = static_cast<size_t>(placeIndex);
    if (auto* text = PlaceText.Get())
        text->SetColor(index < PlaceTextColors.size() ? PlaceTextColors[index] : PlaceTextDefaultColor);
    if (auto* back = PlaceBackImage.Get()) {
        const bool prize = index < PrizePlacesBackSprites.size();
        if (prize) ShowPicture(*back, PrizePlacesBackSprites[index]);
        // Set both ways, because a sticky row can move between places: a badge hidden for place 4
        // has to come back for place 3.
        back->SetEnabled(prize);
    }
    const RewardItemInfoList* rewards = rewardGetter ? rewardGetter(placeIndex + 1) : nullptr;
    // An empty list counts as no reward, so it shows neither a preview button nor icons.
    const bool hasRewards = rewards && !rewards->empty();
    if (auto* preview = RewardPreviewButton.Get()) {
        preview->Object()->SetActive(hasRewards);
        // The listener keeps a handle and looks both row and bubble up at the press, as either may
        // be gone by then.
        Listen(RewardPreviewButton, [self = HandleAs<LeaderboardEntryView>()] {
            auto* view = self.Get();
            if (auto* bubble = view ? view->Bubble.Get() : nullptr) bubble->Show();
        });
    }
    if (auto* view = LeaderboardEntryRewardsView.Get()) view->Init(hasRewards ? rewards : nullptr);
    if (auto* icon = RewardIconImage.Get())
        ShowPicture(*icon, index < PrizePlacesSprites.size() ? PrizePlacesSprites[index] : NotPrizePlaceSprite);
    // UpdateStickyViews finds the player's row by this flag.
    IsPlayer = row.IsPlayer;
    SetActive(true);
}

// Tells whether the row has a preview button, not whether its bubble is showing.
bool LeaderboardEntryView::IsActiveBubble() const { return static_cast<bool>(RewardPreviewButton); }

void LeaderboardEntryView::DeInit() {
    // Cleared along with hiding, so a row that once held the player is not mistaken for the
    // player's row later.
    IsPlayer = false;
    SetActive(false);
}

// ---- list

LeaderboardView& LeaderboardView::Build(engine::GameObject& parent, const std::string& name, int32_t rows,
                                        LeaderboardRewardsLook look) {
    // Used for both the rows and the height of the content, which keeps them in step: 50 rows make
    // a content 9500 units tall.
    constexpr float RowHeight = 190;
    auto& root = Parts::Child(parent, name, {0, 0}, {1, 1});
    auto& view = root.AddComponent<LeaderboardView>();
    auto& viewport = Parts::Child(root, name + " Viewport", {0, 0}, {1, 1});
    // Clips the rows to the viewport, since the content is usually taller than it.
    viewport.AddComponent<engine::ui::RectMask2D>();
    auto& content = Parts::Child(viewport, name + " Content", {0, 1}, {1, 1});
    auto& contentRect = *content.GetComponent<engine::RectTransform>();
    contentRect.SetPivot({0.5f, 1});
    contentRect.SetSizeDelta({0, RowHeight * static_cast<float>(rows)});
    contentRect.SetAnchoredPosition({0, 0});
    auto& scroll = viewport.AddComponent<engine::ui::ScrollRect>();
    scroll.SetContent(&contentRect);
    scroll.SetHorizontal(false);
    scroll.SetMovementType(engine::ui::ScrollRect::MovementType::Clamped);
    // Sits on the same object as the scroll rect, which is where Update looks for it when it
    // centres the player's row.
    viewport.AddComponent<Utils::ScrollViewWrapper>().SetScrollView(&scroll);
    view.ScrollRect = scroll.HandleAs<engine::ui::ScrollRect>();
    // This is the viewport, not the whole board: hiding it leaves the sticky rows alone, so they
    // have to be switched off with SetActiveStickyViews.
    view.ListContent = viewport.GetHandle();
    for (int32_t i = 0; i < rows; ++i) {
        auto& row = BuildRow(RowBox(content, name + " Row " + std::to_string(i), i, RowHeight), look);
        // Shown by UpdateView once there is data for it; rows without data stay hidden.
        row.Object()->SetActive(false);
        view.LeaderboardEntryViews.push_back(row.HandleAs<LeaderboardEntryView>());
    }
    // A copy of the player's row held to the board's top or bottom edge. It is a child of the
    // root, outside the viewport, so scrolling neither moves nor clips it.
    auto sticky = [&](const char* which, bool top) {
        auto& box = Parts::Child(root, name + " " + which, {0, top ? 1.0f : 0.0f}, {1, top ? 1.0f : 0.0f});
        auto* rect = box.GetComponent<engine::RectTransform>();
        rect->SetPivot({0.5f, top ? 1.0f : 0.0f});
        rect->SetSizeDelta({0, RowHeight - 12});
        auto& row = BuildRow(box, look);
        box.SetActive(false);
        return row.HandleAs<LeaderboardEntryView>();
    };
    view.TopStickyView = sticky("TopSticky", true);
    view.BottomStickyView = sticky("BottomSticky", false);
    return view;
}

void LeaderboardView::Init(QF::Events::EventBus<>* playerScore, QF::Events::EventBus<>* anyBotScore,
                           RewardsGetter rewardGetter, RowsGetter dataGetter) {
    // Has to run before the new buses are stored, because it unsubscribes from the ones still held
    // in the members.
    DeInit();
    _playerScore = playerScore;
    _anyBotScore = anyBotScore;
    _rewardGetter = std::move(rewardGetter);
    _dataGetter = std::move(dataGetter);
    // Starts the frame count after which Update centres the list on the player.
    _framesDelay = ScrollFramesDelay;
    // Drawn before the subscriptions, so the board has its rows without waiting for a score to
    // change.
    UpdateView();
    const auto self = HandleAs<LeaderboardView>();
    _onScore = QF::Events::Action<>([self] {
        if (auto* view = self.Get()) view->UpdateView();
    });
    // Either bus may be null. They are held as plain pointers, so they have to live until DeInit
    // has unsubscribed.
    if (_playerScore) _playerScore->Subscribe(this, _onScore);
    if (_anyBotScore) _anyBotScore->Subscribe(this, _onScore);
    _listening = true;
    if (auto* scroll = ScrollRect.Get()) {
        // Cleared before connecting, so repeated set-ups leave one listener on the scroll.
        scroll->OnValueChanged.Clear();
        scroll->OnValueChanged.Connect([self](engine::Vector2) {
            if (auto* view = self.Get()) view->UpdateStickyViews();
        });
    }
}

// Fetches the rows anew, hides the drawn ones and fills as many as both lists allow. With 50 drawn
// rows and 60 entrants, the last 10 are kept in the data but not drawn.
void LeaderboardView::UpdateView() {
    _rows = _dataGetter ? _dataGetter() : std::vector<Row>{};
    for (const auto& entry : LeaderboardEntryViews)
        if (auto* e = entry.Get()) e->DeInit();
    for (size_t i = 0; i < LeaderboardEntryViews.size() && i < _rows.size(); ++i) {
        auto* entry = LeaderboardEntryViews[i].Get();
        if (!entry) continue;
        entry->Init(static_cast<int32_t>(i), _rows[i], _rewardGetter);
        if (_rows[i].IsPlayer) {
            // Both copies are filled in advance, so scrolling later just switches them on or off.
            for (const auto& sticky : {TopStickyView, BottomStickyView})
                if (auto* s = sticky.Get()) {
                    s->Init(static_cast<int32_t>(i), _rows[i], _rewardGetter);
                    // Init ends by showing the row, so it is hidden again here; UpdateStickyViews
                    // then decides which copy is needed.
                    s->SetActive(false);
                }
        }
    }
    UpdateStickyViews();
    // Fired last, so that listeners asking for the player's place or rewards get the new rows. The
    // tournament window refreshes itself on this and does not call back into this method, so the
    // two do not loop.
    OnUpdated.Fire();
}

void LeaderboardView::DeInit() {
    for (const auto& entry : LeaderboardEntryViews)
        if (auto* e = entry.Get()) e->DeInit();
    // The flag marks that Init has subscribed, so a first DeInit does not unsubscribe an action
    // that was not in use.
    if (_listening) {
        if (_playerScore) _playerScore->Unsubscribe(_onScore);
        if (_anyBotScore) _anyBotScore->Unsubscribe(_onScore);
    }
    _listening = false;
    _playerScore = _anyBotScore = nullptr;
    _rewardGetter = {};
    // Without rows PlayerPlaceIndex gives -1 and PlayerRewards gives null.
    _rows.clear();
    // A negative count stops a centring that is still waiting.
    _framesDelay = -1;
    if (auto* scroll = ScrollRect.Get()) scroll->OnValueChanged.Clear();
}

void LeaderboardView::OnDestroy() {
    // The buses are let go here without a call on them; an event that still arrives finds the
    // listener's handle empty.
    _listening = false;
    _playerScore = _anyBotScore = nullptr;
    _rewardGetter = {};
    _dataGetter = {};
}

void LeaderboardView::SetActiveStickyViews(bool active) {
    // Kept in a field because each scroll step decides anew: while it is false, both copies stay
    // hidden however far the player's row is scrolled away.
    _stickyActive = active;
    UpdateStickyViews();
}

// Shows the copy at the edge over which the player's row has slipped. It runs after each refresh,
// scroll step and centring.
void LeaderboardView::UpdateStickyViews() {
    LeaderboardEntryView* player = nullptr;
    for (const auto& entry : LeaderboardEntryViews)
        if (auto* e = entry.Get(); e && e->IsPlayer && e->Object()->ActiveSelf()) player = e;
    auto* top = TopStickyView.Get();
    auto* bottom = BottomStickyView.Get();
    auto* scroll = ScrollRect.Get();
    auto* viewport = scroll ? scroll->Viewport() : nullptr;
    auto* rect = player ? player->Object()->GetComponent<engine::RectTransform>() : nullptr;
    // Without a drawn player row there is nothing to compare, and copies left over from earlier
    // data are hidden.
    if (!player || !viewport || !rect) {
        if (top) top->SetActive(false);
        if (bottom) bottom->SetActive(false);
        return;
    }
    // Corners: bottom left, top left, top right, bottom right.
    const auto view = viewport->GetWorldCorners();
    const auto entry = rect->GetWorldCorners();
    // A row that is partly cut off already counts. In a viewport from y 100 to 900, a row from 800
    // to 950 shows the top copy and one from 50 to 200 the bottom copy.
    if (top) top->SetActive(_stickyActive && entry[1].y > view[1].y);
    if (bottom) bottom->SetActive(_stickyActive && entry[0].y < view[0].y);
}

// Counts from 0 and gives -1 when the player is not listed. It searches the fetched rows, so it
// also finds a player placed below the last drawn row.
int32_t LeaderboardView::PlayerPlaceIndex() const {
    for (size_t i = 0; i < _rows.size(); ++i)
        if (_rows[i].IsPlayer) return static_cast<int32_t>(i);
    return -1;
}

const RewardItemInfoList* LeaderboardView::PlayerRewards() const {
    const int32_t index = PlayerPlaceIndex();
    // The getter counts places from 1, hence the + 1: index 0 asks for the reward of place 1.
    return index >= 0 && _rewardGetter ? _rewardGetter(index + 1) : nullptr;
}

// Centres the list on the player once after each Init. With a delay of 2, two frames count down to
// 0 and the third one scrolls.
void LeaderboardView::Update() {
    if (_framesDelay < 0) return;
    if (_framesDelay > 0) {
        --_framesDelay;
        return;
    }
    // Set before the checks, so a board without a player row gives up after one try and does not
    // search each frame.
    _framesDelay = -1;
    const int32_t index = PlayerPlaceIndex();
    // A player below the last drawn row has no row to scroll to.
    if (index < 0 || static_cast<size_t>(index) >= LeaderboardEntryViews.size()) return;
    auto* entry = LeaderboardEntryViews[static_cast<size_t>(index)].Get();
    auto* scroll = ScrollRect.Get();
    auto* wrapper = scroll ? scroll->Object()->GetComponent<Utils::ScrollViewWrapper>() : nullptr;
    auto* rect = entry ? entry->Object()->GetComponent<engine::RectTransform>() : nullptr;
    if (wrapper && rect) wrapper->CenterOnElement(*rect);
    // Centring may have brought the player's row into view or moved it, so the copies are decided
    // again.
    UpdateStickyViews();
}

// ---- lock

void TournamentLockedAnimation::Hook(CascadeEventProgressView* animator) {
    // Remembered so that DeInit can take the hook off the same bar; null is allowed and leaves the
    // lock without one.
    _animator = animator ? animator->HandleAs<CascadeEventProgressView>() : engine::Handle<CascadeEventProgressView>();
    _clip = UnlockingAnimation;  // its last frame: open
    if (!animator) return;
    const auto self = HandleAs<TournamentLockedAnimation>();
    // The bar asks for this sequence when a stage is filled and plays it before announcing the new
    // stage; null adds nothing.
    animator->SetBeforeStageChange([self](int32_t stageLeft) -> EventProgressAnimatorBase::SequencePtr {
        auto* lock = self.Get();
        return lock ? lock->BeforeStageChange(stageLeft) : nullptr;
    });
}

// Gives the bar a sequence just for the stage whose end starts the tournament; leaving another
// stage plays on without a stop.
EventProgressAnimatorBase::SequencePtr TournamentLockedAnimation::BeforeStageChange(int32_t stageLeft) {
    auto* tournament = Tournament();
    if (!tournament || !tournament->IsStageForStartTournament(stageLeft)) return nullptr;
    auto sequence = Utils::TweenHelper::CreateSequence(this);
    const auto self = HandleAs<TournamentLockedAnimation>();
    sequence->AppendCallback([self] {
        auto* lock = self.Get();
        // Checked when the sequence gets here, not when it is made: a lock that has opened in the
        // meantime neither plays nor reports the achievement again.
        if (!lock || !lock->_locked) return;
        lock->PlayUnlockingAnimation(0);
        if (auto* achievements = GameState::TryGet<Core::Controller::Achievements::AchievementsController>())
            achievements->SetAsAchieved(FirstEnterAchievement);
    });
    // Holds the bar for as long as the padlock takes to open. The animation itself runs in Update,
    // and the back fades out after this time.
    sequence->AppendInterval(UnlockingDuration);
    return sequence;
}

void TournamentLockedAnimation::InitForButton(CascadeEventProgressView* animator) {
    Hook(animator);
    auto* tournament = Tournament();
    // Without a tournament a default progress stands in, and the check below then leaves the lock
    // open.
    const auto progress = tournament ? tournament->EventProgress() : Progress{};
    ShowState(tournament && tournament->IsStageForStartTournament(progress.Stage));
    SetShown(ImpactAnimation, false);
    _playing = false;
}

// Chooses between three openings: open for a player who has joined, closed at once for a window
// seen before, and a padlock that drops in the first time. Without a tournament it is open.
void TournamentLockedAnimation::InitForWindow(CascadeEventProgressView* animator) {
    Hook(animator);
    auto* tournament = Tournament();
    const bool joined = !tournament || tournament->PlayerJoinedTournament();
    _lockOnShown = false;
    if (joined) {
        ShowUnlockedState();
    } else if (tournament->WindowWasShown()) {
        ShowLockedState();
    } else {
        ShowState(false);
        // Has to follow ShowState, which has just made the back transparent: the board stays
        // covered while the padlock is still to come.
        SetBackAlpha(1);
        // The animation waits for OnWindowShown, so it does not play before the window is visible.
        _lockOnShown = true;
    }
    SetShown(ImpactAnimation, false);
    _playing = false;
}

void TournamentLockedAnimation::OnWindowShown() {
    if (!_lockOnShown) return;
    // Cleared before playing, so a second call does not drop the padlock again.
    _lockOnShown = false;
    PlayLockingAnimation(DelayBeforeLockingAnimation);
}

void TournamentLockedAnimation::ShowLockedState() { ShowState(true); }
void TournamentLockedAnimation::ShowUnlockedState() { ShowState(false); }

// Jumps to the end of a clip without playing it: padlock and full back when locked, neither when
// open. A running animation is stopped.
void TournamentLockedAnimation::ShowState(bool locked) {
    _locked = locked;
    _clip = locked ? LockingAnimation : UnlockingAnimation;
    SetShown(Lock, locked);
    SetBackAlpha(locked ? 1.0f : 0.0f);
    _playing = false;
    _wait = 0;
}

void TournamentLockedAnimation::SetBackAlpha(float alpha) {
    if (auto* back = Back.Get()) {
        // Changes just the opacity; the colour itself stays as it was built.
        auto colour = back->GetColor();
        colour.a = alpha;
        back->SetColor(colour);
    }
}

void TournamentLockedAnimation::PlayLockingAnimation(float delay) {
    // Counts as locked from this moment, even while the delay is still running.
    _locked = true;
    _playing = true;
    _clip = LockingAnimation;
    _wait = delay;
    // A negative time marks a clip that has not begun; Update turns it to 0 once the delay is
    // over.
    _time = -1;
}

void TournamentLockedAnimation::PlayUnlockingAnimation(float delay) {
    // Counts as open at once, so the check in the stage sequence stops a second unlocking while
    // this one is playing.
    _locked = false;
    _playing = true;
    _clip = UnlockingAnimation;
    _wait = delay;
    _time = -1;
}

// Runs a clip in steps: the delay, one frame that shows the padlock and starts the clock, then the
// clip itself by elapsed time.
void TournamentLockedAnimation::Update() {
    if (!_playing) return;
    const float dt = FrameTime();
    if (_wait > 0) {
        _wait -= dt;
        return;
    }
    if (_time < 0) {
        _time = 0;
        SetShown(Lock, true);
        return;
    }
    _time += dt;
    // Locking has nothing further to move: the padlock is already visible, and the clip ends when
    // its time has passed.
    if (_clip == LockingAnimation) {
        if (_time >= LockingDuration) _playing = false;
        return;
    }
    // True for each later frame as well; showing the impact again changes nothing.
    if (_time >= DelayBeforeImpact) SetShown(ImpactAnimation, true);
    if (_time >= UnlockingDuration) {
        SetShown(Lock, false);
        // The fade starts after the unlocking time, when the padlock is hidden. Halfway through it
        // the value is 0.5 and so is the back's opacity; at 1 the impact goes and the clip ends.
        const float fade = std::clamp((_time - UnlockingDuration) / BackFadeDuration, 0.0f, 1.0f);
        SetBackAlpha(1 - fade);
        if (fade >= 1) {
            SetShown(ImpactAnimation, false);
            _playing = false;
        }
    }
}

void TournamentLockedAnimation::DeInit() {
    // The hook is taken off the bar, so a later stage change no longer asks this lock for a
    // sequence.
    if (auto* animator = _animator.Get()) animator->SetBeforeStageChange({});
    _animator = {};
}

// ---- art

void TournamentResourceView::Setup(const std::string& name) {
    // Kept so that the same art can be fetched again when another event starts.
    if (name != Resource) Resource = name;
    auto* image = Image.Get();
    if (!image) return;
    auto* tournament = Tournament();
    // The art belongs to the current event; without a tournament, its resources or a sprite of
    // that name, the lookup ends in null.
    const auto art = tournament ? tournament->GetCurrentEventResources() : nullptr;
    const auto sprite = art ? art->GetSprite(name) : nullptr;
    image->SetSprite(sprite);
    image->SetPreserveAspect(PreserveAspect);
    // Disabled without a sprite, so no empty image covers what lies behind it.
    image->SetEnabled(sprite != nullptr);
}

void TournamentResourceView::Start() {
    GameComponent::Start();
    // Covers a name that was given before the component started.
    if (!Resource.empty()) Setup(Resource);
    auto* tournament = Tournament();
    auto* manager = tournament ? tournament->ActiveEventManager() : nullptr;
    // Subscribes once: a bus that is already held is not subscribed to again.
    if (!manager || _started) return;
    const auto self = HandleAs<TournamentResourceView>();
    _onEventStarted = QF::Events::Action<>([self] {
        if (auto* view = self.Get(); view && !view->Resource.empty()) view->Setup(view->Resource);
    });
    _started = &manager->OnEventStarted;
    // The weak reference is how Unsubscribe learns whether the bus behind the plain pointer still
    // exists.
    _startedBus = manager->OnEventStarted.WeakReference();
    _started->Subscribe(this, _onEventStarted);
}

void TournamentResourceView::Unsubscribe() {
    // The engine is built again with every load of the game state: only a bus still alive is left.
    if (_started && !_startedBus.expired()) _started->Unsubscribe(_onEventStarted);
    // Emptied in both cases, so a second call does nothing and Start could subscribe again.
    _started = nullptr;
    _startedBus.reset();
}

void TournamentResourceView::OnDestroy() {
    Unsubscribe();
    if (auto* image = Image.Get()) {
        // Lets go of the event's sprite, so the image no longer refers to art that belongs to the
        // event.
        image->SetSprite(nullptr);
        image->SetEnabled(false);
    }
    GameComponent::OnDestroy();
}

// ---- hint

void TournamentHintView::Init() {
    const std::string combo = Parts::Translate(ComboTextId);
    // Pairs each text with the format at the same position and stops at the shorter list; the
    // translated combo word is the one argument.
    for (size_t i = 0; i < ComboTexts.size() && i < std::size(ComboTextFormats); ++i)
        SetText(ComboTexts[i], FormatOr(ComboTextFormats[i], {combo}));
    const auto self = HandleAs<TournamentHintView>();
    for (const auto& button : HideButtons) Listen(button, [self] {
            if (auto* hint = self.Get()) hint->Hide();
        });
}

// ---- window

void TournamentViewTypes::Register() {
    ViewParts::RegisterDrawnWindow<TournamentWindow>(TournamentWindow::ComponentName);
}

void TournamentWindow::Open() {
    Common::UI::CommonWindowsHelper::ShowOrEnqueueSingleWindow(
        Common::UI::WindowType{ComponentName},
        Common::UI::SetUpOrTitle<TournamentWindow>(
            [](TournamentWindow& window) {
                window.Init([title = window.RewardTitleInfo](EventWindowResult result) {
                    // Rewards have been queued by the time this result arrives, so the reward
                    // window has something to show. Its title comes from the tournament as it is
                    // then, or from the captured one when there is no tournament.
                    if (result == EventWindowResult::CompletedWithRewards)
                        Common::UI::CommonWindowsHelper::TryShowCommonRewardWindow({}, Core::Rewards::RewardsTrack::General,
                                                                                   Tournament() ? Tournament()->GetRewardTitleInfo(EventTitleFormat) : title);
                });
            },
            ComponentName));
}

void TournamentWindow::Awake() {
    BaseWindow::Awake();
    Build();
}

void TournamentWindow::Build() {
    // The close button marks the window as built, so the calls from Awake and Init together make
    // one set of parts.
    if (CloseButton) return;
    auto& self = Parts::PrepareWindow(*this);
    auto& card = *Parts::Card(self, "Tournament Card", {0.06f, 0.06f}, {0.94f, 0.94f}, TournamentLook::Card).Object();
    // A picture of the event's art over all of its parent, behind the parent's other children.
    const auto artView = [](engine::GameObject& parent, const std::string& name) {
        auto& object = Parts::Child(parent, name, {0, 0}, {1, 1});
        auto& image = object.AddComponent<engine::ui::Image>();
        image.SetRaycastTarget(false);
        auto& view = object.AddComponent<TournamentResourceView>();
        view.Image = image.HandleAs<engine::ui::Image>();
        return view.HandleAs<TournamentResourceView>();
    };
    BackView = artView(card, "Tournament Back");
    auto& header = *Parts::TitleBar(card, "Tournament Header", {0, 0.88f}, {1, 1}, TournamentLook::Header).Object();
    HeaderView = artView(header, "Tournament HeaderArt");
    // Left empty here, because the title depends on the running event; Init fills it.
    EventHeaderText = Parts::Label(header, "Tournament Title", {0.1f, 0.05f}, {0.9f, 0.95f}, 110, {}, {1, 1, 1, 1})
                          .HandleAs<engine::ui::Text>();
    CloseButton = Parts::CloseButton(header, "Tournament Close", {0.93f, 0.12f}, {0.99f, 0.88f})
                      .HandleAs<Utils::ComponentWrappers::ButtonWrapper>();

    // The left column: time, gifts, the bar and the grand reward.
    auto& left = Parts::Child(card, "Tournament Left", {0.02f, 0.03f}, {0.4f, 0.86f});
    auto& timerObject = Parts::Child(left, "Tournament Timer", {0, 0.86f}, {1, 1});
    auto& timer = timerObject.AddComponent<CascadeEventTimer>();
    timer.TimerText = Parts::Label(timerObject, "Text", {0, 0}, {1, 1}, 80).HandleAs<engine::ui::Text>();
    EventTimer = timer.HandleAs<CascadeEventTimer>();
    // Once the event has ended its complete text takes the progress bar's place, under the gifts counted.
    EventCompleteText = Parts::Label(left, "Tournament Complete", {0, 0.56f}, {1, 0.70f}, 80).HandleAs<engine::ui::Text>();
    GiftsCounter = Parts::Label(left, "Tournament Gifts", {0, 0.72f}, {1, 0.84f}, 90).HandleAs<engine::ui::Text>();
    EventProgressView = CascadeEventProgressView::Build(left, "Tournament Progress", {0, 0.56f}, {1, 0.68f},
                                                          CascadeEventProgressView::BarKind::Tournament)
                            .HandleAs<CascadeEventProgressView>();
    auto& grand = *Parts::Inset(left, "Tournament Grand", {0.05f, 0.27f}, {0.95f, 0.48f}, {1, 1, 1, 0.6f}).Object();
    GrandRewardBlock = CascadeEventRewardTemplate::Build(grand, "Tournament Grand").HandleAs<CascadeEventRewardTemplate>();
    // The grand reward's title band; a tap on it shows what the reward is for.
    GrandRewardButton = Parts::Button(left, "Tournament GrandButton", {0.05f, 0.49f}, {0.95f, 0.55f}, TournamentLook::Header,
                                      Parts::Translate(GrandRewardTitleId))
                            .HandleAs<Utils::ComponentWrappers::ButtonWrapper>();
    // What the grand reward is for, under its card (never over it).
    auto& bubble = *Parts::Panel(left, "Tournament Bubble", {0.05f, 0.17f}, {0.95f, 0.26f}, Parts::Ink).Object();
    Parts::Label(bubble, "Text", {0, 0}, {1, 1}, 56, Parts::Translate("Windows.TournamentWindow.GrandReward"), {1, 1, 1, 1});
    GrandRewardBubble = bubble.GetHandle();
    // Hidden until a tap on the title band, or until Update shows it for a moment after opening.
    bubble.SetActive(false);
    HintButton = Parts::Button(left, "Tournament HintButton", {0.05f, 0.02f}, {0.45f, 0.16f}, TournamentLook::Header,
                               Parts::Translate(HintButtonTextId))
                     .HandleAs<Utils::ComponentWrappers::ButtonWrapper>();
    GetRewardsButton = Parts::Button(left, "Tournament GetRewards", {0.5f, 0.02f}, {0.95f, 0.16f}, TournamentLook::Play,
                                     Parts::Translate("Windows.TournamentWindow.GetRewards"))
                           .HandleAs<Utils::ComponentWrappers::ButtonWrapper>();

    // The right column: the board, or the lock before joining.
    auto& right = Parts::Child(card, "Tournament Right", {0.42f, 0.03f}, {0.98f, 0.86f});
    // Two backs fill the same area; UpdateView shows this one when the tournament is open and the
    // other while it is locked.
    auto& defaultBar = *Parts::Inset(right, "Tournament DefaultBack", {0, 0}, {1, 1}, {0.90f, 0.86f, 0.94f, 1}).Object();
    DefaultBackBar = defaultBar.GetHandle();
    auto& lockedBar = *Parts::Panel(right, "Tournament LockedBack", {0, 0}, {1, 1}, TournamentLook::Lock).Object();
    LockedBackBar = lockedBar.GetHandle();
    Leaderboard = LeaderboardView::Build(right, "Tournament Board", Rows).HandleAs<LeaderboardView>();
    auto& lockObject = Parts::Child(right, "Tournament Lock", {0, 0}, {1, 1});
    auto& lock = lockObject.AddComponent<TournamentLockedAnimation>();
    // Apart from the backs above, this one belongs to the lock animation, which fades it out to
    // uncover the board.
    lock.Back = Parts::Panel(lockObject, "Back", {0, 0}, {1, 1}, TournamentLook::Lock).HandleAs<engine::ui::Image>();
    auto& padlock = *Parts::Panel(lockObject, "Padlock", {0.38f, 0.45f}, {0.62f, 0.75f}, TournamentLook::Gold).Object();
    Common::UI::UiArtImage::Add(padlock, "Icon_Lock");
    lock.Lock = padlock.GetHandle();
    auto& impact = *Parts::Panel(lockObject, "Impact", {0.3f, 0.4f}, {0.7f, 0.8f}, {1, 1, 1, 0.5f}).Object();
    lock.ImpactAnimation = impact.GetHandle();
    LockedAnimation = lock.HandleAs<TournamentLockedAnimation>();
    auto& lockedHint = Parts::Child(right, "Tournament LockedHint", {0.05f, 0.05f}, {0.95f, 0.4f});
    auto& lockedHintView = lockedHint.AddComponent<TournamentHintView>();
    auto& lockedText = Parts::Label(lockedHint, "Text", {0, 0}, {1, 1}, 70,
                                    Parts::Translate("Windows.TournamentWindow.LockedHint"), {1, 1, 1, 1});
    lockedText.Label().EditSettings().autoSize = true;
    LockedHintView = lockedHintView.HandleAs<TournamentHintView>();

    // The rules: a card of its own over the window, its title band, the rule and the three combos
    // that score, each on its panel with the tournament's combo picture and its multiplier.
    auto& hintObject = *Parts::Card(card, "Tournament Hint", {0.1f, 0.12f}, {0.9f, 0.84f}, TournamentLook::Card).Object();
    auto& hint = hintObject.AddComponent<TournamentHintView>();
    auto& hintHeader = *Parts::TitleBar(hintObject, "Header", {0, 0.84f}, {1, 1}, TournamentLook::Header).Object();
    Parts::Label(hintHeader, "Title", {0.1f, 0.05f}, {0.9f, 0.95f}, 100, Parts::Translate(HintButtonTextId), {1, 1, 1, 1});
    auto& hintText = Parts::Label(hintObject, "Text", {0.06f, 0.62f}, {0.94f, 0.82f}, 80,
                                  Parts::Translate("Windows.TournamentWindow.Hint"));
    hintText.Label().EditSettings().autoSize = true;
    for (int i = 0; i < 3; ++i) {
        // Three panels 0.28 wide with gaps of 0.02: they span 0.06 to 0.34, 0.36 to 0.64 and 0.66
        // to 0.94.
        const float left = 0.06f + 0.3f * static_cast<float>(i);
        auto& combo = *Parts::Inset(hintObject, "Combo" + std::to_string(i) + " Panel", {left, 0.24f}, {left + 0.28f, 0.6f},
                                    {1, 1, 1, 1})
                           .Object();
        auto& picture = Parts::Panel(combo, "Picture", {0.15f, 0.36f}, {0.85f, 0.94f}, TournamentLook::Header);
        picture.SetPreserveAspect(true);
        picture.SetRaycastTarget(false);
        Common::UI::UiArtImage::Add(*picture.Object(), ComboPicture);
        auto& caption = Parts::Label(combo, "Combo" + std::to_string(i), {0.04f, 0.04f}, {0.96f, 0.36f}, 80, {}, TournamentLook::Gold);
        caption.Material().outline = true;
        caption.Material().outlineColor = Parts::Ink;
        caption.Material().outlineWidth = 0.2f;
        // The order matters: TournamentHintView::Init gives the text at each position the format
        // at the same position.
        hint.ComboTexts.push_back(caption.HandleAs<engine::ui::Text>());
    }
    hint.HideButtons.push_back(Parts::Button(hintObject, "Close", {0.36f, 0.04f}, {0.64f, 0.2f}, TournamentLook::Play, "OK")
                                   .HandleAs<Utils::ComponentWrappers::ButtonWrapper>());
    HintView = hint.HandleAs<TournamentHintView>();
    hintObject.SetActive(false);
    if (auto* controller = Controller()) controller->SetCanBeHiddenByPlayer(true);
}

void TournamentWindow::UpdateUiState(bool isShown) {
    // Shown without a set-up: the window works as usual, but with the empty completion nobody is
    // told how it ended.
    if (isShown && !_setUp) Init(Completion{});
    BaseWindow::UpdateUiState(isShown);
}

// The pack of the event's highest stage, shown as the grand reward. Null without a tournament,
// manager, active event or reward id.
PackPtr TournamentWindow::TryGetEventLastReward() const {
    auto* tournament = Tournament();
    auto* manager = tournament ? tournament->ActiveEventManager() : nullptr;
    if (!manager || !manager->HasActiveEvent()) return nullptr;
    const auto id = manager->GetRewardId(manager->MaxStageIndex());
    return id ? tournament->GetRewardPackForEvent(*id) : nullptr;
}

void TournamentWindow::Init(Completion onComplete) {
    Build();
    // Has to come before the actions below are replaced, as it unsubscribes the ones from the
    // previous set-up. It also clears the flag that is set next.
    DeInit();
    _setUp = true;
    _onComplete = std::move(onComplete);
    auto* tournament = Tournament();
    auto* manager = tournament ? tournament->ActiveEventManager() : nullptr;
    // The title names the running event; without one there is nothing to name (and no
    // title text of an empty name), so the header stays empty.
    const std::string viewId = manager ? manager->ActiveEventViewId().value_or("") : "";
    SetText(EventHeaderText, viewId.empty() ? std::string() : Parts::Translate(FormatOr(EventTitleFormat, {viewId})));
    // From here on the lambdas hold the tournament as a plain pointer, so it has to outlive the
    // set-up. The window's own listeners look it up again instead.
    if (!tournament) return;
    RewardTitleInfo = tournament->GetRewardTitleInfo(EventTitleFormat);
    SetText(EventCompleteText, Parts::Translate(EventCompleteId));
    const auto self = HandleAs<TournamentWindow>();
    if (auto* board = Leaderboard.Get()) {
        board->Init(&tournament->OnChangedPlayerScore(), &tournament->OnChangedAnyBotScore(),
                    [tournament](int32_t place) { return tournament->GetLeaderboardReward(place); },
                    [tournament] { return tournament->GetLeaderboard(); });
        _onLeaderboardUpdated = QF::Events::Action<>([self] {
            if (auto* window = self.Get()) window->UpdateView();
        });
        // Subscribed after the board's Init, so the board's first update does not reach the
        // window; the UpdateView further down does that first refresh.
        board->OnUpdated.Subscribe(this, _onLeaderboardUpdated);
    }
    const auto eventId = manager ? manager->ActiveEventId().value_or("") : std::string();
    if (auto* timer = EventTimer.Get()) {
        timer->Init([tournament](const std::string& id) { return tournament->GetLeftEventTime(id); }, eventId,
                    CascadeEventTimer::TimerTextId, TimerEndedId);
        timer->Object()->SetActive(!tournament->IsEventTimeCompleted());
    }
    const bool running = manager && manager->IsActiveEventRunning() && !tournament->IsEventTimeCompleted();
    const auto current = tournament->EventProgress();
    // While the event runs the bar starts at the current stage with no items and fills up later in
    // Update. At stage 2 with 7 items it is drawn at {2, 0} and then moves to {2, 7}. Otherwise
    // the real progress is drawn at once.
    _start = manager && manager->IsActiveEventRunning() ? Progress{current.Stage, 0} : current;
    if (auto* view = EventProgressView.Get()) {
        view->Init(
            manager, [tournament](const std::string& id) { return tournament->GetRewardPackForEvent(id); },
            [tournament] { return tournament->GetRewardTitleInfo(EventTitleFormat); },
            Core::Rewards::RewardsTrack::ComboTournament);
        // After the view's Init, which has just given it the manager and the getters it draws
        // from.
        view->SetupAnimator(_start);
        // While the tournament runs the bar shows its stage reward's bubble for a moment.
        if (running)
            if (auto* animator = view->Animator.Get()) animator->OnOpen();
        // A new stage can be the one that opens the tournament, so the parts hidden by the lock
        // are decided again.
        view->OnStageChanged = [self](int32_t) {
            if (auto* window = self.Get()) window->UpdateView();
        };
    }
    // 0 starts the clock that shows the grand reward's bubble in Update; -1 leaves it off.
    _bubbleTime = running ? 0 : -1;
    if (manager) {
        _onEngineEvent = QF::Events::Action<>([self] {
            if (auto* window = self.Get()) window->UpdateView();
        });
        _onConcluded = QF::Events::Action<QF::CascadeEvent::CascadeEventFinishReason>([self](auto) {
            auto* window = self.Get();
            if (!window) return;
            // Refreshed before the check, so a window that stays up already shows the new state.
            window->UpdateView();
            auto* t = Tournament();
            if (!t || !t->IsEventActive()) window->Hide();
        });
        manager->OnEventStarted.Subscribe(this, _onEngineEvent);
        manager->OnEventConcluded.Subscribe(this, _onConcluded);
    }
    _onTimeCompleted = QF::Events::Action<>([self] {
        if (auto* window = self.Get()) window->UpdateView();
    });
    tournament->OnEventTimeCompleted.Subscribe(this, _onTimeCompleted);
    UpdateView();
    // Without a last reward the title band gets no listener and the card is left unfilled.
    if (auto grand = TryGetEventLastReward()) {
        Listen(GrandRewardButton, [self] {
            auto* window = self.Get();
            if (window) SetShown(window->GrandRewardBubble, true);
        });
        if (auto* block = GrandRewardBlock.Get()) block->Init(*grand);
    }
    if (auto* hint = HintView.Get()) {
        // Filled now and hidden again, so each opening of the window starts without the rules on
        // top.
        hint->Init();
        hint->Hide();
    }
    Listen(HintButton, [self] {
        auto* window = self.Get();
        if (auto* hint = window ? window->HintView.Get() : nullptr) hint->Show();
    });
    if (auto* lockedHint = LockedHintView.Get()) lockedHint->Init();
    if (auto* lock = LockedAnimation.Get()) lock->InitForWindow(EventProgressView.Get());
    // Has to stay after InitForWindow, which asks whether the window was shown before. Set
    // earlier, the padlock would be there at once and its first animation would not play.
    tournament->SetWindowWasShown(true);
}

// Decides what is visible from the tournament's state, with two questions: has the time ended, and
// is the stage still the one before joining. It can be called at any moment and changes no
// progress.
void TournamentWindow::UpdateView() {
    auto* tournament = Tournament();
    if (!tournament) return;
    const bool ended = tournament->IsEventTimeCompleted();
    auto* board = Leaderboard.Get();
    const auto* rewards = board ? board->PlayerRewards() : nullptr;
    // Ending alone is not enough: a player without a reward entry gets no button and finishes the
    // event by closing the window.
    SetComponentShown(GetRewardsButton, ended && rewards);
    const auto self = HandleAs<TournamentWindow>();
    Listen(GetRewardsButton, [self] {
        if (auto* window = self.Get()) window->CompleteEvent();
    });
    SetComponentShown(EventTimer, !ended);
    // The listener keeps the state it was made with, so it is renewed at each refresh. After the
    // time has ended, the refresh turns the close button from a plain close into completing the
    // event.
    Listen(CloseButton, [self, ended] {
        auto* window = self.Get();
        if (!window) return;
        if (ended) {
            window->CompleteEvent();
            return;
        }
        window->Hide();
        if (window->_onComplete) window->_onComplete(EventWindowResult::Closed);
    });
    SetComponentShown(EventProgressView, !ended && tournament->IsEventActive());
    SetComponentShown(EventCompleteText, ended);
    if (auto* back = BackView.Get()) back->Setup(ended ? "EventWindowCompleteBackground" : "EventWindowActiveBackground");
    if (auto* header = HeaderView.Get()) header->Setup("EventWindowHeader");
    UpdateGiftsCounter();
    const auto* manager = tournament->ActiveEventManager();
    // While the stage is the one that starts the tournament, the player has not joined: the locked
    // parts take the place of board, gifts and rules button.
    const bool locked = manager && tournament->IsStageForStartTournament(manager->ActiveEventStageIndex());
    SetComponentShown(LockedHintView, locked);
    SetShown(LockedBackBar, locked);
    if (board) {
        SetShown(board->ListContent, !locked);
        // Needed next to hiding the list, because the sticky rows are not inside it. It does not
        // fire the board's update, so this refresh is not entered again.
        board->SetActiveStickyViews(!locked);
    }
    SetShown(DefaultBackBar, !locked);
    SetComponentShown(GiftsCounter, !locked);
    SetComponentShown(HintButton, !locked);
}

void TournamentWindow::UpdateGiftsCounter() {
    auto* tournament = Tournament();
    if (!tournament) return;
    SetText(GiftsCounter,
            FormatOr(Parts::Translate(GiftsCounterId),
                     {FormatOr("{0}/{1}", {tournament->CascadeEventCollectedGiftsCount(), tournament->CascadeEventMaxGiftsCount()})}));
}

void TournamentWindow::CompleteEvent() {
    Hide();
    // Offline the tournament is left unfinished, and neither rewards nor the completion follow.
    if (Offline()) {
        Common::UI::CommonWindowsHelper::ShowNoInternetConnectionErrorWindow();
        return;
    }
    auto* tournament = Tournament();
    auto* board = Leaderboard.Get();
    const RewardItemInfoList* found = board ? board->PlayerRewards() : nullptr;
    // Copied before FinishEvent, because the pointer comes from the tournament, whose data may
    // change when the event ends.
    const RewardItemInfoList rewards = found ? *found : RewardItemInfoList{};
    // Read before FinishEvent too: a score change fired by it could refresh the board and its
    // rows.
    const int32_t index = board ? board->PlayerPlaceIndex() : -1;
    if (tournament) tournament->FinishEvent();
    const auto onComplete = _onComplete;
    if (!rewards.empty()) {
        // Index 0 is first place. The achievement sits inside the check for rewards, so a first
        // place without rewards does not earn it here.
        if (index == 0)
            if (auto* achievements = GameState::TryGet<Core::Controller::Achievements::AchievementsController>())
                achievements->SetAsAchieved(FirstPlaceAchievement);
        // Queued before the completion, which may open the reward window for this track straight
        // away.
        if (auto* queue = GameState::TryGet<Core::Controller::RewardsController>())
            queue->AddPendingRewards(rewards, RewardSourceName, Core::Rewards::RewardsTrack::General);
        if (onComplete) onComplete(EventWindowResult::CompletedWithRewards);
    } else if (onComplete) {
        onComplete(EventWindowResult::Completed);
    }
}

void TournamentWindow::Update() {
    BaseWindow::Update();
    // Once the window has finished showing: the bar fills after a pause, a first opening locks.
    if (auto* controller = Controller(); _setUp && _barDelay == -1 && controller && controller->IsVisible()) {
        // The delay is also a state: -1 waits for the window to be visible, 0 and above counts
        // down, -2 means the bar has been started. This step thus happens once for each set-up.
        _barDelay = DelayBeforeShowProgressBar;
        if (auto* lock = LockedAnimation.Get()) lock->OnWindowShown();
    }
    const float dt = FrameTime();
    if (_bubbleTime >= 0) {
        // Runs from the set-up, not from the window becoming visible. With a pause of 1 s the
        // bubble shows from second 1 to second 3; a bubble opened by a tap is hidden at that
        // moment as well.
        _bubbleTime += dt;
        if (_bubbleTime >= DelayBeforeShowProgressBar && _bubbleTime < DelayBeforeShowProgressBar + 2)
            SetShown(GrandRewardBubble, true);
        if (_bubbleTime >= DelayBeforeShowProgressBar + 2) {
            SetShown(GrandRewardBubble, false);
            _bubbleTime = -1;
        }
    }
    if (_barDelay < 0) return;
    _barDelay -= dt;
    // Goes on when the count falls below 0, so the frame that lands exactly on 0 still waits.
    if (_barDelay >= 0) return;
    // Not -1, which would make the visible window start the pause again in the next frame.
    _barDelay = -2;
    auto* tournament = Tournament();
    auto* view = EventProgressView.Get();
    // The target is read now, not at the set-up, so items gained during the pause are included in
    // the move.
    if (tournament && view && tournament->ActiveEventManager())
        if (auto current = tournament->ActiveEventManager()->GetEventProgress()) view->AnimateTo(_start, *current);
}

// Takes off what Init attached and can be called on a window that was not set up, as Init itself
// does. The manager is looked up again, since it may be missing by now.
void TournamentWindow::DeInit() {
    if (auto* board = Leaderboard.Get()) {
        board->DeInit();
        board->OnUpdated.Unsubscribe(_onLeaderboardUpdated);
    }
    if (auto* timer = EventTimer.Get()) timer->Deinit();
    if (auto* view = EventProgressView.Get()) view->DeInit();
    if (auto* lock = LockedAnimation.Get()) lock->DeInit();
    if (auto* tournament = Tournament()) {
        if (auto* manager = tournament->ActiveEventManager()) {
            manager->OnEventStarted.Unsubscribe(_onEngineEvent);
            manager->OnEventConcluded.Unsubscribe(_onConcluded);
        }
        tournament->OnEventTimeCompleted.Unsubscribe(_onTimeCompleted);
    }
    _setUp = false;
    // Back to waiting, so the next set-up gets its pause and bar animation again.
    _barDelay = -1;
    _bubbleTime = -1;
}

}  // namespace Dozered::Events::UI
