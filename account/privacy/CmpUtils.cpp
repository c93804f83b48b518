/*
 * Reads consent values from the engine's preferences and turns unreadable or malformed ones into a
 * default, an empty string or a refusal. The public readers go through one text lookup; strings
 * are then held to a size limit, and numbers are parsed back from the text. Nothing is cached or
 * written, so each call sees what is stored at that moment.
 */
#include "account/privacy/CmpUtils.h"

#include <stdexcept>

#include "core/context/Configs.h"
#include "engine/core/Engine.h"
#include "engine/io/InputLimits.h"
#include "engine/io/Preferences.h"
#include "foundation/logging/Log.h"

namespace Dozered::Manager::Room {

using QF::Utils::Logger::Log;
using QF::Utils::Logger::LogTag;

namespace {

engine::Preferences& Prefs() {
    auto* engine = engine::Engine::TryCurrent();
    // The readers call this inside their try blocks, so a missing engine is logged there and ends
    // in the default value.
    if (!engine) throw std::runtime_error("no engine: the preferences can't be read");
    return engine->Prefs();
}

// The stored text, whatever type it was written with.
std::string StoredText(const std::string& key, const std::string& defaultValue, const std::string& getter) {
    auto& prefs = Prefs();
    // Tested first because the number getters below are given 0, not the caller's default, as
    // their fallback.
    if (!prefs.HasKey(key)) return defaultValue;
    if (getter == "getString") return prefs.GetString(key, defaultValue);
    if (getter == "getInt") return std::to_string(prefs.GetInt(key, 0));
    if (getter == "getFloat") return std::to_string(prefs.GetFloat(key, 0));
    throw std::invalid_argument("unknown preferences getter " + getter);
}

// A stored value within its bound, else the default (logged).
std::string Bounded(const std::string& key, std::string value, const std::string& defaultValue) {
    // A value of exactly the limit is kept. A longer one is dropped whole, since a shortened list
    // could read as different consents.
    if (value.size() <= engine::InputLimits::MaxTcfValueBytes) return value;
    Log::TraceError(LogTag::Common, "CmpUtils.GetString: the value of " + key + " is " + std::to_string(value.size()) +
                                        " bytes long, more than " +
                                        std::to_string(engine::InputLimits::MaxTcfValueBytes) + "; it is ignored");
    return defaultValue;
}

}  // namespace

std::string CmpUtils::GetAndroidValue(const std::string& key, const std::string& defaultValue,
                                      const std::string& getterName) {
    // The application's default shared preferences stand in as the engine's preferences file.
    try {
        return StoredText(key, defaultValue, getterName);
    } catch (...) {
        Log::TraceException(std::current_exception(), false);
        return defaultValue;
    }
}

std::string CmpUtils::GetString(const std::string& key, const std::string& defaultValue) {
    std::string value;
    if (Context::Configs::IsAndroid()) {
        value = GetAndroidValue(key, defaultValue, "getString");
    } else {
        try {
            value = StoredText(key, defaultValue, "getString");
        } catch (...) {
            Log::TraceException(std::current_exception(), false);
            value = defaultValue;
        }
    }
    return Bounded(key, std::move(value), defaultValue);
}

int CmpUtils::GetInt(const std::string& key, int defaultValue) {
    // The default travels as text too, so -1 goes in as "-1" and is parsed back. Text that doesn't
    // start with a number, or one out of range, throws in stoi and gives the default.
    const std::string text = GetAndroidValue(key, std::to_string(defaultValue), "getInt");
    try {
        return std::stoi(text);
    } catch (...) {
        return defaultValue;
    }
}

float CmpUtils::GetFloat(const std::string& key, float defaultValue) {
    // The text form has six decimals, so 0.1234567 comes back as 0.123457.
    const std::string text = GetAndroidValue(key, std::to_string(defaultValue), "getFloat");
    try {
        return std::stof(text);
    } catch (...) {
        return defaultValue;
    }
}

std::string CmpUtils::GetPurposeConsents() { return ValidPurposeConsents(GetString(PurposeConsentsKey, "")); }

std::string CmpUtils::ValidPurposeConsents(const std::string& stored) {
    // An empty string passes, so absent consents cause no log entry. "101" is returned as it is,
    // while "1021" is rejected as a whole.
    if (stored.size() <= engine::InputLimits::MaxTcfValueBytes && stored.find_first_not_of("01") == std::string::npos)
        return stored;
    Log::TraceError(LogTag::Common, "CmpUtils.GetPurposeConsents: the stored purpose consents are not a list of 0 and 1 "
                                    "within " + std::to_string(engine::InputLimits::MaxTcfValueBytes) +
                                        " bytes; they count as absent");
    return {};
}

bool CmpUtils::HasAdditionalConsent(int providerId) {
    return GrantsProvider(GetString(AdditionalConsentKey, ""), providerId);
}

// Example: in "2~43.89~7" the granted part is "43.89". Provider 89 matches its second piece, 8
// matches nothing because whole pieces are compared, and 7 is refused because it comes after the
// second '~'.
bool CmpUtils::GrantsProvider(const std::string& value, int providerId) {
    // "<version>~<granted ids separated by dots>[~...]"
    if (value.size() > engine::InputLimits::MaxTcfValueBytes) return false;
    const size_t first = value.find('~');
    if (first == std::string::npos) return false;
    const size_t end = value.find('~', first + 1);
    const std::string granted = value.substr(first + 1, end == std::string::npos ? std::string::npos : end - first - 1);
    const std::string wanted = std::to_string(providerId);
    size_t at = 0;
    // The position can equal the length for an empty list or after a trailing dot. That empty
    // piece can't match, as the wanted id has at least one digit, and the loop then ends because
    // no dot follows.
    while (at <= granted.size()) {
        const size_t dot = granted.find('.', at);
        const size_t stop = dot == std::string::npos ? granted.size() : dot;
        if (stop - at == wanted.size() && granted.compare(at, stop - at, wanted) == 0) return true;
        if (dot == std::string::npos) break;
        at = dot + 1;
    }
    return false;
}

}  // namespace Dozered::Manager::Room
