#include "config/mapper/VersionInfo.h"

#include "config/mapper/ReflectionCache.h"
#include "config/mapper/RuntimeContext.h"

namespace QF::Core::ConfigSerializer {

void VersionInfo::Describe(ConfigClass<VersionInfo>& d) {
    d.Item("version_info");
    d.Value(&VersionInfo::VersionCode, "version_code");
    d.Value(&VersionInfo::RawElementVersions, "element").Parent("element_versions");
}

void VersionInfo::OnAfterParsing() {
    _elemVersions.clear();
    for (const auto& [name, version] : RawElementVersions)
        if (TypeRef type = RuntimeContext::GetType(name)) _elemVersions[type] = version;
}

void SerializationContext::Describe(ConfigClass<SerializationContext>& d) {
    d.Item("root");
    d.Value(&SerializationContext::Versions, "versions");
}

void SerializationContext::AppendVersion(const std::string& versionCode, const ReflectionCache* cache) {
    std::unique_ptr<VersionInfo> table = CreateVersionInfo(versionCode, cache);
    if (table) Versions.insert_or_assign(versionCode, std::move(*table));
}

std::unique_ptr<VersionInfo> SerializationContext::CreateVersionInfo(const std::string& versionCode,
                                                                     const ReflectionCache* cache) {
    if (!cache || versionCode.empty()) return nullptr;
    auto table = std::make_unique<VersionInfo>();
    table->VersionCode = versionCode;
    for (const auto& [type, info] : cache->GetImplementations()) table->RawElementVersions[info.Type.FullName()] = info.Version;
    return table;
}

}  // namespace QF::Core::ConfigSerializer
