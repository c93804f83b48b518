/*
 * Fills small text labels from the version sources or from a caller's amount. Each method resolves
 * its label handle first and does nothing without a label.
 */
#include "ui/common/widgets/Labels.h"

#include "core/context/HearthmereContext.h"
#include "core/controller/VersionController.h"
#include "core/state/GameState.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "foundation/util/VersionInfo.h"

namespace Dozered::Common::UI {

void ConfigsLabel::Init() {
    engine::ui::Text* text = Text.Get();
    if (!text) return;
    // Stays empty when there is no game state yet, and the label then shows the bare prefix.
    std::string version;
    if (auto* state = Core::State::GameState::Instance())
        version = state->Require<Core::Controller::VersionController>().Version();
    text->SetText("Configs: " + version);
}

void VersionLabel::Init() {
    engine::ui::Text* text = Text.Get();
    if (!text) return;
    const auto version = Context::HearthmereContext::Version();
    text->SetText("ver. " + (version ? version->ClientVerString() : std::string()));
}

}  // namespace Dozered::Common::UI

namespace Dozered::Common::UI::Text {

void EventItemText::Init() {
    if (engine::ui::Text* text = Text.Get(); text && text->Object()) text->Object()->SetActive(false);
}

// The text is set before the object is shown, so an earlier amount never appears. An empty amount
// still shows the object; only Init hides it again.
void EventItemText::SetupText(const std::string& amount) {
    engine::ui::Text* text = Text.Get();
    if (!text) return;
    text->SetText(amount);
    if (text->Object()) text->Object()->SetActive(true);
}

}  // namespace Dozered::Common::UI::Text
