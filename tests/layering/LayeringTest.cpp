#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>

#include "tests/layering/LayerOrder.h"
#include "tests/layering/LibraryDeps.h"
#include "tests/support/TempDir.h"

namespace {
namespace fs = std::filesystem;

std::string Describe(const std::vector<layering::UpwardInclude>& includes) {
    std::ostringstream out;
    for (const auto& include : includes)
        out << include.file << ":" << include.line << ": #include \"" << include.included << "\" (" << include.fileLayer
            << " may not include " << include.includedLayer << ", a layer above it)\n";
    return out.str();
}

void Write(const fs::path& path, const std::string& text) {
    fs::create_directories(path.parent_path());
    std::ofstream(path) << text;
}

TEST(LayeringTest, EveryIncludeOfTheSourcesPointsDownTheLayerOrder) {
    const auto upward = layering::FindUpwardIncludes(HM_SOURCE_DIR);
    EXPECT_TRUE(upward.empty()) << Describe(upward);
}

TEST(LayeringTest, EverySourceFolderHasALayer) {
    EXPECT_EQ(layering::FoldersWithoutLayer(HM_SOURCE_DIR), std::vector<std::string>{});
}

TEST(LayeringTest, AnIncludeUpTheOrderIsReportedWithItsFileAndLine) {
    testkit::TempDir root;
    Write(root.Path() / "engine/core/Engine.h", "#pragma once\n#include <vector>\n#include \"engine/core/Time.h\"\n");
    Write(root.Path() / "engine/audio/Mixer.cpp", "#include \"engine/core/Engine.h\"\n");
    Write(root.Path() / "core/state/GameState.cpp",
          "#include \"core/state/GameState.h\"\n  #  include \"game/state/Table.h\"\n");
    Write(root.Path() / "foundation/Log.h", "#include \"engine/input/Touch.h\"\n");
    Write(root.Path() / "tests/core/Any.cpp", "#include \"app/Main.h\"\n");
    Write(root.Path() / "config/controller/DefsController.cpp", "#include \"core/state/GameState.h\"\n");
    Write(root.Path() / "config/model/Level.h", "#include \"values/LevelId.h\"\n#include \"config/controller/Defs.h\"\n");

    auto upward = layering::FindUpwardIncludes(root.Path());

    ASSERT_EQ(upward.size(), 2u) << Describe(upward);
    std::sort(upward.begin(), upward.end(), [](const auto& a, const auto& b) { return a.file < b.file; });
    EXPECT_EQ(upward[0].file, "config/model/Level.h");
    EXPECT_EQ(upward[0].line, 2);
    EXPECT_EQ(upward[0].fileLayer, "configuration framework");
    EXPECT_EQ(upward[0].includedLayer, "configuration controllers");
    EXPECT_EQ(upward[1].file, "core/state/GameState.cpp");
    EXPECT_EQ(upward[1].line, 2);
    EXPECT_EQ(upward[1].included, "game/state/Table.h");
    EXPECT_EQ(upward[1].includedLayer, "composition");
}

TEST(LayeringTest, TheLongestFolderDecidesTheLayer) {
    const std::pair<const char*, const char*> cases[] = {
        {"engine/core/Engine.h", "engine"},
        {"engine/tween/Tween.h", "engine modules"},
        {"kitchen/level/controller/LevelController.h", "level rules"},
        {"ui/windows/CommonWindowsHelper.h", "shared windows"},
        {"ui/popups/MetaPopupsManager.h", "meta popups"},
        {"events/archeology/controller/ArcheologySystem.h", "archeology event"},
        {"events/controller/TournamentController.h", "live events"},
        {"kitchen/play/visitors/VisitorsManager.h", "kitchen play"},
        {"kitchen/windows/start/StartLevelWindow.h", "kitchen windows"},
        {"config/model/LevelInfo.h", "configuration framework"},
        {"config/controller/DefsController.h", "configuration controllers"},
        {"analytics/client/GameAnalytics.h", "analytics"},
        {"util/sound/SoundHelper.h", "game utilities"},
        {"tutorial/controller/TutorialsController.h", "tutorials"},
        {"content/loading/LoadingService.h", "content delivery"},
        {"analytics/game/GameAnalyticsEvents.h", "game analytics"},
        {"values/LevelId.h", "value types"},
    };
    for (const auto& [path, layer] : cases) EXPECT_EQ(layering::LayerOf(path)->name, layer) << path;
    EXPECT_FALSE(layering::LayerOf("gamer/Thing.h"));
    EXPECT_FALSE(layering::LayerOf("README.md"));
}

TEST(LayeringTest, AFolderOutsideTheOrderIsNamed) {
    testkit::TempDir root;
    Write(root.Path() / "newsystem/Thing.cpp", "\n");
    Write(root.Path() / "core/Thing.cpp", "\n");
    Write(root.Path() / "bench/thing_bench.cpp", "\n");
    EXPECT_EQ(layering::FoldersWithoutLayer(root.Path()), std::vector<std::string>{"newsystem"});
}

std::string Describe(const std::vector<layering::UndeclaredInclude>& includes) {
    std::ostringstream out;
    for (const auto& include : includes)
        out << include.file << ":" << include.line << ": #include \"" << include.included << "\" (" << include.library
            << "'s CMakeLists.txt does not name " << include.includedLibrary << ")\n";
    return out.str();
}

TEST(LayeringTest, EveryLibraryNamesTheLibrariesItIncludes) {
    const auto undeclared = layering::FindUndeclaredIncludes(HM_SOURCE_DIR);
    EXPECT_TRUE(undeclared.empty()) << Describe(undeclared);
}

TEST(LayeringTest, AnIncludeOfALibraryNotNamedIsReported) {
    testkit::TempDir root;
    Write(root.Path() / "engine/core/CMakeLists.txt", "hm_add_library(engine_core)\n");
    Write(root.Path() / "engine/core/Engine.h", "#pragma once\n");
    Write(root.Path() / "core/CMakeLists.txt",
          "# The game state.\nhm_add_library(core\n  DEPS engine values # not foundation\n  PRIVATE_DEPS config)\n");
    Write(root.Path() / "core/state/GameState.cpp",
          "#include \"core/state/GameState.h\"\n#include \"engine/core/Engine.h\"\n#include \"config/model/Defs.h\"\n"
          "#include \"foundation/Log.h\"\n#include <vector>\n");
    Write(root.Path() / "config/CMakeLists.txt", "hm_add_library(config FOLDERS model codecs)\n");
    Write(root.Path() / "config/controller/CMakeLists.txt", "hm_add_library(config_state DEPS core config)\n");
    Write(root.Path() / "config/model/Defs.h", "#include \"config/controller/Defs.h\"\n");
    Write(root.Path() / "foundation/CMakeLists.txt", "hm_add_library(foundation EXCLUDE generated)\n");
    Write(root.Path() / "foundation/Log.h", "#pragma once\n");
    Write(root.Path() / "foundation/generated/Table.cpp", "#include \"core/state/GameState.h\"\n");

    auto undeclared = layering::FindUndeclaredIncludes(root.Path());

    std::sort(undeclared.begin(), undeclared.end(), [](const auto& a, const auto& b) { return a.file < b.file; });
    ASSERT_EQ(undeclared.size(), 2u) << Describe(undeclared);
    EXPECT_EQ(undeclared[0].file, "config/model/Defs.h");
    EXPECT_EQ(undeclared[0].library, "config");
    EXPECT_EQ(undeclared[0].includedLibrary, "config_state");
    EXPECT_EQ(undeclared[1].file, "core/state/GameState.cpp");
    EXPECT_EQ(undeclared[1].line, 4);
    EXPECT_EQ(undeclared[1].includedLibrary, "foundation");
}

}  // namespace
