#pragma once
// Reads JSON text from outside (saves, answers, packets) into a value that the
// rest of the game may copy and walk: nesting is bounded, since copying and
// converting values recurse, and a number too large for a double is an error,
// not an exception. Error texts give the problem and its line, never the text.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine::json_text {

// Deeper than anything the game writes, far from what overflows a stack.
inline constexpr size_t MAX_DEPTH = 128;

template <typename Json>
struct Parsed {
    std::optional<Json> value;  // none on an error
    std::string error;          // what is wrong, quoting nothing of the text
    size_t line = 0;            // where, from 1; 0 when there is no error

    bool ok() const { return value.has_value(); }
};

// The library's message without its prefix and without the text it quotes.
std::string describe(const nlohmann::detail::exception& error);
// The line of a byte offset, from 1.
size_t line_of(std::string_view text, size_t byte);
// The offset of the first bracket that opens level MAX_DEPTH + 1 (outside texts); none within the bound.
std::optional<size_t> too_deep_at(std::string_view text);

namespace detail {

// Builds the value as the library does and keeps where and why it failed.
template <typename Json>
class ErrorKeepingSax : public nlohmann::detail::json_sax_dom_parser<Json> {
public:
    explicit ErrorKeepingSax(Json& root) : nlohmann::detail::json_sax_dom_parser<Json>(root, false) {}

    template <class Exception>
    bool parse_error(size_t position, const std::string&, const Exception& error) {
        failure = describe(error);
        failed_at = position;
        return false;
    }

    std::string failure;
    size_t failed_at = 0;
};

}  // namespace detail

template <typename Json = nlohmann::json>
Parsed<Json> parse(std::string_view text) {
    Parsed<Json> out;
    if (auto at = too_deep_at(text)) {
        out.error = "nested deeper than " + std::to_string(MAX_DEPTH) + " levels";
        out.line = line_of(text, *at);
        return out;
    }
    Json root;
    detail::ErrorKeepingSax<Json> sax(root);
    if (Json::sax_parse(text, &sax) && sax.failure.empty()) {
        out.value = std::move(root);
        return out;
    }
    out.error = sax.failure.empty() ? std::string("not valid JSON") : sax.failure;
    // The position counts the byte that failed.
    out.line = line_of(text, sax.failed_at == 0 ? 0 : sax.failed_at - 1);
    return out;
}

// The value, or a discarded one (is_discarded()) where parse gives an error: for readers
// that treat any unusable text alike.
template <typename Json = nlohmann::json>
Json parse_or_discarded(std::string_view text) {
    Parsed<Json> parsed = parse<Json>(text);
    return parsed.ok() ? std::move(*parsed.value) : Json(Json::value_t::discarded);
}

}  // namespace engine::json_text
