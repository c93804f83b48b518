#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "config/abtests/AbTestRecords.h"
#include "foundation/logging/LogCallbacks.h"

namespace QF::AbTests {

// The device's stable A/B id and the cut of cohorts out of it.
//
// The id's hash and generator are fixed for good: changing either moves every
// player into other cohorts.
class AbTestUtils {
public:
    static constexpr int IdLength = 32;

    explicit AbTestUtils(QF::Init::LogFormatCallback logCallback);

    // Seeded by the running engine's unique device identifier (the empty text
    // without an engine).
    std::string GetId() const;
    std::optional<std::string> GetCohort(const std::string& id, int startDigit, int length) const;
    static int GetSafeStartDigit(const std::string& id, int startDigit, int length);
    void ValidateStartDigit(const std::string& id, int startDigit, int length) const;
    static std::optional<std::string> ExtractCohort(const std::string& id, int startDigit, int length);
    static bool TryParseCohortValue(std::string_view text, int32_t& value);
    static bool TryParseCohortValues(const AbTestGroupInfo& group, int32_t& min, int32_t& max);
    const AbTestGroupInfo* SelectCurrentTestGroup(int32_t cohortValue, const std::vector<AbTestGroupInfo>& groups) const;
    static bool IsTimeValid(QF::Core::ConfigSerializer::DateTime date);
    static int32_t GetStableHashCode(std::string_view text);
    static int GetIdOffset(std::string_view name, int maxOffset);
    static int GenerateCohortDigit(float input, float maxPercent, float maxInput);
    static float Remap(float value, float from1, float to1, float from2, float to2);

private:
    void Trace(std::string_view format, const std::vector<QF::Utils::FormatArg>& args) const;

    QF::Init::LogFormatCallback _logCallback;
};

}  // namespace QF::AbTests
