/*
 * Reads which library builds which folder and which libraries it names, then checks includes and
 * the names themselves against that. ReadLibraries fills both maps through ReadCall;
 * FindUndeclaredIncludes looks up both ends of an include in them, while FindLibraryCycle needs
 * only the declared names. The CMakeLists.txt files are matched as text, so variables and
 * conditions are not evaluated.
 */
#include "tests/layering/LibraryDeps.h"

#include <algorithm>
#include <fstream>
#include <functional>
#include <regex>
#include <sstream>

#include "tests/layering/LayerOrder.h"

namespace layering {
namespace fs = std::filesystem;

namespace {

// The first word is the library; each keyword sets what the words after it mean. "core DEPS engine
// PRIVATE_DEPS config" gives declared["core"] = {config, engine} and folders["core"] = "core". A
// library that names nothing still gets an empty set, which marks it as known.
void ReadCall(const std::string& folder, const std::string& arguments, Libraries& libraries) {
    std::istringstream words(arguments);
    std::string name, word, mode;
    words >> name;
    std::vector<std::string> subFolders;
    auto& declared = libraries.declared[name];
    while (words >> word) {
        if (word == "FOLDERS" || word == "EXCLUDE" || word == "DEPS" || word == "PRIVATE_DEPS") {
            mode = word;
        } else if (mode == "FOLDERS") {
            subFolders.push_back(word);
        } else if (mode == "EXCLUDE") {
            // emplace keeps an entry that is already there, while the assignments below overwrite
            // one. A folder excluded by one call and built by another thus gets its library in
            // either order.
            libraries.folders.emplace(folder + "/" + word, "");
        } else if (mode == "DEPS" || mode == "PRIVATE_DEPS") {
            declared.insert(word);
        }
    }
    if (subFolders.empty()) libraries.folders[folder] = name;
    for (const auto& sub : subFolders) libraries.folders[folder + "/" + sub] = name;
}

bool Declares(const std::set<std::string>& declared, const std::string& library) {
    return declared.count(library) != 0 || (library.rfind("engine_", 0) == 0 && declared.count("engine") != 0);
}

}  // namespace

Libraries ReadLibraries(const fs::path& root) {
    static const std::regex call(R"(hm_add_library\s*\(([^)]*)\))");
    static const std::regex comment("#[^\n]*");
    Libraries libraries;
    ForEachLayeredFile(root, [&](const fs::path& file, const std::string& relative) {
        if (file.filename() != "CMakeLists.txt") return;
        const std::string folder = fs::path(relative).parent_path().generic_string();
        // Comments go first: a ")" in one would end the match early, and its words would be read
        // as names.
        const std::string text = std::regex_replace(ReadText(file), comment, "");
        for (std::sregex_iterator it(text.begin(), text.end(), call), end; it != end; ++it)
            ReadCall(folder, (*it)[1].str(), libraries);
    });
    // The engine's core library also builds the flows and the device folders.
    libraries.folders.emplace("engine/async", "engine_core");
    // Added after the walk with emplace, so an entry from a CMakeLists.txt wins.
    libraries.folders.emplace("engine/device", "engine_core");
    return libraries;
}

std::string LibraryOf(const Libraries& libraries, const std::string& path) {
    std::string found;
    size_t longest = 0;
    for (const auto& [folder, library] : libraries.folders) {
        if (StartsWithFolder(path, folder) && folder.size() > longest) {
            longest = folder.size();
            found = library;
        }
    }
    return found;
}

std::vector<UndeclaredInclude> FindUndeclaredIncludes(const fs::path& root) {
    static const std::regex include(R"re(^\s*#\s*include\s*"([^"]+)")re");
    const Libraries libraries = ReadLibraries(root);
    std::vector<UndeclaredInclude> found;
    ForEachLayeredFile(root, [&](const fs::path& file, const std::string& relative) {
        if (file.extension() != ".h" && file.extension() != ".cpp") return;
        const std::string library = LibraryOf(libraries, relative);
        if (library.empty()) return;
        const auto declared = libraries.declared.find(library);
        std::ifstream in(file);
        std::string text;
        for (int line = 1; std::getline(in, text); ++line) {
            std::smatch match;
            if (!std::regex_search(text, match, include)) continue;
            const std::string included = LibraryOf(libraries, match[1].str());
            if (included.empty() || included == library) continue;
            // A library known only by its folder has no declared set, so each include of another
            // library is reported.
            if (declared == libraries.declared.end() || !Declares(declared->second, included))
                found.push_back({relative, line, match[1].str(), library, included});
        }
    });
    return found;
}

// Depth-first search. Open marks a library on the current path, Done one from which no circle can
// be reached. Meeting an Open one closes a circle, and the path is cut at its first place: if a
// names b, b names c and c names b, the result is b, c, b without a.
std::vector<std::string> FindLibraryCycle(const Libraries& libraries) {
    enum class Mark { Open, Done };
    std::map<std::string, Mark> marks;
    std::vector<std::string> path, cycle;
    const std::function<bool(const std::string&)> visit = [&](const std::string& library) {
        const auto mark = marks.find(library);
        if (mark != marks.end()) {
            if (mark->second == Mark::Done) return false;
            cycle.assign(std::find(path.begin(), path.end(), library), path.end());
            cycle.push_back(library);
            return true;
        }
        marks[library] = Mark::Open;
        path.push_back(library);
        const auto declared = libraries.declared.find(library);
        // Names without an hm_add_library call, such as an umbrella, are not followed.
        if (declared != libraries.declared.end())
            for (const auto& next : declared->second)
                if (libraries.declared.count(next) && visit(next)) return true;
        path.pop_back();
        marks[library] = Mark::Done;
        return false;
    };
    for (const auto& [library, declared] : libraries.declared)
        if (visit(library)) return cycle;
    return {};
}

}  // namespace layering
