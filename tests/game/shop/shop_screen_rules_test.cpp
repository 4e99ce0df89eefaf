// What the shop screen asks while the player points: picking a hero up, the
// answer to a refused button, the squad grid's drag highlights and selling on
// the sell area; and what an item's view shows of its effect.
#include "game/shop/shop_screen_rules.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "game/data/actions/character_effect_action_change_stack.h"
#include "game/data/actions/character_effect_action_change_stats.h"
#include "game/data/actions/character_effect_action_coin_gain.h"
#include "game/data/actions/character_effect_action_increase_experience.h"
#include "game/data/character_effect.h"
#include "game/data/character_filter.h"
#include "game/shop/shop_item_look.h"
#include "shop_fixture.h"

namespace game {
namespace {

using shop_test::make;
using shop_test::offer;
using shop_test::squad;
using H = ShopScreenRules::Highlight;

constexpr int PAGE = 1;       // common, cost 1
constexpr int SCOUT = 2;      // common
constexpr int KNIGHTLY = 11;  // uncommon, cost 2

// Puts a ShopScreenRules on top of the cleared shop of the base fixture. The rules are built from
// that shop object, so a test that replaces the shop must build them again before it asks them
// anything.
class ShopScreenRulesTest : public shop_test::ClearedShop {
public:
    void SetUp() override {
        ClearedShop::SetUp();
        rules = std::make_unique<ShopScreenRules>(*shop, run->manager, run->presenter);
        // Whatever the setup reported is dropped, so a test that compares the whole log sees just
        // its own calls.
        run->presenter.log.clear();
        run->presenter.popups.clear();
    }
    const std::vector<std::string>& log() const { return run->presenter.log; }
    // The full answer to a purchase the coins don't cover, in the order the presenter receives it.
    // Tests compare it with the entire log, so a missing, extra or reordered entry fails them.
    static std::vector<std::string> coin_message() {
        return {"lose coins", "sound INPUT_ERROR", "popup Need more coins"};
    }

