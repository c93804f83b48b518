#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "config/packs/IConfig.h"

namespace QF::Configs {

// One registered root configuration type: its pack, its simple class name and a factory.
template <typename T>
class ConfigSetup {
public:
    using Factory = std::function<std::shared_ptr<IConfig>()>;

    ConfigSetup(Factory factory, T pack, std::string name)
        : _factory(std::move(factory)), _pack(pack), _name(std::move(name)) {}

    T Pack() const { return _pack; }
    const std::string& Name() const { return _name; }
    // A new empty object of the registered type.
    std::shared_ptr<IConfig> Create() const { return _factory(); }

private:
    Factory _factory;
    T _pack;
    std::string _name;
};

}  // namespace QF::Configs
