/*
 * Builds a request body from the form's fields: Data joins the pairs in the order they were added
 * and passes each name and value through Escape, so that a "&" or "=" inside one is not taken for
 * a separator.
 */
#include "engine/net/WebForm.h"

namespace engine {

std::string WebForm::Escape(const std::string& text) {
    static constexpr char Hex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    for (unsigned char c : text) {
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_' ||
            c == '.' || c == '*') {
            out.push_back(static_cast<char>(c));
        } else if (c == ' ') {
            out.push_back('+');
        } else {
            out.push_back('%');
            // High four bits first: the byte 0x2F ("/") becomes "%2F".
            out.push_back(Hex[c >> 4]);
            out.push_back(Hex[c & 15]);
        }
    }
    return out;
}

std::vector<uint8_t> WebForm::Data() const {
    std::string text;
    for (const auto& [name, value] : _fields) {
        if (!text.empty()) text.push_back('&');
        text += Escape(name) + "=" + Escape(value);
    }
    return {text.begin(), text.end()};
}

}  // namespace engine
