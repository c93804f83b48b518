/*
 * Searches the .h files of the library folders for static places where a function can be
 * installed, and compares the names with the program's own list in both directions. HookScan works
 * on plain text: it blanks comments and literals, gathers the names of types that carry functions,
 * then walks the statements with a stack of scopes and judges each declaration. The gathering must
 * be finished before the walk, which looks parameter types up in it. LibraryHooks runs one scan
 * per header and ListedHooks supplies the other side. One test pins the scanner itself on a small
 * header, so a failure there should be settled before the two comparisons are believed.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "game/GameComposition.h"

namespace {

namespace fs = std::filesystem;

// The static setters and static function slots of the libraries' headers
// through which a lower layer reaches the program: a static (or free)
// Set.../Install... taking one function (std::function, an alias of one, or a
// struct of them defined beside it), a static accessor returning a
// std::function by reference, a static std::function member. Setters named
// ...ForTests are left out: only tests call them.
class HookScan {
public:
    // Types are collected from the whole text before any declaration is judged, so a setter may
    // stand above the alias or struct it takes.
    explicit HookScan(const std::string& text) : _code(CodeOnly(text)) {
        CollectFunctionTypes();
        Walk();
    }
    const std::vector<std::string>& Found() const { return _found; }

private:
    // In Class only static members are judged, in Namespace free functions too. Other covers
    // function bodies, enums and initialisers, where nothing is judged.
    enum class Scope { Class, Namespace, Other };
    struct Frame {
        Scope scope;
        std::string name;
    };

    // Comments, literals and preprocessor lines blanked, so that braces and words in them don't count.
    static std::string CodeOnly(std::string text) {
        bool lineStart = true;
        for (size_t i = 0; i < text.size(); ++i) {
            // Read before lineStart is updated, because the '#' itself clears it. Blanks and tabs
            // leave it set, so an indented directive counts too.
            const bool directive = lineStart && text[i] == '#';
            lineStart = text[i] == '\n' || (lineStart && (text[i] == ' ' || text[i] == '\t'));
            if (directive || text.compare(i, 2, "//") == 0) {
                while (i < text.size() && text[i] != '\n') text[i++] = ' ';
                lineStart = true;  // the loop steps past the line's end
            } else if (text.compare(i, 2, "/*") == 0) {
                const size_t close = text.find("*/", i + 2);
                const size_t end = close == std::string::npos ? text.size() : close + 2;
                for (; i < end; ++i)
                    if (text[i] != '\n') text[i] = ' ';
                --i;
            } else if (text[i] == '"' || text[i] == '\'') {
                const char quote = text[i++];
                while (i < text.size() && text[i] != quote) {
                    // A backslash is blanked together with the character after it, so an escaped
                    // quote does not end the literal: the four characters a\"b become four blanks.
                    // The enclosing quotes stay.
                    if (text[i] == '\\' && i + 1 < text.size()) text[i++] = ' ';
                    text[i++] = ' ';
                }
            }
        }
        return text;
    }

    static std::string Trim(const std::string& text) {
        // Line breaks and runs of blanks become one space, which the patterns below count on: they
        // allow for single spaces only. A declaration spread over several lines therefore reads
        // like one on a single line.
        static const std::regex spaces("\\s+");
        std::string collapsed = std::regex_replace(text, spaces, " ");
        const auto first = collapsed.find_first_not_of(' ');
        if (first == std::string::npos) return {};
        return collapsed.substr(first, collapsed.find_last_not_of(' ') - first + 1);
    }

    static std::string LastIdentifier(const std::string& type) {
        static const std::regex last("(\\w+)\\W*$");
        std::smatch match;
        return std::regex_search(type, match, last) ? match[1].str() : std::string();
    }

    // Aliases of function types and structs holding functions, by their bare names.
    void CollectFunctionTypes() {
        // Takes in function pointers as well as std::function. "using Source =
        // std::function<int(const std::string& name)>;" adds "Source".
        static const std::regex alias("using\\s+(\\w+)\\s*=([^;]*);");
        for (std::sregex_iterator it(_code.begin(), _code.end(), alias), end; it != end; ++it) {
            const std::string target = (*it)[2].str();
            if (target.find("std::function<") != std::string::npos || target.find("(*)") != std::string::npos)
                _functionTypes.insert((*it)[1].str());
        }
        // No ';' or parenthesis may come between the name and the brace, so a forward declaration
        // such as "struct Ports;" is not taken for a body. Matching resumes just behind the brace,
        // so nested types are found too.
        static const std::regex record("\\b(?:struct|class)\\s+(\\w+)[^;{()]*\\{");
        for (std::sregex_iterator it(_code.begin(), _code.end(), record), end; it != end; ++it) {
            const size_t open = static_cast<size_t>(it->position(0) + it->length(0));
            int depth = 1;
            size_t close = open;
            // Counts braces to the one that closes the body. The search then covers all of it,
            // nested types and member functions included, so a class with just a setter taking a
            // std::function is also recorded.
            for (; close < _code.size() && depth > 0; ++close) depth += _code[close] == '{' ? 1 : _code[close] == '}' ? -1 : 0;
            if (_code.substr(open, close - open).find("std::function<") != std::string::npos)
                _functionTypes.insert((*it)[1].str());
        }
    }

    // Statements end at ';', '{' and '}' outside parentheses; braces open and close scopes.
    void Walk() {
        // The bottom frame stands for the file's own scope and is never popped, so back() is valid
        // even after a surplus '}'.
        std::vector<Frame> stack{{Scope::Namespace, {}}};
        std::string statement;
        int parens = 0;
        for (char c : _code) {
            if (c == '(') ++parens;
            if (c == ')') --parens;
            // Inside parentheses braces are ordinary text. Otherwise the default in
            // "InstallOpener(... opener = {})" would cut the declaration in two and open a scope.
            if (parens > 0 || (c != ';' && c != '{' && c != '}')) {
                statement += c;
                continue;
            }
            const std::string head = Trim(statement);
            statement.clear();
            if (c == '}') {
                if (stack.size() > 1) stack.pop_back();
                continue;
            }
            // Runs for ';' and '{' alike, so a setter defined in the header counts as much as one
            // only declared. It sees the enclosing scope, as the new one is pushed afterwards.
            // Skipping Other keeps the call SetSource(nullptr) in the body of Use() from passing
            // for a declaration.
            if (stack.back().scope != Scope::Other) Declaration(head, stack.back());
            if (c == '{') stack.push_back(ScopeOf(head));
        }
    }

    static Frame ScopeOf(const std::string& head) {
        // The match is anchored at the start, so "enum class X" is no class here and its body
        // falls to Other.
        static const std::regex record(
            "^(?:template ?<.*> ?)?(?:class|struct|union) (?:\\[\\[.*\\]\\] )?(\\w+)(?: final)? ?(?::.*)?$");
        static const std::regex space("^(?:inline )?namespace\\b.*|^extern$");
        std::smatch match;
        if (std::regex_match(head, match, record)) return {Scope::Class, match[1].str()};
        if (std::regex_match(head, space)) return {Scope::Namespace, {}};
        return {Scope::Other, {}};
    }

    // The parameters at the top level of a list, each trimmed.
    static std::vector<std::string> Parameters(const std::string& list) {
        std::vector<std::string> parameters;
        std::string current;
        int depth = 0;
        for (char c : list) {
            if (c == '<' || c == '(' || c == '{' || c == '[') ++depth;
            if (c == '>' || c == ')' || c == '}' || c == ']') --depth;
            if (c == ',' && depth == 0) {
                parameters.push_back(Trim(current));
                current.clear();
            } else {
                current += c;
            }
        }
        // The last parameter has no comma behind it and is added here. "()" and "(void)" both give
        // an empty list, which is what the accessor rule in Declaration asks for.
        if (!Trim(current).empty() && Trim(current) != "void") parameters.push_back(Trim(current));
        return parameters;
    }

    // The type of a parameter without its default and its name.
    static std::string TypeOf(std::string parameter) {
        int depth = 0;
        for (size_t i = 0; i < parameter.size(); ++i) {
            const char c = parameter[i];
            if (c == '<' || c == '(') ++depth;
            if (c == '>' || c == ')') --depth;
            // Only an '=' outside brackets starts a default: "std::function<void()> opener = {}"
            // is cut to "std::function<void()> opener".
            if (c == '=' && depth == 0) {
                parameter = Trim(parameter.substr(0, i));
                break;
            }
        }
        // "Type name", "Type& name", "Type &name": the last word is the name when a type stands before it.
        const size_t space = parameter.find_last_of(' ');
        if (space == std::string::npos) return parameter;
        std::string name = parameter.substr(space + 1);
        std::string type = parameter.substr(0, space);
        // A mark written against the name belongs to the type, so "Type &name" gives "Type&".
        while (!name.empty() && (name.front() == '&' || name.front() == '*')) {
            type += name.front();
            name.erase(0, 1);
        }
        // An unnamed parameter has to come back whole. In "const Ports&" the last word is not a
        // plain identifier, and in "const Ports" or "unsigned int" only a qualifier stands before
        // it. "Ports ports" gives "Ports".
        const bool isName = !name.empty() && std::all_of(name.begin(), name.end(), [](char c) {
            return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
        }) && name != "const";
        return isName && type != "const" && type != "unsigned" ? Trim(type) : parameter;
    }

    // A function type itself, or one named by its bare or qualified name (a pointer is an object, not a hook).
    bool TakesFunction(const std::string& type) const {
        // Allows a reference but no '*' and no template brackets. That matters because Keeper in
        // the test below is itself recorded as holding functions, yet SetKeeper(Keeper*) and
        // SetShared(std::shared_ptr<Keeper>) must not count. Only the last part of a qualified
        // name is looked up.
        static const std::regex named("^(?:const )?(?:\\w+::)*(\\w+) ?&?$");
        std::smatch match;
        return type.find("std::function<") != std::string::npos ||
               (std::regex_match(type, match, named) && _functionTypes.count(match[1].str()) > 0);
    }

    void Declaration(std::string head, const Frame& frame) {
        // An access label ends in ':', which does not end a statement, so it arrives glued to the
        // next declaration and would hide its leading "static".
        static const std::regex access("^(?:(?:public|private|protected) ?: ?)+");
        head = std::regex_replace(head, access, "");
        const bool inClass = frame.scope == Scope::Class;
        const bool isStatic = head.rfind("static ", 0) == 0;
        if (inClass && !isStatic) return;
        // Only the innermost class gives the prefix: a static setter of Inner within Outer is
        // reported as Inner::SetX, and the program's list has to spell it that way.
        const std::string owner = inClass ? frame.name + "::" : std::string();

        // The first '(' outside template brackets, right after the function's name.
        int angles = 0;
        size_t open = std::string::npos;
        for (size_t i = 0; i < head.size() && open == std::string::npos; ++i) {
            if (head[i] == '<') ++angles;
            if (head[i] == '>') --angles;
            if (head[i] == '(' && angles == 0) open = i;
            if (head[i] == '(' && angles > 0) {
                // Steps over a whole parenthesised group inside template brackets. In "static
                // std::function<bool()>& Lookup()" the pair after bool is passed, '>' closes the
                // bracket, and the '(' after Lookup is the one found.
                for (int depth = 0; i < head.size(); ++i) {
                    depth += head[i] == '(' ? 1 : head[i] == ')' ? -1 : 0;
                    if (depth == 0) break;
                }
            }
        }
        // With no such '(' the head is no function: in "static inline std::function<void()>
        // OnDone" the sole parentheses lie within the template brackets.
        if (open == std::string::npos) {
            // A static std::function member.
            static const std::regex member("^static (?:inline )?std::function<.*> ?(\\w+) ?(?:=.*)?$");
            std::smatch match;
            if (inClass && std::regex_match(head, match, member)) Add(owner + match[1].str());
            return;
        }
        const std::string before = Trim(head.substr(0, open));
        const std::string name = LastIdentifier(before);
        // The length is tested first because size() is unsigned: for a shorter name, size() - 8
        // would wrap round and compare() would throw.
        if (name.empty() || (name.size() >= 8 && name.compare(name.size() - 8, 8, "ForTests") == 0)) return;
        int depth = 0;
        size_t close = open;
        for (; close < head.size(); ++close) {
            depth += head[close] == '(' ? 1 : head[close] == ')' ? -1 : 0;
            if (depth == 0) break;
        }
        const auto parameters = Parameters(head.substr(open + 1, close - open - 1));
        // before ends with the name, so cutting off its length leaves the specifiers and the
        // return type, here "static std::function<bool()>&".
        const std::string returned = Trim(before.substr(0, before.size() - name.size()));
        static const std::regex setter("^(?:Set|Install)\\w*$");
        // A setter needs exactly one parameter, and that one must carry a function. An accessor
        // needs none and a return type ending in '&', since a std::function returned by value
        // would give the caller a copy and no way to fill the slot.
        if (std::regex_match(name, setter) && parameters.size() == 1 && TakesFunction(TypeOf(parameters[0])))
            Add(owner + name);
        else if (parameters.empty() && returned.find("std::function<") != std::string::npos && !returned.empty() &&
                 returned.back() == '&')
            Add(owner + name);
    }

    void Add(const std::string& name) {
        // Overloads share one entry, and a vector keeps the names in the order of the header,
        // which the scanner's own test compares.
        if (std::find(_found.begin(), _found.end(), name) == _found.end()) _found.push_back(name);
    }

    std::string _code;
    std::set<std::string> _functionTypes;
    std::vector<std::string> _found;
};

