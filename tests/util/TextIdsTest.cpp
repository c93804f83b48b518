#include <gtest/gtest.h>

#include <cctype>
#include <cstddef>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "foundation/util/StringExtensions.h"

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

// The places in a text where a record of the shape the tests look for
// starts, read from left to right without overlap (the same places a
// regular expression of that shape finds, without its cost).
bool IsQuoted(char c) { return c != '"'; }
bool IsAlnum(char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; }
bool IsWord(char c) { return IsAlnum(c) || c == '_'; }
bool IsTextIdChar(char c) { return IsWord(c) || c == '.' || c == '{' || c == '}'; }
bool IsLetter(char c) { return std::isalpha(static_cast<unsigned char>(c)) != 0; }

// A field of a record: the longest run of the characters it may hold (at
// least `minimum`), then the text that must follow it.
struct Field {
    bool (*allowed)(char);
    std::size_t minimum;
    std::string_view after;
};

// The end of the longest run of `allowed` characters from `at`.
std::size_t RunEnd(std::string_view text, std::size_t at, bool (*allowed)(char)) {
    while (at < text.size() && allowed(text[at])) ++at;
    return at;
}

// The fields of a record whose fields start at `at`, and the record's end; nothing when none does.
std::optional<std::pair<std::vector<std::string>, std::size_t>> ReadFields(std::string_view text, std::size_t at,
                                                                         const std::vector<Field>& fields) {
    std::vector<std::string> values;
    for (const Field& field : fields) {
        const std::size_t end = RunEnd(text, at, field.allowed);
        if (end - at < field.minimum || !text.substr(end).starts_with(field.after)) return std::nullopt;
        values.emplace_back(text.substr(at, end - at));
        at = end + field.after.size();
    }
    return std::make_pair(std::move(values), at);
}

// Calls back with the fields of each record in `text`: `heads` gives, for a
// position, where the fields of a record starting there may start (in the
// order tried); `accept` may refuse a record's fields.
void ForEachRecord(std::string_view text, const std::function<std::vector<std::size_t>(std::size_t)>& heads,
                   const std::vector<Field>& fields, const std::function<void(const std::vector<std::string>&)>& callback,
                   const std::function<bool(const std::vector<std::string>&)>& accept = nullptr) {
    std::size_t at = 0;
    while (at < text.size()) {
        std::optional<std::pair<std::vector<std::string>, std::size_t>> found;
        for (const std::size_t start : heads(at)) {
            found = ReadFields(text, start, fields);
            if (found && (!accept || accept(found->first))) break;
            found.reset();
        }
        if (!found) {
            ++at;
            continue;
        }
        callback(found->first);
        at = found->second > at ? found->second : at + 1;
    }
}

// A head of literal text: a record starts where `literal` is.
std::function<std::vector<std::size_t>(std::size_t)> Literal(std::string_view text, std::string literal) {
    return [text, literal = std::move(literal)](std::size_t at) -> std::vector<std::size_t> {
        if (text.substr(at).starts_with(literal)) return {at + literal.size()};
        return {};
    };
}

using Record = std::vector<std::string>;
using RecordScan = std::function<void(std::string_view text, const std::function<void(const Record&)>& callback)>;

// Calls back with the first field of each record that `scan` finds in the
// program's own sources (outside the tests and the build), and the file it is in.
template <typename Callback>
void ForEachMatch(const fs::path& root, const RecordScan& scan, Callback callback) {
    for (const auto& top : fs::directory_iterator(root)) {
        const std::string name = top.path().filename().string();
        if (!top.is_directory() || name == "tests" || name == "build" || name.starts_with(".")) continue;
        for (const auto& entry : fs::recursive_directory_iterator(top.path())) {
            const auto ext = entry.path().extension();
            if (!entry.is_regular_file() || (ext != ".cpp" && ext != ".h")) continue;
            const std::string text = Read(entry.path());
            scan(text, [&](const Record& fields) { callback(fields[0], fs::relative(entry.path(), root).string()); });
        }
    }
}

// The text ids of the sources outside the tests: string literals under the
// windows', views' and kitchen's prefixes, with the files that name them.
std::map<std::string, std::set<std::string>> TextIdsInSources(const fs::path& root) {
    // "Windows.x", "UI.x" or "Kitchen.x", x of letters, digits and "_.{}".
    const RecordScan literal = [](std::string_view text, const std::function<void(const Record&)>& callback) {
        ForEachRecord(text, Literal(text, "\""), {{IsTextIdChar, 1, "\""}}, callback, [](const Record& fields) {
            for (std::string_view prefix : {"Windows.", "UI.", "Kitchen."})
                if (fields[0].starts_with(prefix) && fields[0].size() > prefix.size()) return true;
            return false;
        });
    };
    std::map<std::string, std::set<std::string>> ids;
    ForEachMatch(root, literal, [&](const std::string& match, const std::string& file) { ids[match].insert(file); });
    return ids;
}

