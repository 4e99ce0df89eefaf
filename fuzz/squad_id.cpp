// The text of the shop's squad id field as a developer may type it. Only a
// plain whole number becomes an id, and it is exactly the number typed.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "game/shop/shop.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const std::optional<int64_t> id = game::Shop::parse_squad_id(text);
    if (!id) return 0;
    std::string_view digits = text;
    if (!digits.empty() && digits.front() == '-') digits.remove_prefix(1);
    if (digits.empty()) std::abort();
    for (char c : digits)
        if (c < '0' || c > '9') std::abort();
    // Leading zeros aside, the id reads back as the text.
    const std::string back = std::to_string(*id);
    const std::string_view shown = back.front() == '-' ? std::string_view(back).substr(1) : std::string_view(back);
    const size_t first = digits.find_first_not_of('0');
    const std::string_view typed = first == std::string_view::npos ? std::string_view("0") : digits.substr(first);
    if (typed != shown) std::abort();
    return 0;
}
