#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace Dozered::Common::UI {
class WindowManager;
}

namespace windowtest {

class BuiltInBundles;

// The real window manager over the built-in window bundles, built as the game's
// context builds it.
struct BuiltInWindowManager {
    std::shared_ptr<BuiltInBundles> bundles;
    std::shared_ptr<Dozered::Common::UI::WindowManager> manager;
};

// Packs the named built-in bundles into the folder and serves them, makes the
// titled window's template types known, and builds the manager that the window
// controllers then open their windows through.
BuiltInWindowManager UseBuiltInWindowManager(const std::filesystem::path& folder, const std::vector<std::string>& served);

}  // namespace windowtest
