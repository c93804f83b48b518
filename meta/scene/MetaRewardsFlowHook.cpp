/*
 * Gets the meta screen ready for the rewards flow and runs it there. RunFlow looks up the scene
 * view, gathers the badges the flow works with, and passes them on together with the animator,
 * which is searched for under the same view and built if absent. The coroutine's own locals keep
 * the cake adapter and the thaw guard alive until the awaited flow is over. Without a view the
 * flow still runs, with a null animator and no badges.
 */
#include "meta/scene/MetaRewardsFlowHook.h"

#include <optional>
#include <string>

#include "economy/ui/rewards/RewardsCollectionAnimator.h"
#include "economy/ui/rewards/RewardsFlow.h"
#include "economy/ui/rewards/RewardsStartingPoints.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/RectTransform.h"
#include "meta/hud/CakeSeriesButton.h"
#include "meta/hud/CascadeEventView.h"
#include "meta/hud/PrestigeLeaderboardButton.h"
#include "meta/hud/StagedEventButtons.h"
#include "meta/ui/MetaSceneView.h"

namespace Dozered::Meta {

using Economy::UI::Rewards::RewardsCollectionAnimator;

namespace {

// A point of the meta screen, `at` reference pixels from its middle.
engine::GameObject& Point(engine::GameObject& root, const std::string& name, engine::Vector2 at) {
    auto& point = engine::Engine::Current().GetWorld().CreateObject(name, root.GetScene());
    point.SetParent(&root);
    point.SetLayer(root.Layer());
    auto& rect = point.AddComponent<engine::RectTransform>();
    // Both anchors sit at the parent's middle, so the anchored position is an offset from there:
    // {-200, 60} is 200 left of the middle and 60 above it.
    rect.SetAnchorMin({0.5f, 0.5f});
    rect.SetAnchorMax({0.5f, 0.5f});
    rect.SetSizeDelta({0, 0});
    rect.SetAnchoredPosition(at);
    return point;
}

}  // namespace

RewardsCollectionAnimator& MetaRewardsFlowHook::BuildAnimator(engine::GameObject& root) {
    auto& animator = RewardsCollectionAnimator::Build(root, "MetaRewardsCollection", IconCount, IconSize, 30);
    auto& positions = animator.Object()->AddComponent<Economy::UI::Rewards::MetaRewardsStartingPositions>();
    positions.CoinRewardStartingPosition = Point(root, "CoinRewardStart", {0, 60}).GetHandle();
    positions.CascadeRewardStartingPosition = Point(root, "CascadeRewardStart", {-200, 60}).GetHandle();
    positions.PrestigeStartingPosition = Point(root, "PrestigeRewardStart", {200, 60}).GetHandle();
    auto& scales = animator.Object()->AddComponent<Economy::UI::Rewards::MetaRewardsStartingScale>();
    // The animator holds both helpers through their base types, so they must be added to its
    // object before these handles are taken.
    animator.StartingPositions = positions.HandleAs<Economy::UI::Rewards::BaseRewardsStartingPositions>();
    animator.StartingScales = scales.HandleAs<Economy::UI::Rewards::BaseRewardsStartingScales>();
    animator.ItemConsumedSound = std::make_shared<::Dozered::Common::SoundId>("Flying_Soft", "Common");
    return animator;
}

RewardsCollectionAnimator* MetaRewardsFlowHook::Animator() {
    auto* view = UI::MetaSceneView::Find();
    if (!view || !view->Object()) return nullptr;
    // An animator already under the view is reused, so repeated flows do not stack up new ones.
    if (auto* found = view->Object()->GetComponentInChildren<RewardsCollectionAnimator>(true)) return found;
    return &BuildAnimator(*view->Object());
}

namespace {

// The cake series' badge as the flow sees it (the badge sits below the flow's library).
class CakeSeriesWidget final : public Economy::UI::Rewards::IRewardsFlowEventWidget {
public:
    // Holds a handle, not a pointer, because the badge may be destroyed while the flow is
    // suspended; it then reports no running flow and ignores pending items.
    explicit CakeSeriesWidget(engine::Handle<Hud::CakeSeriesButton> button) : _button(std::move(button)) {}
    bool IsFlowRunning() const override {
        auto* button = _button.Get();
        return button && button->IsFlowRunning();
    }
    void ProcessPendingItems() override {
        if (auto* button = _button.Get()) button->ProcessEventItems();
    }

private:
    engine::Handle<Hud::CakeSeriesButton> _button;
};

// Thaws the prestige button however the flow ends (a cancelled flow never reaches its own thaw).
struct ThawPrestigeButton {
    engine::Handle<Hud::PrestigeLeaderboardButton> button;
    ~ThawPrestigeButton() {
        // Checking IsFrozen first means a button the flow has already thawed is not thawed a
        // second time.
        if (auto* b = button.Get(); b && b->IsFrozen()) b->UnfreezeView();
    }
};

}  // namespace

engine::Task<void> MetaRewardsFlowHook::RunFlow(Core::Starter::IInputBlocker& blocker) {
    Economy::UI::Rewards::RewardsFlowWidgets widgets;
    // The adapter must live in the coroutine's frame, since widgets stores a plain pointer to it
    // that has to stay valid across the await.
    std::optional<CakeSeriesWidget> cake;
    ThawPrestigeButton thaw;
    if (auto* view = UI::MetaSceneView::Find(); view && view->Object()) {
        widgets.TournamentButton = view->Object()->GetComponentInChildren<Hud::TournamentButton>(true);
        widgets.CascadeEventView = view->Object()->GetComponentInChildren<Hud::CascadeEventView>(true);
        // The prestige button keeps its place until the prestige coins have flown.
        if (auto* prestige = view->Object()->GetComponentInChildren<Hud::PrestigeLeaderboardButton>(true)) {
            // Frozen before the flow starts, so the view cannot move ahead of the coins; the
            // guard's handle is set right after, and from then on leaving the coroutine thaws it.
            prestige->FreezeView();
            widgets.PrestigeLeaderboardButton = prestige;
            thaw.button = prestige->HandleAs<Hud::PrestigeLeaderboardButton>();
        }
        if (auto* button = view->Object()->GetComponentInChildren<Hud::CakeSeriesButton>(true)) {
            cake.emplace(button->HandleAs<Hud::CakeSeriesButton>());
            widgets.CakeSeriesButton = &*cake;
        }
    }
    auto flow = Economy::UI::Rewards::RewardsFlow::RunFlow(Animator(), blocker, widgets);
    // Awaiting here, instead of returning the task, keeps widgets, cake and thaw from being
    // destroyed before the flow ends. The blocker is held by reference, so the caller must keep it
    // alive as long.
    co_await flow;
}

}  // namespace Dozered::Meta
