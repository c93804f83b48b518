#pragma once

#include <memory>
#include <string>
#include <utility>

#include "config/packs/IConfig.h"

namespace QF::Configs::Impl {

// A loaded configuration object with the variant and file name it came from. Immutable.
class ConfigInfo {
public:
    ConfigInfo(std::shared_ptr<IConfig> config, std::string variant, std::string filename)
        : _config(std::move(config)), _variant(std::move(variant)), _filename(std::move(filename)) {}

    const std::shared_ptr<IConfig>& Config() const { return _config; }
    const std::string& Variant() const { return _variant; }
    const std::string& Filename() const { return _filename; }

private:
    std::shared_ptr<IConfig> _config;
    std::string _variant;
    std::string _filename;
};

}  // namespace QF::Configs::Impl
