#include "tests/layering/LayerOrder.h"

#include <fstream>
#include <regex>
#include <set>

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
    static const std::vector<Layer> order{
        {0, "engine", {"engine"}},
        // The engine's core (objects, frame loop, coroutines, device, files, web, bundles) and, over it,
        // the modules that present a frame: drawing, UI, input, audio, tweens, animation and the one
        // module that speaks to SDL2.
        {1, "engine modules",
         {"engine/audio", "engine/tween", "engine/input", "engine/anim", "engine/render", "engine/ui", "engine/sdl"}},
        {2, "vendor stand-ins", {"platform"}},
        {3, "foundation", {"foundation"}},
        {4, "sign-in", {"auth"}},
        // Ids, scene and handler types, log tags and build settings that every layer above speaks.
        {5, "value types", {"values"}},
        // Mapper, codecs, packs, the configuration model and its access.
        {6, "configuration framework", {"config"}},
        // The game state, its controller and manager bases, the application context.
        {7, "game state", {"core"}},
        // The game's analytics client and its platform services; every subsystem above records through it.
        {8, "analytics", {"analytics"}},
        // The tutorials' records; they read the level progress through the game state.
        {9, "tutorials", {"tutorial"}},
        // Bundles, content tracks, the CDN and the loading service.
        {10, "content delivery", {"content"}},
        // The controllers over configurations, the A/B tests and the building of the configuration loader.
        {11, "configuration controllers", {"config/controller", "config/abtests", "config/loading"}},
        // Sound, localisation, tweens and the other engine-side utilities of the views.
        {12, "game utilities", {"util"}},
        // Sign-in, cloud save and the player's profile.
        {13, "account", {"account"}},
        // The shared windows, views and HUD; what they need of the subsystems above comes through
        // ports the game sets (the pending rewards, the pause window).
        {14, "shared windows", {"ui"}},
        // Currencies, lives, boosters and rewards; the level they act on answers through ports.
        {15, "economy", {"economy"}},
        // The level rules: progress, starting and finishing a level, its processors and flows.
        {16, "level rules", {"kitchen", "kitchen/level"}},
        // The restaurant upgrades and the meta managers; they read the kitchen's configuration and progress.
        {17, "meta screens", {"meta"}},
        {18, "archeology event", {"events/archeology"}},
        {19, "shop", {"shop"}},
        {20, "ads", {"ads"}},
        {21, "live events", {"events"}},
        // The economy's windows ask the ads, the level flow and the running level; its flights land on the meta HUD.
        {22, "economy windows", {"economy/ui/boosters", "economy/ui/dialogs", "economy/ui/flying", "economy/ui/lives",
                                     "economy/ui/rewards"}},
        // The meta scene's pages, HUD and play button show the shop, the events and the level.
        {23, "meta scene", {"meta/hud", "meta/scene", "meta/ui"}},
        // The offer windows and their views show the HUD's coin counter beside the offer; nothing below opens
        // them but through the shared windows' openers and the purchase manager's windows port.
        {23, "shop windows", {"shop/ui"}},
        // The meta screen's popups ask the events, offers, rate dialog and progress whether to show.
        {24, "meta popups", {"ui/popups"}},
        // The windows around a kitchen level, the playable kitchen over them and its views.
        {25, "kitchen windows", {"kitchen/windows"}},
        {26, "kitchen play", {"kitchen/play"}},
        {27, "kitchen views", {"kitchen/view"}},
        // The analytics of the game's subsystems, over every subsystem they report on.
        {28, "game analytics", {"analytics/game"}},
        {29, "composition", {"game"}},
        {30, "program", {"app"}},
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
