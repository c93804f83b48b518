/*
 * Fills the small views of the start-level window with the coming or lost level's data: goal,
 * limit, goal progress, first-try bonus and prestige bonus. Each Init looks its data up through
 * GameState or takes it from its caller, then writes texts, sprites and visibility into widgets
 * held by handles. The two container views fetch the level's figures and pass them to their child
 * views, which do the formatting. Target and limit pictures can be named art drawn by a UiArtImage
 * component, while event icons are sprites from the running event's resources. An Init can run
 * again on the same view, so it must also undo what the last one left.
 */
#include "kitchen/windows/start/StartLevelViews.h"

#include <cmath>

#include "config/codecs/CurrencyType.h"
#include "core/state/GameState.h"
#include "economy/controller/RewardsController.h"
#include "economy/rewards/RewardsListExtensions.h"
#include "events/controller/CascadeEventController.h"
#include "events/controller/TournamentController.h"
#include "engine/core/GameObject.h"
#include "kitchen/windows/look/WindowLook.h"
#include "engine/render/StandIn.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/text/RichText.h"
#include "foundation/util/CompositeFormat.h"
#include "foundation/util/EnumDescription.h"
#include "progress/controller/ProgressController.h"
#include "kitchen/level/flows/RunningEvents.h"
#include "kitchen/level/manager/LevelManagers.h"
#include "kitchen/level/manager/LevelParamsManager.h"
#include "kitchen/level/manager/LevelProcessManager.h"
#include "ui/common/PlainBubble.h"
#include "ui/common/art/UiArt.h"
#include "ui/windows/WindowParts.h"

