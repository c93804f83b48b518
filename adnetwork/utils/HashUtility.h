#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ads/window/AdCommonSettings.h"

namespace Quillfern::VelloranAdNetwork::Internal::Utils {

// The digests the ad requests carry, as upper-case hexadecimal text.
class HashUtility {
public:
    explicit HashUtility(std::shared_ptr<const AdCommon::AdCommonSettings> commonSettings)
        : _commonSettings(std::move(commonSettings)) {}

    // 40 digits; the empty text, with an error logged, for an absent text or a failure.
    std::string ComputeSHA1(std::optional<std::string_view> text) const;
    // 32 digits; the same on failure.
    std::string ComputeMD5(std::optional<std::string_view> text) const;

    static std::vector<uint8_t> GetBytes(std::string_view text) { return {text.begin(), text.end()}; }
    static std::string ConvertToStringWithoutSeparators(const std::vector<uint8_t>& bytes);

private:
    std::shared_ptr<const AdCommon::AdCommonSettings> _commonSettings;
};

}  // namespace Quillfern::VelloranAdNetwork::Internal::Utils
