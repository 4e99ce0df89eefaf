#include "engine/platform/json_text.h"

#include <algorithm>

namespace engine::json_text {

std::string describe(const nlohmann::detail::exception& error) {
    // 406 quotes the number; the others quote the last token read, which may be a secret.
    if (error.id == 406) return "number out of range";
    std::string message = error.what();
    if (auto end = message.find("] "); message.starts_with("[json.exception") && end != std::string::npos) {
        message.erase(0, end + 2);
    }
    // The parse error's own "at line L, column C" refers to the text; the line is given apart.
    if (auto colon = message.find(": "); message.starts_with("parse error") && colon != std::string::npos) {
        message.erase(0, colon + 2);
    }
    if (auto quote = message.find("; last read:"); quote != std::string::npos) message.erase(quote);
    return message;
}

size_t line_of(std::string_view text, size_t byte) {
    byte = std::min(byte, text.size());
    return 1 + static_cast<size_t>(std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(byte), '\n'));
}

std::optional<size_t> too_deep_at(std::string_view text) {
    size_t depth = 0;
    bool in_text = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (in_text) {
            if (c == '\\') {
                ++i;
            } else if (c == '"') {
                in_text = false;
            }
        } else if (c == '"') {
            in_text = true;
        } else if (c == '[' || c == '{') {
            if (++depth > MAX_DEPTH) return i;
        } else if ((c == ']' || c == '}') && depth > 0) {
            --depth;
        }
    }
    return std::nullopt;
}

}  // namespace engine::json_text
