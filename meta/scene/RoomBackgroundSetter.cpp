#include "meta/scene/RoomBackgroundSetter.h"

#include "config/controller/DefsController.h"
#include "core/state/GameState.h"
#include "engine/ui/Image.h"
#include "foundation/logging/Log.h"
#include "progress/controller/ProgressController.h"
#include "meta/upgrades/MetaArtBundles.h"

namespace Dozered::Meta::Scene {

using Core::State::GameState;
using QF::Utils::Logger::Log;

namespace {
// The meta art's log tag.
constexpr int MetaArtTag = 121;

void Put(const engine::Handle<engine::ui::Image>& slot, const Upgrades::SpritePtr& sprite) {
    if (auto* image = slot.Get()) {
        image->SetSprite(sprite);
        image->SetColor({1, 1, 1, 1});
    }
}
}  // namespace

void RoomBackgroundSetter::Start() { SetupBackground().Forget(); }

engine::Task<> RoomBackgroundSetter::SetupBackground() {
    const auto self = HandleAs<RoomBackgroundSetter>();
    auto* progress = GameState::TryGet<Core::Controller::ProgressController>();
    if (!progress) co_return;
    const std::string restaurant = progress->CurrentEpisode();
    std::string pack;
    if (auto* defs = GameState::TryGet<Core::Controller::DefsController>())
        if (const auto info = defs->RestaurantInfo(restaurant)) pack = info->MetaBackgroundId;
    auto loading = Upgrades::RoomBackgroundBundlesDownloader::Instance().GetBackgroundSpriteSetupAsync(restaurant);
    const auto setup = co_await loading;
    if (!self) co_return;
    _done = true;
    if (!setup) {
        Log::TraceError(MetaArtTag, "Background setup for '" + restaurant + "' not found in bundle!");
        co_return;
    }
    const auto normal = setup->GetNormalBackground(pack);
    const auto prestige = setup->GetPrestigeBackground(pack);
    if (normal) {
        Put(NormalBackground, normal);
        Put(DesktopBlurBackNormalRoot, normal);
    } else {
        Log::TraceError(MetaArtTag, "Normal background for '" + restaurant + "' not found in setup!");
    }
    if (prestige) {
        Put(PrestigeBackground, prestige);
        Put(DesktopBlurBackPrestigeRoot, prestige);
    } else {
        Log::TraceError(MetaArtTag, "Prestige background for '" + restaurant + "' not found in setup!");
    }
}

}  // namespace Dozered::Meta::Scene
