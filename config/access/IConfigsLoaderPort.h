#pragma once

#include <functional>
#include <memory>
#include <string>

#include "config/mapper/TypeRef.h"
#include "config/packs/IConfig.h"
#include "engine/async/Promise.h"
#include "foundation/xml/XmlDocument.h"

namespace Dozered::Core::Configs {

// The operations of the configuration-pack loader that the facade wraps. A
// configuration type is named by its TypeRef; the loader creates objects
// through its registration table.
class IConfigsLoaderPort {
public:
    // Rewrites a configuration's XML in place before it is read; gets the root
    // element, the configuration's short type name and the variant.
    using Preprocessor =
        std::function<bool(QF::Xml::XmlNode root, const std::string& configName, const std::string& variant)>;

    virtual ~IConfigsLoaderPort() = default;

    // The saved object, else the built-in one; nullptr when neither loads.
    virtual std::shared_ptr<QF::Configs::IConfig> GetLatest(const QF::Core::ConfigSerializer::TypeRef& type,
                                                            const std::string& variant) = 0;
    // Drops the cached objects of the type and variant from both caches.
    virtual void Unload(const QF::Core::ConfigSerializer::TypeRef& type, const std::string& variant) = 0;
    virtual bool CanStartDownloadNewConfigs() const = 0;
    // Resolves when the cycle ends, also when it failed.
    virtual engine::Promise<void> DownloadNewestConfigs() = 0;
    virtual bool IsLatestDownloadSuccess() const = 0;
    virtual void ResetLastLoadTime() = 0;
    virtual void ClearEmbeddedConfigs() = 0;
    virtual void ClearSavedConfigs() = 0;
    // Nothing removes the hook.
    virtual void SetConfigPreprocessor(Preprocessor hook) = 0;
};

}  // namespace Dozered::Core::Configs
