/*
 * Scans a tree's C++ sources as text and lists the class names a library forward-declares,
 * befriends or defines members of although another library's headers own the class. Source text
 * goes through Strip, then Scan cuts it into statements at braces and semicolons, keeping a stack
 * of scopes so that each found name carries the namespaces and classes around it. FindForeignNames
 * runs in two passes, because a name can be resolved only once the headers' classes are all
 * gathered in one map. Resolve then picks the class meant, and Reachable with Uses decides whether
 * the declared library dependencies cover its owner.
 */
#include "tests/layering/LayerNames.h"

#include <cctype>
#include <map>
#include <regex>

#include "tests/layering/LayerOrder.h"
#include "tests/layering/LibraryDeps.h"

namespace layering {
namespace fs = std::filesystem;

namespace {

// The source with its comments, literals and preprocessor lines blanked out;
// every newline stays, so offsets keep their line.
std::string Strip(const std::string& text) {
    std::string out = text;
    const size_t n = text.size();
    auto blank = [&](size_t from, size_t to) {
        for (size_t i = from; i < to && i < n; ++i)
            if (out[i] != '\n') out[i] = ' ';
    };
    // True while only blanks have been met since the last newline, because a '#' opens a
    // preprocessor line only there.
    bool lineStart = true;
    for (size_t i = 0; i < n;) {
        const char c = text[i];
        if (lineStart && c == '#') {
            // A backslash just before the newline continues the directive, so a macro of several
            // lines is blanked whole and its braces can't upset the scope stack in Scan.
            size_t end = i;
            while (end < n && (text[end] != '\n' || (end > 0 && text[end - 1] == '\\'))) ++end;
            blank(i, end);
            i = end;
            continue;
        }
        if (c == '\n') {
            lineStart = true;
            ++i;
            continue;
        }
        if (c != ' ' && c != '\t') lineStart = false;
        if (c == '/' && i + 1 < n && text[i + 1] == '/') {
            size_t end = text.find('\n', i);
            if (end == std::string::npos) end = n;
            blank(i, end);
            i = end;
        } else if (c == '/' && i + 1 < n && text[i + 1] == '*') {
            size_t end = text.find("*/", i + 2);
            end = end == std::string::npos ? n : end + 2;
            blank(i, end);
            i = end;
        } else if (c == 'R' && i + 1 < n && text[i + 1] == '"' && (i == 0 || !std::isalnum(static_cast<unsigned char>(text[i - 1])))) {
            // A raw string ends only at its own delimiter: for R"x(a")x" the closing text is )x",
            // so the quote after the a doesn't end it. An unterminated one is blanked to the end
            // of the text.
            const size_t open = text.find('(', i + 2);
            if (open == std::string::npos) break;
            const std::string close = ")" + text.substr(i + 2, open - i - 2) + "\"";
            size_t end = text.find(close, open);
            end = end == std::string::npos ? n : end + close.size();
            blank(i, end);
            i = end;
        } else if (c == '"' || (c == '\'' && (i == 0 || !std::isalnum(static_cast<unsigned char>(text[i - 1]))))) {
            // A backslash skips the character after it, so an escaped quote doesn't close the
            // literal. The search also stops at a newline, which keeps an unclosed quote from
            // swallowing the lines below. An apostrophe after a letter or digit, as in 1'000,
            // never gets here, being a digit separator.
            size_t end = i + 1;
            while (end < n && text[end] != c && text[end] != '\n') end += text[end] == '\\' ? 2 : 1;
            blank(i, end + 1);
            i = end + 1;
        } else {
            ++i;
        }
    }
    return out;
}

std::string Trim(const std::string& text) {
    const size_t first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) return "";
    return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

// Takes out all whitespace, so a name spaced as "A :: B" compares equal to "A::B".
std::string Squeeze(const std::string& text) {
    std::string out;
    for (char c : text)
        if (c != ' ' && c != '\t' && c != '\r' && c != '\n') out += c;
    return out;
}

// Drops leading access specifiers, attributes and a template head.
std::string Declaration(std::string text, bool* explicitSpecialization = nullptr) {
    static const std::regex access(R"(^\s*(public|private|protected)\s*:(?!:))");
    static const std::regex attribute(R"(^\s*\[\[[^\]]*\]\])");
    // These prefixes can stack in any order, as in "public: template <class T> [[nodiscard]] ...",
    // so the loop repeats until a round removes nothing.
    for (bool changed = true; changed;) {
        changed = false;
        std::smatch match;
        if (std::regex_search(text, match, access) || std::regex_search(text, match, attribute)) {
            text = match.suffix();
            changed = true;
        }
        const std::string trimmed = Trim(text);
        if (trimmed.rfind("template", 0) == 0) {
            const size_t open = trimmed.find('<');
            if (open == std::string::npos) break;
            // Angle brackets are counted so that "template <template <class> class T>" ends at its
            // outer bracket and not at the first '>'. If they never balance, nothing is left of
            // the text.
            int depth = 0;
            size_t i = open;
            for (; i < trimmed.size(); ++i) {
                if (trimmed[i] == '<') ++depth;
                if (trimmed[i] == '>' && --depth == 0) break;
            }
            // Empty brackets, "template <>", mark an explicit specialization, which Scan doesn't
            // record as a member definition.
            if (explicitSpecialization && Trim(trimmed.substr(open + 1, i - open - 1)).empty()) *explicitSpecialization = true;
            text = i < trimmed.size() ? trimmed.substr(i + 1) : "";
            changed = true;
        }
    }
    return Trim(text);
}

// Empty parts are dropped, so "::a::B" gives a and B, and an empty name gives no parts.
std::vector<std::string> SplitQualified(const std::string& name) {
    std::vector<std::string> parts;
    size_t start = 0;
    for (size_t at; (at = name.find("::", start)) != std::string::npos; start = at + 2)
        if (at > start) parts.push_back(name.substr(start, at - start));
    if (start < name.size()) parts.push_back(name.substr(start));
    return parts;
}

std::string Join(const std::vector<std::string>& parts, size_t count) {
    std::string out;
    for (size_t i = 0; i < count && i < parts.size(); ++i) out += (i ? "::" : "") + parts[i];
    return out;
}

// Other stands for any brace that opens neither a namespace nor a class, such as a function body,
// an enum or an initializer; declarations directly inside it are not recorded. Names is empty for
// an unnamed namespace and holds several parts for "namespace a::b".
struct Scope {
    enum class Kind { Namespace, Class, Other } kind;
    std::vector<std::string> names;
};

// The name stays as written, with the names of its enclosing scopes beside it, since it can't be
// resolved until the other files are scanned.
struct Found {
    ForeignName::Kind kind;
    int line;
    std::string written;
    std::vector<std::string> prefix;
};

struct FileScan {
    std::vector<std::pair<std::string, int>> classes;  // qualified name, line
    std::vector<Found> names;
};

// Walks the declarations at namespace and class scope: the classes defined, the
// forward declarations and friends, and the member definitions outside a class.
FileScan Scan(const std::string& source) {
    static const std::regex classDefinition(
        R"(^(class|struct|union)\s+(alignas\s*\([^)]*\)\s*)?([A-Za-z_][\w:]*)(\s+final)?\s*(:[^:][\s\S]*)?$)");
    static const std::regex forward(R"(^(class|struct)\s+([A-Za-z_:][\w:]*)$)");
    static const std::regex friendClass(R"(^friend\s+(class\s+|struct\s+)?(::)?([A-Za-z_][\w:]*)$)");
    static const std::regex member(R"(((?:[A-Za-z_]\w*\s*::\s*)+)(~?[A-Za-z_]\w*|operator\b[^(]*)\s*\()");
    static const std::regex namespaceHead(R"(^(inline\s+)?namespace\s*([\w:]*)$)");

    const std::string text = Strip(source);
    FileScan scan;
    std::vector<Scope> scopes;
    std::string statement;
    int line = 1, statementLine = 1;

    auto prefix = [&] {
        std::vector<std::string> names;
        for (const auto& scope : scopes)
            if (scope.kind != Scope::Kind::Other) names.insert(names.end(), scope.names.begin(), scope.names.end());
        return names;
    };
    auto atDeclarationScope = [&] { return scopes.empty() || scopes.back().kind != Scope::Kind::Other; };
    auto atNamespaceScope = [&] { return scopes.empty() || scopes.back().kind == Scope::Kind::Namespace; };

    for (char c : text) {
        if (c == '\n') ++line;
        if (c != '{' && c != '}' && c != ';') {
            // A statement is reported at the line of its first visible character, not at the brace
            // or semicolon that ends it.
            if (Trim(statement).empty() && c != ' ' && c != '\t' && c != '\n' && c != '\r') statementLine = line;
            statement += c;
            continue;
        }
        bool specialization = false;
        const std::string declaration = Declaration(statement, &specialization);
        std::smatch match;
        if (c == '{') {
            Scope scope{Scope::Kind::Other, {}};
            if (std::regex_match(declaration, match, namespaceHead)) {
                scope = {Scope::Kind::Namespace, SplitQualified(match[2].str())};
            } else if (declaration.rfind("extern", 0) == 0 && Trim(declaration.substr(6)).empty()) {
                // Strip has blanked the "C" of a linkage block, so only the word extern remains.
                // The block counts as a namespace without names, which keeps its contents at
                // declaration scope.
                scope = {Scope::Kind::Namespace, {}};
            } else if (atDeclarationScope() && std::regex_match(declaration, match, classDefinition)) {
                const std::string name = Squeeze(match[3].str());
                auto qualified = prefix();
                // A class may be defined by a qualified name: "class Outer::Inner" inside
                // namespace a is recorded as a::Outer::Inner, and both parts go into the scope for
                // whatever is nested in it.
                for (const auto& part : SplitQualified(name)) qualified.push_back(part);
                scan.classes.emplace_back(Join(qualified, qualified.size()), statementLine);
                scope = {Scope::Kind::Class, SplitQualified(name)};
            } else if (atNamespaceScope() && !specialization && std::regex_search(declaration, match, member)) {
                const std::string before = declaration.substr(0, match.position(0));
                int angles = 0;
                for (char b : before) angles += b == '<' ? 1 : b == '>' ? -1 : 0;
                // What precedes the match must look like a plain return type. Unbalanced angles
                // mean the match lies inside template arguments, while an '=' or '(' means it
                // belongs to an initializer or a parameter list.
                if (angles == 0 && before.find('=') == std::string::npos && before.find('(') == std::string::npos) {
                    std::string qualifier = Squeeze(match[1].str());
                    // Cuts the trailing "::" that the pattern keeps: "Foo::Bar::" becomes
                    // "Foo::Bar".
                    qualifier.resize(qualifier.size() - 2);
                    scan.names.push_back({ForeignName::Kind::MemberDefinition, statementLine, qualifier, prefix()});
                }
            }
            // Every opening brace pushes a scope, recognised or not, so that each closing brace
            // pops its own.
            scopes.push_back(scope);
        } else if (c == '}') {
            if (!scopes.empty()) scopes.pop_back();
        } else if (atDeclarationScope()) {
            if (std::regex_match(declaration, match, forward))
                scan.names.push_back({ForeignName::Kind::ForwardDeclaration, statementLine, match[2].str(), prefix()});
            else if (std::regex_match(declaration, match, friendClass))
                scan.names.push_back(
                    {ForeignName::Kind::Friend, statementLine, match[2].str() + match[3].str(), prefix()});
        }
        statement.clear();
    }
    return scan;
}

// The class a name written in the scope means: the innermost enclosing scope
// that holds a class of that name, as the compiler looks it up.
std::string Resolve(const std::map<std::string, std::set<std::string>>& classes, const std::string& written,
                    const std::vector<std::string>& prefix) {
    if (written.rfind("::", 0) == 0) return classes.count(written.substr(2)) ? written.substr(2) : "";
    // Tries the longest prefix first and the bare name last: C written inside a::b is looked up as
    // a::b::C, then a::C, then C.
    for (size_t count = prefix.size() + 1; count-- > 0;) {
        const std::string candidate = count ? Join(prefix, count) + "::" + written : written;
        if (classes.count(candidate)) return candidate;
    }
    return "";
}

// Collects the library itself and all it depends on, directly or through others. A library goes on
// the open list only when first seen, so a cycle of dependencies still ends.
std::set<std::string> Reachable(const Libraries& libraries, const std::string& library) {
    std::set<std::string> seen{library};
    std::vector<std::string> open{library};
    while (!open.empty()) {
        const auto found = libraries.declared.find(open.back());
        open.pop_back();
        if (found == libraries.declared.end()) continue;
        for (const auto& next : found->second)
            if (seen.insert(next).second) open.push_back(next);
    }
    return seen;
}

// A library whose name starts with "engine_" also counts as used when plain "engine" is reachable.
bool Uses(const std::set<std::string>& reachable, const std::string& library) {
    return reachable.count(library) != 0 || (library.rfind("engine_", 0) == 0 && reachable.count("engine") != 0);
}

}  // namespace

const char* KindName(ForeignName::Kind kind) {
    switch (kind) {
        case ForeignName::Kind::ForwardDeclaration: return "forward declaration";
        case ForeignName::Kind::Friend: return "friend";
        case ForeignName::Kind::MemberDefinition: return "member definition";
    }
    return "";
}

// An entry in allowed is "path:Qualified::Name" for one class or "path:*" for a whole file, with
// the path relative to root. Results come in path order, then in source order within a file.
std::vector<ForeignName> FindForeignNames(const fs::path& root, const std::set<std::string>& allowed) {
    const Libraries libraries = ReadLibraries(root);
    std::map<std::string, std::set<std::string>> classes;  // qualified name -> libraries of the headers defining it
    std::map<std::string, FileScan> scans;
    ForEachLayeredFile(root, [&](const fs::path& file, const std::string& relative) {
        if (file.extension() != ".h" && file.extension() != ".cpp") return;
        const std::string library = LibraryOf(libraries, relative);
        if (library.empty()) return;
        auto& scan = scans[relative] = Scan(ReadText(file));
        // Only headers make a library an owner; a class defined in a .cpp file doesn't enter the
        // map.
        if (file.extension() == ".h")
            for (const auto& [name, line] : scan.classes) classes[name].insert(library);
    });

    std::map<std::string, std::set<std::string>> reachable;
    std::vector<ForeignName> found;
    for (const auto& [relative, scan] : scans) {
        const std::string library = LibraryOf(libraries, relative);
        if (!reachable.count(library)) reachable[library] = Reachable(libraries, library);
        for (const auto& name : scan.names) {
            const std::string resolved = Resolve(classes, name.written, name.prefix);
            if (resolved.empty() || allowed.count(relative + ":" + resolved) || allowed.count(relative + ":*")) continue;
            const auto& owners = classes.at(resolved);
            // Several libraries may define the same qualified name; if the file's own library is
            // among them, the name isn't foreign.
            if (owners.count(library)) continue;
            const std::string owner = *owners.begin();
            // Defining another library's member is foreign even when that library is a declared
            // dependency, whereas a forward declaration or friend is foreign only when the owner
            // can't be reached. With several owners, the alphabetically first is the one tested
            // and reported.
            const bool foreign = name.kind == ForeignName::Kind::MemberDefinition || !Uses(reachable[library], owner);
            if (foreign) found.push_back({relative, name.line, name.kind, resolved, library, owner});
        }
    }
    return found;
}

}  // namespace layering
