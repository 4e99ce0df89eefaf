/*
 * Turns a hero and its effects into tooltip text. init_from_character copies the hero's present
 * state into the fields and calls make_effect_line for each effect, which builds the trigger title
 * and arrow, gets the sentence from make_description and passes it to the mark-up parser.
 * make_description fills the placeholders from the parameter functions, which look up an action by
 * index, recognise its class by dynamic_cast and format its numbers through group_or_single. For
 * x, y and z, level 1 is the reference: its action decides which wording is used, and the other
 * levels only add their numbers.
 */
#include "game/ui/character_tooltip.h"

#include <charconv>
#include <cmath>

#include "game/battle/stats_per_round.h"
#include "game/data/actions/character_effect_action_burn_tile.h"
#include "game/data/actions/character_effect_action_change_stack.h"
#include "game/data/actions/character_effect_action_change_stats.h"
#include "game/data/actions/character_effect_action_coin_gain.h"
#include "game/data/actions/character_effect_action_copy_effect.h"
#include "game/data/actions/character_effect_action_deal_damage.h"
#include "game/data/actions/character_effect_action_increase_buffs.h"
#include "game/data/actions/character_effect_action_increase_charges.h"
#include "game/data/actions/character_effect_action_increase_experience.h"
#include "game/data/actions/character_effect_action_increment_burn.h"
#include "game/data/actions/character_effect_action_kill_and_absorb.h"
#include "game/data/actions/character_effect_action_replace_debuff_with_stats.h"
#include "game/data/actions/character_effect_action_satyr.h"
#include "game/data/actions/character_effect_action_split_remaining_poison.h"
#include "game/data/actions/character_effect_action_steal_stacks.h"
#include "game/data/actions/character_effect_action_summon.h"
#include "game/data/buff_stack.h"
#include "game/run/game_manager.h"
#include "game/ui/tooltip_manager.h"

namespace game {

namespace {

using Levels = std::array<const CharacterEffectLevel*, 3>;

// Entry 0 is level 1, so an array index is always the level minus one.
Levels levels_of(const CharacterEffect& effect) {
    return {effect.get_effect_for_level(1), effect.get_effect_for_level(2), effect.get_effect_for_level(3)};
}

// The action at the index on each level, as the base's class; none when the base has none there.
template <typename A>
std::optional<std::array<const A*, 3>> actions_of(const CharacterEffect& effect, int index) {
    // Level 1 decides whether the lookup succeeds. The cast also accepts classes derived from A,
    // so callers have to test in a deliberate order.
    Levels levels = levels_of(effect);
    if (!levels[0] || index < 0 || static_cast<size_t>(index) >= levels[0]->actions.size()) return std::nullopt;
    const A* base = dynamic_cast<const A*>(levels[0]->actions[static_cast<size_t>(index)].get());
    if (!base) return std::nullopt;
    std::array<const A*, 3> out{base, base, base};
    for (size_t l = 1; l < 3; ++l) {
        if (levels[l] && static_cast<size_t>(index) < levels[l]->actions.size()) {
            // A level with no action at this index, or one of another class, keeps level 1's
            // action, so the result never holds a null pointer.
            if (const A* a = dynamic_cast<const A*>(levels[l]->actions[static_cast<size_t>(index)].get())) out[l] = a;
        }
    }
    return out;
}

// Reads one field from each level's action as a double, so integer and fractional fields share the
// same formatting. The pointers must be non-null, which actions_of guarantees.
template <typename A, typename F>
std::array<double, 3> values_of(const std::array<const A*, 3>& actions, F field) {
    return {static_cast<double>(field(*actions[0])), static_cast<double>(field(*actions[1])),
            static_cast<double>(field(*actions[2]))};
}

std::array<double, 3> scaled(std::array<double, 3> values, double factor) {
    for (auto& v : values) v *= factor;
    return values;
}

// The comparison is exact, with no tolerance: the smallest difference between levels makes the
// text show all three.
bool all_equal(const std::array<double, 3>& v) {
    return v[0] == v[1] && v[1] == v[2];
}

// Checks against level 1 only; a higher level may still have fewer actions, which the callers
// handle themselves.
bool has_index(const CharacterEffect& effect, int index) {
    const CharacterEffectLevel* base = effect.get_effect_for_level(1);
    return base && index >= 0 && static_cast<size_t>(index) < base->actions.size();
}

// The braces make the lower-case title a mark-up word, which stays in the text until the
// description is parsed.
std::string stack_word(BuffStack::Type type) {
    return "{" + TooltipMarkup::lower(BuffStack::get_title(type)) + "}";
}

// The template is translated first and the number put in afterwards, so the translation key stays
// the same for each limit. Untranslated, a limit of 10 gives "(max. 10)".
std::string max_text(const TooltipManager& manager, int max_value) {
    std::string text = manager.translate(CharacterTooltip::MAX_AMOUNT_STRING);
    const std::string key = "{amount}";
    if (auto at = text.find(key); at != std::string::npos) text.replace(at, key.size(), std::to_string(max_value));
    return text;
}

}  // namespace

bool CharacterTooltip::is_int(double value) {
    // Infinity equals its own truncation, so the finite check is what keeps it out of the integer
    // cast in float_format.
    return std::isfinite(value) && value == std::trunc(value);
}

// Whole values lose their decimal point, so 2.0 prints as "2". Others get the shortest digits that
// read back as the same double, so 0.5 prints as "0.5" whatever the locale.
std::string CharacterTooltip::float_format(double value) {
    if (is_int(value)) return std::to_string(static_cast<long long>(value));
    char buffer[64];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof(buffer), value);
    return ec == std::errc() ? std::string(buffer, end) : std::string("0");
}

