/*
 * Does the type-independent work of turning enumeration values into text and back, on values
 * widened to 64-bit patterns. BuildEnumTables fills the sorted values, their names and two hash
 * maps once; TryParseEnum and EnumToString then read them without a lock, so the tables must be
 * built before either is called. Text that misses the name map goes on to GeneralParse, and bits
 * that miss the value map are named by DefaultName.
 */
#include "foundation/util/BaseEnumFactory.h"

#include <limits>

namespace QF::Utils::Enums::detail {

namespace {

// Being transparent, together with std::equal_to<>, lets the name map be searched with a
// string_view without building a std::string.
struct TextHash {
    using is_transparent = void;
    size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
};

struct Diagnostic {
    std::string format;
    std::vector<FormatArg> args;
};

uint64_t Mask(const EnumTypeInfo& info) {
    // Shifting a 64-bit value by 64 is undefined, so eight bytes are handled apart; one byte gives
    // 0xFF.
    return info.Bytes >= 8 ? ~uint64_t{0} : (uint64_t{1} << (8 * info.Bytes)) - 1;
}

// The value of the bits as the underlying type reads them.
int64_t SignedValue(const EnumTypeInfo& info, uint64_t bits) {
    if (info.Bytes >= 8) return static_cast<int64_t>(bits);
    const uint64_t sign = uint64_t{1} << (8 * info.Bytes - 1);
    // Extends the sign: for one byte, 0xFF ^ 0x80 is 0x7F, and less 0x80 that is -1, while 0x05
    // becomes 0x85 and comes back as 5.
    return static_cast<int64_t>((bits ^ sign) - sign);
}

std::string_view MemberName(const EnumTypeInfo& info, uint64_t bits) {
    // When several members share a value, the first declared gives the name.
    for (size_t i = 0; i < info.Count; ++i)
        if (info.Members[i].Bits == bits) return info.Members[i].Name;
    return {};
}

std::string DefaultName(const EnumTypeInfo& info, uint64_t bits) {
    const std::string_view name = MemberName(info, bits);
    if (!name.empty()) return std::string(name);
    return info.Signed ? std::to_string(SignedValue(info, bits)) : std::to_string(bits);
}

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    // The four-iterator form also compares lengths, so a mere prefix of a name doesn't match.
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
        return lower(x) == lower(y);
    });
}

std::string_view Trim(std::string_view text) {
    const auto white = [](char c) { return c == ' ' || (c >= '\t' && c <= '\r'); };
    while (!text.empty() && white(text.front())) text.remove_prefix(1);
    while (!text.empty() && white(text.back())) text.remove_suffix(1);
    return text;
}

std::exception_ptr OutOfRange() {
    return std::make_exception_ptr(std::out_of_range("Value was either too large or too small for an enumeration."));
}

// The platform's general enumeration parse, ignoring case; the error that
// it would raise, or none.
std::exception_ptr GeneralParse(const EnumTypeInfo& info, std::string_view str, uint64_t& result) {
    const std::string_view text = Trim(str);
    if (text.empty())
        return std::make_exception_ptr(std::invalid_argument("Must specify valid information for parsing in the string."));
    const uint64_t mask = Mask(info);
    // A digit or sign at the front means a number is tried first; if that fails without being out
    // of range, the text still goes through the name search.
    if ((text[0] >= '0' && text[0] <= '9') || text[0] == '-' || text[0] == '+') {
        constexpr auto styles = NumberStyles::AllowLeadingSign | NumberStyles::AllowTrailingWhite;
        if (info.Signed) {
            int64_t number = 0;
            if (NumberParsing::TryParseInt64(text, styles, number)) {
                // For one signed byte the mask 0xFF gives 127, so -128 to 127 is accepted.
                const int64_t max = static_cast<int64_t>(mask >> 1);
                if (number < -max - 1 || number > max) return OutOfRange();
                // Cut to the type's width, the form the members' bits have: -1 in one byte is
                // stored as 0xFF.
                result = static_cast<uint64_t>(number) & mask;
                return nullptr;
            }
        } else {
            uint64_t number = 0;
            if (NumberParsing::TryParseUInt64(text, styles, number)) {
                if (number > mask) return OutOfRange();
                result = number;
                return nullptr;
            }
        }
        // Digits too many for any integer are out of range; anything else is tried as names.
        if (std::all_of(text.begin() + 1, text.end(), [](char c) { return c >= '0' && c <= '9'; }) && text.size() > 1)
            return OutOfRange();
    }
    uint64_t combined = 0;
    size_t start = 0;
    // With "<=", a trailing comma leaves one last empty piece, which matches no member and fails
    // the whole text. Without a further comma, start ends up past the size and the loop stops.
    while (start <= text.size()) {
        const size_t comma = std::min(text.find(',', start), text.size());
        const std::string_view piece = Trim(text.substr(start, comma - start));
        bool found = false;
        for (size_t i = 0; i < info.Count; ++i)
            if (!piece.empty() && EqualsIgnoreCase(info.Members[i].Name, piece)) {
                // Names with bits 1 and 4 combine to 5.
                combined |= info.Members[i].Bits;
                found = true;
                break;
            }
        if (!found)
            return std::make_exception_ptr(std::invalid_argument("Requested value '" + std::string(text) + "' was not found."));
        start = comma + 1;
    }
    // Written only once all pieces are known, so a failed list leaves the caller's value alone.
    result = combined;
    return nullptr;
}

