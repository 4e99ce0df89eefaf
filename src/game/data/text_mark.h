#pragma once
// Helpers for the interface's texts. mark_text marks a text that is translated
// later, where a call translates it from a variable (a caption table, a
// constant), so that scripts/update_texts still puts it in the translators'
// template. fill_text puts a value into a translated text's placeholder, so
// that each language places it where its grammar wants it.

#include <string>
#include <string_view>

namespace game {

constexpr const char* mark_text(const char* text) {
    return text;
}

// `text` with each "{name}" placeholder `place` replaced by `value` (a value is never read as a placeholder).
inline std::string fill_text(std::string text, std::string_view place, std::string_view value) {
    for (size_t at = text.find(place); at != std::string::npos; at = text.find(place, at + value.size())) {
        text.replace(at, place.size(), value);
    }
    return text;
}

}  // namespace game
