#pragma once
// The tooltip mark-up: formatting tags ({b}, {color=…}, {outline_size=…}), the
// per-level group {plvl}…{/plvl}, hero icons {cd:knight:2}, rarity gems
// {rarity:epic}, link words naming a link target ({armor}) and named game
// values ({max_wins}). Square brackets work as braces. Texts are translated
// first, then the values are put in, then scanned.
//
// Values from outside (player and deck names, server texts) are passed as
// TooltipValue::outside(): they become plain runs and are never scanned, so
// they cannot open tags.

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "game/data/character_data.h"
#include "game/data/rarity.h"
#include "game/data/tooltip_link_target.h"
#include "game/ui/tooltip_text.h"

namespace game {

// Widths for the estimate; the views measure with the label's fonts.
class TooltipMeasure {
public:
    virtual ~TooltipMeasure() = default;
    virtual float text_width(std::string_view utf8, bool bold) const = 0;
    // The drawn width of a hero icon: twice the used width of its first idle frame.
    virtual float hero_icon_width(const CharacterData& hero, int level) const = 0;
    // The used width of the rarity's gem.
    virtual float rarity_icon_width(Rarity::Value rarity) const = 0;
};

struct TooltipValue {
    std::string text;
    bool is_outside = false;  // plain text, never mark-up

    TooltipValue() = default;
    TooltipValue(std::string t) : text(std::move(t)) {}  // NOLINT: our own mark-up
    TooltipValue(const char* t) : text(t) {}             // NOLINT
    static TooltipValue outside(std::string t) {
        TooltipValue v(std::move(t));
        v.is_outside = true;
        return v;
    }
};
// Named values put in for "{name}", in order.
using TooltipValues = std::vector<std::pair<std::string, TooltipValue>>;

class TooltipMarkup {
public:
    static constexpr float MAX_TOOLTIP_SIZE = 600;
    static constexpr float LINK_ICON_WIDTH = 36;
    static constexpr std::string_view EFFECT_STRENGTH = "effect strength";
    // Keeps a number and the icon after it on one line.
    static constexpr std::string_view WORD_JOINER = "\u2060";

    using Translate = std::function<std::string(std::string_view)>;
    using TitleTable = std::map<std::string, std::shared_ptr<const TooltipLinkTarget>, std::less<>>;

    struct Environment {
        Translate translate;  // none: texts as they are
        const TitleTable* titles = nullptr;
        // The hero of a type name in capitals; null when none is loaded.
        std::function<const CharacterData*(std::string_view)> find_hero;
        // The text of a named game value ("max_wins"); none when the name is not one.
        std::function<std::optional<std::string>(std::string_view)> game_value;
        const TooltipMeasure* measure = nullptr;  // none: every width 0
    };

    // Appends the rendered text to `into` (or to a new text) and returns it. `start_width` is
    // the width of what the caller already put in front.
    static TooltipText parse(const Environment& env, std::string_view markup, TooltipText into = {},
                             float start_width = 0, const TooltipValues& values = {});

    // Lower-cases ASCII letters.
    static std::string lower(std::string_view text);
    // A colour name or #rgb / #rrggbb / #rrggbbaa; none when neither.
    static std::optional<engine::Color> parse_color(std::string_view text);
    // The title table of a list of targets: lower-cased titles, the later of two equal ones wins.
    static TitleTable make_title_table(const std::vector<std::shared_ptr<const TooltipLinkTarget>>& targets);
};

}  // namespace game
