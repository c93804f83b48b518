/*
 * Brings up the archeology event scene in two stages: managers and components first, then the
 * views in a coroutine that may wait for a bundle download. Init registers the managers before the
 * components run and ends by starting InitViews, whose task the starter keeps. InitViews applies
 * the art, hands the controller's archeology core to the views that still exist, sorts the sprites
 * and sets the ready flag last.
 */
#include "game/starter/ArcheologyEventStarter.h"

#include <memory>

#include "content/bundles/IBundleWrapper.h"
#include "content/tracks/TrackLoaders.h"
#include "core/context/HearthmereContext.h"
#include "economy/manager/CurrencyManager.h"
#include "events/archeology/controller/ArcheologyEventController.h"
#include "events/archeology/scene/ArcheologySceneAssembler.h"
#include "events/archeology/view/BaseArcheologyViewComponent.h"
#include "foundation/logging/Log.h"
#include "ui/orderers/GraphicsOrderer.h"

namespace Dozered::Core::Starter {

using Behaviour::Archeology::ArcheologySceneAssembler;

void ArcheologyEventStarter::Init() {
    CommonStarter::Init();
    InitManagers();
    InitComponents();
    PostInitComponents();
    _initViews = InitViews();
}

void ArcheologyEventStarter::InitManagers() {
    CommonStarter::InitManagers();
    Register(std::make_shared<::Dozered::Manager::CurrencyManager>());
}

engine::Task<> ArcheologyEventStarter::InitViews() {
    // The event scene loads only once its art is ready; this takes it out of the bundle.
    std::shared_ptr<QF::Bundles::IBundleWrapper> bundle;
    try {
        const auto loaders = Context::HearthmereContext::Instance().Get<Bundles::TrackBundlesLoaders>();
        if (auto loader = Bundles::TrackLoaders::Get(loaders.get(), Bundles::BundleTrack::Default)) {
            auto download = loader->DownloadBundle(ArcheologySceneAssembler::CommonBundleName);
            bundle = co_await download;
        }
    } catch (...) {
        // A failed download is only logged: bundle stays null, the art is skipped, and the views
        // are still initialised.
        StarterBringUp::LogComponentException(std::current_exception());
    }
    if (bundle) ArcheologySceneAssembler::ApplyArt(*bundle);
    auto* controller = State::GameState::TryGet<Controller::ArcheologyEventController>();
    auto* view = ArcheologySceneAssembler::Current();
    // Without the controller or the scene's view, the ready flag stays false and no sprites are
    // sorted.
    if (!controller || !view) co_return;
    for (const auto& handle : view->Views) {
        auto* component = handle.Get();
        if (!component) continue;
        // Caught per view, so one that throws does not keep the core from the views after it.
        try {
            component->Init(&controller->ArcheologySystem());
        } catch (...) {
            StarterBringUp::LogComponentException(std::current_exception());
        }
    }
    GraphicsOrderer = view->GraphicsOrderer;
    if (auto* orderer = GraphicsOrderer.Get()) orderer->ReorderSprites();
    _ready = true;
}

}  // namespace Dozered::Core::Starter
