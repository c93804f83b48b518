/*
 * Maps languages between the code a device reports, the GameLanguage value and the short code of a
 * supported language. A device code first becomes a GameLanguage, which FixLanguage then narrows
 * to a supported one. The other helpers turn format arguments into texts that can be kept and back
 * again, and write Roman numerals. Nothing here keeps state between calls.
 */
#include "util/localization/LocaleUtils.h"

#include <algorithm>

#include "engine/core/Engine.h"

namespace QF::Localization::Utils {

GameLanguage LocaleUtils::FixLanguage(GameLanguage language) {
    // ChineseSimplified is not in SupportedLanguages, so without this line it would fall back to
    // English.
    if (language == GameLanguage::ChineseSimplified) return GameLanguage::Chinese;
    return SupportedCode(language) ? language : DefaultLanguage;
}

GameLanguage LocaleUtils::FixedSystemLanguage() {
    engine::Engine* running = engine::Engine::TryCurrent();
    return FixLanguage(running ? LanguageOfDeviceCode(running->Device().SystemLanguage()) : DefaultLanguage);
}

GameLanguage LocaleUtils::LanguageOfDeviceCode(std::string_view code) {
    // These codes differ from the short codes in SupportedLanguages: Japanese is "ja" here and
    // "jp" there, Chinese "zh" here and "cn" there. Several codes may share one language, as "nb",
    // "nn" and "no" do.
    static constexpr std::pair<std::string_view, GameLanguage> languages[] = {
        {"af", GameLanguage::Afrikaans},  {"ar", GameLanguage::Arabic},     {"eu", GameLanguage::Basque},
        {"be", GameLanguage::Belarusian}, {"bg", GameLanguage::Bulgarian},  {"ca", GameLanguage::Catalan},
        {"zh", GameLanguage::Chinese},    {"cs", GameLanguage::Czech},      {"da", GameLanguage::Danish},
        {"nl", GameLanguage::Dutch},      {"en", GameLanguage::English},    {"et", GameLanguage::Estonian},
        {"fo", GameLanguage::Faroese},    {"fi", GameLanguage::Finnish},    {"fr", GameLanguage::French},
        {"de", GameLanguage::German},     {"el", GameLanguage::Greek},      {"he", GameLanguage::Hebrew},
        {"hu", GameLanguage::Hungarian},  {"is", GameLanguage::Icelandic},  {"id", GameLanguage::Indonesian},
        {"it", GameLanguage::Italian},    {"ja", GameLanguage::Japanese},   {"ko", GameLanguage::Korean},
        {"lv", GameLanguage::Latvian},    {"lt", GameLanguage::Lithuanian}, {"nb", GameLanguage::Norwegian},
        {"nn", GameLanguage::Norwegian},  {"no", GameLanguage::Norwegian},  {"pl", GameLanguage::Polish},
        {"pt", GameLanguage::Portuguese}, {"ro", GameLanguage::Romanian},   {"ru", GameLanguage::Russian},
        {"sr", GameLanguage::SerboCroatian}, {"hr", GameLanguage::SerboCroatian}, {"bs", GameLanguage::SerboCroatian},
        {"sk", GameLanguage::Slovak},     {"sl", GameLanguage::Slovenian},  {"es", GameLanguage::Spanish},
        {"sv", GameLanguage::Swedish},    {"th", GameLanguage::Thai},       {"tr", GameLanguage::Turkish},
        {"uk", GameLanguage::Ukrainian},  {"vi", GameLanguage::Vietnamese}, {"hi", GameLanguage::Hindi},
    };
    // The match is exact, so "de-AT" or "DE" finds nothing and gives Unknown, which FixLanguage
    // then turns into English.
    for (const auto& [iso, language] : languages)
        if (iso == code) return language;
    return GameLanguage::Unknown;
}

std::optional<std::string_view> LocaleUtils::SupportedCode(GameLanguage language) {
    for (const auto& [supported, code] : SupportedLanguages)
        if (supported == language) return code;
    return std::nullopt;
}

std::optional<LocalizationArguments> LocaleUtils::ParseLocalizationArguments(
    const std::vector<QF::Utils::FormatArg>& objects) {
    if (objects.empty()) return std::nullopt;
    LocalizationArguments texts;
    texts.reserve(objects.size());
    // An absent argument keeps its place in the list, so the ones after it still match their own
    // placeholders.
    for (const QF::Utils::FormatArg& object : objects)
        texts.emplace_back(object.IsAbsent() ? std::nullopt : std::optional<std::string>(object.ToText({})));
    return texts;
}

std::vector<QF::Utils::FormatArg> LocaleUtils::ToFormatArguments(const LocalizationArguments& arguments) {
    std::vector<QF::Utils::FormatArg> args;
    args.reserve(arguments.size());
    // A missing text becomes a default FormatArg; the others come back as strings, even if they
    // began as numbers.
    for (const auto& text : arguments) args.emplace_back(text ? QF::Utils::FormatArg(*text) : QF::Utils::FormatArg());
    return args;
}

std::optional<std::string> LocaleUtils::ConvertToRoman(int32_t number) {
    if (number < 0 || number > 3999) return std::nullopt;
    static constexpr std::pair<int32_t, std::string_view> numerals[] = {
        {1000, "M"}, {900, "CM"}, {500, "D"}, {400, "CD"}, {100, "C"}, {90, "XC"}, {50, "L"},
        {40, "XL"},  {10, "X"},   {9, "IX"},  {5, "V"},    {4, "IV"},  {1, "I"},
    };
    std::string roman;
    // Takes the largest value that still fits, so the table must stay in descending order. Pairs
    // such as 900 and 4 are entries of their own: 1994 gives M, CM, XC and IV, "MCMXCIV".
    for (const auto& [value, letters] : numerals) {
        while (number >= value) {
            roman += letters;
            number -= value;
        }
    }
    return roman;
}

// Both Chinese values are in the list, so the answer is the same before and after FixLanguage.
bool SystemLanguageExtension::IsAsianLanguage(GameLanguage language) {
    return std::ranges::find(LocaleUtils::AsianLanguages, language) != LocaleUtils::AsianLanguages.end();
}

}  // namespace QF::Localization::Utils
