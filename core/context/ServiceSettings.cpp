/*
 * Turns a size-limited JSON file into texts found by setting name and variant. Load reads the file
 * and passes its text to FromJsonText, which fills the map that Find searches. Failures are
 * logged, not thrown: an unreadable, oversized or malformed file gives empty settings, while one
 * bad setting is skipped and the rest are kept.
 */
#include "core/context/ServiceSettings.h"

#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/io/BoundedJson.h"
#include "engine/io/InputLimits.h"
#include "foundation/logging/Log.h"
#include "foundation/logging/LogTag.h"

namespace Dozered::Context {

using QF::Utils::Logger::Log;
using QF::Utils::Logger::LogTag;

ServiceSettings ServiceSettings::Load(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        Log::TraceErrorFormat(LogTag::Common, "ServiceSettings.Load: cannot open '{0}'; placeholders are used",
                              path.string());
        return {};
    }
    // Read one byte past the bound, so that a larger file is told apart
    // without reading it whole.
    std::string text(engine::InputLimits::MaxServiceSettingsBytes + 1, '\0');
    file.read(text.data(), static_cast<std::streamsize>(text.size()));
    // A file shorter than the buffer ends the read early, so gcount gives the real length. A file
    // exactly at the bound passes; one byte more is refused.
    text.resize(static_cast<size_t>(file.gcount()));
    if (text.size() > engine::InputLimits::MaxServiceSettingsBytes) {
        Log::TraceErrorFormat(LogTag::Common,
                              "ServiceSettings.Load: '{0}' is larger than {1} bytes; placeholders are used",
                              path.string(), engine::InputLimits::MaxServiceSettingsBytes);
        return {};
    }
    return FromJsonText(text, path.string());
}

ServiceSettings ServiceSettings::FromJsonText(std::string_view text, std::string_view source) {
    ServiceSettings settings;
    // Parse errors carry an excerpt of the text: keep them out of the log.
    std::string why;
    engine::JsonReadLimits limits;
    // The bound is set again here because this method can also be given text that Load did not
    // measure.
    limits.maxBytes = engine::InputLimits::MaxServiceSettingsBytes;
    // A failed parse becomes a JSON null, so the object check below catches it too.
    const nlohmann::json root =
        engine::BoundedJson<nlohmann::json>::TryParse(text, why, false, limits).value_or(nlohmann::json());
    if (!root.is_object()) {
        Log::TraceErrorFormat(LogTag::Common, "ServiceSettings.Load: '{0}' is not a JSON object; placeholders are used",
                              source);
        return settings;
    }
    for (const auto& [name, value] : root.items()) {
        if (value.is_string()) {
            // Stored under the key Find falls back to, so a plain text answers for every variant.
            settings._values[name][""] = value.get<std::string>();
            continue;
        }
        bool valid = value.is_object();
        // Collected apart first, so a setting with one bad text adds none of its variants.
        std::map<std::string, std::string> variants;
        if (valid) {
            for (const auto& [variant, text] : value.items()) {
                if (!text.is_string()) {
                    valid = false;
                    break;
                }
                variants[variant] = text.get<std::string>();
            }
        }
        if (!valid) {
            Log::TraceErrorFormat(LogTag::Common,
                                  "ServiceSettings.Load: setting '{0}' in '{1}' must be a text or an object of texts",
                                  name, source);
            continue;
        }
        settings._values[name] = std::move(variants);
    }
    return settings;
}

std::optional<std::string> ServiceSettings::Find(std::string_view name, std::string_view variant) const {
    const auto setting = _values.find(name);
    if (setting == _values.end()) return std::nullopt;
    // The exact variant wins over the general text. A setting with only a QA text gives none for
    // another variant. The inner map is keyed by std::string, hence the conversion.
    if (auto exact = setting->second.find(std::string(variant)); exact != setting->second.end()) return exact->second;
    if (auto all = setting->second.find(""); all != setting->second.end()) return all->second;
    return std::nullopt;
}

}  // namespace Dozered::Context
