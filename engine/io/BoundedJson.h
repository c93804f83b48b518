#pragma once

#include <nlohmann/json.hpp>

#include <optional>
#include <string>

#include "engine/io/InputLimits.h"

namespace engine {

// Reads a JSON document of outside or stored input into a tree, refusing one
// nested deeper than InputLimits::MaxJsonDepth: everything that later walks the
// tree (copies, writers, converters) recurses, and a deep enough document would
// overflow the stack. Nullopt with the reason in `error` for text that is no
// JSON or nests too deep.
template <typename BasicJson>
class BoundedJson {
public:
    template <typename Input>
    static std::optional<BasicJson> TryParse(Input&& input, std::string& error, bool ignoreComments = false) {
        BasicJson result;
        Sax sax(result);
        const bool parsed = BasicJson::sax_parse(std::forward<Input>(input), &sax, nlohmann::json::input_format_t::json,
                                                 true, ignoreComments);
        if (parsed && !sax.failed) return result;
        error = sax.error.empty() ? std::string("the JSON text is incomplete") : sax.error;
        return std::nullopt;
    }

private:
    using Number = typename BasicJson::number_integer_t;
    using Unsigned = typename BasicJson::number_unsigned_t;
    using Float = typename BasicJson::number_float_t;
    using String = typename BasicJson::string_t;
    using Binary = typename BasicJson::binary_t;

    // The library's own tree builder, with the depth counted on the way in.
    struct Sax {
        explicit Sax(BasicJson& result) : dom(result, false) {}
        bool null() { return dom.null(); }
        bool boolean(bool value) { return dom.boolean(value); }
        bool number_integer(Number value) { return dom.number_integer(value); }
        bool number_unsigned(Unsigned value) { return dom.number_unsigned(value); }
        bool number_float(Float value, const String& text) { return dom.number_float(value, text); }
        bool string(String& value) { return dom.string(value); }
        bool binary(Binary& value) { return dom.binary(value); }
        bool start_object(std::size_t size) { return Enter() && dom.start_object(size); }
        bool key(String& value) { return dom.key(value); }
        bool end_object() {
            --depth;
            return dom.end_object();
        }
        bool start_array(std::size_t size) { return Enter() && dom.start_array(size); }
        bool end_array() {
            --depth;
            return dom.end_array();
        }
        template <class Exception>
        bool parse_error(std::size_t, const std::string&, const Exception& exception) {
            failed = true;
            if (error.empty()) error = exception.what();
            return false;
        }
        bool Enter() {
            if (++depth <= InputLimits::MaxJsonDepth) return true;
            failed = true;
            error = "the JSON document nests deeper than " + std::to_string(InputLimits::MaxJsonDepth) + " levels";
            return false;
        }

        nlohmann::detail::json_sax_dom_parser<BasicJson> dom;
        int depth = 0;
        bool failed = false;
        std::string error;
    };
};

}  // namespace engine
