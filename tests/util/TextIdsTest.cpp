#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

// Every text id the program's windows and views name in their code has a
// non-empty text in each built-in language. A missing one shows the player
// "---" or the raw id.
namespace {

namespace fs = std::filesystem;

std::string Read(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// Calls back with the first group of each match of the pattern in the program's
// own sources (outside the tests and the build), and the file it is in.
template <typename Callback>
void ForEachMatch(const fs::path& root, const std::regex& pattern, Callback callback) {
    for (const auto& top : fs::directory_iterator(root)) {
        const std::string name = top.path().filename().string();
        if (!top.is_directory() || name == "tests" || name == "build" || name.starts_with(".")) continue;
        for (const auto& entry : fs::recursive_directory_iterator(top.path())) {
            const auto ext = entry.path().extension();
            if (!entry.is_regular_file() || (ext != ".cpp" && ext != ".h")) continue;
            const std::string text = Read(entry.path());
            for (std::sregex_iterator it(text.begin(), text.end(), pattern), end; it != end; ++it)
                callback((*it)[1].str(), fs::relative(entry.path(), root).string());
        }
    }
}

// The text ids of the sources outside the tests: string literals under the
// windows', views' and kitchen's prefixes, with the files that name them.
std::map<std::string, std::set<std::string>> TextIdsInSources(const fs::path& root) {
    static const std::regex literal(R"re("((?:Windows|UI|Kitchen)\.[A-Za-z0-9_.{}]+)")re");
    std::map<std::string, std::set<std::string>> ids;
    ForEachMatch(root, literal, [&](const std::string& match, const std::string& file) { ids[match].insert(file); });
    return ids;
}

std::map<std::string, std::string> Texts(const fs::path& file) {
    static const std::regex entry(R"re(<locale id="([^"]+)" text="([^"]*)")re");
    const std::string text = Read(file);
    std::map<std::string, std::string> texts;
    for (std::sregex_iterator it(text.begin(), text.end(), entry), end; it != end; ++it) texts[(*it)[1]] = (*it)[2];
    return texts;
}

std::vector<std::string> Boosters() {
    return {"KingsFeast", "NonStickShield", "KitchenKnight", "AdditionalTime", "AdditionalVisitors",
            "CompleteAllOrders", "SweetDreams", "TrashCan", "OrlaneLevel"};
}

std::vector<std::string> Restaurants(const fs::path& balance) {
    static const std::regex kitchen("KitchenConfig_([A-Za-z0-9]+)\\.xml");
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(balance)) {
        std::smatch m;
        const std::string file = entry.path().filename().string();
        if (std::regex_match(file, m, kitchen)) names.push_back(m[1]);
    }
    return names;
}

// Every upgrade of every restaurant's kitchen, by name: the upgrades window names each.
std::vector<std::string> Upgrades(const fs::path& balance) {
    static const std::regex upgrade("<upgrade name=\"([A-Za-z0-9]+)\"");
    std::set<std::string> names;
    for (const auto& restaurant : Restaurants(balance)) {
        std::ifstream in(balance / ("KitchenConfig_" + restaurant + ".xml"));
        const std::string text{std::istreambuf_iterator<char>(in), {}};
        for (std::sregex_iterator m(text.begin(), text.end(), upgrade), end; m != end; ++m) names.insert((*m)[1]);
    }
    return {names.begin(), names.end()};
}

TEST(TextIdsTest, EveryTextIdOfTheWindowsAndViewsHasItsTextInEachLanguage) {
    const fs::path root = HM_SOURCE_DIR;
    const auto ids = TextIdsInSources(root);
    ASSERT_GT(ids.size(), 50u) << "the scan found no text ids under " << root;

    // The ids made from a prefix and a name: the names the player meets.
    std::map<std::string, std::vector<std::string>> families{
        {"Kitchen.KitchenName.", Restaurants(root / "resources/Configs/Balance")},
        {"UI.Meta.BottomBar.Label.{0}", {"Main", "Leaderboards", "Upgrades", "Collections", "Teams"}},
        {"Windows.UpgradeWindow.{0}", {"Portions", "Speed", "Cost", "CostPercent"}},
        {"Windows.UpgradeWindow.Names.{0}", Upgrades(root / "resources/Configs/Balance")},
        {"Windows.LoadingWindow.{0}", {"Megabytes", "Kilobytes"}},
        {"Windows.LoadingWindow.Advices.Advice_{0}", {"0"}},
        // The boosters a player can own, on the kitchen's buttons and in the booster windows.
        {"Windows.ShopWindow.Boosters.{0}.Name", Boosters()},
        {"Windows.ShopWindow.Boosters.{0}.Description", Boosters()},
    };
    ASSERT_FALSE(families["Kitchen.KitchenName."].empty());
    std::set<std::string> wanted;
    for (const auto& [id, files] : ids) {
        const bool templated = id.find('{') != std::string::npos || id.back() == '.' || id.back() == '_';
        if (!templated) {
            wanted.insert(id);
            continue;
        }
        auto family = families.find(id);
        if (family == families.end() && id.find('{') == std::string::npos) family = families.find(id + "{0}");
        // Other families are checked by their prefix: some text must start with it.
        if (family == families.end()) continue;
        const std::string pattern = family->first.find("{0}") == std::string::npos ? family->first + "{0}" : family->first;
        for (const auto& name : family->second)
            wanted.insert(std::regex_replace(pattern, std::regex("\\{0\\}"), name));
    }

    for (const char* language : {"English", "German", "Russian"}) {
        const auto texts = Texts(root / "resources/Configs/Locales" / (std::string("LocaleConfig_") + language + ".xml"));
        ASSERT_FALSE(texts.empty()) << language;
        for (const auto& id : wanted) {
            const auto it = texts.find(id);
            const auto named = ids.find(id);
            EXPECT_TRUE(it != texts.end() && !it->second.empty())
                << language << " has no text for " << id
                << (named != ids.end() ? " (named in " + *named->second.begin() + ")" : std::string());
        }
        for (const auto& [id, files] : ids) {
            const auto brace = id.find('{');
            if (brace == std::string::npos) continue;
            const std::string prefix = id.substr(0, brace);
            const auto at = texts.lower_bound(prefix);
            EXPECT_TRUE(at != texts.end() && at->first.starts_with(prefix))
                << language << " has no text of the family " << id << " (named in " << *files.begin() << ")";
        }
    }
}

// Every step of a configured tutorial that shows its bubble has the bubble's
// text ("Tutorials.{restaurant}.{tutorial}.Step_{n}") in each language: each
// restaurant's tutorials are taught in the player's words.
TEST(TextIdsTest, EveryConfiguredTutorialStepWithABubbleHasItsTextInEachLanguage) {
    const fs::path root = HM_SOURCE_DIR;
    const fs::path resources = root / "resources";
    static const std::regex tutorial(R"re(<tutorial name="([^"]+)" restaurant="([^"]+)")re");
    const std::string config = Read(resources / "Configs/Tutorials/TutorialsConfig.xml");
    std::set<std::pair<std::string, std::string>> tutorials;
    for (std::sregex_iterator it(config.begin(), config.end(), tutorial), end; it != end; ++it)
        tutorials.insert({(*it)[1].str(), (*it)[2].str()});
    ASSERT_GT(tutorials.size(), 10u);
    EXPECT_TRUE(tutorials.contains({"PancakesFirstPlay", "Pancakes"}));
    std::vector<std::string> wanted;
    for (const auto& [name, restaurant] : tutorials) {
        const fs::path steps = resources / "BuiltInBundles/tutorials" / (name + ".json");
        ASSERT_TRUE(fs::exists(steps)) << name << " has no step settings";
        const auto settings = nlohmann::json::parse(Read(steps));
        int index = 0;
        for (const auto& step : settings.at("TutorialSteps")) {
            if (step.value("Bubble", nlohmann::json::object()).value("Enable", false))
                wanted.push_back("Tutorials." + restaurant + "." + name + ".Step_" + std::to_string(index));
            ++index;
        }
    }
    for (const char* language : {"English", "German", "Russian"}) {
        const auto texts = Texts(resources / "Configs/Locales" / (std::string("LocaleConfig_") + language + ".xml"));
        for (const auto& id : wanted) {
            const auto it = texts.find(id);
            EXPECT_TRUE(it != texts.end() && !it->second.empty()) << language << " has no text for " << id;
        }
    }
}

}  // namespace

