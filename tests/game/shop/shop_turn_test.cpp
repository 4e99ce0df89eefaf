// The shop's grids, offers, buttons, the start and the end of the turn, and
// what a replay books into the run.

#include <gtest/gtest.h>

#include "engine/core/signal_awaiter.h"
#include "game/data/relics/relic_effect_action_gain_coin.h"
#include "game/resolver/resolver_fixtures.h"
#include "game/shop/level_up_rewards_ui.h"
#include "game/shop/relic_choice.h"
#include "shop_fixture.h"
#include "support/run_state.h"

namespace game {
namespace {

using shop_test::make;
using shop_test::offer;
using shop_test::ShopRun;
using shop_test::squad;
using test_support::make_relic;
using test_support::TempDir;

// Drives a Shop through its turn without a screen and checks the run's counters, the offers, the
// refusals and the calls that start a battle. The fixture owns a run and the shop built on it.
// open() builds both and enters the shop, so a test fills relics before calling it and sets
// counters or places heroes afterwards. Button tests compare the stated refusal with what the
// button then does. Later tests replay resolver events into the shop and use a presenter whose
// walk-ins stay unfinished until released.
class ShopTurn : public ::testing::Test {
public:
    void open(int round = 1, bool tutorial_finished = true) {
        // The old shop goes first, because it was built on the run that the next line replaces.
        // This lets a test call open() several times, each time with a new run.
        shop.reset();
        run = std::make_unique<ShopRun>(dir);
        run->manager.run().start_new_game(round);
        // Has to come before the shop is entered: the first offers are expected to carry the
        // relics' effects already.
        run->manager.run().set_relics(relics);
        shop = run->make_shop(false, tutorial_finished);
        shop->enter();
    }
    RunCounters& counters() { return run->manager.run().counters(); }
    // A squad hero that gains a coin each time its trigger fires.
    std::shared_ptr<Character> coin_maker(EffectTrigger::Trigger trigger, GridPos pos) {
        fixtures::HeroRecipe recipe;
        recipe.trigger = trigger;
        // One coin per firing, so the coins gained afterwards count how often the trigger fired.
        recipe.actions = {fixtures::scripted(
            [](int receiver, int, int, int64_t) { return std::vector<Event>{Event(Event::COIN_GAIN, 1, receiver)}; })};
        auto hero = Character::create(fixtures::definition(recipe));
        shop->get_squad_slot(pos).set_new_data(hero);
        // The hero is put straight into the slot without a purchase, so the used slot is counted
        // by hand.
        counters().slots_used.change_by(1);
        return hero;
    }
    static Relic relic(Relics::Type type, int amount, int gained_in_round = 1,
                       std::shared_ptr<const RelicEffectAction> effect = nullptr) {
        // Relics built here without an effect work through their type and amount alone; the coin
        // relic passes an effect in.
        auto data = make_relic("relic", type);
        data->effect = std::move(effect);
        return Relic{data, amount, gained_in_round};
    }

