#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>

#include "config/mapper/ConfigClass.h"
#include "config/mapper/IParseableConfig.h"
#include "config/mapper/TypeRef.h"

namespace QF::Core::ConfigSerializer {

class ReflectionCache;

// A version table: which format version the writer gives each class.
class VersionInfo : public IParseableConfig {
public:
    std::string VersionCode;
    std::map<std::string, int32_t> RawElementVersions;  // full class name to format version

    // The table keyed by class; filled when the table is read.
    const std::unordered_map<TypeRef, int32_t>& GetElementVersions() const { return _elemVersions; }

    static void Describe(ConfigClass<VersionInfo>& d);

protected:
    void OnAfterParsing() override;

private:
    std::unordered_map<TypeRef, int32_t> _elemVersions;
};

// Version tables by version code.
class SerializationContext : public IParseableConfig {
public:
    std::map<std::string, VersionInfo> Versions;

    // Builds a table for the code and stores it, replacing one of the same code.
    void AppendVersion(const std::string& versionCode, const ReflectionCache* cache);
    // A table listing every class the cache describes with its version; none
    // without a cache or for an empty code. It is keyed by class only once read back.
    static std::unique_ptr<VersionInfo> CreateVersionInfo(const std::string& versionCode, const ReflectionCache* cache);

    static void Describe(ConfigClass<SerializationContext>& d);
};

}  // namespace QF::Core::ConfigSerializer