// The libraries below the program's composition (game/) and its launcher (app/).
std::vector<std::pair<std::string, std::string>> LibraryHooks() {
    // Matched against the folders directly under the source root only, so a folder called "tests"
    // deeper inside a library is still scanned.
    static const std::set<std::string> notLibraries = {"game", "app", "tests", "bench", "tools", "resources", "cmake"};
    std::vector<std::pair<std::string, std::string>> hooks;
    const fs::path root(HM_SOURCE_DIR);
    for (const auto& top : fs::directory_iterator(root)) {
        const std::string folder = top.path().filename().string();
        if (!top.is_directory() || notLibraries.count(folder) || folder.front() == '.' || folder.rfind("build", 0) == 0)
            continue;
        for (const auto& entry : fs::recursive_directory_iterator(top.path())) {
            if (!entry.is_regular_file() || entry.path().extension() != ".h") continue;
            std::ifstream in(entry.path());
            std::stringstream text;
            text << in.rdbuf();
            const std::string file = fs::relative(entry.path(), root).string();
            // std::regex can throw while matching, for instance when a text is too complex for it.
            // The header is then reported as a failure and the scan goes on with the next, so a
            // header is not passed over silently.
            try {
                const HookScan scan(text.str());
                for (const auto& name : scan.Found()) hooks.emplace_back(name, file);
            } catch (const std::exception& e) {
                ADD_FAILURE() << "cannot scan " << file << ": " << e.what();
            }
        }
    }
    return hooks;
}

