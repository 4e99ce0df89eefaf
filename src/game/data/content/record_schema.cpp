/*
 * Words the bounds of a range for listings and error messages, giving an empty text when neither
 * side limits anything, and vets asset paths by their text alone, without touching the disk.
 */
#include "game/data/content/record_schema.h"

namespace game {

std::string IntRange::text() const {
    constexpr int64_t LOWEST = std::numeric_limits<int64_t>::min();
    constexpr int64_t HIGHEST = std::numeric_limits<int64_t>::max();
    // The limits of a 32-bit integer count as no bound. integer() narrows an open range to its
    // field's type, so an unrestricted 32-bit key would otherwise list its full range.
    const bool low = min > std::numeric_limits<int32_t>::min() && min != LOWEST;
    const bool high = max < std::numeric_limits<int32_t>::max() && max != HIGHEST;
    if (low && high) return fmt::format("{}..{}", min, max);
    if (low) return fmt::format("at least {}", min);
    if (high) return fmt::format("at most {}", max);
    return {};
}

std::string RealRange::text() const {
    const bool low = min != -std::numeric_limits<double>::infinity();
    const bool high = max != std::numeric_limits<double>::infinity();
    if (low && high) return fmt::format("{}..{}", min, max);
    if (low) return fmt::format("at least {}", min);
    if (high) return fmt::format("at most {}", max);
    return {};
}

std::optional<std::string> check_asset_path(std::string_view path) {
    if (path.empty()) return std::string("asset path must not be empty");
    if (path.front() == '/' || path.find('\\') != std::string_view::npos || path.find(':') != std::string_view::npos ||
        path.find('\0') != std::string_view::npos) {
        return fmt::format("asset path \"{}\" must be relative to assets/", path);
    }
    size_t start = 0;
    // The test is <= so that a trailing slash is caught: "a/" gives "a", then start is 2, the
    // size, and the empty part is refused.
    while (start <= path.size()) {
        size_t end = path.find('/', start);
        if (end == std::string_view::npos) end = path.size();
        auto part = path.substr(start, end - start);
        if (part == ".." || part == "." || part.empty()) {
            return fmt::format("asset path \"{}\" must not hold empty, \".\" or \"..\" parts", path);
        }
        start = end + 1;
    }
    return std::nullopt;
}

}  // namespace game