namespace {

// Every sound of the group "Common" the code names is in the built-in sound
// configuration, and every configured sound of the built-in bundles is made
// by the sound generator: none is looked up in vain while the game runs.
TEST(BuiltInSoundsTest, EverySoundTheCodeNamesIsConfiguredAndMade) {
    const fs::path root = HM_SOURCE_DIR;
    static const std::regex named(R"re((?:SoundId>?[({]|Sound[A-Za-z]*\{)"([A-Za-z0-9_]+)", *"Common")re");
    std::map<std::string, std::string> sounds;
    ForEachMatch(root, named, [&](const std::string& match, const std::string& file) { sounds.emplace(match, file); });
    ASSERT_GT(sounds.size(), 5u);
    const std::string config = Read(root / "resources/Configs/Main/SoundConfig.xml");
    static const std::regex entry(R"re(<sound id="([^"]+)" group="Common" bundle_name="([^"]+)" asset_name="([^"]+)")re");
    std::set<std::string> configured;
    std::set<std::string> assets;
    for (std::sregex_iterator it(config.begin(), config.end(), entry), end; it != end; ++it) {
        configured.insert((*it)[1]);
        assets.insert((*it)[2].str() + " " + (*it)[3].str());
    }
    for (const auto& [sound, file] : sounds)
        EXPECT_TRUE(configured.contains(sound)) << "no configured sound (Common, " << sound << ") named in " << file;
    const std::string made = Read(root / "tools/soundgen/BuiltInSounds.txt");
    for (const auto& asset : assets)
        EXPECT_NE(made.find("\n" + asset + " "), std::string::npos) << "the sound generator makes no " << asset;
}

}  // namespace
