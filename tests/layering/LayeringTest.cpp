/*
 * Holds the layer order and the libraries' CMakeLists.txt files against the sources in two ways.
 * Tests on HM_SOURCE_DIR expect no finding in the real tree; the others write a small tree below a
 * testkit::TempDir and expect known findings, so a check that stopped finding anything would fail
 * there. The include checks compare paths as text, so a written tree may include headers it does
 * not hold. Directory iteration has no fixed order, so findings are sorted before they are read by
 * index, after an ASSERT on their count that ends the test early. The Describe overloads make the
 * failure messages.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <optional>
#include <set>
#include <sstream>
#include <tuple>

#include "tests/layering/LayerNames.h"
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

// Creates the missing parent folders first, since an ofstream makes none. A file already there is
// replaced, which the circle test relies on for its second round. The stream is a temporary, so
// the text is flushed and closed when the statement ends, before a check reads the file.
void Write(const fs::path& path, const std::string& text) {
    fs::create_directories(path.parent_path());
    std::ofstream(path) << text;
}

// A file or an include without a layer is passed over here, so this result says something about
// the whole tree only together with the next test.
TEST(LayeringTest, EveryIncludeOfTheSourcesPointsDownTheLayerOrder) {
    const auto upward = layering::FindUpwardIncludes(HM_SOURCE_DIR);
    EXPECT_TRUE(upward.empty()) << Describe(upward);
}

// FindUpwardIncludes skips files that have no layer. Without this test a new top folder could
// include anything and still pass.
TEST(LayeringTest, EverySourceFolderHasALayer) {
    EXPECT_EQ(layering::FoldersWithoutLayer(HM_SOURCE_DIR), std::vector<std::string>{});
}

// The tree mixes includes that must pass with two that must not, so the count below catches a
// check that reports too much as well as one that reports too little.
TEST(LayeringTest, AnIncludeUpTheOrderIsReportedWithItsFileAndLine) {
    testkit::TempDir root;
    Write(root.Path() / "engine/core/Engine.h", "#pragma once\n#include <vector>\n#include \"engine/core/Time.h\"\n");
    Write(root.Path() / "engine/audio/Mixer.cpp", "#include \"engine/core/Engine.h\"\n");
    Write(root.Path() / "core/state/GameState.cpp",
          "#include \"core/state/GameState.h\"\n  #  include \"game/state/Table.h\"\n");
    // This include points down, from rank 2 to rank 0, and passes.
    Write(root.Path() / "foundation/Log.h", "#include \"engine/input/Touch.h\"\n");
    // app has the highest rank, but files below tests are not visited at all.
    Write(root.Path() / "tests/core/Any.cpp", "#include \"app/Main.h\"\n");
    // config and core both have rank 2, and only a strictly higher rank is reported.
    Write(root.Path() / "config/controller/DefsController.cpp", "#include \"core/state/GameState.h\"\n");
    Write(root.Path() / "kitchen/play/Place.cpp", "#include \"kitchen/level/Progress.h\"\n#include \"meta/Upgrades.h\"\n");
    // One feature including another is left to the libraries' names (the features share a layer).
    Write(root.Path() / "economy/Booster.h",
          "#include \"values/LevelId.h\"\n#include \"kitchen/play/Visitors.h\"\n#include \"game/Game.h\"\n");

    auto upward = layering::FindUpwardIncludes(root.Path());

    ASSERT_EQ(upward.size(), 2u) << Describe(upward);
    // Each file has one finding, so the file name alone fixes the order.
    std::sort(upward.begin(), upward.end(), [](const auto& a, const auto& b) { return a.file < b.file; });
    EXPECT_EQ(upward[0].file, "core/state/GameState.cpp");
    EXPECT_EQ(upward[0].line, 2);
    EXPECT_EQ(upward[0].included, "game/state/Table.h");
    EXPECT_EQ(upward[0].fileLayer, "framework");
    EXPECT_EQ(upward[0].includedLayer, "composition");
    EXPECT_EQ(upward[1].file, "economy/Booster.h");
    EXPECT_EQ(upward[1].line, 3);
    EXPECT_EQ(upward[1].fileLayer, "economy");
    EXPECT_EQ(upward[1].includedLayer, "composition");
}

// Folders may nest across layers: ui/popups/MetaPopupsManager.h lies below both "ui" and
// "ui/popups", and the longer one makes it "meta popups". A lookup that took the first match would
// stop at "shared windows".
TEST(LayeringTest, TheLongestFolderDecidesTheLayer) {
    const std::pair<const char*, const char*> cases[] = {
        {"engine/core/Engine.h", "engine"},
        {"engine/tween/Tween.h", "engine"},
        {"progress/controller/LevelController.h", "progress"},
        {"ui/windows/CommonWindowsHelper.h", "shared windows"},
        {"ui/popups/MetaPopupsManager.h", "meta popups"},
        {"events/archeology/controller/ArcheologySystem.h", "live events"},
        {"events/controller/TournamentController.h", "live events"},
        {"kitchen/play/visitors/VisitorsManager.h", "kitchen"},
        {"kitchen/level/manager/LevelProcessManager.h", "kitchen"},
        {"kitchen/level/flows/LevelEndPorts.h", "kitchen"},
        {"kitchen/windows/start/StartLevelWindow.h", "kitchen"},
        {"economy/ui/rewards/RewardWindow.h", "economy"},
        {"economy/manager/BoosterManager.h", "economy"},
        {"meta/ui/MetaSceneView.h", "meta screen"},
        {"shop/ui/OfferWindow.h", "shop windows"},
        {"config/model/LevelInfo.h", "framework"},
        {"config/controller/DefsController.h", "framework"},
        {"analytics/client/GameAnalytics.h", "framework"},
        {"util/sound/SoundHelper.h", "framework"},
        {"tutorial/controller/TutorialsController.h", "tutorials"},
        {"content/loading/LoadingService.h", "framework"},
        {"analytics/game/GameAnalyticsEvents.h", "game analytics"},
        {"values/LevelId.h", "framework"},
    };
    // The optional is read without a check, so every path in the table must have a layer.
    for (const auto& [path, layer] : cases) EXPECT_EQ(layering::LayerOf(path)->name, layer) << path;
    // "game" is a prefix of "gamer" but no folder above it, because the next character must be a
    // slash.
    EXPECT_FALSE(layering::LayerOf("gamer/Thing.h"));
    EXPECT_FALSE(layering::LayerOf("README.md"));
}

TEST(LayeringTest, TheLayersStandInTheOrderEngineFrameworkFeaturesGameProgram) {
    const auto& order = layering::LayerOrder();
    ASSERT_FALSE(order.empty());
    // Equal neighbours are allowed because several entries share rank 3; only a drop in rank
    // fails.
    for (size_t i = 1; i < order.size(); ++i) EXPECT_GE(order[i].rank, order[i - 1].rank) << order[i].name;
    EXPECT_EQ(layering::LayerOf("engine/core/Engine.h")->rank, 0);
    EXPECT_LT(layering::LayerOf("core/state/GameState.h")->rank, layering::LayerOf("economy/Any.h")->rank);
    // The last two entries are fixed by name, so a layer added at the end of the list has to
    // change these lines too.
    EXPECT_EQ(order[order.size() - 2].name, "composition");
    EXPECT_EQ(order.back().name, "program");
}

// core has a layer and bench is never visited, which leaves one name. The result holds the top
// folder, not the file.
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

// Unlike the rank comparison, this also covers includes between libraries of the same layer.
TEST(LayeringTest, EveryLibraryNamesTheLibrariesItIncludes) {
    const auto undeclared = layering::FindUndeclaredIncludes(HM_SOURCE_DIR);
    EXPECT_TRUE(undeclared.empty()) << Describe(undeclared);
}

// The tree covers the ways a folder gets its library: a plain call, FOLDERS, EXCLUDE and a nested
// CMakeLists.txt.
TEST(LayeringTest, AnIncludeOfALibraryNotNamedIsReported) {
    testkit::TempDir root;
    Write(root.Path() / "engine/core/CMakeLists.txt", "hm_add_library(engine_core)\n");
    Write(root.Path() / "engine/core/Engine.h", "#pragma once\n");
    Write(root.Path() / "core/CMakeLists.txt",
          "# The game state.\nhm_add_library(core\n  DEPS engine values # not foundation\n  PRIVATE_DEPS config)\n");
    Write(root.Path() / "core/state/GameState.cpp",
          "#include \"core/state/GameState.h\"\n#include \"engine/core/Engine.h\"\n#include \"config/model/Defs.h\"\n"
          "#include \"foundation/Log.h\"\n#include <vector>\n");
    // With FOLDERS, config owns config/model and config/codecs but not config/controller, which
    // the next file gives to config_state.
    Write(root.Path() / "config/CMakeLists.txt", "hm_add_library(config FOLDERS model codecs)\n");
    Write(root.Path() / "config/controller/CMakeLists.txt", "hm_add_library(config_state DEPS core config)\n");
    // config_state names config, but not the other way round, so this include is reported: a name
    // counts in one direction only.
    Write(root.Path() / "config/model/Defs.h", "#include \"config/controller/Defs.h\"\n");
    Write(root.Path() / "foundation/CMakeLists.txt", "hm_add_library(foundation EXCLUDE generated)\n");
    Write(root.Path() / "foundation/Log.h", "#pragma once\n");
    // The excluded folder belongs to no library, so its include of core is not checked, although
    // foundation does not name core.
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

TEST(LayeringTest, TheLibrariesNameOneAnotherWithoutACycle) {
    const auto cycle = layering::FindLibraryCycle(layering::ReadLibraries(HM_SOURCE_DIR));
    std::ostringstream out;
    for (const auto& library : cycle) out << library << " ";
    EXPECT_TRUE(cycle.empty()) << "the libraries name one another in a circle: " << out.str();
}

// The features share one layer; the list names them in the order their libraries name
// one another, so a library stands after every library it names.
TEST(LayeringTest, TheListNamesEveryLibraryAfterTheLibrariesItNames) {
    // A place in the list is finer than a rank: two features both have rank 3 but stand at
    // different indexes, and these are compared below.
    const auto libraries = layering::ReadLibraries(HM_SOURCE_DIR);
    const auto& order = layering::LayerOrder();
    // LayerOf matches only paths below a folder, so a made-up file name is added to the folder. It
    // returns a copy of the layer, which is found again by its name; layer names must therefore be
    // unique.
    const auto position = [&](const std::string& folder) -> std::optional<size_t> {
        const auto layer = layering::LayerOf(folder + "/Any.h");
        if (!layer) return std::nullopt;
        for (size_t i = 0; i < order.size(); ++i)
            if (order[i].name == layer->name) return i;
        return std::nullopt;
    };
    // A set, because a library with several folders can give the same message more than once.
    std::set<std::string> wrong;
    for (const auto& [folder, library] : libraries.folders) {
        const auto at = position(folder);
        const auto declared = libraries.declared.find(library);
        // Excluded folders, folders without a layer and libraries without a call of their own have
        // nothing to compare.
        if (library.empty() || !at || declared == libraries.declared.end()) continue;
        for (const auto& [namedFolder, named] : libraries.folders) {
            if (named.empty() || named == library || declared->second.count(named) == 0) continue;
            const auto namedAt = position(namedFolder);
            // Libraries of one entry, such as core and config in "framework", have equal positions
            // and pass here; a circle among them is left to FindLibraryCycle.
            if (namedAt && *namedAt > *at)
                wrong.insert(library + " (" + order[*at].name + ") names " + named + " (" + order[*namedAt].name +
                             "), which the list puts after it");
        }
    }
    EXPECT_EQ(wrong, std::set<std::string>{});
}

TEST(LayeringTest, ACircleOfNamedLibrariesIsReported) {
    testkit::TempDir root;
    Write(root.Path() / "foundation/CMakeLists.txt", "hm_add_library(foundation DEPS engine)\n");
    // Two calls in one file: the first excludes controller from config, the second builds it as
    // config_state.
    Write(root.Path() / "config/CMakeLists.txt",
          "hm_add_library(config EXCLUDE controller DEPS foundation)\n"
          "hm_add_library(config_state FOLDERS controller DEPS config core)\n");
    Write(root.Path() / "core/CMakeLists.txt", "hm_add_library(core DEPS foundation config_state)\n");
    // The search starts in name order. config ends at foundation, whose engine has no call here
    // and is passed over; config_state then leads to core and back to itself.
    EXPECT_EQ(layering::FindLibraryCycle(layering::ReadLibraries(root.Path())),
              (std::vector<std::string>{"config_state", "core", "config_state"}));

    // core now names config instead of config_state. config_state still names both, but nothing
    // leads back to it.
    Write(root.Path() / "core/CMakeLists.txt", "hm_add_library(core DEPS foundation config)\n");
    EXPECT_EQ(layering::FindLibraryCycle(layering::ReadLibraries(root.Path())), std::vector<std::string>{});
}

std::string Describe(const std::vector<layering::ForeignName>& names) {
    std::ostringstream out;
    for (const auto& name : names)
        out << name.file << ":" << name.line << ": " << layering::KindName(name.kind) << " of " << name.name << " ("
            << name.library << " names a class of " << name.nameLibrary << " without including it)\n";
    return out.str();
}

TEST(LayeringTest, EveryClassOfAnotherLibraryIsNamedThroughItsHeader) {
    const auto foreign = layering::FindForeignNames(HM_SOURCE_DIR);
    EXPECT_TRUE(foreign.empty()) << Describe(foreign);
}

TEST(LayeringTest, AForwardDeclarationAFriendOrAMemberOfAnotherLibrarysClassIsReported) {
    testkit::TempDir root;
    // The names form a chain: game names kitchen, kitchen names core, core names foundation. None
    // leads back up, so core and kitchen may not declare a class of game.
    Write(root.Path() / "core/CMakeLists.txt", "hm_add_library(core DEPS foundation)\n");
    Write(root.Path() / "foundation/CMakeLists.txt", "hm_add_library(foundation)\n");
    Write(root.Path() / "kitchen/CMakeLists.txt", "hm_add_library(kitchen DEPS core)\n");
    Write(root.Path() / "game/CMakeLists.txt", "hm_add_library(game DEPS kitchen)\n");
    Write(root.Path() / "foundation/Log.h", "#pragma once\nnamespace QF { class Log { public: void Write(); }; }\n");
    Write(root.Path() / "core/state/GameState.h",
          "#pragma once\n"
          "namespace QF { class Log; }              // a library it names: fine\n"
          "namespace Dozered::Game { class Table; }\n"
          "namespace Dozered::Core::State {\n"
          "class UnsaveGroup;                       // its own: fine\n"
          "template <class T> struct Registry {};\n"
          "class GameState final : public Registry<int> {\n"
          "public:\n"
          "    void AddControllers();\n"
          "    // class Commented;\n"
          "    friend class ::Dozered::Game::Table;\n"
          "    struct Entry { int x; };\n"
          "};\n"
          "class UnsaveGroup { friend class GameState; };\n"
          "}\n");
    // A member defined within the class's own library is fine.
    Write(root.Path() / "core/state/GameState.cpp",
          "#include \"core/state/GameState.h\"\n"
          "namespace Dozered::Core::State {\nvoid GameState::AddControllers() {}\n}\n");
    Write(root.Path() / "kitchen/Place.h",
          "#pragma once\nnamespace Dozered::Game { struct Starter; }\n"
          "namespace Dozered::Kitchen { class Place { public: void Run(); }; }\n");
    Write(root.Path() / "game/Table.h", "#pragma once\nnamespace Dozered::Game { class Table {}; struct Starter {}; }\n");
    Write(root.Path() / "game/Table.cpp",
          "#include \"game/Table.h\"\n"
          "namespace Dozered::Core::State {\n"
          "void GameState::AddControllers() {\n  const char* text = \"class Hidden;\";\n}\n"
          "}\n"
          "namespace Dozered {\n"
          "const bool installed = Kitchen::Place::Install([] { return true; });\n"
          "template <> void Core::State::Registry<int>::Clear() {}\n"
          "void Kitchen::Place::Run() {}\n"
          "}\n");

    auto foreign = layering::FindForeignNames(root.Path());

    // Two of the files have two findings each, so the line is needed to fix the order.
    std::sort(foreign.begin(), foreign.end(),
              [](const auto& a, const auto& b) { return std::tie(a.file, a.line) < std::tie(b.file, b.line); });
    ASSERT_EQ(foreign.size(), 5u) << Describe(foreign);
    EXPECT_EQ(foreign[0].file, "core/state/GameState.h");
    EXPECT_EQ(foreign[0].line, 3);
    EXPECT_EQ(foreign[0].kind, layering::ForeignName::Kind::ForwardDeclaration);
    EXPECT_EQ(foreign[0].name, "Dozered::Game::Table");
    EXPECT_EQ(foreign[0].nameLibrary, "game");
    EXPECT_EQ(foreign[1].line, 11);
    EXPECT_EQ(foreign[1].kind, layering::ForeignName::Kind::Friend);
    EXPECT_EQ(foreign[2].file, "game/Table.cpp");
    EXPECT_EQ(foreign[2].line, 3);
    EXPECT_EQ(foreign[2].kind, layering::ForeignName::Kind::MemberDefinition);
    EXPECT_EQ(foreign[2].name, "Dozered::Core::State::GameState");
    EXPECT_EQ(foreign[2].nameLibrary, "core");
    EXPECT_EQ(foreign[3].line, 10);
    EXPECT_EQ(foreign[3].name, "Dozered::Kitchen::Place");
    EXPECT_EQ(foreign[4].file, "kitchen/Place.h");
    EXPECT_EQ(foreign[4].name, "Dozered::Game::Starter");

    // A pair the caller leaves out is not reported.
    const auto allowed = layering::FindForeignNames(root.Path(), {"kitchen/Place.h:*", "game/Table.cpp:Dozered::Kitchen::Place"});
    // The first entry drops the one finding of kitchen/Place.h, the second only Place in
    // game/Table.cpp. The GameState definition in that file stays, so 5 - 2 = 3.
    EXPECT_EQ(allowed.size(), 3u) << Describe(allowed);
}

}  // namespace
