/*
 * Ties each device language to its text name and offers the conversion through a factory class.
 * DescribeEnum holds the table; the factory passes the enum and itself to BaseEnumFactory as
 * template arguments and takes the conversion from there, and the extensions class forwards to the
 * factory. A new language needs a row in the table and a higher row count, while the classes can
 * stay as they are.
 */
#pragma once

#include "engine/device/SystemLanguage.h"
#include "foundation/util/BaseEnumFactory.h"

namespace engine {

// The parameter has no name because its type alone picks the overload. Standing in the enum's own
// namespace, the function can be found by argument-dependent lookup from a template in another
// namespace; moved elsewhere, it would be lost to such a call.
constexpr auto DescribeEnum(SystemLanguage) {
    // 44 is the number of rows below, from Afrikaans to Unknown, and has to change with them.
    // Chinese, ChineseSimplified and ChineseTraditional are separate values with separate names,
    // so none stands in for another.
    return QF::Utils::Enums::EnumDescription<SystemLanguage, 44>{
        "SystemLanguage",
        {{
         {engine::SystemLanguage::Afrikaans, "Afrikaans"},
         {engine::SystemLanguage::Arabic, "Arabic"},
         {engine::SystemLanguage::Basque, "Basque"},
         {engine::SystemLanguage::Belarusian, "Belarusian"},
         {engine::SystemLanguage::Bulgarian, "Bulgarian"},
         {engine::SystemLanguage::Catalan, "Catalan"},
         {engine::SystemLanguage::Chinese, "Chinese"},
         {engine::SystemLanguage::Czech, "Czech"},
         {engine::SystemLanguage::Danish, "Danish"},
         {engine::SystemLanguage::Dutch, "Dutch"},
         {engine::SystemLanguage::English, "English"},
         {engine::SystemLanguage::Estonian, "Estonian"},
         {engine::SystemLanguage::Faroese, "Faroese"},
         {engine::SystemLanguage::Finnish, "Finnish"},
         {engine::SystemLanguage::French, "French"},
         {engine::SystemLanguage::German, "German"},
         {engine::SystemLanguage::Greek, "Greek"},
         {engine::SystemLanguage::Hebrew, "Hebrew"},
         {engine::SystemLanguage::Hungarian, "Hungarian"},
         {engine::SystemLanguage::Icelandic, "Icelandic"},
         {engine::SystemLanguage::Indonesian, "Indonesian"},
         {engine::SystemLanguage::Italian, "Italian"},
         {engine::SystemLanguage::Japanese, "Japanese"},
         {engine::SystemLanguage::Korean, "Korean"},
         {engine::SystemLanguage::Latvian, "Latvian"},
         {engine::SystemLanguage::Lithuanian, "Lithuanian"},
         {engine::SystemLanguage::Norwegian, "Norwegian"},
         {engine::SystemLanguage::Polish, "Polish"},
         {engine::SystemLanguage::Portuguese, "Portuguese"},
         {engine::SystemLanguage::Romanian, "Romanian"},
         {engine::SystemLanguage::Russian, "Russian"},
         {engine::SystemLanguage::SerboCroatian, "SerboCroatian"},
         {engine::SystemLanguage::Slovak, "Slovak"},
         {engine::SystemLanguage::Slovenian, "Slovenian"},
         {engine::SystemLanguage::Spanish, "Spanish"},
         {engine::SystemLanguage::Swedish, "Swedish"},
         {engine::SystemLanguage::Thai, "Thai"},
         {engine::SystemLanguage::Turkish, "Turkish"},
         {engine::SystemLanguage::Ukrainian, "Ukrainian"},
         {engine::SystemLanguage::Vietnamese, "Vietnamese"},
         {engine::SystemLanguage::ChineseSimplified, "ChineseSimplified"},
         {engine::SystemLanguage::ChineseTraditional, "ChineseTraditional"},
         {engine::SystemLanguage::Hindi, "Hindi"},
         {engine::SystemLanguage::Unknown, "Unknown"},
        }}};
}

}  // namespace engine

namespace QF::Utils::Enums {

// Text names of the device languages; failures are logged and give Afrikaans (0).
class SystemLanguageFactory : public BaseEnumFactory<engine::SystemLanguage, SystemLanguageFactory> {
public:
    bool Equals(engine::SystemLanguage a, engine::SystemLanguage b) const { return a == b; }
    // Has to agree with Equals: both look at nothing but the enum value, so equal languages hash
    // alike.
    size_t GetHashCode(engine::SystemLanguage value) const { return static_cast<size_t>(value); }
};

class SystemLanguageFactoryExtensions {
public:
    // Adds no rule of its own; what a value without a table row gives is decided by the factory.
    static std::string ConvertToString(engine::SystemLanguage value) { return SystemLanguageFactory::ConvertToString(value); }
};

}  // namespace QF::Utils::Enums
