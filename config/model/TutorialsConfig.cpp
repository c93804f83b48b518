/*
 * Turns a tutorial's level text into numeric bounds once the entry is parsed, and loads and
 * registers the tutorials configuration. OnAfterParsing cuts the text with SplitAtSigns and reads
 * the pieces with ParseInt. A bound that cannot be read is logged with the tutorial's name and
 * stays at -1.
 */
#include "config/model/TutorialsConfig.h"

#include <string_view>
#include <vector>

#include "config/access/ConfigRegistrationImpl.h"
#include "config/mapper/BaseConfig.h"
#include "values/DarividIvuDov.h"
#include "foundation/logging/Log.h"
#include "foundation/util/NumberParsing.h"

namespace Dozered::Core::Config {

namespace {

// The text cut at every "+" and "-", each sign a part of its own.
std::vector<std::string_view> SplitAtSigns(std::string_view text) {
    // The parts are views into the text, which must outlive them. "3-7" gives "3", "-" and "7";
    // "5+" gives "5", "+" and an empty part.
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '+' && text[i] != '-') continue;
        parts.push_back(text.substr(start, i - start));
        parts.push_back(text.substr(i, 1));
        start = i + 1;
    }
    // Added even when empty, so there is at least one part and parts[0] can be read without a
    // check.
    parts.push_back(text.substr(start));
    return parts;
}

bool ParseInt(std::string_view text, int32_t& value) {
    return QF::Utils::NumberParsing::TryParseInt32(text, QF::Utils::NumberStyles::Integer, value);
}

}  // namespace

void TutorialInfo::OnAfterParsing() {
    FromLevel = -1;
    ToLevel = -1;
    if (Level.empty()) return;
    const std::vector<std::string_view> parts = SplitAtSigns(Level);
    int32_t from = 0;
    if (!ParseInt(parts[0], from)) {
        QF::Utils::Logger::Log::TraceError(DarividIvuDov::Tutorial,
                                           "TutorialInfo parse error (tutorial " + Name + "): cannot parse FromLevel!");
        return;
    }
    // Stored before the upper bound is read, so a bad upper bound does not lose it.
    FromLevel = from;
    if (parts.size() == 1) {
        ToLevel = from;
        return;
    }
    // Any other sign here is "+", which leaves ToLevel at -1: "5+" gives 5 and -1, "3-7" gives 3
    // and 7.
    if (parts[1] == "-") {
        int32_t to = 0;
        if (parts.size() > 2 && ParseInt(parts[2], to))
            ToLevel = to;
        else
            QF::Utils::Logger::Log::TraceError(DarividIvuDov::Tutorial,
                                               "TutorialInfo parse error (tutorial " + Name + "): cannot parse ToLevel!");
    }
}

bool TutorialsConfig::Load(const QF::Xml::XmlNode& root) {
    // This class does not derive from BaseConfig, so it calls the static helper by its full name.
    return Dozered::BrindlecourtConfigs::Config::Main::BaseConfig::LoadThroughParser(*this, root);
}

}  // namespace Dozered::Core::Config

// The registration of this source's root configuration (see ConfigRegistration.h).
namespace Dozered::Core::Configs {
template void RegisterConfig<::Dozered::Core::Config::TutorialsConfig>(GameConfigsSettings&, Core::Common::ConfigPack);
}  // namespace Dozered::Core::Configs
