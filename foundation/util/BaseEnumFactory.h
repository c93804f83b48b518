#pragma once

#include <algorithm>
#include <atomic>
#include <functional>
#include <mutex>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "foundation/logging/Log.h"
#include "foundation/util/EnumDescription.h"
#include "foundation/util/EnumParseException.h"
#include "foundation/util/EnumSettings.h"
#include "foundation/util/NumberParsing.h"

namespace QF::Utils::Enums {

// Converts an enumeration's values to and from text with cached tables.
// TComparer is the concrete factory itself: default-constructible, with
// Equals(a, b) and GetHashCode(value); every set and map keyed by the
// enumeration is made through it.
//
// The tables are built on first use, once, whichever thread comes first
// (the configuration worker may); afterwards they are only read.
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
        const Tables& tables = Get();
        if (auto it = tables.nameToValue.find(str); it != tables.nameToValue.end()) {
            result = it->second;
            return true;
        }
        std::exception_ptr error = GeneralParse(str, result);
        if (!error) return true;
        if (!silent) Logger::Log::TraceException(EnumParseException(str, Describe<TEnum>().TypeName, error), true);
        result = def;
        return false;
    }

    static TEnum Parse(std::string_view str, TEnum def = TEnum{}) {
        TEnum result = def;
        TryParse(str, result, def, false);
        return result;
    }

    // The value's name; its number for a value no member has.
    static std::string ConvertToString(TEnum value) {
        const Tables& tables = Get();
        if (auto it = tables.valueToName.find(value); it != tables.valueToName.end()) return it->second;
        return DefaultName(value);
    }

    // Ordered as the platform lists an enumeration's values: ascending by the
    // unsigned representation, so negative values come last.
    static const std::vector<TEnum>& GetValues() { return Get().values; }
    static const std::vector<std::string>& GetNames() { return Get().names; }

    static Set HashSet() { return Set(0, Hash{}, Equal{}); }
    static Set HashSet(const std::vector<TEnum>& values) { return Set(values.begin(), values.end(), 0, Hash{}, Equal{}); }
    template <typename TValue>
    static Map<TValue> Dictionary() {
        return Map<TValue>(0, Hash{}, Equal{});
    }

