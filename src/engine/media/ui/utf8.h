#pragma once
// UTF-8 to code points and back. Broken sequences become U+FFFD, one per bad byte.

#include <string>
#include <string_view>

namespace engine::utf8 {

std::u32string decode(std::string_view text);
std::string encode(std::u32string_view text);
void append(std::string& out, char32_t codepoint);
// Number of code points.
size_t length(std::string_view text);

}  // namespace engine::utf8