std::string CharacterTooltip::modifier_to_string(double value, int value_level, int level) {
    std::string text = float_format(value);
    // The range check guards the index into LEVEL_COLORS and makes level 0 match nothing. For
    // level 2, only the value with value_level 2 is wrapped, in the second colour.
    if (level >= 1 && level <= 3 && value_level == level) {
        return "[b][color=#" + std::string(LEVEL_COLORS[static_cast<size_t>(level - 1)]) +
               "][outline_size=" + std::to_string(HIGHLIGHT_OUTLINE) + "]" + text + "[/outline_size][/color][/b]";
    }
    return text;
}

// With values 1, 2, 3, prefix "+" and level 0 this gives "[plvl]+1/2/3[/plvl]"; with 2, 2, 2 it
// gives plain "+2". The prefix appears once, before the first number, and the single form is never
// highlighted.
std::string CharacterTooltip::group_or_single(std::array<double, 3> values, int level, std::string_view prefix) {
    // Any difference shows all three levels, so a level-3 hero never reads a wrong number.
    if (all_equal(values)) return std::string(prefix) + float_format(values[0]);
    std::string out = "[plvl]" + std::string(prefix);
    for (int l = 0; l < 3; ++l) {
        if (l > 0) out += "/";
        out += modifier_to_string(values[static_cast<size_t>(l)], l + 1, level);
    }
    return out + "[/plvl]";
}

// Builds the wording for a change of attack, health or both. Equal non-zero changes share one
// number: 2 on all levels for both gives "+2 {attack} {health}". Otherwise each stat gets its own
// number, and the two are joined by the translated "and".
std::string CharacterTooltip::make_attack_health_string(const TooltipManager& manager, std::array<double, 3> attack,
                                                        std::array<double, 3> health, int level, int max_value,
                                                        bool plus) {
    // Signs are dropped before formatting, so a change of -2 prints as "2"; a plus is added
    // separately, and only for a positive level 1 value.
    auto absolute = [](std::array<double, 3> v) {
        for (auto& x : v) x = std::fabs(x);
        return v;
    };
    // -1 means no limit. A limit of 0 is a real one and is printed.
    const std::string max_suffix = max_value > -1 ? " " + max_text(manager, max_value) : "";
    // A shared change that is 0 on level 1 does not take this branch; it is left to the separate
    // parts below, which drop a stat only when it is 0 on all levels.
    if (attack == health && attack[0] != 0) {
        std::string out = plus && attack[0] > 0 ? "+" : "";
        out += group_or_single(absolute(attack), level);
        return out + " {attack} {health}" + max_suffix;
    }
    auto part = [&](const std::array<double, 3>& v, std::string_view word) -> std::string {
        // An unchanged stat vanishes completely, whereas 0/1/2 is still shown because the higher
        // levels do change it.
        if (all_equal(v) && v[0] == 0) return {};
        std::string out = plus && v[0] > 0 ? "+" : "";
        out += group_or_single(absolute(v), level) + " " + std::string(word);
        // Each part carries the limit itself, so two different changes both show it.
        return out + max_suffix;
    };
    std::string a = part(attack, "{attack}");
    std::string h = part(health, "{health}");
    if (!a.empty() && !h.empty()) return a + " " + manager.translate("and") + " " + h;
    // At least one part is empty here, so joining them yields the other one, or nothing at all.
    return a + h;
}

