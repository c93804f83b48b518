/*
 * Makes the notice dialogs known to the engine under their component names and opens the update
 * window. A registered type can then be created from a template by name, and ShowForceUpdateWindow
 * asks for its window by that same name. Register therefore has to run before such a template is
 * read.
 */
#include "economy/ui/dialogs/NoticeDialogTypes.h"

#include <nlohmann/json.hpp>

#include "economy/ui/dialogs/ErrorWindow.h"
#include "economy/ui/dialogs/NoInternetConnectionWindow.h"
#include "economy/ui/dialogs/NoticeWindows.h"
#include "engine/bundles/AssetReaders.h"
#include "engine/core/ComponentRegistry.h"
#include "ui/windows/CommonWindowsHelper.h"

namespace Dozered::Economy::Dialogs {

namespace {

template <typename T>
void RegisterOnce() {
    auto& registry = engine::ComponentRegistry::Instance();
    // Makes repeated calls to Register harmless: a name already present is left as it is.
    if (registry.Has(T::ComponentName)) return;
    registry.Register<T>(T::ComponentName);
    // Their layout is built in; a template lists them without fields.
    engine::AssetReaders::Instance().RegisterFields<T>(T::ComponentName,
                                                       [](T&, const nlohmann::json&, engine::AssetReadContext&) {});
}

}  // namespace

void NoticeDialogTypes::Register() {
    RegisterOnce<ErrorWindow>();
    RegisterOnce<NoInternetConnectionWindow>();
    RegisterOnce<NoDiskSpaceErrorWindow>();
    RegisterOnce<ForceUpdateWindow>();
    RegisterOnce<ExitConfirmationWindow>();
    RegisterOnce<CustomPushRequestWindow>();
}

void NoticeDialogTypes::ShowForceUpdateWindow(const std::string& storeLink, Common::ForceUpdateReason reason,
                                              std::function<void()> onClose) {
    // The initialiser keeps its own copies of the link and the callback, so it does not depend on
    // the caller's references.
    Common::UI::CommonWindowsHelper::ShowWindow(
        Common::UI::WindowType{ForceUpdateWindow::ComponentName},
        [storeLink, reason, onClose = std::move(onClose)](Common::UI::BaseWindow& window) {
            if (auto* update = dynamic_cast<ForceUpdateWindow*>(&window)) update->Setup(storeLink, reason, onClose);
            else Common::UI::CommonWindowsHelper::StandInInit({}, onClose)(window);
        });
}

}  // namespace Dozered::Economy::Dialogs
