/*
 * Finds the widget of one configured event on the meta screen and taps it once through the
 * headless input. Update picks a finder by the Event name, and each finder returns the object to
 * tap or null while nothing suitable shows. MetaAutoPlayer::TapWhenReachable then decides whether
 * the tap can land, and a failed try is repeated an interval later.
 */
#include "meta/ui/EventAutoPlayer.h"

#include "core/context/HearthmereContext.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/Button.h"
#include "events/ui/CrossPromoViews.h"
#include "foundation/logging/Log.h"
#include "meta/hud/CakeSeriesButton.h"
#include "meta/hud/CascadeEventView.h"
#include "meta/hud/PrestigeLeaderboardButton.h"
#include "meta/hud/StagedEventButtons.h"
#include "meta/scene/MetaBottomBar.h"
#include "meta/ui/MetaAutoPlayer.h"
#include "util/wrappers/ButtonWrapper.h"
#include "ui/windows/WindowManager.h"
#include "values/DarividIvuDov.h"

namespace Dozered::Meta::UI {

namespace {

void Trace(const std::string& what) { QF::Utils::Logger::Log::Trace(DarividIvuDov::Ui, "EventAutoPlayer: " + what); }

// The face of the first button of that kind that shows.
template <class T>
engine::GameObject* ShownFace() {
    // T needs a Face and a Button handle; a shown face whose Button is unset is passed over.
    for (auto* button : engine::Engine::Current().GetWorld().FindObjectsOfType<T>())
        if (auto* face = button->Face.Get(); face && face->ActiveInHierarchy() && button->Button.Get()) return face;
    return nullptr;
}

engine::GameObject* ShownCascadeFace() {
    // This view has no separate face here: its own visibility is asked, and the button's object is
    // the target.
    for (auto* view : engine::Engine::Current().GetWorld().FindObjectsOfType<Hud::CascadeEventView>())
        if (auto* button = view->Button.Get(); button && view->IsVisible()) return button->Object();
    return nullptr;
}

engine::GameObject* ShownCakeFace() {
    // The handle is called MetaButton here, so ShownFace does not fit this type.
    for (auto* button : engine::Engine::Current().GetWorld().FindObjectsOfType<Hud::CakeSeriesButton>())
        if (auto* face = button->Face.Get(); face && face->ActiveInHierarchy() && button->MetaButton.Get()) return face;
    return nullptr;
}

// The bottom bar's upgrades tab, once it shows.
engine::GameObject* ShownUpgradesTab() {
    for (auto* tab : engine::Engine::Current().GetWorld().FindObjectsOfType<MetaBottomBarButton>())
        if (auto* button = tab->Button.Get(); button && tab->ButtonType == MetaScreenType::Upgrades && button->Object() &&
                                               button->Object()->ActiveInHierarchy())
            return button->Object();
    return nullptr;
}

}  // namespace

// Frames are counted only while there is still something to tap. With Interval at 30 the first try
// comes on the 30th update.
void EventAutoPlayer::Update() {
    // Watching leaves the meta screen to the events' own widgets.
    if (_done || Event == "watch" || ++_frames < Interval) return;
    _frames = 0;
    auto* input = engine::input::InputSystem::Current().Headless();
    auto* context = Context::HearthmereContext::TryInstance();
    auto* windows = context ? context->Get<::Dozered::Common::UI::WindowManager>().get() : nullptr;
    // The count is already back at zero, so an open window delays the next try by a full interval.
    if (!input || !windows || windows->HasWindows()) return;
    // A name that matches none of these, "tournament" included, falls through to the tournament
    // button.
    auto* face = Event == "cascade" ? ShownCascadeFace()
                 : Event == "promo"  ? ShownFace<::Dozered::Events::UI::CrossPromoButton>()
                 : Event == "cake"   ? ShownCakeFace()
                 : Event == "upgrades" ? ShownUpgradesTab()
                 : Event == "prestige" ? ShownFace<Hud::PrestigeLeaderboardButton>()
                                     : ShownFace<Hud::TournamentButton>();
    // Done is set only after a delivered tap; a missing or covered face leaves it unset.
    if (face && MetaAutoPlayer::TapWhenReachable(*face, *input)) {
        Trace("taps the " + Event + " button");
        _done = true;
    }
}

}  // namespace Dozered::Meta::UI