// Finds the class of the action and builds the text for {x}, or for {x2} with index 1. The first
// matching class wins, and since the casts accept derived classes, moving a base class ahead of
// its subclass would change the wording. Actions of a class not listed here give an empty text.
std::string CharacterTooltip::get_x_parameter(const TooltipManager& manager, const CharacterEffect& effect, int level,
                                              int index) {
    if (!has_index(effect, index)) return {};
    if (auto a = actions_of<CharacterEffectActionDealDamage>(effect, index)) {
        auto v = values_of(*a, [](const auto& x) { return x.damage_modifier; });
        // Level 1 alone chooses between plain number and percentage, so one group never mixes the
        // two. 0.5/1/1.5 becomes 50/100/150, while 1/2/3 stays as it is.
        return group_or_single(is_int(v[0]) ? v : scaled(v, 100), level);
    }
    if (auto a = actions_of<CharacterEffectActionChangeStats>(effect, index)) {
        return make_attack_health_string(manager, values_of(*a, [](const auto& x) { return x.attack_modifier; }),
                                         values_of(*a, [](const auto& x) { return x.health_modifier; }), level,
                                         (*a)[0]->max_value);
    }
    if (auto a = actions_of<CharacterEffectActionReplaceDebuffWithStats>(effect, index)) {
        return make_attack_health_string(manager, values_of(*a, [](const auto& x) { return x.attack_modifier; }),
                                         values_of(*a, [](const auto& x) { return x.health_modifier; }), level);
    }
    // An amount of 2 on all levels gives "+2" followed by the stack's braced word, then the limit
    // when level 1 has one.
    if (auto a = actions_of<CharacterEffectActionChangeStack>(effect, index)) {
        std::string out = group_or_single(values_of(*a, [](const auto& x) { return x.amount_modifier; }), level, "+");
        out += " " + stack_word((*a)[0]->buff_type);
        if ((*a)[0]->max_value > -1) out += " " + max_text(manager, (*a)[0]->max_value);
        return out;
    }
    if (auto a = actions_of<CharacterEffectActionIncreaseExperience>(effect, index)) {
        return group_or_single(values_of(*a, [](const auto& x) { return x.amount_modifier; }), level, "+") +
               " {experience}";
    }
    if (auto a = actions_of<CharacterEffectActionSummon>(effect, index)) {
        auto experience = values_of(*a, [](const auto& x) { return x.experience_modifier; });
        // Differing experience is shown as the levels it amounts to, because the raw experience
        // means little to a reader.
        if (!all_equal(experience)) {
            std::array<double, 3> levels{};
            for (size_t l = 0; l < 3; ++l) levels[l] = CharacterData::get_level(static_cast<int>(experience[l]));
            return "{level} " + group_or_single(levels, level);
        }
        const auto& base = *(*a)[0];
        // Only level 1's override flags count. A stat that is not overridden is passed as zeros,
        // which make_attack_health_string leaves out: an attack override of 3 alone gives "3
        // {attack}". These are absolute stats, hence no plus.
        if (base.override_attack || base.override_health) {
            auto attack = base.override_attack ? values_of(*a, [](const auto& x) { return x.attack_modifier; })
                                               : std::array<double, 3>{};
            auto health = base.override_health ? values_of(*a, [](const auto& x) { return x.health_modifier; })
                                               : std::array<double, 3>{};
            return make_attack_health_string(manager, attack, health, level, -1, false);
        }
        // Here the number sits inside the braces, forming one mark-up word such as "{level 2}",
        // unlike the group above, which follows a separate "{level}".
        return "{level " + std::to_string(CharacterData::get_level(static_cast<int>(experience[0]))) + "}";
    }
    if (auto a = actions_of<CharacterEffectActionCoinGain>(effect, index)) {
        return group_or_single(values_of(*a, [](const auto& x) { return x.amount_modifier; }), level, "+");
    }
    if (auto a = actions_of<CharacterEffectActionIncreaseBuffs>(effect, index)) {
        return group_or_single(values_of(*a, [](const auto& x) { return x.amount_modifier; }), level, "+");
    }
    if (auto a = actions_of<CharacterEffectActionCopyEffect>(effect, index)) {
        return group_or_single(values_of(*a, [](const auto& x) { return x.level; }), level);
    }
    if (auto a = actions_of<CharacterEffectActionStealStacks>(effect, index)) {
        return group_or_single(values_of(*a, [](const auto& x) { return x.amount_modifier; }), level);
    }
    if (auto a = actions_of<CharacterEffectActionIncreaseCharges>(effect, index)) {
        auto v = values_of(*a, [](const auto& x) { return x.amount_modifier; });
        // An equal amount is returned as a bare number, without the plus and the "{charges}" word
        // that the group form brings along.
        if (all_equal(v)) return float_format(v[0]);
        return group_or_single(v, level, "+") + " {charges}";
    }
    if (auto a = actions_of<CharacterEffectActionSplitRemainingPoison>(effect, index)) {
        auto v = values_of(*a, [](const auto& x) { return x.multiplier; });
        // Equal multipliers are printed unscaled: 0.5 on all levels gives "0.5", but 0.5/1/1.5
        // gives 50/100/150.
        if (all_equal(v)) return float_format(v[0]);
        return group_or_single(is_int(v[0]) ? v : scaled(v, 100), level);
    }
    // Unlike the poison split above, differing multipliers are scaled even when level 1 is whole,
    // so 1/2/3 becomes 100/200/300. Equal ones stay unscaled.
    auto absorb = [&](std::array<double, 3> v) {
        if (all_equal(v)) return float_format(v[0]);
        return group_or_single(scaled(v, 100), level);
    };
    if (auto a = actions_of<CharacterEffectActionKillAndAbsorb>(effect, index)) {
        return absorb(values_of(*a, [](const auto& x) { return x.multiplier; }));
    }
    if (auto a = actions_of<CharacterEffectActionSatyr>(effect, index)) {
        return absorb(values_of(*a, [](const auto& x) { return x.multiplier; }));
    }
    // The burn kinds (the tile-and-trigger kind is a burn tile too).
    if (auto a = actions_of<CharacterEffectActionBurnTile>(effect, index)) {
        return group_or_single(values_of(*a, [](const auto& x) { return x.amount_modifier; }), level);
    }
    if (auto a = actions_of<CharacterEffectActionIncrementBurn>(effect, index)) {
        return group_or_single(values_of(*a, [](const auto& x) { return x.amount_modifier; }), level);
    }
    return {};
}

