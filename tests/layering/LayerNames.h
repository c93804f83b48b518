#pragma once

#include <filesystem>
#include <set>
#include <string>
#include <vector>

namespace layering {

// A name of another library written where no include brings it: a forward
// declaration of a class ("class X;"), a friend ("friend class X;"), or the
// definition of a class's member outside the class's library
// ("void X::Run() {...}" in another library's source).
struct ForeignName {
    enum class Kind { ForwardDeclaration, Friend, MemberDefinition };
    std::string file;  // from the repository root
    int line;
    Kind kind;
    std::string name;          // qualified, as resolved ("Dozered::Core::State::GameState")
    std::string library;       // of the file
    std::string nameLibrary;   // of the header that defines the class
};

// The classes the headers below `root` define, each with the library of its header,
// and every forward declaration, friend and member definition of the sources that
// names a class of a library the file's library may not use: a forward declaration
// or a friend of a library neither its own nor one it names (directly or through the
// libraries it names) in its CMakeLists.txt, a member definition of any other
// library's class. `allowed` lists "file:qualified name" pairs left out ("file:*" leaves out the whole file).
std::vector<ForeignName> FindForeignNames(const std::filesystem::path& root, const std::set<std::string>& allowed = {});

const char* KindName(ForeignName::Kind kind);

}  // namespace layering
