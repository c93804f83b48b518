#include "tests/layering/LayerOrder.h"

#include <fstream>
#include <regex>
#include <set>
#include <sstream>

namespace layering {
namespace fs = std::filesystem;

namespace {

// Folders that hold no library code: what is in them may include anything.
const std::set<std::string>& Unlayered() {
    static const std::set<std::string> folders{"tests", "bench", "tools", "resources", "cmake", "build"};
    return folders;
}

bool IsSource(const fs::path& path) { return path.extension() == ".h" || path.extension() == ".cpp"; }

bool IsUnlayered(const std::string& topFolder) {
    return Unlayered().count(topFolder) != 0 || topFolder.rfind("build", 0) == 0 || topFolder.rfind('.', 0) == 0;
}

template <class Visit>
void ForEachSource(const fs::path& root, Visit&& visit) {
    ForEachLayeredFile(root, [&](const fs::path& file, const std::string& relative) {
        if (IsSource(file)) visit(file, relative);
    });
}

}  // namespace

std::string ReadText(const fs::path& path) {
    std::ifstream in(path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

bool StartsWithFolder(const std::string& path, const std::string& folder) {
    return path.size() > folder.size() && path.compare(0, folder.size(), folder) == 0 && path[folder.size()] == '/';
}

void ForEachLayeredFile(const fs::path& root, const std::function<void(const fs::path&, const std::string&)>& visit) {
    for (const auto& top : fs::directory_iterator(root)) {
        if (!top.is_directory() || IsUnlayered(top.path().filename().string())) continue;
        for (const auto& entry : fs::recursive_directory_iterator(top.path())) {
            if (entry.is_regular_file()) visit(entry.path(), fs::relative(entry.path(), root).generic_string());
        }
    }
}

const std::vector<Layer>& LayerOrder() {
    // One layer may hold several libraries; the libraries of one layer stand in the order
    // their CMakeLists.txt files name one another, which may hold no cycle either
    // (tests/layering checks both).
    static const std::vector<Layer> order{
        // The engine's core (objects, frame loop, coroutines, device, files, web, bundles) and the
        // modules over it that present a frame (`engine/sdl` alone speaks to SDL2).
        {0, "engine", {"engine"}},
        {1, "vendor stand-ins", {"platform"}},
        // Logging, XML and JSON, events and files; sign-in; the value types everything above speaks;
        // the configuration with its controllers, A/B tests and loading; the game state and the
        // application context; the analytics client; content delivery; sound and localisation.
        {2, "framework", {"foundation", "auth", "values", "config", "core", "analytics", "content", "util"}},
        // The features. They share one layer and stand in the order their libraries name one another
        // (each CMakeLists.txt names the libraries it includes, and those names hold no circle), which is
        // the order below: each over the ones it shows or asks.
        {3, "tutorials", {"tutorial"}},
        {3, "shared windows", {"ui"}},
        // The economy with its windows and flights (what they ask of the features above comes through a port).
        {3, "economy", {"economy"}},
        // The progress: the level's controllers (progress, prestige, difficulty, the kitchen's configuration,
        // the level being played); every feature above reads it.
        {3, "progress", {"progress"}},
        // The upgrades (their controller and manager): the kitchen reads them, the meta screen sells them.
        {3, "upgrades", {"upgrades"}},
        // Sign-in, cloud save, the profile and privacy with their windows: the profile, name, settings and
        // login windows show over the shared windows, and the account reads the progress and grants rewards.
        {3, "account", {"account"}},
        // The live events with the archeology event; the shop's freebies read the archeology event.
        {3, "live events", {"events"}},
        {3, "shop", {"shop"}},
        // The ad window module's shared settings and records, and the in-house ad network over them;
        // the ads build the network.
        {3, "ad window", {"ads/window"}},
        {3, "ad network", {"adnetwork"}},
        {3, "ads", {"ads"}},
        // The level's flows and managers, the playable kitchen, its views and the windows around a level.
        {3, "kitchen", {"kitchen"}},
        // The meta screen: its pager and rate dialog, its pages, HUD and play button show the shop, the
        // events and the level.
        {3, "meta screen", {"meta"}},
        // The meta screen's popups ask the events, offers, rate dialog, the pager and progress whether to show.
        {3, "meta popups", {"ui/popups"}},
        // The offer windows show the HUD's coin counter.
        {3, "shop windows", {"shop/ui"}},
        // The analytics of the game's subsystems, over every subsystem they report on.
        {3, "game analytics", {"analytics/game"}},
        // The scripted tutorials stage the kitchen and the meta screen.
        {3, "scripted tutorials", {"tutorial/scripted"}},
        // The developer tools of non-production builds: the debug menus drive every subsystem's cheat hooks.
        {4, "debug tools", {"debug"}},
        {5, "composition", {"game"}},
        {6, "program", {"app"}},
    };
    return order;
}

std::optional<Layer> LayerOf(const std::string& path) {
    std::optional<Layer> found;
    size_t longest = 0;
    for (const Layer& layer : LayerOrder()) {
        for (const std::string& folder : layer.folders) {
            if (StartsWithFolder(path, folder) && folder.size() > longest) {
                longest = folder.size();
                found = layer;
            }
        }
    }
    return found;
}

std::vector<UpwardInclude> FindUpwardIncludes(const fs::path& root) {
    static const std::regex include(R"re(^\s*#\s*include\s*"([^"]+)")re");
    std::vector<UpwardInclude> found;
    ForEachSource(root, [&](const fs::path& file, const std::string& relative) {
        const auto fileLayer = LayerOf(relative);
        if (!fileLayer) return;
        std::ifstream in(file);
        std::string text;
        for (int line = 1; std::getline(in, text); ++line) {
            std::smatch match;
            if (!std::regex_search(text, match, include)) continue;
            const auto includedLayer = LayerOf(match[1].str());
            if (includedLayer && includedLayer->rank > fileLayer->rank)
                found.push_back({relative, line, match[1].str(), fileLayer->name, includedLayer->name});
        }
    });
    return found;
}

std::vector<std::string> FoldersWithoutLayer(const fs::path& root) {
    std::set<std::string> folders;
    ForEachSource(root, [&](const fs::path&, const std::string& relative) {
        if (!LayerOf(relative)) folders.insert(relative.substr(0, relative.find('/')));
    });
    return {folders.begin(), folders.end()};
}

}  // namespace layering