// {y} is the number of charges when level 1 has any, otherwise how often the action at the index
// repeats. Charges belong to the whole effect, so {y} and {y2} are then the same, provided both
// actions exist.
std::string CharacterTooltip::get_y_parameter(const CharacterEffect& effect, int level, int index) {
    if (!has_index(effect, index)) return {};
    Levels levels = levels_of(effect);
    if (levels[0]->charges > 0) {
        return group_or_single({static_cast<double>(levels[0]->charges), static_cast<double>(levels[1]->charges),
                                static_cast<double>(levels[2]->charges)},
                               level);
    }
    std::array<double, 3> repetitions{};
    for (size_t l = 0; l < 3; ++l) {
        const auto& actions = levels[l]->actions;
        // A level with fewer actions falls back to level 1's action at the same index, which
        // has_index has shown to exist. A null action counts as 0 repetitions.
        const auto& action = static_cast<size_t>(index) < actions.size()
                                 ? actions[static_cast<size_t>(index)]
                                 : levels[0]->actions[static_cast<size_t>(index)];
        repetitions[l] = action ? action->repetitions : 0;
    }
    return group_or_single(repetitions, level);
}

// {z} is the divisor of the three action classes that are tested here. A divisor of 0 on level 1
// gives an empty text, even if a higher level has one.
std::string CharacterTooltip::get_z_parameter(const CharacterEffect& effect, int level, int index) {
    if (!has_index(effect, index)) return {};
    // The lambda is generic because each call passes an optional array of a different action
    // class; the caller has already checked that it holds a value.
    auto divisors = [&](auto actions) -> std::string {
        auto v = values_of(*actions, [](const auto& x) { return x.divisor; });
        return v[0] != 0 ? group_or_single(v, level) : std::string();
    };
    if (auto a = actions_of<CharacterEffectActionChangeStats>(effect, index)) return divisors(a);
    if (auto a = actions_of<CharacterEffectActionDealDamage>(effect, index)) return divisors(a);
    if (auto a = actions_of<CharacterEffectActionChangeStack>(effect, index)) return divisors(a);
    return {};
}

