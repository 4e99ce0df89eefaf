// Effect texts of the hero tooltip: per-level groups with the hero's level
// highlighted, the attack and health text, the kinds' own rules, the current
// value, price and copied lines.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/battle/stats_per_round.h"
#include "game/data/actions/character_effect_action_change_stack.h"
#include "game/data/actions/character_effect_action_change_stats.h"
#include "game/data/actions/character_effect_action_deal_damage.h"
#include "game/data/actions/character_effect_action_increase_charges.h"
#include "game/data/actions/character_effect_action_kill_and_absorb.h"
#include "game/data/actions/character_effect_action_split_remaining_poison.h"
#include "game/data/actions/character_effect_action_summon.h"
#include "game/data/relics/relic.h"
#include "game/data/relics/relic_data.h"
#include "game/run/game_manager.h"
#include "game/ui/character_data_tooltip.h"
#include "game/ui/character_tooltip.h"
#include "game/ui/tooltip_manager.h"
#include "support/empty_environment.h"
#include "support/run_state.h"
#include "tooltip_describe.h"

namespace game {
namespace {

using CT = CharacterTooltip;

// One effect whose three levels each hold the action `make(level)` makes.
template <typename Make>
CharacterEffect effect_of(Make make, std::array<int, 3> charges = {-1, -1, -1}) {
    // Builds an effect whose three levels differ just in what make returns and in their charges,
    // so a case can state its numbers in one line.
    CharacterEffect effect;
    effect.description_format = "Does {x}.";
    CharacterEffectLevel levels[3];
    for (int l = 0; l < 3; ++l) {
        // Levels count from 1 for make and from 0 in the arrays: make(3) fills levels[2].
        levels[l].actions.push_back(make(l + 1));
        levels[l].charges = charges[static_cast<size_t>(l)];
    }
    // Level 1 is the base, and levels 2 and 3 are given as full overrides.
    effect.base = levels[0];
    effect.lvl2_override = levels[1];
    effect.lvl3_override = levels[2];
    return effect;
}

// Returned as a pointer to the const base type, which lets lambdas making different kinds of
// action share effect_of.
std::shared_ptr<const CharacterEffectAction> damage(double modifier) {
    auto a = std::make_shared<CharacterEffectActionDealDamage>();
    a->damage_modifier = modifier;
    return a;
}

// With max left at -1 the text shows no limit, while a value such as 5 adds "(max. 5)".
std::shared_ptr<const CharacterEffectAction> stats(double attack, double health, int max = -1) {
    auto a = std::make_shared<CharacterEffectActionChangeStats>();
    a->attack_modifier = attack;
    a->health_modifier = health;
    a->max_value = max;
    return a;
}

// The markup expected around a highlighted 2. The colour belongs to level 2; the cases for levels
// 1 and 3 spell out colours of their own.
const std::string HIGHLIGHT2 = "[b][color=#928fb8][outline_size=4]2[/outline_size][/color][/b]";

// Each row pairs an effect and a hero level with the exact text for {x}. Values that differ
// between levels appear as a [plvl] group, and equal ones collapse to a single value.
TEST(CharacterTooltipText, XParameterByKindAndLevel) {
    TooltipManager manager;
    struct Case {
        std::string name;
        CharacterEffect effect;
        // Level 0 stands for no level, so nothing in the group is highlighted.
        int level;
        std::string x;
    };
    const std::vector<Case> cases = {
        {"damage 1/2/3 at level 2", effect_of([](int l) { return damage(l); }), 2,
         "[plvl]1/" + HIGHLIGHT2 + "/3[/plvl]"},
        {"damage, no level", effect_of([](int l) { return damage(l); }), 0, "[plvl]1/2/3[/plvl]"},
        {"damage, level 1 colour", effect_of([](int l) { return damage(l); }), 1,
         "[plvl][b][color=#bd4035][outline_size=4]1[/outline_size][/color][/b]/2/3[/plvl]"},
        {"damage 0.5/0.75/1 in percent", effect_of([](int l) { return damage(0.25 + 0.25 * l); }), 0,
         "[plvl]50/75/100[/plvl]"},
        {"equal damage", effect_of([](int) { return damage(4); }), 3, "4"},
        // Equal on levels 1 and 2 but not 3: all three still show.
        {"damage 2/2/5", effect_of([](int l) { return damage(l == 3 ? 5 : 2); }), 3,
         "[plvl]2/2/[b][color=#ffb84a][outline_size=4]5[/outline_size][/color][/b][/plvl]"},
        {"stats 2/2 everywhere", effect_of([](int) { return stats(2, 2); }), 1, "+2 {attack} {health}"},
        {"stats 1/2/3 attack, 2 health", effect_of([](int l) { return stats(l, 2); }), 0,
         "+[plvl]1/2/3[/plvl] {attack} and +2 {health}"},
        {"capped attack only", effect_of([](int) { return stats(3, 0, 5); }), 0, "+3 {attack} (max. 5)"},
        {"negative attack", effect_of([](int) { return stats(-1, 0); }), 0, "1 {attack}"},
        {"stack", effect_of([](int l) {
             // For a stack the plus sign belongs inside the group, "[plvl]+1/2/3[/plvl]", whereas
             // changed stats put it in front of the group.
             auto a = std::make_shared<CharacterEffectActionChangeStack>();
             a->buff_type = BuffStack::ARMOR;
             a->amount_modifier = l;
             return std::shared_ptr<const CharacterEffectAction>(a);
         }),
         0, "[plvl]+1/2/3[/plvl] {armor}"},
        {"capped stack", effect_of([](int) {
             auto a = std::make_shared<CharacterEffectActionChangeStack>();
             a->buff_type = BuffStack::POISON;
             a->amount_modifier = 2;
             // The limit is the same on all levels, so it follows the single amount as "(max. 6)".
             a->max_value = 6;
             return std::shared_ptr<const CharacterEffectAction>(a);
         }),
         0, "+2 {poison} (max. 6)"},
        {"summon levels", effect_of([](int l) {
             auto a = std::make_shared<CharacterEffectActionSummon>();
             // Summons store experience, not a level: 0, 2 and 5 come out as levels 1, 2 and 3.
             a->experience_modifier = l == 1 ? 0 : (l == 2 ? 2 : 5);
             return std::shared_ptr<const CharacterEffectAction>(a);
         }),
         0, "{level} [plvl]1/2/3[/plvl]"},
        {"summon fixed level", effect_of([](int) {
             auto a = std::make_shared<CharacterEffectActionSummon>();
             // Again 2 experience is level 2. Being equal on all levels, it becomes the single
             // placeholder "{level 2}" instead of a group.
             a->experience_modifier = 2;
             return std::shared_ptr<const CharacterEffectAction>(a);
         }),
         0, "{level 2}"},
        {"summon override", effect_of([](int l) {
             auto a = std::make_shared<CharacterEffectActionSummon>();
             // With the health overridden, the text gives the health values and leaves the
             // summoned level out.
             a->override_health = true;
             a->health_modifier = l;
             return std::shared_ptr<const CharacterEffectAction>(a);
         }),
         0, "[plvl]1/2/3[/plvl] {health}"},
        {"charges differ", effect_of([](int l) {
             auto a = std::make_shared<CharacterEffectActionIncreaseCharges>();
             a->amount_modifier = l;
             return std::shared_ptr<const CharacterEffectAction>(a);
         }),
         0, "[plvl]+1/2/3[/plvl] {charges}"},
        {"charges equal", effect_of([](int) {
             auto a = std::make_shared<CharacterEffectActionIncreaseCharges>();
             // Equal amounts give the bare number, without the plus sign and {charges} that the
             // differing case carries.
             a->amount_modifier = 2;
             return std::shared_ptr<const CharacterEffectAction>(a);
         }),
         0, "2"},
        {"absorb always in percent", effect_of([](int l) {
             auto a = std::make_shared<CharacterEffectActionKillAndAbsorb>();
             // Even whole multipliers turn into percent here, so 1 reads 100. Damage of 1/2/3
             // stays as it is, and turns to percent in the case with fractions, 0.5/0.75/1.
             a->multiplier = l;
             return std::shared_ptr<const CharacterEffectAction>(a);
         }),
         0, "[plvl]100/200/300[/plvl]"},
        {"split poison single unscaled", effect_of([](int) {
             auto a = std::make_shared<CharacterEffectActionSplitRemainingPoison>();
             // One value shared by all levels is printed as it is, 0.5, not as 50.
             a->multiplier = 0.5;
             return std::shared_ptr<const CharacterEffectAction>(a);
         }),
         0, "0.5"},
        {"any other kind", effect_of([](int) { return std::make_shared<CharacterEffectAction>(); }), 0, ""},
    };
    for (const auto& c : cases) {
        // The case name is added to a failure, since the compared strings alone may not tell which
        // row broke.
        EXPECT_EQ(CT::get_x_parameter(manager, c.effect, c.level), c.x) << c.name;
    }
    // Index 1 of a one-action level is empty.
    EXPECT_EQ(CT::get_x_parameter(manager, cases[0].effect, 0, 1), "");
}

TEST(CharacterTooltipText, YAndZParameters) {
    // Charges of 2, 3 and 4 supply {y}; the damage of 1/2/3 must not slip in.
    auto by_charges = effect_of([](int l) { return damage(l); }, {2, 3, 4});
    EXPECT_EQ(CT::get_y_parameter(by_charges, 3),
              "[plvl]2/3/[b][color=#ffb84a][outline_size=4]4[/outline_size][/color][/b][/plvl]");
    // The charges keep their default of -1 on every level here, so {y} is taken from the
    // repetitions, 1, 1 and 2.
    auto by_repetitions = effect_of([](int l) {
        auto a = std::make_shared<CharacterEffectActionDealDamage>();
        a->repetitions = l == 3 ? 2 : 1;
        return std::shared_ptr<const CharacterEffectAction>(a);
    });
    EXPECT_EQ(CT::get_y_parameter(by_repetitions, 0), "[plvl]1/1/2[/plvl]");
    auto divided = effect_of([](int l) {
        auto a = std::make_shared<CharacterEffectActionDealDamage>();
        a->damage_type = CharacterEffectAction::AmountType::SELF_HEALTH_DIVIDED_BY;
        // Gives the divisors 3, 2 and 1, a falling row that could not be mistaken for the level
        // numbers.
        a->divisor = 4 - l;
        return std::shared_ptr<const CharacterEffectAction>(a);
    });
    EXPECT_EQ(CT::get_z_parameter(divided, 0), "[plvl]3/2/1[/plvl]");
    // Plain damage is not divided by anything, so there is no {z} to show, even though the effect
    // has charges for {y}.
    EXPECT_EQ(CT::get_z_parameter(by_charges, 0), "");
}

TEST(CharacterTooltipText, NumbersAsText) {
    // Whole numbers lose their decimals and fractions keep the digits they need, so texts read "3"
    // and "0.75" rather than a fixed number of places.
    EXPECT_EQ(CT::float_format(3), "3");
    EXPECT_EQ(CT::float_format(-2), "-2");
    EXPECT_EQ(CT::float_format(0.5), "0.5");
    EXPECT_EQ(CT::float_format(0.75), "0.75");
    EXPECT_TRUE(CT::is_int(4.0));
    EXPECT_FALSE(CT::is_int(4.5));
    EXPECT_EQ(CT::modifier_to_string(2, 2, 0), "2");
    EXPECT_EQ(CT::modifier_to_string(2, 3, 2), "2");
}

// Wraps an effect in a small hero definition with a titled trigger. The effect is taken by value,
// so a test can go on changing its own copy and build another hero from it.
std::shared_ptr<CharacterData> hero_with(CharacterEffect effect) {
    auto data = std::make_shared<CharacterData>();
    data->type = CharacterData::KNIGHT;
    data->name = "Knight";
    data->rarity = Rarity::RARE;
    data->health = 8;
    data->tags = {CharacterData::Tag::HUMAN};
    EffectTrigger trigger;
    trigger.title = "Battle Start";
    // The trigger title needs a tooltip target to be shown as a link; in the expected line it is
    // link L0.
    auto link = std::make_shared<TooltipLinkTarget>();
    link->title = "Battle Start";
    trigger.tooltip = link;
    effect.effect_trigger = trigger;
    data->effects.push_back(std::move(effect));
    return data;
}

TEST(CharacterTooltipView, ShowsTheHerosStateWithItsLevelHighlighted) {
    test_support::EmptyEnvironment env;
    StatsPerRound deaths;
    // Three deaths on the left side are the number that the ALLIES_KILLED text has to report at
    // the end.
    deaths.left_side_deaths = 3;
    TooltipManager::Options options;
    options.actions = &env;
    options.stats = &deaths;
    // Replaces one caption and passes all other text through. "Now:" in the result proves that the
    // caption goes through this hook.
    options.translate = [](std::string_view t) -> std::string {
        if (t == "Current value:") return "Now:";
        return std::string(t);
    };
    TooltipManager manager(options);
    auto strength = std::make_shared<TooltipLinkTarget>();
    strength->title = "effect strength";
    manager.set_link_targets({strength});

    auto effect = effect_of([](int l) {
        auto a = std::make_shared<CharacterEffectActionDealDamage>();
        a->damage_type = CharacterEffectAction::AmountType::SELF_HEALTH_DIVIDED_BY;
        // The same divisor on every level makes {z} a plain 2, while the modifier of 1/2/3 makes
        // {x} a group with the hero's level highlighted.
        a->divisor = 2;
        a->damage_modifier = l;
        return std::shared_ptr<const CharacterEffectAction>(a);
    });
    effect.description_format = "Deals {x} damage per {z} health.";
    effect.current_value_style = CharacterEffect::BASIC;
    auto hero = Character::create(hero_with(effect));
    // The highlighted level comes from the hero itself: 2 experience puts it on level 2.
    hero->set_experience(2, Character::FORCE_PERMA);  // level 2
    // An odd health shows the rounding: 9 divided by 2 counts as 4 whole steps, and 4 times 2
    // damage gives 8. Without rounding down it would be 9.
    hero->set_health(9, Character::FORCE_PERMA);

    CharacterTooltip tooltip;
    tooltip.cost_type = CharacterTooltip::CostType::SELL_PRICE;
    tooltip.init_from_character(manager, hero);
    EXPECT_EQ(tooltip.name, "Knight");
    EXPECT_EQ(tooltip.rarity, Rarity::RARE);
    EXPECT_TRUE(tooltip.cost_visible);
    // Compared with the hero's own sell value, so a change in how prices are worked out does not
    // break this test.
    EXPECT_EQ(tooltip.cost, std::to_string(hero->get_sell_value()));
    EXPECT_EQ(tooltip.cost_caption, "Sell price");
    ASSERT_EQ(tooltip.effect_lines.size(), 1u);
    const TooltipText& line = tooltip.effect_lines[0];
    // Trigger title as linked text in the trigger colour, the arrow, then the description.
    EXPECT_EQ(test_support::describe(line),
              "c=#4f8fba L0 \"Battle Start\" | \" \" | <img> | \" Deals \" | L1 \"1/\" | b c=#928fb8 o=4 L1 \"2\" | L1 "
              "\"/3\" | "
              "\" damage per 2 health.\nNow: 8\"");  // level 2: 2 per 2 of 9 health
    EXPECT_TRUE(line.links[0]->is_text);
    // No issues means that every piece of markup and every placeholder in the line was understood.
    EXPECT_TRUE(line.issues.empty());
    // This hero copies nobody, so the line has to stay empty.
    EXPECT_TRUE(tooltip.copied_line.empty());

    // The first hero was built from a copy of the effect, so the new style needs a second hero to
    // take hold.
    effect.current_value_style = CharacterEffect::ALLIES_KILLED;
    auto killer = Character::create(hero_with(effect));
    // Looks for just the part that matters. The hook leaves this caption alone, so it appears in
    // its original wording.
    EXPECT_NE(CT::make_description(manager, killer->data->effects[0], 1, killer.get()).find("Current allies killed: 3"),
              std::string::npos);
}

TEST(CharacterTooltipView, PriceIsZeroWhileTheNextPurchaseIsFreeAndCopiesAreNamed) {
    GameManager game({}, "");
    // The tooltip asks the run whether the next purchase is free, so a run has to be under way.
    game.run().start_new_game();
    TooltipManager::Options options;
    options.game = &game;
    TooltipManager manager(options);
    auto hero = Character::create(hero_with(effect_of([](int l) { return damage(l); })));

    CharacterTooltip buy;
    buy.cost_type = CharacterTooltip::CostType::BUY_PRICE;
    buy.init_from_character(manager, hero);
    // The normal price comes first, so the later zero can be put down to the relic and not to a
    // hero without a price.
    EXPECT_EQ(buy.cost, std::to_string(hero->get_cost()));
    EXPECT_EQ(buy.cost_caption, "Buy price");

    auto coupon = std::make_shared<RelicData>();
    coupon->type = Relics::FREE_PURCHASE;
    test_support::add_relic(game.run(), Relic{coupon, 1, 1});
    // Owning the relic is not enough; the purchase history must allow a free purchase as well, so
    // it is set directly in the run state.
    test_support::change_run_state(game.run(), [&](game::GameState& state) { state.last_round_with_purchase = 0; });
    // The zero price below rests on this condition. If the preparation fails, the test stops here
    // instead of blaming the tooltip.
    ASSERT_TRUE(game.run().is_next_purchase_free());
    // The same tooltip is filled a second time, so the earlier price has to be overwritten.
    buy.init_from_character(manager, hero);
    EXPECT_EQ(buy.cost, "0");

    // With cost_type left at its default the tooltip hides the price altogether.
    CharacterTooltip none;
    none.init_from_character(manager, hero);
    EXPECT_FALSE(none.cost_visible);

    auto source = std::make_shared<CharacterData>();
    source->name = "Mimic";
    // The copy is attached to an existing hero, and the source needs no more than a name, because
    // the copied line shows nothing else of it.
    hero->effect_copy = std::make_shared<Character::EffectCopy>();
    hero->effect_copy->data = source;
    // Filling the tooltip again has to pick up the copy that the hero did not have the first time.
    none.init_from_character(manager, hero);
    EXPECT_EQ(none.copied_line, "Copied: Mimic");
}

TEST(CharacterTooltipView, TheDefinitionTooltipHighlightsNoLevel) {
    TooltipManager manager;
    auto data = hero_with(effect_of([](int l) { return damage(l); }));
    // Type and amount together make the stack appear on the tooltip, with the icon belonging to
    // that type.
    data->stack_type = BuffStack::THORNS;
    data->stack_amount = 2;
    CharacterDataTooltip tooltip;
    tooltip.init_from_character_data(manager, data);
    // A definition has no owner and no state, so this price is checked as a fixed number instead
    // of against a hero.
    EXPECT_EQ(tooltip.price, "3");
    EXPECT_EQ(tooltip.health, 8);
    EXPECT_TRUE(tooltip.stack_visible);
    EXPECT_EQ(tooltip.stack_icon, BuffStack::get_icon(BuffStack::THORNS));
    ASSERT_EQ(tooltip.effect_lines.size(), 1u);
    // A highlighted level is drawn in bold, as the hero tooltip shows, so a line without bold runs
    // singles out none.
    for (const auto& run : tooltip.effect_lines[0].runs) EXPECT_FALSE(run.bold) << run.text;
    // Guards the loop above: it would pass on a line without runs, so the three values must really
    // be there.
    EXPECT_NE(tooltip.effect_lines[0].plain_text().find("1/2/3"), std::string::npos);
}

}  // namespace
}  // namespace game
