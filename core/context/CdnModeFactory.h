/*
 * Binds the general enum text factory to CdnMode, with DEV as the value handed over for text that
 * doesn't parse.
 */
#pragma once

#include <string>

#include "values/CdnMode.h"
#include "foundation/util/BaseEnumFactory.h"

namespace Dozered::Context {

// Text names of the CDN modes; a failed parse gives DEV.
class CdnModeFactory : public QF::Utils::Enums::BaseEnumFactory<CdnMode, CdnModeFactory> {
public:
    static CdnMode Parse(std::string_view text) { return BaseEnumFactory::Parse(text, CdnMode::DEV); }
    static bool TryParse(std::string_view text, CdnMode& result, bool silent = false) {
        return BaseEnumFactory::TryParse(text, result, CdnMode::DEV, silent);
    }

    bool Equals(CdnMode a, CdnMode b) const { return a == b; }
    // The enum number is the hash, 0 for DEV and 2 for PROD, so modes that Equals calls equal hash
    // alike.
    size_t GetHashCode(CdnMode value) const { return static_cast<size_t>(value); }
};

class CdnModeFactoryExtensions {
public:
    static std::string ConvertToString(CdnMode value) { return CdnModeFactory::ConvertToString(value); }
};

}  // namespace Dozered::Context