    // Members are destroyed in reverse order: the shop goes before the run it uses, and the run
    // before its directory.
    TempDir dir;
    std::vector<Relic> relics;
    std::unique_ptr<ShopRun> run;
    std::unique_ptr<Shop> shop;
};

TEST_F(ShopTurn, SquadSlotsMirrorTheColumns) {
    // The three values fit (2 - first) + 3 * second, so {0, 2} gives 2 + 6 = 8.
    EXPECT_EQ(Shop::squad_slot_index({0, 0}), 2);
    EXPECT_EQ(Shop::squad_slot_index({2, 0}), 0);
    EXPECT_EQ(Shop::squad_slot_index({0, 2}), 8);
    open();
    // Checks the other direction: the position stored in each slot must map back to that slot's
    // own place in the list.
    for (int i = 0; i < Shop::SQUAD_SLOTS; ++i) {
        const GridPos pos = shop->squad_slots()[static_cast<size_t>(i)].grid_pos;
        EXPECT_EQ(Shop::squad_slot_index(pos), i);
    }
}

TEST_F(ShopTurn, OfferCountFollowsTheRound) {
    // The count steps up at rounds 5 and 9, so the pairs cover both sides of each step as well as
    // the first round and a later one.
    for (const auto& [round, count] :
         std::vector<std::pair<int, int>>{{1, 3}, {4, 3}, {5, 4}, {8, 4}, {9, 5}, {12, 5}}) {
        open(round);
        EXPECT_EQ(shop->shop_tile_count(), count) << "round " << round;
        for (const auto& slot : shop->offer_slots()) EXPECT_NE(slot.character, nullptr) << "round " << round;
    }
}

TEST_F(ShopTurn, TutorialRoundOffersTheTwoFixedHeroes) {
    open(1, /*tutorial_finished=*/false);
    // The first pass sees the offers drawn on entering, the second those drawn by a reroll, and
    // both must show the same pair of heroes beside an empty first slot.
    for (int roll = 0; roll < 2; ++roll) {
        EXPECT_EQ(shop->offer_slots()[0].character, nullptr);
        ASSERT_NE(shop->offer_slots()[1].character, nullptr);
        EXPECT_EQ(shop->offer_slots()[1].character->data->type, CharacterData::DWARF_FIGHTER);
        EXPECT_EQ(shop->offer_slots()[2].character->data->type, CharacterData::KNIGHT);
        ASSERT_TRUE(shop->on_roll_shop());
    }
    // Selling waits for the end of the tutorial.
    EXPECT_EQ(shop->why_not_sell(0), Shop::Refusal::TUTORIAL);
}

TEST_F(ShopTurn, RelicsChangeEveryNewOffer) {
    relics = {relic(Relics::SHOP_HEALTH, 2)};
    open();
    // An amount of 2 has to add 4 health to each hero's base value.
    for (const auto& slot : shop->offer_slots())
        EXPECT_EQ(slot.character->get_health(), slot.character->data->health + 4);
    // A frozen offer is not changed again.
    ASSERT_TRUE(shop->freeze(0));
    ASSERT_TRUE(shop->on_roll_shop());
    // If the reroll applied the relic to the frozen hero again, he would stand at 8 above his base
    // instead of 4.
    EXPECT_EQ(shop->offer_slots()[0].character->get_health(), shop->offer_slots()[0].character->data->health + 4);
}

TEST_F(ShopTurn, LowRarityRelicGuaranteesACheapOffer) {
    relics = {relic(Relics::LOW_RARITY, 1)};
    // Round 15 draws mostly rare and better.
    for (int i = 0; i < 5; ++i) {
        open(15);
        bool cheap = false;
        // One offer below RARE is enough; the others may be of any rarity. The comparison relies
        // on the rarities being numbered in rising order.
        for (const auto& slot : shop->offer_slots()) cheap = cheap || slot.character->data->rarity < Rarity::RARE;
        EXPECT_TRUE(cheap);
    }
}

TEST_F(ShopTurn, RerollsUseFreeOnesFirst) {
    open();
    counters().coins.set(5);
    counters().free_rerolls.set(2);
    ASSERT_TRUE(shop->on_roll_shop());
    ASSERT_TRUE(shop->on_roll_shop());
    // Two rerolls used up the two free ones, so the five coins are untouched.
    EXPECT_EQ(counters().coins.get(), 5);
    EXPECT_EQ(counters().free_rerolls.get(), 0);
    for (const Action& action : shop->last_actions()) EXPECT_NE(action.type, Action::COIN_GAIN);
    counters().coins.set(0);
    // With no coins and no free rerolls left, the button both names the reason and refuses to act.
    EXPECT_EQ(shop->why_not_roll(), Shop::Refusal::NEED_MORE_COINS);
    EXPECT_FALSE(shop->on_roll_shop());
}

TEST_F(ShopTurn, HeroSlotsStopAtNine) {
    open();
    counters().coins.set(3);
    counters().slots_total.set(8);
    // Takes all three coins and raises the total from 8 to 9, the highest it may reach.
    ASSERT_TRUE(shop->on_buy_slot());
    EXPECT_EQ(counters().coins.get(), 0);
    EXPECT_EQ(counters().slots_total.get(), 9);
    // Ten coins rule out the price as the cause, so the refusal has to come from the limit.
    counters().coins.set(10);
    EXPECT_EQ(shop->why_not_buy_slot(), Shop::Refusal::ALL_SLOTS_BOUGHT);
    EXPECT_FALSE(shop->on_buy_slot());
    // Now the other way round: plenty of slots are still for sale, but two coins do not pay for
    // one.
    counters().slots_total.set(2);
    counters().coins.set(2);
    EXPECT_EQ(shop->why_not_buy_slot(), Shop::Refusal::NEED_MORE_COINS);
}

TEST_F(ShopTurn, StartOfTurnRepeatsForTheRelic) {
    relics = {relic(Relics::START_TURN, 2)};
    open();
    counters().coins.set(0);
    coin_maker(EffectTrigger::ON_START_OF_TURN, {0, 0});
    // The hero was placed after open() had entered the shop, so the start of the turn is run by
    // hand for him.
    shop->start_turn();
    // The trigger fires once by itself and twice more for the relic's amount of 2, at one coin
    // each.
    EXPECT_EQ(counters().coins.get(), 3);
    // The run's state books the same three coins separately from the counter.
    EXPECT_EQ(run->manager.run().state()->additional_coins(), 3);
}

TEST_F(ShopTurn, CoinRelicGainedThisRoundPaysOneLess) {
    for (const auto& [amount, coins] : std::vector<std::pair<int, int>>{{1, 0}, {3, 2}}) {
        // The third argument is the round of the gain, equal to the round opened below. One is
        // then taken off the amount: 1 pays 0 and 3 pays 2.
        relics = {relic(Relics::COINS, amount, 2, std::make_shared<RelicEffectActionGainCoin>())};
        open(2);
        // Cleared after opening, so that only the payment triggered on the next line is measured.
        counters().coins.set(0);
        shop->trigger_owned_relics();
        EXPECT_EQ(counters().coins.get(), coins) << "amount " << amount;
    }
    // Gained in an earlier round: the whole amount.
    relics = {relic(Relics::COINS, 1, 1, std::make_shared<RelicEffectActionGainCoin>())};
    open(2);
    counters().coins.set(0);
    shop->trigger_owned_relics();
    EXPECT_EQ(counters().coins.get(), 1);
}

TEST_F(ShopTurn, ReplayedSlotGainsStopAtNine) {
    open();
    counters().slots_total.set(8);
    coin_maker(EffectTrigger::ON_START_OF_TURN, {0, 0});
    // 8 + 3 would make 11 slots; the limit of nine lets just one of the three through.
    shop->resolve_events({Event(Event::GAIN_SLOT, 3, 0)});
    EXPECT_EQ(counters().slots_total.get(), 9);
}

TEST_F(ShopTurn, EndOfTurnRepeatsAndKeepsWhatRelicsKeep) {
    relics = {relic(Relics::END_TURN, 2), relic(Relics::COIN_BAG, 1), relic(Relics::DICE_CUP, 1)};
    open();
    counters().coins.set(0);
    counters().free_rerolls.set(2);
    coin_maker(EffectTrigger::ON_END_OF_TURN, {0, 0});
    // With the enemy squad already known, pressing the button goes through to the battle scene
    // within the same call.
    shop->set_enemy_squad(Squad{});
    shop->end_turn_pressed();
    // One firing plus two repeats gives three coins. With the other two relics held, neither these
    // coins nor the two free rerolls are cleared when the turn ends.
    EXPECT_EQ(counters().coins.get(), 3);
    EXPECT_EQ(counters().free_rerolls.get(), 2);
    EXPECT_EQ(run->scenes.calls, std::vector<std::string>{"battle"});
}

TEST_F(ShopTurn, EndOfTurnWarnsBeforeCoinsAreLost) {
    open();
    // The presenter will answer the warning with no.
    run->presenter.confirm_battle = false;
    // The services are filled in by hand because open() has no parameter for the warning.
    Shop::Services services{run->manager, run->random, run->presenter, run->replay};
    services.scenes = &run->scenes;
    services.unspent_resources_warning = true;
    // make_unique would otherwise build the new shop while the old one is still alive, with both
    // on one manager that holds a single shop pointer.
    shop.reset();
    shop = std::make_unique<Shop>(services);
    shop->enter();
    counters().coins.set(3);
    shop->end_turn_pressed();
    // The player went back to the shop: nothing happened.
    EXPECT_FALSE(shop->has_battle_started());
    EXPECT_EQ(counters().coins.get(), 3);
    // Without coins or rerolls to lose there is no question.
    counters().coins.set(0);
    shop->set_enemy_squad(Squad{});
    // The presenter would still answer no, so a battle that starts shows that the question was not
    // asked.
    shop->end_turn_pressed();
    EXPECT_TRUE(shop->has_battle_started());
}

TEST_F(ShopTurn, TheBattleWaitsForTheEnemySquad) {
    open();
    shop->end_turn_pressed();
    // The turn counts as over at once, but the scene changes only when the squad arrives, and then
    // exactly once.
    EXPECT_TRUE(shop->has_battle_started());
    EXPECT_TRUE(run->scenes.calls.empty());
    shop->set_enemy_squad(Squad{});
    EXPECT_EQ(run->scenes.calls, std::vector<std::string>{"battle"});
}

TEST_F(ShopTurn, LifeBackInRoundThreeOnce) {
    open(3);
    EXPECT_FALSE(shop->gets_life_back());  // five lives
    run->manager.run().counters().lives.set(4);
    EXPECT_TRUE(shop->gets_life_back());
    // Entering is the step that gives the life back and sets the flag.
    shop->enter();
    EXPECT_EQ(counters().lives.get(), 5);
    EXPECT_TRUE(run->manager.run().state()->received_health_kit);
    // The flag must also reach the saved run, so that it is still known after loading.
    EXPECT_TRUE(run->saved()["received_health_kit"].get<bool>());
    // Again a life short in round 3, so only the flag can cause the refusal now.
    counters().lives.set(4);
    EXPECT_FALSE(shop->gets_life_back());
}

TEST_F(ShopTurn, UploadsOnlyWhatMayBeUploaded) {
    open();
    Squad squad;
    EXPECT_FALSE(shop->should_upload(squad));  // no heroes
    squad.chars.push_back(make(run->manager, 1));
    EXPECT_TRUE(shop->should_upload(squad));
    // Using a cheat ends uploads for the whole run: the squad that was accepted a moment ago is
    // now turned down.
    shop->debug_add_coins();
    EXPECT_FALSE(shop->should_upload(squad));
    EXPECT_FALSE(run->manager.run().state()->should_upload);
    EXPECT_EQ(counters().coins.get(), 20);
}

TEST_F(ShopTurn, TheRewardAndRelicCheatsOpenTheirChoices) {
    open();
    // With an empty squad the reward cheat opens nothing, but uploads stop all the same.
    shop->debug_level_up_reward();
    EXPECT_FALSE(shop->level_up_rewards().is_open());
    EXPECT_FALSE(run->manager.run().state()->should_upload);
    ASSERT_EQ(shop->drop_data(offer(0), squad({1, 1})), Shop::DropResult::BOUGHT);
    const auto hero = shop->get_squad_slot({1, 1}).character;
    shop->debug_level_up_reward();
    ASSERT_TRUE(shop->level_up_rewards().is_open());
    // He is the only hero in the squad, so the reward can only be for him.
    EXPECT_EQ(shop->level_up_rewards().current_character(), hero);

    // A relic choice even in round 1, and only one at a time.
    shop->debug_relics();
    ASSERT_TRUE(shop->relics().is_open());
    const auto offered = shop->relics().current_relics();
    // Without this, two empty lists would pass the comparison below.
    EXPECT_FALSE(offered.empty());
    shop->debug_relics();
    EXPECT_EQ(shop->relics().current_relics(), offered);
}

}  // namespace
}  // namespace game

