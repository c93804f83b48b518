#include <fstream>
#include <stdexcept>

#include "config/mapper/ReflectionCache.h"

namespace QF::Core::ConfigSerializer {
namespace {

std::string ToCppName(std::string name) {
    std::string cpp;
    for (char c : name) {
        if (c == '.' || c == '+') cpp += "::";
        else cpp += c;
    }
    return cpp;
}

std::string NamespaceOf(const std::string& fullName) {
    const std::size_t dot = fullName.rfind('.');
    return dot == std::string::npos ? std::string() : fullName.substr(0, dot);
}

}  // namespace

void ReflectionCache::GenerateGenericParsersList(std::string_view ownNamespace, const std::filesystem::path& filepath,
                                                 const std::vector<QF::Utils::Reflection::TypeInfo>& allTypes,
                                                 const std::vector<std::string>& allowedNamespaces) {
    std::vector<std::string> enums;
    for (const auto& type : allTypes) {
        const std::string space = NamespaceOf(type.FullName());
        if (!type.IsEnum() || space.empty()) continue;
        for (const std::string& allowed : allowedNamespaces)
            if (space.starts_with(allowed)) {
                enums.push_back(ToCppName(type.FullName()));
                break;
            }
    }
    auto list = [&](const char* function, const char* base, const char* codec) {
        std::string text = "    static std::vector<std::shared_ptr<QF::Core::ConfigSerializer::" + std::string(base) + ">> " +
                           function + "() {\n        std::vector<std::shared_ptr<QF::Core::ConfigSerializer::" + base +
                           ">> list;\n        list.reserve(256);\n";
        for (const std::string& name : enums)
            text += "        list.push_back(std::make_shared<QF::Core::ConfigSerializer::" + std::string(codec) + "<" +
                    name + ">>());\n";
        return text + "        return list;\n    }\n";
    };
    std::ofstream file(filepath, std::ios::trunc);
    file << "// Generated: the generic codecs of the game's enumerations. Include the\n"
            "// enumerations' headers before this file.\n#pragma once\n\n#include <memory>\n#include <vector>\n\n"
            "#include \"config/mapper/EnumTypeParser.h\"\n\nnamespace "
         << ToCppName(std::string(ownNamespace)) << " {\n\nclass EnumParsers {\npublic:\n"
         << list("GetParsers", "SimpleTypeParser", "EnumTypeParser")
         << list("GetSerializers", "SimpleTypeSerializer", "EnumTypeSerializer") << "};\n\n}  // namespace "
         << ToCppName(std::string(ownNamespace)) << "\n";
    if (!file) throw std::runtime_error("Can't write " + filepath.string());
}

}  // namespace QF::Core::ConfigSerializer
