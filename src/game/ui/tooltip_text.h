#pragma once
// A tooltip text as data: the runs that parse_tooltip makes from mark-up (plain
// text in a style, link icons, hero icons, rarity gems), the link objects they
// point to, and the width the label should have at least. Views turn it into a
// rich-text label; tests read it directly.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/color.h"
#include "game/data/character_data.h"
#include "game/data/rarity.h"
#include "game/ui/rich_text_icon.h"

namespace game {

struct TooltipRun {
    // IMAGE: a picture drawn 36 px square without a link (the effect line's arrow).
    enum class Kind { TEXT, LINK_ICON, HERO_ICON, RARITY_ICON, IMAGE };
    Kind kind = Kind::TEXT;
    std::string text;                       // TEXT: UTF-8, shown as it is
    std::string icon;                       // LINK_ICON, IMAGE: asset path (may be empty)
    const CharacterData* hero = nullptr;    // HERO_ICON
    int level = 1;                          // HERO_ICON
    Rarity::Value rarity = Rarity::COMMON;  // RARITY_ICON
    bool bold = false;
    std::optional<engine::Color> color;  // none: the label's colour
    int outline_size = 0;
    int link = -1;  // index into TooltipText::links, -1 for none

    bool same_style(const TooltipRun& o) const {
        return bold == o.bold && color == o.color && outline_size == o.outline_size && link == o.link;
    }
};

struct TooltipText {
    std::vector<TooltipRun> runs;
    // Shared so that a link keeps its address (it is a tooltip source) while a label holds it.
    std::vector<std::shared_ptr<RichTextIcon>> links;
    // The estimated width, at most MAX_TOOLTIP_SIZE; the label's minimum width.
    float min_width = 0;
    // Malformed tags met (shown as literal text); content checks want none.
    std::vector<std::string> issues;

    // The text runs alone, without icons.
    std::string plain_text() const {
        std::string out;
        for (const auto& run : runs) {
            if (run.kind == TooltipRun::Kind::TEXT) out += run.text;
        }
        return out;
    }
    bool empty() const { return runs.empty(); }
};

}  // namespace game