std::set<std::string> ListedHooks() {
    // begin() and end() come from two separate calls, which is valid only while
    // StaticHooksWithDefaults() returns a reference to one and the same container.
    std::set<std::string> listed(Dozered::Game::StaticHooksWithDefaults().begin(),
                                 Dozered::Game::StaticHooksWithDefaults().end());
    for (const auto& hook : Dozered::Game::StaticHooks()) listed.insert(hook.name);
    return listed;
}

TEST(HookSetterScanTest, FindsEveryFormOfStaticHookAndNothingElse) {
    const std::string header = R"(
namespace Lower {
struct Ports {
    std::function<void()> open;
};
void SetPorts(Ports ports);
void SetCount(int count);
void SetKeeper(Keeper* keeper);
class Keeper {
public:
    using Source = std::function<int(const std::string& name)>;
    struct Plain { int size = 0; };
    static void SetSource(Source source);
    static void InstallOpener(std::function<void(std::function<void()>)> opener = {});
    static void SetPlain(Plain plain);
    static void SetSourceForTests(Source source);
    static std::function<bool()>& Lookup();
    static inline std::function<void()> OnDone;
    void SetCallback(std::function<void()> callback);   // one instance's, not the process's
    static void SetShared(std::shared_ptr<Keeper> keeper);
    static void Use() { SetSource(nullptr); }
    // static void SetCommented(std::function<void()> f);
};
}
)";
    // The order is that of the declarations in the header. Each other line is a near miss: a plain
    // value, a pointer, a struct without functions, a test setter, a member of one instance, a
    // shared pointer, a call in a body and a commented-out setter.
    EXPECT_EQ(HookScan(header).Found(),
              (std::vector<std::string>{"SetPorts", "Keeper::SetSource", "Keeper::InstallOpener", "Keeper::Lookup",
                                        "Keeper::OnDone"}));
}

// A hook added to a library must be named in the program's list (and so be
// checked as set), or be a test's own setter.
TEST(HookSetterScanTest, EveryStaticHookOfTheLibrariesIsListed) {
    const auto listed = ListedHooks();
    // Misses are gathered before the single expectation, so one run names them all, each with its
    // header.
    std::string unlisted;
    for (const auto& [name, file] : LibraryHooks())
        if (!listed.count(name)) unlisted += "\n  " + name + " (" + file + ")";
    EXPECT_TRUE(unlisted.empty()) << "static hooks missing from Dozered::Game::StaticHooks():" << unlisted;
}

TEST(HookSetterScanTest, TheListNamesOnlyHooksTheLibrariesHave) {
    // Renaming a hook in a library fails both comparisons: the new name is unlisted and the old
    // one turns up here as stale. A set is enough, as the header does not matter in this
    // direction.
    std::set<std::string> found;
    for (const auto& [name, file] : LibraryHooks()) found.insert(name);
    std::string stale;
    for (const auto& name : ListedHooks())
        if (!found.count(name)) stale += "\n  " + name;
    EXPECT_TRUE(stale.empty()) << "listed hooks no library header declares:" << stale;
}

}  // namespace