// Works out what the action would give this hero now, using the action of the hero's own level
// rather than level 1. Without an action environment, or with an index beyond that level's
// actions, the result is empty.
std::string CharacterTooltip::get_current_value_parameter(const TooltipManager& manager, const Character& hero,
                                                          const CharacterEffect& effect, int index) {
    const CharacterEffectLevel* current = effect.get_effect_for_level(hero.get_level());
    const EffectActionEnvironment* env = manager.options().actions;
    if (!current || !env || index < 0 || static_cast<size_t>(index) >= current->actions.size()) return {};
    const CharacterEffectAction* action = current->actions[static_cast<size_t>(index)].get();
    if (const auto* stats = dynamic_cast<const CharacterEffectActionChangeStats*>(action)) {
        // Only amounts with a divisor have a current value to show; a fixed amount returns an
        // empty text.
        if (stats->divisor == 0) return {};
        // Health goes first: when an action changes both stats, only the health amount is shown.
        if (stats->health_modifier != 0) return std::to_string(stats->get_health_amount(*env, hero, &hero, 0, 0));
        if (stats->attack_modifier != 0) return std::to_string(stats->get_attack_amount(*env, hero, &hero, 0, 0));
        return {};
    }
    if (const auto* damage = dynamic_cast<const CharacterEffectActionDealDamage*>(action)) {
        if (damage->divisor == 0) return {};
        return std::to_string(damage->get_damage_amount(*env, hero, &hero, 0, 0));
    }
    if (const auto* stack = dynamic_cast<const CharacterEffectActionChangeStack*>(action)) {
        if (stack->divisor == 0) return {};
        return std::to_string(stack->get_buff_amount(*env, hero, &hero, 0, 0));
    }
    return {};
}

std::string CharacterTooltip::make_description(const TooltipManager& manager, const CharacterEffect& effect, int level,
                                               const Character* hero) {
    // The format is translated while its placeholders are still in place, so one translation
    // serves all numbers.
    std::string text = manager.translate(effect.description_format);
    // The values are all computed up front, whether or not the format uses them. An effect with a
    // single action gets empty texts for x2 and y2, so those placeholders simply disappear.
    const std::array<std::pair<std::string_view, std::string>, 5> values = {{
        {"x", get_x_parameter(manager, effect, level)},
        {"y", get_y_parameter(effect, level)},
        {"z", get_z_parameter(effect, level)},
        {"x2", get_x_parameter(manager, effect, level, 1)},
        {"y2", get_y_parameter(effect, level, 1)},
    }};
    for (const auto& [key, value] : values) {
        const std::string placeholder = "{" + std::string(key) + "}";
        // The search resumes behind the inserted value, so a value is never scanned for its own
        // placeholder and the loop ends. Braced words such as {attack} inside a value remain for
        // the mark-up parser.
        for (size_t at = text.find(placeholder); at != std::string::npos;
             at = text.find(placeholder, at + value.size())) {
            text.replace(at, placeholder.size(), value);
        }
    }
    // The lines below depend on a hero in a run; a definition ends here.
    if (!hero) return text;
    if (effect.current_value_style == CharacterEffect::BASIC) {
        text += "\n" + manager.translate("Current value:") + " " + get_current_value_parameter(manager, *hero, effect);
    } else if (effect.current_value_style == CharacterEffect::ALLIES_KILLED) {
        // Counts for the side the hero stands on, and shows 0 when the options hold no statistics.
        const StatsPerRound* stats = manager.options().stats;
        int deaths = stats ? stats->get_allies_killed(hero->is_left_side) : 0;
        text += "\n" + manager.translate("Current allies killed:") + " " + std::to_string(deaths);
    }
    return text;
}