// The legacy spellings when the application's settings hold them for this
// enumeration, else the member names.
std::vector<std::string> CreateNames(const EnumTypeInfo& info, const std::vector<uint64_t>& values,
                                     const EnumSettings* settings, std::vector<Diagnostic>& diagnostics) {
    const EnumSettings::LegacyNames* legacy = nullptr;
    if (settings && settings->LegacyEnums()) {
        auto it = settings->LegacyEnums()->find(std::type_index(*info.Type));
        if (it != settings->LegacyEnums()->end()) legacy = &it->second;
    }
    std::vector<std::string> names;
    names.reserve(values.size());
    const std::string typeName(info.TypeName);
    // A wrong count is only reported; the names below are still looked up one by one.
    if (legacy && legacy->size() != values.size())
        diagnostics.push_back({"Invalid legacy enum names count for {0}: {1} != {2}. EnumSettings in respective "
                               "Context are not set properly for this enum.",
                               {typeName, legacy->size(), values.size()}});
    for (uint64_t value : values) {
        // Members sharing a value all get the first declared name here, so another member's own
        // name isn't in the map and is left to GeneralParse.
        std::string name = DefaultName(info, value);
        if (legacy) {
            if (auto it = legacy->find(name); it != legacy->end()) {
                name = it->second;
            } else {
                // The member name stays in use for this value.
                diagnostics.push_back({"legacy enum name {0} not found for type {1}. Fill all values for this "
                                       "enum in EnumSettings (Context)",
                                       {name, typeName}});
            }
        }
        names.push_back(std::move(name));
    }
    return names;
}

}  // namespace

struct EnumTextTables {
    std::unordered_map<std::string, uint64_t, TextHash, std::equal_to<>> nameToValue;
    std::unordered_map<uint64_t, std::string> valueToName;
};

// Defined here because delete needs the complete type, which the header only declares.
void EnumTextTablesDeleter::operator()(EnumTextTables* tables) const { delete tables; }

void BuildEnumTables(const EnumTypeInfo& info, EnumTablesBase& tables, void (*done)(EnumTablesBase&)) {
    // Settings are read before the once-only build, so that nothing the
    // build does can re-enter it; its complaints are logged afterwards.
    const auto settings = EnumSettings::Current();
    std::vector<Diagnostic> diagnostics;
    std::call_once(tables.Once, [&] {
        for (size_t i = 0; i < info.Count; ++i) tables.Values.push_back(info.Members[i].Bits);
        std::stable_sort(tables.Values.begin(), tables.Values.end());
        tables.Names = CreateNames(info, tables.Values, settings.get(), diagnostics);
        tables.Text.reset(new EnumTextTables);
        for (size_t i = 0; i < tables.Values.size() && i < tables.Names.size(); ++i) {
            // If two values are given the same legacy spelling, it parses to the later one, which
            // is the larger by unsigned bits.
            tables.Text->nameToValue.insert_or_assign(tables.Names[i], tables.Values[i]);
            tables.Text->valueToName.insert_or_assign(tables.Values[i], tables.Names[i]);
        }
        // The typed view must be filled before Ready is set, since a reader that sees Ready skips
        // call_once altogether.
        done(tables);
        // Pairs with the acquire load in the factory's Get: whoever reads true also sees the
        // finished tables.
        tables.Ready.store(true, std::memory_order_release);
    });
    // Only the thread that ran the build has entries here, so each complaint is logged once.
    for (const auto& d : diagnostics) Logger::Log::TraceErrorFormat(Logger::LogTag::Utils, d.format, d.args);
}

bool TryParseEnum(const EnumTypeInfo& info, const EnumTablesBase& tables, std::string_view str, uint64_t& bits,
                  bool silent) {
    if (auto it = tables.Text->nameToValue.find(str); it != tables.Text->nameToValue.end()) {
        bits = it->second;
        return true;
    }
    // Where legacy spellings have replaced the member names in the map, the member names are still
    // accepted here.
    std::exception_ptr error = GeneralParse(info, str, bits);
    if (!error) return true;
    if (!silent) Logger::Log::TraceException(EnumParseException(str, info.TypeName, error), true);
    return false;
}

std::string EnumToString(const EnumTypeInfo& info, const EnumTablesBase& tables, uint64_t bits) {
    // A combination no member has, such as 5 from 1 and 4, isn't in the map and comes out as "5".
    if (auto it = tables.Text->valueToName.find(bits); it != tables.Text->valueToName.end()) return it->second;
    return DefaultName(info, bits);
}

}  // namespace QF::Utils::Enums::detail
