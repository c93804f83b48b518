#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include <chrono>

#include "engine/device/SystemLanguage.h"
#include "foundation/util/TimeDelta.h"

// The text forms of typed attribute values: what the writers write and what
// the readers accept.
namespace QF::Utils::Xml::ValueText {

bool TryRead(std::string_view text, std::string& result);
bool TryRead(std::string_view text, bool& result);
bool TryRead(std::string_view text, int32_t& result);
bool TryRead(std::string_view text, uint32_t& result);
bool TryRead(std::string_view text, int64_t& result);
bool TryRead(std::string_view text, uint64_t& result);
bool TryRead(std::string_view text, float& result);
bool TryRead(std::string_view text, double& result);
bool TryRead(std::string_view text, std::chrono::system_clock::time_point& result);
bool TryRead(std::string_view text, QF::Utils::TimeDelta& result);
// A name that is no language is logged by the language factory.
bool TryRead(std::string_view text, engine::SystemLanguage& result);
// A date as text alone: exactly "yyyy-MM-dd HH-mm" or "yyyy-MM-dd".
bool TryReadDateText(std::string_view text, std::chrono::system_clock::time_point& result);

std::string Write(std::string_view value);
std::string Write(bool value);
std::string Write(int32_t value);
std::string Write(uint32_t value);
std::string Write(int64_t value);
std::string Write(uint64_t value);
std::string Write(float value);
std::string Write(std::chrono::system_clock::time_point value);
std::string Write(QF::Utils::TimeDelta value);
std::string Write(engine::SystemLanguage value);

// What a reader gives for a missing or refused value.
template <typename T>
T Missing() {
    return T{};
}
template <>
inline engine::SystemLanguage Missing<engine::SystemLanguage>() {
    return engine::SystemLanguage::Unknown;
}
// The smallest date.
template <>
inline std::chrono::system_clock::time_point Missing<std::chrono::system_clock::time_point>() {
    return std::chrono::system_clock::time_point::min();
}

}  // namespace QF::Utils::Xml::ValueText
