/*
 * Loads the backgrounds of the current restaurant and puts them into the scene's image and sprite
 * slots. Start launches SetupBackground without waiting for it; the coroutine works out the
 * restaurant and its picture id, awaits the bundle's setup, then fills the normal and prestige
 * slots separately. IsDone turns true once the load has come back, whether or not pictures were
 * found.
 */
#include "meta/scene/RoomBackgroundSetter.h"

#include <algorithm>
#include <cctype>

#include "config/controller/DefsController.h"
#include "core/state/GameState.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "foundation/logging/Log.h"
#include "kitchen/level/manager/LevelManagers.h"
#include "progress/controller/ProgressController.h"
#include "meta/upgrades/MetaArtBundles.h"
#include "config/model/DefsConfig.h"
#include "config/model/FeaturesConfig.h"
#include "config/model/GameplayConfig.h"
#include "config/model/RestaurantsOrderConfig.h"
#include "config/model/SettingsWindowInfo.h"
#include "config/model/WindowsConfig.h"

namespace Dozered::Meta::Scene {

using Core::State::GameState;
using QF::Utils::Logger::Log;

namespace {
// The meta art's log tag.
constexpr int MetaArtTag = 121;

// An unset slot is skipped, so a scene may fill just some of them. White replaces any tint the
// slot had, leaving the sprite in its own colours.
void Put(const engine::Handle<engine::ui::Image>& slot, const Upgrades::SpritePtr& sprite) {
    if (auto* image = slot.Get()) {
        image->SetSprite(sprite);
        image->SetColor({1, 1, 1, 1});
    }
}

void Put(const engine::Handle<engine::render::SpriteRenderer>& slot, const Upgrades::SpritePtr& sprite) {
    if (auto* room = slot.Get()) {
        room->SetSprite(sprite);
        room->SetColor({1, 1, 1, 1});
    }
}
}  // namespace

void RoomBackgroundSetter::Start() { SetupBackground().Forget(); }

engine::Task<> RoomBackgroundSetter::SetupBackground() {
    // The component may be destroyed while the load is suspended; this handle is tested after the
    // await, before any member is touched.
    const auto self = HandleAs<RoomBackgroundSetter>();
    auto* progress = GameState::TryGet<Core::Controller::ProgressController>();
    if (!progress) co_return;
    // The room is that of the restaurant the play button leads into (also one --level moved the
    // player into, ahead of the episode), as the upgrades shown are; a restaurant without an
    // entry in the restaurants' order has its room under its own name in lower case.
    const auto levels = GameState::TryGetManager<Manager::BaseLevelManager>(false);
    const std::string restaurant =
        Upgrades::MetaArtRestaurant(progress->CurrentEpisode(), levels ? levels->CurrentLevelId().RestaurantName() : std::string());
    auto* defs = GameState::TryGet<Core::Controller::DefsController>();
    std::string pack = restaurant;
    // The id starts as the lowered name, for example "Bakery" becomes "bakery", and an entry's
    // MetaBackgroundId replaces it below. The parameter is unsigned char because std::tolower is
    // undefined for negative values.
    std::transform(pack.begin(), pack.end(), pack.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (defs)
        if (const auto info = defs->RestaurantInfo(restaurant)) pack = info->MetaBackgroundId;
    auto loading = Upgrades::RoomBackgroundBundlesDownloader::Instance().GetBackgroundSpriteSetupAsync(restaurant);
    const auto setup = co_await loading;
    if (!self) co_return;
    // Set ahead of the checks, so whoever waits on IsDone is not left hanging by a failed load.
    _done = true;
    if (!setup) {
        Log::TraceError(MetaArtTag, "Background setup for '" + restaurant + "' not found in bundle!");
        co_return;
    }
    // The setup was fetched by restaurant name, but the pictures inside are looked up by pack id.
    const auto normal = setup->GetNormalBackground(pack);
    const auto prestige = setup->GetPrestigeBackground(pack);
    if (normal) {
        Put(NormalBackground, normal);
        Put(DesktopBlurBackNormalRoot, normal);
        Put(NormalRoom, normal);
    } else {
        Log::TraceError(MetaArtTag, "Normal background for '" + restaurant + "' not found in setup!");
    }
    // Independent of the normal look: if one picture is missing, it is logged, its slots stay as
    // they were and the other is still shown.
    if (prestige) {
        Put(PrestigeBackground, prestige);
        Put(DesktopBlurBackPrestigeRoot, prestige);
        Put(PrestigeRoom, prestige);
    } else {
        Log::TraceError(MetaArtTag, "Prestige background for '" + restaurant + "' not found in setup!");
    }
}

}  // namespace Dozered::Meta::Scene