// Runs are appended in reading order: title, space, arrow, space, then the description. An effect
// without a trigger has the description alone.
TooltipText CharacterTooltip::make_effect_line(const TooltipManager& manager, const CharacterEffect& effect, int level,
                                               const Character* hero) {
    TooltipText line;
    // Width handed to the parser as already used on the first line: the 36 of the arrow, plus the
    // title when text can be measured.
    float start = ARROW_SIZE;
    const TooltipMeasure* measure = manager.options().measure;
    if (effect.effect_trigger) {
        const EffectTrigger& trigger = *effect.effect_trigger;
        TooltipRun title;
        title.text = manager.translate(trigger.title);
        title.color = TooltipMarkup::parse_color("#" + std::string(TRIGGER_COLOR));
        if (trigger.tooltip) {
            line.links.push_back(std::make_shared<RichTextIcon>(trigger.tooltip.get(), true));
            // The link is an index into line.links, so it has to be taken after the push.
            title.link = static_cast<int>(line.links.size()) - 1;
        }
        // Must come before the title is moved into the runs, as its text is gone afterwards. The
        // two extra blanks stand for the spaces around the arrow.
        if (measure) start += measure->text_width(title.text + "  ", true);
        line.runs.push_back(std::move(title));
        TooltipRun space;
        space.text = " ";
        line.runs.push_back(space);
        TooltipRun arrow;
        arrow.kind = TooltipRun::Kind::IMAGE;
        arrow.icon = std::string(ARROW_ICON);
        line.runs.push_back(std::move(arrow));
        line.runs.push_back(space);
    }
    // The description was translated and filled here; parsing must not translate it again.
    TooltipMarkup::Environment env = manager.markup_environment();
    // env is a local copy, so the manager's own environment keeps its translation.
    env.translate = {};
    // The runs and links built so far move into the parser together with the text, which keeps
    // title and description in one line object.
    return TooltipMarkup::parse(env, make_description(manager, effect, level, hero), std::move(line), start);
}

void CharacterTooltip::init_from_character(const TooltipManager& manager, std::shared_ptr<Character> hero) {
    character = std::move(hero);
    // Emptied before the null check, so a tooltip used again for no hero does not keep the
    // previous hero's effects, tags or copied effect.
    effect_lines.clear();
    tags.clear();
    copied_line.clear();
    if (!character || !character->data) return;
    const CharacterData& data = *character->data;
    name = manager.translate(data.name);
    rarity = data.rarity;
    const GameManager* game = manager.options().game;
    cost_visible = cost_type != CostType::NONE;
    if (cost_type == CostType::BUY_PRICE) {
        // A free next purchase overrides the hero's price, but only in the buying case; without a
        // game the normal cost is shown.
        cost = game && game->run().is_next_purchase_free() ? "0" : std::to_string(character->get_cost());
        cost_caption = "Buy price";
    } else if (cost_type == CostType::SELL_PRICE) {
        cost = std::to_string(character->get_sell_value());
        cost_caption = "Sell price";
    }
    tags = data.tags;
    const int level = character->get_level();
    // Passing the hero's level highlights its own numbers, and passing the hero adds the
    // current-value lines. Both are fixed at this moment, so later changes need another call.
    for (const auto& effect : data.effects)
        effect_lines.push_back(make_effect_line(manager, effect, level, character.get()));
    // Only the name of the copied effect's source goes in the line; a copy without data leaves it
    // empty.
    if (character->effect_copy && character->effect_copy->data) {
        copied_line = manager.translate("Copied:") + " " + manager.translate(character->effect_copy->data->name);
    }
}

}  // namespace game
