#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <typeindex>
#include <typeinfo>

namespace QF::Core::ConfigSerializer {

// The identity of a C++ type as the configuration system names it. The full
// name follows the namespaces ("QF.Core.ConfigSerializer.SampleConfig"), the
// same text the configuration files and messages use; the plain value types
// carry the names the files were written with ("System.Int32", "System.String").
// A TypeRef is a pointer to one static entry per type: cheap to copy, compare and hash.
class TypeRef {
public:
    struct Entry {
        std::type_index Index;
        std::string FullName;
        std::string ShortName;
    };

    TypeRef() = default;  // no type
    template <typename T>
    static TypeRef Of() {
        static const Entry entry = MakeEntry(typeid(T));
        return TypeRef(&entry);
    }

    explicit operator bool() const { return _entry != nullptr; }
    std::type_index Index() const { return _entry ? _entry->Index : std::type_index(typeid(void)); }
    const std::string& FullName() const;
    // The full name without its namespaces: "SampleConfig".
    const std::string& ShortName() const;

    friend bool operator==(TypeRef a, TypeRef b) { return a.Index() == b.Index(); }
    std::size_t Hash() const { return Index().hash_code(); }

    // The full name of a C++ type id, as above.
    static std::string FullNameOf(const std::type_info& type);
    // A TypeRef for a type known only at run time, under the given full name.
    static TypeRef Intern(std::type_index type, std::string fullName);

private:
    explicit TypeRef(const Entry* entry) : _entry(entry) {}
    static Entry MakeEntry(const std::type_info& type);
    const Entry* _entry = nullptr;
};

}  // namespace QF::Core::ConfigSerializer

template <>
struct std::hash<QF::Core::ConfigSerializer::TypeRef> {
    std::size_t operator()(QF::Core::ConfigSerializer::TypeRef t) const noexcept { return t.Hash(); }
};
