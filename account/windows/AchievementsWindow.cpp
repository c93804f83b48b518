/*
 * Shows the achievements reported to the simulated game service as lines of id and percent. Awake
 * builds the card, title, list label and close button once; Init then reads the reports afresh and
 * fills the label. ListOf turns the raw reports, which can repeat an id, into the text.
 */
#include "account/windows/AchievementsWindow.h"

#include <algorithm>
#include <string>
#include <vector>

#include "account/windows/WindowTexts.h"
#include "economy/ui/dialogs/NoticeDialogLook.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "platform/gameservices/SimulatedGameServices.h"
#include "ui/windows/BuiltInWindowType.h"
#include "ui/windows/WindowParts.h"
#include "util/wrappers/ButtonWrapper.h"

namespace Dozered::Account::Windows {

namespace Parts = Common::UI::Parts;

namespace {
constexpr engine::Color CardColor{0.99f, 0.95f, 0.88f, 1};
constexpr engine::Color Header{0.85f, 0.62f, 0.20f, 1};
constexpr engine::Color Close{0.55f, 0.50f, 0.62f, 1};

// The latest progress of each reported achievement, newest last, at most `rows` of them.
std::string ListOf(const std::vector<platform::gameservices::SimulatedGameServices::AchievementReport>& reports,
                   size_t rows) {
    std::vector<platform::gameservices::SimulatedGameServices::AchievementReport> latest;
    for (const auto& report : reports) {
        // Dropping the older entry before appending moves a repeated id to the end. Reports a 10,
        // b 50, a 100 leave b 50, a 100.
        std::erase_if(latest, [&](const auto& kept) { return kept.id == report.id; });
        latest.push_back(report);
    }
    // The size check keeps the iterator arithmetic in range: with 10 entries and 8 rows the first
    // 2 go, with 5 entries nothing is cut.
    if (latest.size() > rows) latest.erase(latest.begin(), latest.end() - static_cast<std::ptrdiff_t>(rows));
    std::string text;
    for (const auto& report : latest)
        text += (text.empty() ? "" : "\n") + report.id + ": " + std::to_string(report.progress) + "%";
    return text;
}
}  // namespace

void AchievementsWindow::Awake() {
    BaseWindow::Awake();
    Build();
}

void AchievementsWindow::Build() {
    // CloseButton is assigned after the other parts, so a set handle means the window is built.
    // Awake and Init can therefore both call this without doubling the parts.
    if (CloseButton) return;
    auto& self = Parts::PrepareWindow(*this);
    auto& card = *Parts::Card(self, "Achievements Card", {0.18f, 0.12f}, {0.82f, 0.88f}, CardColor).Object();
    auto& header = *Parts::TitleBar(card, "Achievements Header", {0, 0.86f}, {1, 1}, Header).Object();
    Texts::Localized(header, "Achievements Title", {0.05f, 0.05f}, {0.95f, 0.95f}, 110,
                     "Windows.ProfileWindow.Achievements", {1, 1, 1, 1});
    ListText = Parts::Label(card, "Achievements List", {0.08f, 0.2f}, {0.92f, 0.84f}, 88).HandleAs<engine::ui::Text>();
    CloseButton = Texts::LocalizedButton(card, "Achievements Close", {0.3f, 0.04f}, {0.7f, 0.16f}, Close,
                                         "Windows.SupportWindow.Close");
    Economy::Dialogs::NoticeDialogLook::UseAsCloseButton(*this, CloseButton);
}

void AchievementsWindow::Init() {
    Build();
    std::string list = ListOf(platform::gameservices::SimulatedGameServices::Instance().AchievementReports(), ShownRows);
    // With no reports ListOf returns an empty string, and the translated placeholder takes its
    // place.
    if (list.empty()) list = Parts::Translate("Windows.AchievementsWindow.Empty");
    if (auto* text = ListText.Get()) text->SetText(list);
}

void AchievementsWindow::Register() { Common::UI::RegisterBuiltInWindowType<AchievementsWindow>(ComponentName); }

}  // namespace Dozered::Account::Windows
