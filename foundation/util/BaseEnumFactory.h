#pragma once

#include <algorithm>
#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "foundation/logging/Log.h"
#include "foundation/util/EnumDescription.h"
#include "foundation/util/EnumParseException.h"
#include "foundation/util/EnumSettings.h"
#include "foundation/util/NumberParsing.h"

namespace QF::Utils::Enums {

namespace detail {

// An enumeration as the type-independent half of BaseEnumFactory sees it:
// each value as the bits of its unsigned representation, widened to 64 bits.
struct EnumMemberBits {
    uint64_t Bits;
    std::string_view Name;
};

struct EnumTypeInfo {
    std::string_view TypeName;
    const std::type_info* Type;
    const EnumMemberBits* Members;  // in declaration order
    size_t Count;
    bool Signed;
    unsigned Bytes;  // of the underlying type
};

struct EnumTextTables;
struct EnumTextTablesDeleter {
    void operator()(EnumTextTables* tables) const;
};

// What a factory builds once: the names in value order and the lookups of
// both directions (out of line, the same for every enumeration).
struct EnumTablesBase {
    std::once_flag Once;
    std::atomic<bool> Ready{false};
    std::vector<uint64_t> Values;
    std::vector<std::string> Names;
    std::unique_ptr<EnumTextTables, EnumTextTablesDeleter> Text;
};

// Builds the tables once, whichever thread comes first; then calls done
// (inside the once-only build) so the caller can add its typed view.
void BuildEnumTables(const EnumTypeInfo& info, EnumTablesBase& tables, void (*done)(EnumTablesBase&));
bool TryParseEnum(const EnumTypeInfo& info, const EnumTablesBase& tables, std::string_view str, uint64_t& bits,
                  bool silent);
std::string EnumToString(const EnumTypeInfo& info, const EnumTablesBase& tables, uint64_t bits);

}  // namespace detail

// Converts an enumeration's values to and from text with cached tables.
// TComparer is the concrete factory itself: default-constructible, with
// Equals(a, b) and GetHashCode(value); every set and map keyed by the
// enumeration is made through it.
//
// The tables are built on first use, once, whichever thread comes first
// (the configuration worker may); afterwards they are only read. The work
// that does not depend on the type lives in one source, behind a
// description of the enumeration; this template only converts values.
template <DescribedEnum TEnum, typename TComparer>
class BaseEnumFactory {
public:
    struct Hash {
        size_t operator()(TEnum value) const { return Comparer().GetHashCode(value); }
    };
    struct Equal {
        bool operator()(TEnum a, TEnum b) const { return Comparer().Equals(a, b); }
    };
    using Set = std::unordered_set<TEnum, Hash, Equal>;
    template <typename TValue>
    using Map = std::unordered_map<TEnum, TValue, Hash, Equal>;

    static const TComparer& Comparer() {
        static const TComparer comparer;
        return comparer;
    }

    // The value for the text: an exact name, else a member name in any case,
    // with blanks around, a comma-separated list of names (values or-ed), or
    // a decimal number (taken even when no member has it). On failure false,
    // result = def, and unless silent an EnumParseException is logged.
    static bool TryParse(std::string_view str, TEnum& result, TEnum def = TEnum{}, bool silent = false) {
        uint64_t bits = 0;
        if (detail::TryParseEnum(Info(), Get(), str, bits, silent)) {
            result = FromBits(bits);
            return true;
        }
        result = def;
        return false;
    }

    static TEnum Parse(std::string_view str, TEnum def = TEnum{}) {
        TEnum result = def;
        TryParse(str, result, def, false);
        return result;
    }

    // The value's name; its number for a value no member has.
    static std::string ConvertToString(TEnum value) { return detail::EnumToString(Info(), Get(), ToBits(value)); }

    // Ordered as the platform lists an enumeration's values: ascending by the
    // unsigned representation, so negative values come last.
    static const std::vector<TEnum>& GetValues() { return Get().TypedValues; }
    static const std::vector<std::string>& GetNames() { return Get().Names; }

    static Set HashSet() { return Set(0, Hash{}, Equal{}); }
    static Set HashSet(const std::vector<TEnum>& values) { return Set(values.begin(), values.end(), 0, Hash{}, Equal{}); }
    template <typename TValue>
    static Map<TValue> Dictionary() {
        return Map<TValue>(0, Hash{}, Equal{});
    }

private:
    using Underlying = std::underlying_type_t<TEnum>;
    using Unsigned = std::make_unsigned_t<Underlying>;

    struct Tables : detail::EnumTablesBase {
        std::vector<TEnum> TypedValues;
    };

    static constexpr uint64_t ToBits(TEnum value) {
        return static_cast<uint64_t>(static_cast<Unsigned>(static_cast<Underlying>(value)));
    }
    static constexpr TEnum FromBits(uint64_t bits) {
        return static_cast<TEnum>(static_cast<Underlying>(static_cast<Unsigned>(bits)));
    }

    static constexpr auto MemberBits() {
        constexpr auto description = Describe<TEnum>();
        std::array<detail::EnumMemberBits, description.Members.size()> members{};
        for (size_t i = 0; i < members.size(); ++i)
            members[i] = {ToBits(description.Members[i].Value), description.Members[i].Name};
        return members;
    }
    static constexpr auto kMembers = MemberBits();

    static const detail::EnumTypeInfo& Info() {
        static const detail::EnumTypeInfo info{Describe<TEnum>().TypeName, &typeid(TEnum), kMembers.data(),
                                               kMembers.size(), std::is_signed_v<Underlying>, sizeof(Underlying)};
        return info;
    }

    static void AddTypedValues(detail::EnumTablesBase& base) {
        auto& tables = static_cast<Tables&>(base);
        tables.TypedValues.reserve(tables.Values.size());
        for (uint64_t bits : tables.Values) tables.TypedValues.push_back(FromBits(bits));
    }

    static const Tables& Get() {
        static Tables tables;
        if (!tables.Ready.load(std::memory_order_acquire)) detail::BuildEnumTables(Info(), tables, &AddTypedValues);
        return tables;
    }
};

}  // namespace QF::Utils::Enums
