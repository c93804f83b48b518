#pragma once

namespace QF::Core::ConfigSerializer {

class BaseParser;

// Base of every class that the configuration mapper reads, root or nested (a
// "record"). A record class describes its members in a static Describe
// function (see ConfigClass.h) and may override the after-parsing hook.
class IParseableConfig {
public:
    virtual ~IParseableConfig() = default;

protected:
    IParseableConfig() = default;
    IParseableConfig(const IParseableConfig&) = default;
    IParseableConfig(IParseableConfig&&) = default;
    IParseableConfig& operator=(const IParseableConfig&) = default;
    IParseableConfig& operator=(IParseableConfig&&) = default;

    // Runs once the mapper has read the record's element, with every member
    // read. An exception thrown here makes the whole document unreadable.
    virtual void OnAfterParsing() {}

private:
    friend class BaseParser;
};

}  // namespace QF::Core::ConfigSerializer
