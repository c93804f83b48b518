/*
 * Builds a window manager over bundles packed into a folder and installs it for the window
 * controllers, creating each piece before the ones that take it.
 */
#include "tests/ui/BuiltInWindowManager.h"

#include "tests/ui/BuiltInWindowBundles.h"
#include "ui/windows/TitledWindow.h"
#include "ui/windows/WindowContentLoader.h"
#include "ui/windows/WindowController.h"
#include "ui/windows/WindowManager.h"
#include "ui/windows/WindowManagerInitializer.h"

namespace windowtest {

BuiltInWindowManager UseBuiltInWindowManager(const std::filesystem::path& folder, const std::vector<std::string>& served) {
    using Dozered::Common::UI::WindowManagerInitializer;
    BuiltInWindowManager built;
    built.bundles = std::make_shared<BuiltInBundles>(folder);
    // A failed ASSERT inside Serve only leaves that call: the test is marked failed, but the loop
    // goes on and a manager is still returned.
    for (const auto& name : served) built.bundles->Serve(name);
    Dozered::Common::UI::TitledWindow::RegisterTemplateTypes();
    auto canvas = WindowManagerInitializer::CreateCanvas();
    auto cache = WindowManagerInitializer::CreateCache(canvas);
    auto loader = std::make_shared<Dozered::Common::UI::WindowContentLoader>(built.bundles, WindowManagerInitializer::CreateSetup(), cache);
    built.manager = WindowManagerInitializer::CreateManager(loader, cache, canvas);
    Dozered::Common::UI::WindowController::UseWindowManager(built.manager);
    return built;
}

}  // namespace windowtest
