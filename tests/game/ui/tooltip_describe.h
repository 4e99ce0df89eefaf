#pragma once
// Writes a tooltip text as one line, so a table of cases can compare it:
// runs joined by " | "; text in quotes after its style ("b" bold, "c=#rrggbb",
// "o=4", "L0" the link index); icons as <link:title>, <hero:TYPE:level>,
// <rarity:NAME>, <img>.

#include <cstdio>
#include <string>

#include "game/ui/tooltip_text.h"

namespace test_support {

inline std::string describe(const game::TooltipText& text) {
    std::string out;
    for (const auto& run : text.runs) {
        if (!out.empty()) out += " | ";
        std::string style;
        if (run.bold) style += "b ";
        if (run.color) {
            char hex[16];
            std::snprintf(hex, sizeof(hex), "c=#%02x%02x%02x ", engine::Color::to_byte(run.color->r),
                          engine::Color::to_byte(run.color->g), engine::Color::to_byte(run.color->b));
            style += hex;
        }
        if (run.outline_size) style += "o=" + std::to_string(run.outline_size) + " ";
        if (run.link >= 0 && run.kind == game::TooltipRun::Kind::TEXT) style += "L" + std::to_string(run.link) + " ";
        switch (run.kind) {
            case game::TooltipRun::Kind::TEXT: out += style + "\"" + run.text + "\""; break;
            case game::TooltipRun::Kind::LINK_ICON: {
                const auto& data = text.links[static_cast<size_t>(run.link)]->tooltip_link_data;
                out += "<link:" + std::get<const game::TooltipLinkTarget*>(data)->title + ">";
                break;
            }
            case game::TooltipRun::Kind::HERO_ICON:
                out += "<hero:" + std::string(run.hero->get_type_name()) + ":" + std::to_string(run.level) + ">";
                break;
            case game::TooltipRun::Kind::RARITY_ICON:
                out += "<rarity:" + std::string(game::Rarity::MEMBER_NAMES[static_cast<size_t>(run.rarity)]) + ">";
                break;
            case game::TooltipRun::Kind::IMAGE: out += "<img>"; break;
        }
    }
    return out;
}

}  // namespace test_support