std::map<std::string, std::string> Texts(const fs::path& file) {
    const std::string text = Read(file);
    std::map<std::string, std::string> texts;
    ForEachRecord(text, Literal(text, "<locale id=\""), {{IsQuoted, 1, "\" text=\""}, {IsQuoted, 0, "\""}},
                  [&](const Record& fields) { texts[fields[0]] = fields[1]; });
    return texts;
}

std::vector<std::string> Boosters() {
    return {"KingsFeast", "NonStickShield", "KitchenKnight", "AdditionalTime", "AdditionalVisitors",
            "CompleteAllOrders", "SweetDreams", "TrashCan", "OrlaneLevel"};
}

std::vector<std::string> Restaurants(const fs::path& balance) {
    // "KitchenConfig_<letters and digits>.xml"
    constexpr std::string_view prefix = "KitchenConfig_", suffix = ".xml";
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(balance)) {
        const std::string file = entry.path().filename().string();
        if (file.size() <= prefix.size() + suffix.size() || !file.starts_with(prefix) || !file.ends_with(suffix)) continue;
        const std::string name = file.substr(prefix.size(), file.size() - prefix.size() - suffix.size());
        if (RunEnd(name, 0, IsAlnum) == name.size()) names.push_back(name);
    }
    return names;
}

// Every upgrade of every restaurant's kitchen, by name: the upgrades window names each.
std::vector<std::string> Upgrades(const fs::path& balance) {
    std::set<std::string> names;
    for (const auto& restaurant : Restaurants(balance)) {
        std::ifstream in(balance / ("KitchenConfig_" + restaurant + ".xml"));
        const std::string text{std::istreambuf_iterator<char>(in), {}};
        ForEachRecord(text, Literal(text, "<upgrade name=\""), {{IsAlnum, 1, "\""}},
                      [&](const Record& fields) { names.insert(fields[0]); });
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
        for (const auto& name : family->second) wanted.insert(QF::Utils::Extensions::StringExtensions::ReplaceAll(pattern, "{0}", name));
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
    const std::string config = Read(resources / "Configs/Tutorials/TutorialsConfig.xml");
    std::set<std::pair<std::string, std::string>> tutorials;
    ForEachRecord(config, Literal(config, "<tutorial name=\""), {{IsQuoted, 1, "\" restaurant=\""}, {IsQuoted, 1, "\""}},
                  [&](const Record& fields) { tutorials.insert({fields[0], fields[1]}); });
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
    // SoundId("x", "Common"), SoundId{"x", ...}, SoundId>("x", ...) or Sound<letters>{"x", ...},
    // x of letters, digits and "_", spaces allowed before "Common".
    const RecordScan named = [](std::string_view text, const std::function<void(const Record&)>& callback) {
        const auto heads = [text](std::size_t at) {
            std::vector<std::size_t> starts;
            if (!text.substr(at).starts_with("Sound")) return starts;
            const std::size_t id = at + 5;
            if (text.substr(id).starts_with("Id")) {
                std::size_t open = id + 2;
                if (open < text.size() && text[open] == '>') ++open;
                if (text.substr(open).starts_with("(\"") || text.substr(open).starts_with("{\"")) starts.push_back(open + 2);
            }
            const std::size_t letters = RunEnd(text, id, IsLetter);
            if (text.substr(letters).starts_with("{\"")) starts.push_back(letters + 2);
            return starts;
        };
        ForEachRecord(text, heads, {{IsWord, 1, "\","}, {[](char c) { return c == ' '; }, 0, "\"Common\""}}, callback);
    };
    std::map<std::string, std::string> sounds;
    ForEachMatch(root, named, [&](const std::string& match, const std::string& file) { sounds.emplace(match, file); });
    ASSERT_GT(sounds.size(), 5u);
    const std::string config = Read(root / "resources/Configs/Main/SoundConfig.xml");
    std::set<std::string> configured;
    std::set<std::string> assets;
    ForEachRecord(config, Literal(config, "<sound id=\""),
                  {{IsQuoted, 1, "\" group=\"Common\" bundle_name=\""}, {IsQuoted, 1, "\" asset_name=\""}, {IsQuoted, 1, "\""}},
                  [&](const Record& fields) {
                      configured.insert(fields[0]);
                      assets.insert(fields[1] + " " + fields[2]);
                  });
    for (const auto& [sound, file] : sounds)
        EXPECT_TRUE(configured.contains(sound)) << "no configured sound (Common, " << sound << ") named in " << file;
    const std::string made = Read(root / "tools/soundgen/BuiltInSounds.txt");
    for (const auto& asset : assets)
        EXPECT_NE(made.find("\n" + asset + " "), std::string::npos) << "the sound generator makes no " << asset;
}

}  // namespace
