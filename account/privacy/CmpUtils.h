#pragma once

#include <string>

// The consent values the consent platform keeps under the IAB TCF keys.
namespace Dozered::Manager::Room {

class CmpUtils {
public:
    static constexpr const char* PurposeConsentsKey = "IABTCF_PurposeConsents";
    static constexpr const char* AdditionalConsentKey = "IABTCF_AddtlConsent";

    // The purpose consents, one "0" or "1" per purpose; the empty text when
    // absent or when the stored text is not such a list (that is logged).
    static std::string GetPurposeConsents();
    // Whether the additional-consent list ("2~id.id~dv.id") grants the provider.
    static bool HasAdditionalConsent(int providerId);
    // The readers of the stored texts: a purpose-consents list as it may be
    // used (the empty text for one out of shape or bound), and whether an
    // additional-consent list grants the provider.
    static std::string ValidPurposeConsents(const std::string& stored);
    static bool GrantsProvider(const std::string& additionalConsent, int providerId);
    static std::string GetString(const std::string& key, const std::string& defaultValue);
    static int GetInt(const std::string& key, int defaultValue);
    static float GetFloat(const std::string& key, float defaultValue);
    // The platform's shared preferences, read by the getter's name ("getString",
    // "getInt", "getFloat"); any failure is logged and answers the default.
    // The value comes back as text; the typed readers above convert it.
    static std::string GetAndroidValue(const std::string& key, const std::string& defaultValue,
                                       const std::string& getterName);
};

}  // namespace Dozered::Manager::Room
