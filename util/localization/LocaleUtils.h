#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "foundation/util/CompositeFormat.h"
#include "util/localization/GameLanguage.h"

namespace QF::Localization::Utils {

// Format arguments as the text components keep them: each argument's text
// (none stands for a missing argument and formats as the empty text).
using LocalizationArguments = std::vector<std::optional<std::string>>;

// The supported languages and small text helpers of the translation system.
class LocaleUtils {
public:
    static constexpr GameLanguage DefaultLanguage = GameLanguage::English;
    // The supported languages with their short codes, in the order the language
    // choice lists them.
    static constexpr std::array<std::pair<GameLanguage, std::string_view>, 25> SupportedLanguages{{
        {GameLanguage::English, "en"},    {GameLanguage::German, "de"},     {GameLanguage::French, "fr"},
        {GameLanguage::Chinese, "cn"},    {GameLanguage::Portuguese, "br"}, {GameLanguage::Spanish, "es"},
        {GameLanguage::Japanese, "jp"},   {GameLanguage::Korean, "ko"},     {GameLanguage::Russian, "ru"},
        {GameLanguage::Italian, "it"},    {GameLanguage::SerboCroatian, "sr"}, {GameLanguage::Greek, "gr"},
        {GameLanguage::Ukrainian, "ua"},  {GameLanguage::Czech, "cs"},      {GameLanguage::Danish, "da"},
        {GameLanguage::Dutch, "nl"},      {GameLanguage::Finnish, "fin"},   {GameLanguage::Hungarian, "hu"},
        {GameLanguage::Norwegian, "no"},  {GameLanguage::Polish, "pl"},     {GameLanguage::Romanian, "ro"},
        {GameLanguage::Swedish, "sv"},    {GameLanguage::Turkish, "tr"},    {GameLanguage::Bulgarian, "bg"},
        {GameLanguage::Vietnamese, "vi"},
    }};
    // Their lines need no extra spacing.
    static constexpr std::array<GameLanguage, 4> AsianLanguages{GameLanguage::Japanese, GameLanguage::Chinese,
                                                               GameLanguage::ChineseSimplified, GameLanguage::Korean};

    // ChineseSimplified is Chinese; a supported language stays; any other is English.
    static GameLanguage FixLanguage(GameLanguage language);
    // FixLanguage of the device's language (English without a running engine).
    static GameLanguage FixedSystemLanguage();
    // The short code of a supported language; none for another.
    static std::optional<std::string_view> SupportedCode(GameLanguage language);
    // The language of an ISO 639-1 code as the device reports it ("de"); Unknown for one it does not list.
    static GameLanguage LanguageOfDeviceCode(std::string_view code);

    // None for an empty list; otherwise each argument's invariant text.
    static std::optional<LocalizationArguments> ParseLocalizationArguments(const std::vector<QF::Utils::FormatArg>& objects);
    // The kept texts as format arguments again.
    static std::vector<QF::Utils::FormatArg> ToFormatArguments(const LocalizationArguments& arguments);

    // The Roman numeral of 0..3999 (the empty text for 0); none outside.
    static std::optional<std::string> ConvertToRoman(int32_t number);
};

class SystemLanguageExtension {
public:
    static bool IsAsianLanguage(GameLanguage language);
};

}  // namespace QF::Localization::Utils