namespace Dozered::Kitchen::Windows {
namespace {

using Look::SetText;
using Look::ShowObject;

using Core::State::GameState;
using Common::UI::UiArtImage;

// The drawn picture of a level target: the coin of the money target; the others have none.
const char* TargetPicture(Common::LevelTarget type) { return type == Common::LevelTarget::money ? "Coin" : nullptr; }

// The target's picture on the icon, fitted into its box as soon as it is loaded. Until then,
// and for a target without a picture, the icon shows the colour of the target's name.
void ShowTarget(const engine::Handle<engine::ui::Image>& icon, Common::LevelTarget type) {
    auto* image = icon.Get();
    if (!image) return;
    const auto standIn = engine::render::StandIn::ColorFor(std::string(QF::Utils::Enums::MemberName(type)));
    auto* art = image->Object()->GetComponent<UiArtImage>();
    const char* picture = TargetPicture(type);
    // The target type can change between two calls on the same icon, so art left by an earlier
    // money target is cleared before the plain colour is set.
    if (!picture) {
        if (art) art->Clear();
        image->SetColor(standIn);
        return;
    }
    // The component is added on the first call and found again by GetComponent on later ones, so
    // an icon does not collect several of them.
    if (!art) art = &UiArtImage::Add(*image->Object(), picture);
    if (!art->Dressed() || art->Picture != picture) image->SetColor(standIn);
    art->Show(picture);
}

}  // namespace

bool IsCascadeEventActive() { return Manager::RunningEvents::IsCascadeEventActive(); }

// A tournament whose time is over gives no more items: its bonus is not offered then.
bool IsTournamentActive() { return Manager::RunningEvents::IsTournamentCollecting(); }

void StartLevelWindowLevelGoalView::Init(Common::LevelTarget type, int targetCount) {
    SetText(TargetCount, std::to_string(targetCount));
    ShowTarget(Icon, type);
}

// A visitors level shows how many orders it has, and other types show their time in whole seconds.
// Null info is looked up under the empty level id.
void StartLevelWindowConstraintView::Init(const Core::Config::LevelInfo* info, Common::LevelType type) {
    const Manager::LevelParamsManager params(info ? info->Id : Common::LevelId::Empty);
    if (type == Common::LevelType::Visitors) {
        const auto* orders = params.Orders();
        ShowLimit(false, std::to_string(orders ? orders->size() : 0));
        return;
    }
    // The fraction is cut off, not rounded: 59.9 seconds reads 59.
    const auto seconds = static_cast<long long>(std::floor(params.Timer().Sec()));
    ShowLimit(true, std::to_string(seconds));
}

void StartLevelWindowConstraintView::InitFailed(Events::LevelLoseReason reason) {
    // In words: the limit that ran out beside its picture.
    const bool time = reason == Events::LevelLoseReason::Time;
    // Just the time reason gets the clock; whatever other reason comes in is shown as visitors
    // running out.
    ShowLimit(time, Common::UI::Parts::Translate(time ? OutOfTimeTextId : OutOfVisitorsTextId));
}

// Picks the source of the limit's picture. A sprite wins; the named picture is used when there is
// no sprite but a name and an icon. In the remaining cases InitView runs, and with a null sprite
// it empties the image but still writes the text.
void StartLevelWindowConstraintView::ShowLimit(bool timer, const std::string& text) {
    const SpritePtr& sprite = timer ? Timer : Visitors;
    const std::string& picture = timer ? TimerPicture : VisitorsPicture;
    auto* image = Icon.Get();
    if (sprite || picture.empty() || !image) return InitView(sprite, text);
    SetText(ConstraintCount, text);
    auto* art = image->Object()->GetComponent<UiArtImage>();
    (art ? *art : UiArtImage::Add(*image->Object(), picture)).Show(picture);
}

void StartLevelWindowConstraintView::InitView(SpritePtr icon, const std::string& text) {
    SetText(ConstraintCount, text);
    if (auto* image = Icon.Get()) {
        image->SetSprite(icon);
        // Native size comes from the sprite, so it is taken only when there is one; otherwise the
        // image keeps its size.
        if (icon) image->SetNativeSize();
    }
}

void StartLevelWindowLevelGoalsView::Init() {
    const auto level = GameState::TryGetManager<Manager::BaseLevelManager>(false);
    if (!level) return;
    const auto target = level->TargetInfo();
    // A level without target info is shown as a money goal of 0.
    if (auto* goal = WindowLevelGoal.Get())
        goal->Init(target ? target->Type : Common::LevelTarget::money, target ? target->Count : 0);
    if (auto* constraint = ConstraintView.Get()) constraint->Init(level->CurrentLevelInfo().get(), level->LevelType());
}

// The colour tag wraps the progress alone, not the target. With progress 3, target 10 and hexColor
// FF0000 the text is "<color=#FF0000>3</color>/10"; without a colour it is "3/10".
void StartLevelWindowLevelGoalProgressView::Init(Common::LevelTarget type, int targetCount, int progress,
                                                 const std::string& hexColor) {
    std::string progressText = std::to_string(progress);
    engine::Color parsed;
    // Parsing serves as a check here, and the parsed colour is not used. A string that is no
    // colour leaves the number plain instead of putting a broken tag into the text.
    if (!hexColor.empty() && engine::text::ParseHtmlColor("#" + hexColor, parsed))
        progressText = QF::Utils::Format("<color=#{0}>{1}</color>", hexColor, progressText);
    SetText(TargetCount, QF::Utils::Format("{0}/{1}", progressText, targetCount));
    ShowTarget(Icon, type);
}

void LoseReasonsView::Init(Events::LevelLoseReason reason) {
    if (auto* constraint = ConstraintView.Get()) constraint->InitFailed(reason);
    auto* progress = ProgressView.Get();
    if (!progress) return;
    // The goal of a lost level is shown as money, with the figures of the level process, or "0/0"
    // when no process manager exists. The empty colour leaves the progress uncoloured.
    if (const auto process = GameState::TryGetManager<Manager::LevelProcessManager>(false))
        progress->Init(Common::LevelTarget::money, process->CurLevelTarget(), process->CurLevelTargetProgress(), {});
    else
        progress->Init(Common::LevelTarget::money, 0, 0, {});
}

void StartLevelFirstTryView::Init(Common::DifficultyGrade grade) {
    auto* state = GameState::Instance();
    const Core::Config::RewardItemInfoList* rewards =
        state
            ? state->Require<Core::Controller::RewardsController>().RewardInfoProvider().GetLevelDifficultyRewardItems(
                  grade)
            : nullptr;
    // Init can run on each set-up of the window, so the listener replaces the earlier ones rather
    // than adding to them. The bubble is kept as a handle and looked up at the tap, so a bubble
    // that is gone by then is skipped.
    if (auto* button = FirstTryInfoButton.Get()) {
        const auto bubble = FirstTryInfoBubble;
        button->RemoveAllAndAddListener([bubble] {
            if (auto* found = bubble.Get()) found->Show();
        });
    }
    // A grade without a coins row shows no coins rather than failing.
    const auto coins = rewards ? Core::Rewards::RewardsListExtensions::GetRewardItem(*rewards, Common::Enum::CurrencyType::Soft)
                               : nullptr;
    SetText(CoinsRewardText, QF::Utils::Format("+{0}", coins ? coins->Value : 0));
    const bool cascade = IsCascadeEventActive();
    const bool tournament = IsTournamentActive();
    // The background has room for one reward per source: coins alone take the first sprite, coins
    // with one running event the second, coins with both events the third.
    if (auto* background = BackgroundImage.Get())
        background->SetSprite(cascade && tournament ? ThreeRewardsBackgroundSprite
                              : cascade || tournament ? TwoRewardsBackgroundSprite
                                                      : OneRewardBackgroundSprite);
    // Both events share this multiplier, taken from the grade: a value of 3 shows "x3" beside each
    // running event.
    const int multiplier = Core::Controller::ProgressController::GetDifficultyEventItemsMultiplier(grade);
    ShowObject(CascadeEventContainer, cascade);
    if (cascade) {
        // The running event's label picture, none without its art.
        const auto* controller = state ? GameState::TryGet<Core::Controller::CascadeEventController>() : nullptr;
        const auto art = controller ? controller->GetCurrentEventResources() : nullptr;
        // An icon that is the container object itself is not switched by its sprite, since hiding
        // it would take the multiplier text away as well.
        if (auto* icon = CascadeEventIcon.Get()) {
            icon->SetSprite(art ? art->WindowLabelIcon : nullptr);
            // No blank square without the art.
            if (icon->Object() != CascadeEventContainer.Get()) icon->Object()->SetActive(icon->GetSprite() != nullptr);
        }
        SetText(CascadeEventMultiplierText, "x" + std::to_string(multiplier));
    }
    ShowObject(TournamentContainer, tournament);
    if (tournament) {
        const auto* controller = state ? GameState::TryGet<Core::Controller::TournamentController>() : nullptr;
        const auto art = controller ? controller->GetCurrentEventResources() : nullptr;
        if (auto* icon = TournamentIcon.Get()) {
            icon->SetSprite(art ? art->EventWindowIcon : nullptr);
            icon->SetPreserveAspect(true);
            if (icon->Object() != TournamentContainer.Get()) icon->Object()->SetActive(icon->GetSprite() != nullptr);
        }
        SetText(TournamentMultiplierText, "x" + std::to_string(multiplier));
    }
}

void EventItemPrestigeBonusView::Init(const std::string& eventId) {
    // The item picture of that cascade event, none without its art.
    const auto* cascade = GameState::TryGet<Core::Controller::CascadeEventController>();
    // An empty id means that no cascade event runs; it gives no art, so the icon is hidden below.
    const auto art = cascade && !eventId.empty() ? cascade->GetEventResources(eventId) : nullptr;
    if (auto* icon = EventItemIcon.Get()) {
        icon->SetSprite(art ? art->EventWindowIcon : nullptr);
        // No blank square without the art.
        if (icon->Object() != Object()) icon->Object()->SetActive(icon->GetSprite() != nullptr);
    }
    auto* state = GameState::Instance();
    // Without a game state the bonus reads "+0%".
    SetText(EventItemMultiplierText,
            QF::Utils::Format(
                "+{0}%", state ? state->Require<Core::Controller::ProgressController>().GetPrestigeBonusPercent() : 0));
}

}  // namespace Dozered::Kitchen::Windows
