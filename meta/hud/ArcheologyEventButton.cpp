#include "meta/hud/ArcheologyEventButton.h"

#include "content/loading/CustomLoadingData.h"
#include "content/loading/LoadingService.h"
#include "core/common/InternetWatcher.h"
#include "core/context/HearthmereContext.h"
#include "core/state/GameState.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "events/archeology/controller/ArcheologyEventController.h"
#include "ui/views/DrawnViewParts.h"
#include "ui/windows/CommonWindowsHelper.h"

namespace Dozered::Meta::Hud {

namespace {

using Parts = Common::UI::DrawnViewParts;

QF::Archeology::Core::ArcheologyActiveEventManager* Active() {
    auto* controller = Core::State::GameState::TryGet<Core::Controller::ArcheologyEventController>();
    return controller ? &controller->ArcheologyActiveEventManager() : nullptr;
}

bool IsOnline() {
    return Common::InternetWatcher::IsInternetAvailable() || Common::InternetWatcher::InNoInternetGracePeriod();
}

}  // namespace

ArcheologyEventButton& ArcheologyEventButton::Build(engine::GameObject& parent) {
    auto& root = Parts::Box(parent, "ArcheologyEventButton", {0, 0}, {120, 96});
    auto& button = root.AddComponent<ArcheologyEventButton>();
    auto& face = Parts::Box(root, "Face", {0, 0}, {120, 96});
    Parts::Panel(face, {0.55f, 0.36f, 0.20f, 1}, true);
    button.Button = face.AddComponent<engine::ui::Button>().HandleAs<engine::ui::Button>();
    Parts::Label(face, "Title", {0, 18}, {116, 36}, 22).SetText("Dig");
    button.TimerText = Parts::Label(face, "Timer", {0, -22}, {116, 30}, 16).HandleAs<engine::ui::Text>();
    auto& mark = Parts::Box(face, "NoInternet", {48, 36}, {24, 24});
    Parts::Panel(mark, {0.9f, 0.2f, 0.2f, 1});
    Parts::Label(mark, "Text", {0, 0}, {24, 24}, 18).SetText("!");
    button.NoInternetMark = mark.GetHandle();
    button.Face = face.GetHandle();
    return button;
}

bool ArcheologyEventButton::ShouldShow() {
    auto* active = Active();
    return active && active->HasActiveEvent() && active->IsActiveEventVisiblyStarted() && !active->IsActiveEventConcluded();
}

void ArcheologyEventButton::Start() {
    const auto self = HandleAs<ArcheologyEventButton>();
    if (auto* button = Button.Get()) button->AddListener([self] {
            if (auto* b = self.Get()) b->OnClick();
        });
    UpdateView();
}

void ArcheologyEventButton::UpdateView() {
    const bool shown = ShouldShow();
    if (auto* face = Face.Get(); face && face->ActiveSelf() != shown) face->SetActive(shown);
    if (!shown) return;
    if (auto* mark = NoInternetMark.Get()) mark->SetActive(!IsOnline());
    auto* active = Active();
    auto* controller = Core::State::GameState::TryGet<Core::Controller::ArcheologyEventController>();
    if (auto* text = TimerText.Get(); text && controller) {
        const auto& formatter = controller->ArcheologySystem().ExternalDependencies().TimeFormatter;
        if (formatter) text->SetText(formatter(active->ActiveEventTimeLeft().Span()));
    }
}

void ArcheologyEventButton::OnClick() {
    auto* active = Active();
    if (!active || !active->HasActiveEvent()) return;
    if (!IsOnline()) {
        Common::UI::CommonWindowsHelper::ShowNoInternetConnectionErrorWindow();
        return;
    }
    if (active->IsActiveEventConcluded()) return;
    auto* context = Context::HearthmereContext::TryInstance();
    if (auto* loading = context ? context->LoadingService().get() : nullptr)
        loading->LoadScene(EventSceneName, std::make_shared<Manager::CustomLoadingData>());
}

}  // namespace Dozered::Meta::Hud