private:
    using Underlying = std::underlying_type_t<TEnum>;

    struct TextHash {
        using is_transparent = void;
        size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
    };

    struct Tables {
        std::vector<TEnum> values;
        std::vector<std::string> names;
        std::unordered_map<std::string, TEnum, TextHash, std::equal_to<>> nameToValue;
        Map<std::string> valueToName{0, Hash{}, Equal{}};
    };

    struct Diagnostic {
        std::string format;
        std::vector<FormatArg> args;
    };

    static const Tables& Get() {
        static Tables tables;
        static std::once_flag once;
        static std::atomic<bool> ready{false};
        if (ready.load(std::memory_order_acquire)) return tables;
        // Settings are read before the once-only build, so that nothing the
        // build does can re-enter it; its complaints are logged afterwards.
        const auto settings = EnumSettings::Current();
        std::vector<Diagnostic> diagnostics;
        std::call_once(once, [&] {
            Build(tables, settings.get(), diagnostics);
            ready.store(true, std::memory_order_release);
        });
        for (const auto& d : diagnostics) Logger::Log::TraceErrorFormat(Logger::LogTag::Utils, d.format, d.args);
        return tables;
    }

    static void Build(Tables& tables, const EnumSettings* settings, std::vector<Diagnostic>& diagnostics) {
        for (const auto& member : Describe<TEnum>().Members) tables.values.push_back(member.Value);
        std::stable_sort(tables.values.begin(), tables.values.end(), [](TEnum a, TEnum b) {
            using Unsigned = std::make_unsigned_t<Underlying>;
            return static_cast<Unsigned>(static_cast<Underlying>(a)) < static_cast<Unsigned>(static_cast<Underlying>(b));
        });
        tables.names = CreateNames(tables.values, settings, diagnostics);
        for (size_t i = 0; i < tables.values.size() && i < tables.names.size(); ++i) {
            tables.nameToValue.insert_or_assign(tables.names[i], tables.values[i]);
            tables.valueToName.insert_or_assign(tables.values[i], tables.names[i]);
        }
    }

    // The legacy spellings when the application's settings hold them for this
    // enumeration, else the member names.
    static std::vector<std::string> CreateNames(const std::vector<TEnum>& values, const EnumSettings* settings,
                                                std::vector<Diagnostic>& diagnostics) {
        const EnumSettings::LegacyNames* legacy = nullptr;
        if (settings && settings->LegacyEnums()) {
            auto it = settings->LegacyEnums()->find(std::type_index(typeid(TEnum)));
            if (it != settings->LegacyEnums()->end()) legacy = &it->second;
        }
        std::vector<std::string> names;
        names.reserve(values.size());
        const std::string typeName(Describe<TEnum>().TypeName);
        if (legacy && legacy->size() != values.size())
            diagnostics.push_back({"Invalid legacy enum names count for {0}: {1} != {2}. EnumSettings in respective "
                                   "Context are not set properly for this enum.",
                                   {typeName, legacy->size(), values.size()}});
        for (TEnum value : values) {
            std::string name = DefaultName(value);
            if (legacy) {
                if (auto it = legacy->find(name); it != legacy->end()) {
                    name = it->second;
                } else {
                    diagnostics.push_back({"legacy enum name {0} not found for type {1}. Fill all values for this "
                                           "enum in EnumSettings (Context)",
                                           {name, typeName}});
                }
            }
            names.push_back(std::move(name));
        }
        return names;
    }

    static std::string DefaultName(TEnum value) {
        const std::string_view name = MemberName(value);
        return name.empty() ? std::to_string(static_cast<Underlying>(value)) : std::string(name);
    }

    static bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
        return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
            const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
            return lower(x) == lower(y);
        });
    }

    static std::string_view Trim(std::string_view text) {
        const auto white = [](char c) { return c == ' ' || (c >= '\t' && c <= '\r'); };
        while (!text.empty() && white(text.front())) text.remove_prefix(1);
        while (!text.empty() && white(text.back())) text.remove_suffix(1);
        return text;
    }

    // The platform's general enumeration parse, ignoring case; the error that
    // it would raise, or none.
    static std::exception_ptr GeneralParse(std::string_view str, TEnum& result) {
        const std::string_view text = Trim(str);
        if (text.empty())
            return std::make_exception_ptr(std::invalid_argument("Must specify valid information for parsing in the string."));
        if ((text[0] >= '0' && text[0] <= '9') || text[0] == '-' || text[0] == '+') {
            constexpr auto styles = NumberStyles::AllowLeadingSign | NumberStyles::AllowTrailingWhite;
            if constexpr (std::is_signed_v<Underlying>) {
                int64_t number = 0;
                if (NumberParsing::TryParseInt64(text, styles, number)) {
                    if (number < std::numeric_limits<Underlying>::min() || number > std::numeric_limits<Underlying>::max())
                        return OutOfRange();
                    result = static_cast<TEnum>(static_cast<Underlying>(number));
                    return nullptr;
                }
            } else {
                uint64_t number = 0;
                if (NumberParsing::TryParseUInt64(text, styles, number)) {
                    if (number > std::numeric_limits<Underlying>::max()) return OutOfRange();
                    result = static_cast<TEnum>(static_cast<Underlying>(number));
                    return nullptr;
                }
            }
            // Digits too many for any integer are out of range; anything else is tried as names.
            if (std::all_of(text.begin() + 1, text.end(), [](char c) { return c >= '0' && c <= '9'; }) &&
                text.size() > 1)
                return OutOfRange();
        }
        Underlying combined = 0;
        size_t start = 0;
        while (start <= text.size()) {
            const size_t comma = std::min(text.find(',', start), text.size());
            const std::string_view piece = Trim(text.substr(start, comma - start));
            bool found = false;
            for (const auto& member : Describe<TEnum>().Members)
                if (!piece.empty() && EqualsIgnoreCase(member.Name, piece)) {
                    combined = static_cast<Underlying>(combined | static_cast<Underlying>(member.Value));
                    found = true;
                    break;
                }
            if (!found)
                return std::make_exception_ptr(
                    std::invalid_argument("Requested value '" + std::string(text) + "' was not found."));
            start = comma + 1;
        }
        result = static_cast<TEnum>(combined);
        return nullptr;
    }

    static std::exception_ptr OutOfRange() {
        return std::make_exception_ptr(std::out_of_range("Value was either too large or too small for an enumeration."));
    }
};

}  // namespace QF::Utils::Enums
