#pragma once

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace layering {

// The libraries of the source tree as their CMakeLists.txt files make them with
// hm_add_library: which folder builds which library, and the libraries each
// names (DEPS and PRIVATE_DEPS).
struct Libraries {
    std::map<std::string, std::string> folders;  // folder -> library ("" for an EXCLUDE folder)
    std::map<std::string, std::set<std::string>> declared;
};

Libraries ReadLibraries(const std::filesystem::path& root);

// The library a path belongs to (its longest folder), or "" for none.
std::string LibraryOf(const Libraries& libraries, const std::string& path);

struct UndeclaredInclude {
    std::string file;
    int line;
    std::string included;
    std::string library;          // of the file
    std::string includedLibrary;  // which the library's CMakeLists.txt does not name
};

// Every include of a library's sources that names a file of another library its
// CMakeLists.txt does not name. Naming the umbrella `engine` names every engine library.
std::vector<UndeclaredInclude> FindUndeclaredIncludes(const std::filesystem::path& root);

// A circle of libraries that name one another in their CMakeLists.txt files
// ("a", "b", "a" when a names b and b names a), or none. Libraries of one layer
// may include one another, so this is what keeps them in a line.
std::vector<std::string> FindLibraryCycle(const Libraries& libraries);

}  // namespace layering
