/*
 * Gives types dotted names and keeps one shared entry per type. A name comes from a fixed table or
 * from the demangled C++ name, and the short name is cut from the full one. Intern stores entries
 * for the life of the program, and a TypeRef merely points at its entry.
 */
#include "config/mapper/TypeRef.h"

#include "foundation/util/Demangle.h"
#include "foundation/util/StringExtensions.h"

#include <cstdint>
#include <memory>
#include <mutex>
#include <unordered_map>
#include <string>
#include <utility>
#include <vector>

namespace QF::Core::ConfigSerializer {
namespace {

// The short name is the last segment outside any template argument list.
std::string ShortNameOf(const std::string& fullName) {
    // Dots inside angle brackets do not count. In "QF.Box<A.B>" only the first dot is at depth 0,
    // which leaves "Box<A.B>", and cutting at the bracket gives "Box".
    int depth = 0;
    std::size_t start = 0;
    for (std::size_t i = 0; i < fullName.size(); ++i) {
        char c = fullName[i];
        if (c == '<') ++depth;
        else if (c == '>') --depth;
        else if (c == '.' && depth == 0) start = i + 1;
    }
    std::string name = fullName.substr(start);
    std::size_t bracket = name.find('<');
    return bracket == std::string::npos ? name : name.substr(0, bracket);
}

}  // namespace

std::string TypeRef::FullNameOf(const std::type_info& type) {
    // Looked up before demangling, which would name int32_t "int" and not "System.Int32".
    static const std::vector<std::pair<std::type_index, const char*>> plain{
        {typeid(bool), "System.Boolean"},  {typeid(int32_t), "System.Int32"},   {typeid(int64_t), "System.Int64"},
        {typeid(uint32_t), "System.UInt32"}, {typeid(uint64_t), "System.UInt64"}, {typeid(float), "System.Single"},
        {typeid(double), "System.Double"}, {typeid(std::string), "System.String"},
    };
    for (const auto& [index, name] : plain)
        if (index == std::type_index(type)) return name;
    std::string name = QF::Utils::Demangle(type.name());
    using QF::Utils::Extensions::StringExtensions;
    // Must run before "::" is replaced, as the text searched for contains "::" itself. It catches
    // strings used as template arguments.
    name = StringExtensions::ReplaceAll(std::move(name),
                                        "std::__cxx11::basic_string<char, std::char_traits<char>, std::allocator<char> >",
                                        "System.String");
    name = StringExtensions::ReplaceAll(std::move(name), "::", ".");
    // Searches for the dotted form, so it must come last: "QF.(anonymous namespace).Foo" becomes
    // "QF.Foo".
    return StringExtensions::ReplaceAll(std::move(name), "(anonymous namespace).", "");
}

TypeRef::Entry TypeRef::MakeEntry(const std::type_info& type) {
    std::string fullName = FullNameOf(type);
    std::string shortName = ShortNameOf(fullName);
    return Entry{std::type_index(type), std::move(fullName), std::move(shortName)};
}

TypeRef TypeRef::Intern(std::type_index type, std::string fullName) {
    static std::mutex lock;
    static std::unordered_map<std::type_index, std::unique_ptr<Entry>> entries;
    std::lock_guard guard(lock);
    // Creates a null pointer for a new type. For a known one the first name stays and `fullName`
    // is ignored.
    auto& entry = entries[type];
    if (!entry) {
        std::string shortName = ShortNameOf(fullName);
        entry = std::make_unique<Entry>(Entry{type, std::move(fullName), std::move(shortName)});
    }
    return TypeRef(entry.get());
}

const std::string& TypeRef::FullName() const {
    // An empty TypeRef has no entry, so it returns a reference to this lasting empty string.
    static const std::string none;
    return _entry ? _entry->FullName : none;
}

const std::string& TypeRef::ShortName() const {
    static const std::string none;
    return _entry ? _entry->ShortName : none;
}

}  // namespace QF::Core::ConfigSerializer