namespace game {
namespace {

// Walk-ins that end only when the test says so.
class SlowPresenter : public HeadlessShopPresenter {
public:
    engine::Task<> walk_in_offer(int offer, std::shared_ptr<Character> old_hero,
                                 std::shared_ptr<Character> new_hero) override {
        // The base class does its part first; then the coroutine stays suspended until arrived is
        // emitted.
        co_await HeadlessShopPresenter::walk_in_offer(offer, old_hero, new_hero);
        ++walking;
        co_await arrived;
        --walking;
    }
    // One call releases the walk-ins waiting at that moment. They finish before it returns, which
    // is why the test can look at the reroll lock on the very next line.
    void arrive() { arrived.emit(); }
    engine::Signal<> arrived;
    // Walk-ins under way.
    int walking = 0;
};

TEST_F(ShopTurn, RerollWaitsForTheWalkIn) {
    open();
    SlowPresenter slow;
    Shop::Services services{run->manager, run->random, slow, run->replay};
    shop.reset();
    shop = std::make_unique<Shop>(services);
    shop->enter();
    // The offers drawn on entering are still on their way in, which blocks the reroll whatever the
    // coins.
    EXPECT_EQ(shop->why_not_roll(), Shop::Refusal::WALKING_IN);
    EXPECT_FALSE(shop->on_roll_shop());
    slow.arrive();
    EXPECT_EQ(shop->why_not_roll(), Shop::Refusal::NONE);
    // Every offer frozen: nothing walks in and nothing locks.
    for (int i = 0; i < shop->shop_tile_count(); ++i) shop->freeze(i);
    shop->populate_shop();
    // The earlier walk-ins were counted down when they arrived, so zero means that populate_shop
    // started no new ones.
    EXPECT_EQ(slow.walking, 0);
    EXPECT_FALSE(shop->is_reroll_locked());
}

TEST_F(ShopTurn, ResolverRerollsReplaceOffersThroughTheShop) {
    open(3);
    shop_test::take_lucky_charm(*shop);
    EXPECT_EQ(run->manager.shop, shop.get());
    // A copy of the list, so the old heroes can still be compared after the offers are replaced.
    const auto before = shop->get_current_shop_characters();
    ASSERT_TRUE(shop->freeze(0));
    shop->resolve_events({Event(Event::REROLL_SHOP)});
    // The frozen first offer stays, while the other two of round 3's three offers are replaced.
    EXPECT_EQ(shop->offer_slots()[0].character, before[0]);
    EXPECT_NE(shop->offer_slots()[1].character, before[1]);
    EXPECT_NE(shop->offer_slots()[2].character, before[2]);

    // One unfrozen offer of the highest rarity goes up one rarity.
    const auto frozen = shop->offer_slots()[0].character;
    Rarity::Value highest = Rarity::COMMON;
    // The list is indexed like the offer slots and may contain empty entries, hence the check for
    // null.
    for (const auto& hero : shop->get_current_unbenched_characters())
        if (hero) highest = std::max(highest, hero->data->rarity);
    const auto unbenched = shop->get_current_unbenched_characters();
    shop->resolve_events({Event(Event::REROLL_ONE)});
    int replaced = 0;
    // Starts at 1 because offer 0 is frozen, which is checked on its own at the end.
    for (int i = 1; i < shop->shop_tile_count(); ++i) {
        const auto& now = shop->offer_slots()[static_cast<size_t>(i)].character;
        if (now == unbenched[static_cast<size_t>(i)]) continue;
        ++replaced;
        EXPECT_EQ(unbenched[static_cast<size_t>(i)]->data->rarity, highest);
        // A COMMON hero is followed by one a single step higher; a LEGENDARY one by another
        // LEGENDARY, since nothing lies above.
        EXPECT_EQ(now->data->rarity, std::min<int>(highest + 1, Rarity::LEGENDARY));
    }
    // Exactly one is replaced, even when several offers share the highest rarity.
    EXPECT_EQ(replaced, 1);
    EXPECT_EQ(shop->offer_slots()[0].character, frozen);
}

TEST_F(ShopTurn, TheEndOfTheTurnEndsARunningDrag) {
    open();
    shop->set_enemy_squad(Squad{});
    shop->end_turn_pressed();
    const auto& log = run->presenter.log;
    // The call only has to appear somewhere in the log; its place among the others is not checked.
    EXPECT_NE(std::find(log.begin(), log.end(), "end drag"), log.end());
}

}  // namespace
}  // namespace game

