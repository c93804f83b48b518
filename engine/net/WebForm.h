#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace engine {

// Form fields sent as "application/x-www-form-urlencoded".
class WebForm {
public:
    static constexpr const char* ContentType = "application/x-www-form-urlencoded";

    void AddField(std::string name, std::string value) { _fields.emplace_back(std::move(name), std::move(value)); }
    // "a=1&b=x+y": names and values percent-encoded (UTF-8), blanks as "+".
    std::vector<uint8_t> Data() const;

    // The percent-encoding used for form fields.
    static std::string Escape(const std::string& text);

private:
    std::vector<std::pair<std::string, std::string>> _fields;
};

}  // namespace engine
