/*
 * Builds the styled name; a display_text without "%s" comes back unchanged, without the name.
 */
#include "game/data/name_color_data.h"

namespace game {

std::string NameColorData::format_name(std::string_view name) const {
    std::string out = display_text;
    size_t at = out.find("%s");
    if (at != std::string::npos) out.replace(at, 2, name);
    return out;
}

}  // namespace game