namespace game {
namespace {

TEST_F(ShopTurn, LastBattleStatisticsShowMostDamageFirst) {
    open(2);
    // The third entry lacks experience, and the last one lacks both type and damage.
    run->manager.run().set_last_battle_stats({
        {{"char_type", 3}, {"exp", 2}, {"damage_dealt_total", 4}},
        {{"char_type", 5}, {"exp", 0}, {"damage_dealt_total", 8}},
        {{"char_type", 7}, {"damage_dealt_total", 4}},
        {{"exp", 9}},
    });
    const auto stats = shop->last_battle_statistics();
    ASSERT_EQ(stats.size(), 4u);
    EXPECT_EQ(stats[0].type, 5);
    EXPECT_DOUBLE_EQ(stats[0].fraction, 1.0);
    // Equal damage keeps the saved order.
    EXPECT_EQ(stats[1].type, 3);
    EXPECT_EQ(stats[1].experience, 2);
    // The bar is measured against the highest damage in the list: 4 of 8 is one half.
    EXPECT_DOUBLE_EQ(stats[1].fraction, 0.5);
    EXPECT_EQ(stats[2].type, 7);
    // Missing keys take their defaults; experience stays within its range.
    EXPECT_EQ(stats[3].type, CharacterData::INVALID);
    EXPECT_EQ(stats[3].experience, Character::MAX_EXPERIENCE);
    EXPECT_EQ(stats[3].damage_dealt, 0);

    // Nobody dealt damage: every bar is empty.
    run->manager.run().set_last_battle_stats({{{"char_type", 3}}, {{"char_type", 5}}});
    // The highest damage is 0 here, so a plain division would be 0 / 0 and not give an empty bar.
    for (const auto& stat : shop->last_battle_statistics()) EXPECT_DOUBLE_EQ(stat.fraction, 0.0);
}

}  // namespace
}  // namespace game