    // As a member of the derived fixture it is destroyed before the members of the base, so it
    // doesn't outlive the shop it was built from.
    std::unique_ptr<ShopScreenRules> rules;
};

TEST_F(ShopScreenRulesTest, AHeroIsPickedUpOnlyWhereItMayBeAndAnOfferTheCoinsMissSaysSo) {
    place({0, 0}, PAGE);
    const auto uncommon = put_offer(0, KNIGHTLY);
    ASSERT_EQ(uncommon->get_cost(), 2);
    run->presenter.log.clear();
    EXPECT_TRUE(rules->try_start_drag(squad({0, 0})));
    EXPECT_TRUE(rules->try_start_drag(offer(0)));
    EXPECT_FALSE(rules->try_start_drag(squad({1, 1}))) << "an empty place";
    EXPECT_FALSE(rules->try_start_drag(offer(1))) << "an empty offer";
    // Refusing an empty place is silent: neither of the two failed pick-ups above may leave a
    // sound or popup.
    EXPECT_TRUE(log().empty());

    // One coin short: the message, and no drag, also when the purchase would be free.
    counters().coins.set(1);
    // The offer costs 2 and 1 coin is left, so the pick-up itself is refused, before any drop is
    // tried.
    EXPECT_FALSE(rules->try_start_drag(offer(0)));
    EXPECT_EQ(log(), coin_message());
    // A squad hero costs nothing to move.
    EXPECT_TRUE(rules->try_start_drag(squad({0, 0})));

    // Nothing is picked up during a replay or after the turn ended.
    run->presenter.log.clear();
    // The blocker is popped again before the turn ends; left in place, it would explain the last
    // refusal by itself and the ended turn would go untested.
    run->manager.run().push_interaction_blocker();
    EXPECT_FALSE(rules->try_start_drag(squad({0, 0})));
    run->manager.run().pop_interaction_blocker();
    shop->prepare_battle();
    EXPECT_FALSE(rules->try_start_drag(squad({0, 0})));
    // Searches for the one popup instead of expecting an empty log, because ending the turn may
    // write entries of its own.
    EXPECT_EQ(std::count(log().begin(), log().end(), "popup Need more coins"), 0);
}

TEST_F(ShopScreenRulesTest, RefusedRerollAndSlotPressesSayWhenCoinsAreShort) {
    struct Case {
        ShopScreenRules::Button button;
        int coins;
        bool message;
    };
    // Pairs on both sides of each price: a reroll costs 1, so 0 coins give the message and 1 does
    // not; a slot costs 3, so 2 give it and 3 do not. Any other button stays silent even with 0
    // coins.
    const Case cases[] = {
        {ShopScreenRules::Button::ROLL_SHOP, 0, true}, {ShopScreenRules::Button::ROLL_SHOP, 1, false},
        {ShopScreenRules::Button::BUY_SLOT, 2, true},  {ShopScreenRules::Button::BUY_SLOT, 3, false},
        {ShopScreenRules::Button::OTHER, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(static_cast<int>(c.button)) + " with " + std::to_string(c.coins));
        run->presenter.log.clear();
        counters().coins.set(c.coins);
        rules->refuse_press(c.button);
        EXPECT_EQ(log(), c.message ? coin_message() : std::vector<std::string>{});
    }
}

TEST_F(ShopScreenRulesTest, TheGridLightsMergesFreePlacesAndRefusalsForTheHeldHero) {
    place({0, 0}, PAGE);
    place({1, 0}, PAGE);
    place({2, 0}, SCOUT);
    const int page_a = Shop::squad_slot_index({0, 0});
    const int page_b = Shop::squad_slot_index({1, 0});
    const int scout = Shop::squad_slot_index({2, 0});
    const int empty = Shop::squad_slot_index({1, 1});
    // With no hero held the grid stays at its default, even though a hovered place is passed.
    EXPECT_EQ(rules->drag_highlights(std::nullopt, empty), ShopScreenRules::GridHighlights{});

    // A squad page held over the empty middle: the other page merges, every other place takes it.
    auto lit = rules->drag_highlights(squad({0, 0}), empty);
    // The hovered place shows HOVER although it would also accept the hero, so hovering wins over
    // VALID.
    EXPECT_EQ(lit[static_cast<size_t>(empty)], H::HOVER);
    EXPECT_EQ(lit[static_cast<size_t>(page_b)], H::LEVEL);
    EXPECT_EQ(lit[static_cast<size_t>(page_a)], H::VALID) << "its own place";
    EXPECT_EQ(lit[static_cast<size_t>(scout)], H::VALID) << "a swap";

    // An offered page with every bought slot used: only the merge is possible.
    put_offer(0, PAGE);
    put_offer(1, KNIGHTLY);
    // An index of -1 means that no place is hovered, which leaves each place with the colour of
    // its own rule.
    lit = rules->drag_highlights(offer(0), -1);
    // A merge uses up no slot, so it stays open to an offer when the slots are full.
    EXPECT_EQ(lit[static_cast<size_t>(page_a)], H::LEVEL);
    EXPECT_EQ(lit[static_cast<size_t>(scout)], H::ERROR);
    EXPECT_EQ(lit[static_cast<size_t>(empty)], H::ERROR);
    // With a slot to spare the empty places light green, other heroes stay red.
    counters().slots_total.set(4);
    lit = rules->drag_highlights(offer(1), -1);
    // Three heroes stand on the grid, so a total of 4 leaves one slot free. The offer held now is
    // the uncommon one, which matches no squad hero: it can't merge, and unlike a squad hero it
    // can't swap either.
    EXPECT_EQ(lit[static_cast<size_t>(empty)], H::VALID);
    EXPECT_EQ(lit[static_cast<size_t>(page_a)], H::ERROR);
    EXPECT_EQ(lit[static_cast<size_t>(scout)], H::ERROR);

    // A hero at its highest level merges with nothing.
    const auto top = make(run->manager, PAGE, Character::MAX_EXPERIENCE);
    shop->get_squad_slot({0, 1}).set_new_data(top);
    lit = rules->drag_highlights(squad({0, 0}), -1);
    // Both heroes are pages, yet the place shows VALID and not LEVEL: the full one can still trade
    // places, but takes no more experience.
    EXPECT_EQ(lit[static_cast<size_t>(Shop::squad_slot_index({0, 1}))], H::VALID);
}

TEST_F(ShopScreenRulesTest, AroundTheHoveredPlaceTheHeldHerosEffectAreaLights) {
    // A page that strengthens the allies beside it.
    auto data = std::make_shared<CharacterData>(*run->manager.content().get_character_data(PAGE));
    auto filter = std::make_shared<CharacterFilter>();
    filter->teams = CharacterFilter::ALLIES;
    filter->positions = CharacterFilter::POSITIONS_ADJACENT;
    auto action = std::make_shared<CharacterEffectActionChangeStats>();
    action->filter = filter;
    CharacterEffectLevel level;
    level.actions = {action};
    CharacterEffect effect;
    effect.effect_trigger = EffectTrigger();
    effect.base = level;
    data->effects = {effect};
    auto hero = Character::create(data);
    shop->get_squad_slot({0, 0}).set_new_data(hero);
    const int centre = Shop::squad_slot_index({1, 1});

    const auto lit = rules->drag_highlights(squad({0, 0}), centre);
    EXPECT_EQ(lit[static_cast<size_t>(centre)], H::HOVER);
    // The area is measured from the hovered centre, not from where the hero stands: {2,1} and
    // {1,2} touch {1,1} but not the hero's own place {0,0}.
    for (GridPos side : {GridPos{0, 1}, GridPos{2, 1}, GridPos{1, 0}, GridPos{1, 2}})
        EXPECT_EQ(lit[static_cast<size_t>(Shop::squad_slot_index(side))], H::EFFECT) << side.x << "," << side.y;
    for (GridPos corner : {GridPos{0, 2}, GridPos{2, 0}, GridPos{2, 2}})
        EXPECT_EQ(lit[static_cast<size_t>(Shop::squad_slot_index(corner))], H::VALID) << corner.x << "," << corner.y;
    // An effect without actions, or no hovered place, lights no area.
    EXPECT_EQ(rules->drag_highlights(squad({0, 0}), -1)[static_cast<size_t>(Shop::squad_slot_index({0, 1}))], H::VALID);
    place({2, 2}, SCOUT);
    const auto inert = rules->drag_highlights(squad({2, 2}), centre);
    EXPECT_EQ(std::count(inert.begin(), inert.end(), H::EFFECT), 0);
}

TEST_F(ShopScreenRulesTest, TheSellAreaSellsASquadHeroOnlyWhileTheShopTakesInput) {
    place({0, 0}, PAGE);
    put_offer(0, PAGE);
    EXPECT_TRUE(rules->sells_on_release(squad({0, 0})));
    EXPECT_FALSE(rules->sells_on_release(offer(0)));
    // An empty squad place has nothing to sell, so a release from it is no sale.
    EXPECT_FALSE(rules->sells_on_release(squad({2, 2})));
    // A hero still held while a replay runs, or after the turn ended, stays unsold.
    run->manager.run().push_interaction_blocker();
    EXPECT_FALSE(rules->sells_on_release(squad({0, 0})));
    run->manager.run().pop_interaction_blocker();
    // Comes last because the ended turn is not undone, and every later question would be refused
    // for that reason.
    shop->prepare_battle();
    EXPECT_FALSE(rules->sells_on_release(squad({0, 0})));
}

TEST_F(ShopScreenRulesTest, NothingIsSoldOnTheSellAreaBeforeTheTutorialIsDone) {
    shop.reset();
    shop = run->make_shop(false, false);
    shop->enter();
    // The fixture's rules were built from the shop destroyed above, so they are replaced before
    // the first question.
    rules = std::make_unique<ShopScreenRules>(*shop, run->manager, run->presenter);
    place({0, 0}, PAGE);
    EXPECT_FALSE(rules->sells_on_release(squad({0, 0})));
}

TEST(ShopItemLook, TheAmountAndPictureFollowTheEffect) {
    // Builds an item that carries just a stat change, without a picture of its own, so the look
    // comes from the two modifiers alone.
    auto stats = [](double attack, double health) {
        auto effect = std::make_shared<CharacterEffectActionChangeStats>();
        effect->attack_modifier = attack;
        effect->health_modifier = health;
        ShopItem item;
        item.effect = effect;
        return ShopItemLook::of(item);
    };
    const ShopItemLook health = stats(0, 3);
    EXPECT_EQ(health.picture, ShopItemLook::Picture::HEALTH);
    EXPECT_EQ(health.amount, 3);
    EXPECT_FALSE(health.shows_attack);
    const ShopItemLook attack = stats(2.7, 0);
    // 2.7 is cut to 2, not rounded to 3.
    EXPECT_EQ(attack.picture, ShopItemLook::Picture::ATTACK);
    EXPECT_EQ(attack.amount, 2) << "the whole-number part";
    const ShopItemLook both = stats(2, 1);
    EXPECT_EQ(both.picture, ShopItemLook::Picture::HEALTH_ATTACK);
    // When both stats change, amount carries the health (1) and the attack (2) moves to its own
    // field, announced by shows_attack. With attack alone, amount carries the attack.
    EXPECT_EQ(both.amount, 1);
    EXPECT_EQ(both.attack, 2);
    EXPECT_TRUE(both.shows_attack);

    ShopItem armour;
    auto stack = std::make_shared<CharacterEffectActionChangeStack>();
    stack->buff_type = BuffStack::ARMOR;
    stack->amount_modifier = 4;
    armour.effect = stack;
    const ShopItemLook armoured = ShopItemLook::of(armour);
    EXPECT_EQ(armoured.picture, ShopItemLook::Picture::STACK);
    EXPECT_EQ(armoured.amount, 4);
    EXPECT_EQ(armoured.icon, BuffStack::get_icon(BuffStack::ARMOR));
    // An item's own picture is shown; the effect's stays beside the amount.
    armour.icon = "sprites/icons/items/iron_plate.png";
    EXPECT_EQ(ShopItemLook::of(armour).icon, armour.icon);
    EXPECT_EQ(ShopItemLook::of(armour).effect_icon, BuffStack::get_icon(BuffStack::ARMOR));
    EXPECT_EQ(ShopItemLook::of(armour).amount, 4);

    ShopItem learning;
    auto exp = std::make_shared<CharacterEffectActionIncreaseExperience>();
    exp->amount_modifier = 1;
    learning.effect = exp;
    EXPECT_EQ(ShopItemLook::of(learning).picture, ShopItemLook::Picture::EXPERIENCE);
    EXPECT_EQ(ShopItemLook::of(learning).amount, 1);

    ShopItem coins;
    coins.effect = std::make_shared<CharacterEffectActionCoinGain>();
    // An effect without a picture kind of its own falls back to OTHER with amount 0, and still
    // gets an icon so that the item is never drawn blank.
    EXPECT_EQ(ShopItemLook::of(coins).picture, ShopItemLook::Picture::OTHER);
    EXPECT_EQ(ShopItemLook::of(coins).amount, 0);
    EXPECT_FALSE(ShopItemLook::of(coins).icon.empty());
}

}  // namespace
}  // namespace game
