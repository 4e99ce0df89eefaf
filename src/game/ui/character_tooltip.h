#pragma once
// The hero tooltip: one hero in its current state in the run, with name,
// rarity, price, tags and one line per effect. The effect lines are filled from
// the effect's description format ({x}, {y}, {z}, {x2}, {y2}) by the static
// functions below, which read the effect's three levels and highlight the
// hero's own level; the hero definition tooltip uses them with level 0.

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "game/data/character.h"
#include "game/data/character_effect.h"
#include "game/ui/tooltip_content.h"

namespace game {

class TooltipManager;

class CharacterTooltip : public TooltipContent {
public:
    enum class CostType { NONE, BUY_PRICE, SELL_PRICE };

    static constexpr std::string_view TRIGGER_COLOR = "4f8fba";
    static constexpr std::array<std::string_view, 3> LEVEL_COLORS = {"bd4035", "928fb8", "ffb84a"};
    static constexpr int HIGHLIGHT_OUTLINE = 4;
    static constexpr std::string_view MAX_AMOUNT_STRING = "(max. {amount})";
    static constexpr std::string_view ARROW_ICON = "sprites/icons/interface/effect_arrow.png";
    static constexpr float ARROW_SIZE = 36;

    std::shared_ptr<Character> character;
    CostType cost_type = CostType::NONE;

    // What is shown, filled by init_from_character.
    std::string name;
    Rarity::Value rarity = Rarity::COMMON;
    bool cost_visible = false;
    std::string cost;
    std::string cost_caption;  // the hover text of the price: "Buy price" or "Sell price"
    std::vector<CharacterData::Tag> tags;
    std::vector<TooltipText> effect_lines;
    std::string copied_line;  // empty when the hero holds no copied effect

    // Sets the hero and builds the texts from its state now (set cost_type first).
    void init_from_character(const TooltipManager& manager, std::shared_ptr<Character> hero);

    // One effect line: the trigger's title linked to its explanation, an arrow, the description.
    // `hero` adds the current-value line; level 0 highlights nothing.
    static TooltipText make_effect_line(const TooltipManager& manager, const CharacterEffect& effect, int level,
                                        const Character* hero);
    // The description with its placeholders filled, before parsing.
    static std::string make_description(const TooltipManager& manager, const CharacterEffect& effect, int level,
                                        const Character* hero);

    static std::string get_x_parameter(const TooltipManager& manager, const CharacterEffect& effect, int level = 0,
                                       int index = 0);
    static std::string get_y_parameter(const CharacterEffect& effect, int level = 0, int index = 0);
    static std::string get_z_parameter(const CharacterEffect& effect, int level = 0, int index = 0);
    static std::string get_current_value_parameter(const TooltipManager& manager, const Character& hero,
                                                   const CharacterEffect& effect, int index = 0);
    static std::string make_attack_health_string(const TooltipManager& manager, std::array<double, 3> attack,
                                                 std::array<double, 3> health, int level, int max_value = -1,
                                                 bool plus = true);
    // The value, highlighted when its level is the hero's.
    static std::string modifier_to_string(double value, int value_level, int level);
    // Three values as a group when any differs, else the one value; `prefix` goes first.
    static std::string group_or_single(std::array<double, 3> values, int level, std::string_view prefix = {});
    static std::string float_format(double value);
    static bool is_int(double value);
};

}  // namespace game
