#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace QF::Analytics {

// A 128-bit identifier: record ids, session ids and analytics user ids. Its text
// is the 36-character lower-case hyphenated form.
class Guid {
public:
    Guid() = default;  // the empty id (all zeros)

    static Guid NewGuid();
    // The hyphenated form (optionally in braces or parentheses) or 32 plain hex
    // digits, either case; nullopt for anything else.
    static std::optional<Guid> Parse(std::string_view text);

    std::string ToString() const;
    bool IsEmpty() const { return *this == Guid(); }
    const std::array<uint8_t, 16>& Bytes() const { return _bytes; }

    friend bool operator==(const Guid&, const Guid&) = default;
    friend auto operator<=>(const Guid&, const Guid&) = default;

private:
    std::array<uint8_t, 16> _bytes{};
};

}  // namespace QF::Analytics

template <>
struct std::hash<QF::Analytics::Guid> {
    std::size_t operator()(const QF::Analytics::Guid& id) const noexcept {
        std::size_t h = 1469598103934665603ull;
        for (uint8_t b : id.Bytes()) h = (h ^ b) * 1099511628211ull;
        return h;
    }
};
