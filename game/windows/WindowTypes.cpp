/*
 * Collects the type registrations of the features in one place, so the asset readers can make
 * their windows and views. There are two levels: RegisterAssetTypes adds the play types and the
 * upgrade sprites and then calls RegisterWindowTypes, so a program that calls the wider one has no
 * need to call the other.
 */
#include "game/windows/WindowTypes.h"

#include "account/windows/LoginWindows.h"
#include "account/windows/PrivacyWindows.h"
#include "account/windows/ProfileWindows.h"
#include "account/windows/SettingsWindows.h"
#include "account/windows/AchievementsWindow.h"
#include "account/windows/SupportWindow.h"
#include "economy/ui/dialogs/NoticeDialogTypes.h"
#include "events/archeology/controller/ArcheologyStageArt.h"
#include "events/archeology/windows/ArcheologyEventWindows.h"
#include "events/controller/CascadeEventResourcesContainer.h"
#include "events/controller/CrossPromoController.h"
#include "events/controller/TournamentEventResourcesContainer.h"
#include "events/ui/CakeSeriesViews.h"
#include "events/ui/CascadeEventViews.h"
#include "events/ui/CrossPromoViews.h"
#include "events/ui/PrestigeLeaderboardViews.h"
#include "events/ui/TournamentViews.h"
#include "kitchen/play/data/KitchenPlayTypes.h"
#include "meta/scene/UpgradeSpritePresenter.h"
#include "kitchen/windows/look/KitchenWindowTypes.h"
#include "meta/ui/EndOfContentWindow.h"
#include "meta/ui/RateWindows.h"
#include "meta/ui/upgrades/UpgradesWindow.h"
#include "shop/ui/ShopWindowTypes.h"

namespace Dozered::Game {

// Each call leaves the details to the feature's own function. A type added inside one of those
// functions needs no change here; a feature with a new registration function does.
void RegisterWindowTypes() {
    Kitchen::Windows::KitchenWindowTypes::Register();
    Economy::Dialogs::NoticeDialogTypes::Register();
    ::Dozered::Events::UI::CakeSeriesViewTypes::Register();
    ::Dozered::Events::UI::StagedEventViewTypes::Register();
    ::Dozered::Events::UI::TournamentViewTypes::Register();
    ::Dozered::Events::UI::PrestigeLeaderboardViewTypes::Register();
    ::Dozered::Events::UI::CrossPromoWindow::Register();
    // Windows is looked up outward from Dozered::Game, so a namespace Dozered::Game::Windows
    // visible here would be chosen instead.
    Windows::Archeology::ArcheologyWindowTypes::Register();
    // This and the next three calls cover the types that hold the events' art, which are
    // registered apart from the windows and views showing it.
    Core::Controller::RegisterArcheologyStageArtTypes();
    Core::Controller::RegisterTournamentEventResourcesTypes();
    Core::Controller::RegisterCascadeEventResourcesTypes();
    Core::Controller::RegisterCrossPromoResourcesTypes();
    Account::Windows::ProfileViewTypes::Register();
    Account::Windows::PrivacyViewTypes::Register();
    Account::Windows::SupportWindow::Register();
    Account::Windows::AchievementsWindow::Register();
    Account::Windows::LoginWindow::Register();
    Common::UI::CommonWindows::SettingsViewTypes::Register();
    Meta::UI::UpgradesWindow::RegisterTemplateType();
    Meta::UI::RateWindow::RegisterTemplateTypes();
    Meta::UI::EndOfContentWindow::RegisterTemplateType();
    Shop::UI::ShopWindowTypes::Register();
}

// Must be called before the first asset holding one of these types is read.
void RegisterAssetTypes() {
    Kitchen::KitchenPlayTypes::Register();
    Meta::Scene::UpgradeLevelSprites::RegisterTemplateTypes();
    RegisterWindowTypes();
}

}  // namespace Dozered::Game
