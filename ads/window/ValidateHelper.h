#pragma once

#include <memory>
#include <string>

#include "ads/window/AdCommonSettings.h"

namespace Quillfern::AdCommon {

class ValidateHelper {
public:
    // True when the template part is there; otherwise logs its name and gives false.
    static bool ValidateReference(const std::string& context, const AdCommonSettings* commonSettings, bool present,
                                  const std::string& referenceName) {
        if (present) return true;
        if (commonSettings)
            commonSettings->LogFormat(
                LogType::Error, "Quillfern.ValidateHelper.ValidateReference: context = '{0}', no reference provided for '{1}'",
                {context, referenceName});
        return false;
    }
};

}  // namespace Quillfern::AdCommon
