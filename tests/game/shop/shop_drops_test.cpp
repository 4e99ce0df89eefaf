// Drops of heroes on the shop's slots: every case and refusal, the merge's
// values, and events that stay aimed at their hero when the squad shifts.

#include <gtest/gtest.h>

#include <functional>

#include "game/data/events/attack_deal_damage_info.h"
#include "game/data/events/change_stats_info.h"
#include "shop_fixture.h"

namespace game {
namespace {

using shop_test::make;
using shop_test::offer;
using shop_test::squad;
using shop_test::take_first_reward;
using shop_test::take_lucky_charm;
using shop_test::target;
using R = Shop::DropResult;
using T = ShopCharacterSlot;

// The coin totals in the table rest on these costs: a PAGE bought from the starting 10 coins
// leaves 9, and a KNIGHTLY is refused to a player holding 1.
constexpr int PAGE = 1;       // common, cost 1, level 3 at most
constexpr int SCOUT = 2;      // common
constexpr int KNIGHTLY = 11;  // uncommon, cost 2

using ShopDrops = shop_test::ClearedShop;

// Each row prepares a shop, makes one drop and compares the result, the refusal and the counters.
// REFUSED comes with a reason that is shown to the player, while NOT_ALLOWED carries
// Refusal::NONE.
TEST_F(ShopDrops, EveryCaseAndRefusal) {
    // setup runs before the drop and check after it. Both receive the fixture as a parameter, so
    // the rows can be built once while the shop behind them is renewed for each row. The coins and
    // slots_used fields are totals after the drop, not differences.
    struct Case {
        const char* what;
        std::function<void(ShopDrops&)> setup;
        Shop::SlotRef source;
        Shop::SlotRef target;
        R result;
        Shop::Refusal refusal;
        int coins;
        int slots_used;
        // What must hold after the drop.
        std::function<void(ShopDrops&)> check;
    };
    // Captured by value in the rows' lambdas, so each row holds its own copy of the position.
    const GridPos A{0, 0};
    const GridPos B{1, 1};
    const std::vector<Case> cases = {
        {"purchase into an empty place", [](ShopDrops& t) { t.put_offer(0, PAGE); }, offer(0), squad(A), R::BOUGHT,
         Shop::Refusal::NONE, 9, 1,
         [A](ShopDrops& t) {
             EXPECT_EQ(t.shop->get_squad_slot(A).character->data->type, PAGE);
             EXPECT_EQ(t.shop->offer_slots()[0].character, nullptr);
         }},
        {"too few coins",
         [](ShopDrops& t) {
             t.put_offer(0, KNIGHTLY);
             // One coin short of the KNIGHTLY's cost of 2. The coin must still be there
             // afterwards: a refusal takes nothing.
             t.counters().coins.set(1);
         },
         offer(0), squad(A), R::REFUSED, Shop::Refusal::NEED_MORE_COINS, 1, 0, nullptr},
        {"no free hero slot",
         [](ShopDrops& t) {
             t.put_offer(0, PAGE);
             t.counters().slots_total.set(1);
             // Fills the only slot. The drop goes to the empty place A, so it would need a second
             // one, and slots_used stays at 1 of 1.
             t.place({2, 2}, SCOUT);
         },
         offer(0), squad(A), R::REFUSED, Shop::Refusal::NOT_ENOUGH_HERO_SLOTS, 10, 1, nullptr},
        {"a merge needs no free slot",
         [A](ShopDrops& t) {
             // The squad is just as full as in the row before, but the bought hero goes into the
             // one on A: the coin is paid and slots_used stays at 1.
             t.counters().slots_total.set(1);
             t.place(A, PAGE);
             t.put_offer(0, PAGE);
         },
         offer(0), squad(A), R::MERGED, Shop::Refusal::NONE, 9, 1,
         [A](ShopDrops& t) { EXPECT_EQ(t.shop->get_squad_slot(A).character->get_experience(), 1); }},
        {"the squad hero is at its maximum level",
         [A](ShopDrops& t) {
             // Experience 5 is level 3, the most a PAGE can reach, so there is nothing left to
             // merge into.
             t.place(A, PAGE, 5);
             t.put_offer(0, PAGE);
         },
         offer(0), squad(A), R::REFUSED, Shop::Refusal::MAX_LEVEL_REACHED, 10, 1, nullptr},
        {"too few coins comes before the maximum level",
         [A](ShopDrops& t) {
             // Both refusals apply here, with experience 5 and no coins; the expected one shows
             // which is tested first.
             t.place(A, PAGE, 5);
             t.put_offer(0, PAGE);
             t.counters().coins.set(0);
         },
         offer(0), squad(A), R::REFUSED, Shop::Refusal::NEED_MORE_COINS, 0, 1, nullptr},
        {"the shop hero is at its maximum level: the squad hero stays",
         [A](ShopDrops& t) {
             // The reverse of the earlier row: the squad hero could still grow, but the offered
             // one is full. Neither hero may change, and the offer stays in the shop.
             t.place(A, PAGE, 1);
             t.put_offer(0, PAGE, 5);
         },
         offer(0), squad(A), R::REFUSED, Shop::Refusal::MAX_LEVEL_REACHED, 10, 1,
         [A](ShopDrops& t) {
             EXPECT_EQ(t.shop->get_squad_slot(A).character->get_experience(), 1);
             EXPECT_NE(t.shop->offer_slots()[0].character, nullptr);
         }},
        {"another type refuses and the drag goes on",
         [A](ShopDrops& t) {
             // Different types never merge, and an occupied place does not make a shop hero swap
             // either, so both stay where they were.
             t.place(A, SCOUT);
             t.put_offer(0, PAGE);
         },
         offer(0), squad(A), R::NOT_ALLOWED, Shop::Refusal::NONE, 10, 1, nullptr},
        {"a squad hero moves to an empty place", [A](ShopDrops& t) { t.place(A, PAGE); }, squad(A), squad(B), R::MOVED,
         Shop::Refusal::NONE, 10, 1,
         [A, B](ShopDrops& t) {
             EXPECT_EQ(t.shop->get_squad_slot(A).character, nullptr);
             // The hero carries its own grid position besides the slot that holds it, and a move
             // has to update both.
             EXPECT_EQ(t.shop->get_squad_slot(B).character->get_grid_pos(), B);
         }},
        {"two squad heroes swap",
         [A, B](ShopDrops& t) {
             // Unlike a shop hero, a squad hero dropped on another type trades places with it.
             // Nobody joins or leaves, so slots_used stays at 2.
             t.place(A, PAGE);
             t.place(B, SCOUT);
         },
         squad(A), squad(B), R::MOVED, Shop::Refusal::NONE, 10, 2,
         [A, B](ShopDrops& t) {
             EXPECT_EQ(t.shop->get_squad_slot(A).character->data->type, SCOUT);
             EXPECT_EQ(t.shop->get_squad_slot(B).character->data->type, PAGE);
         }},
        {"a squad hero on its own place", [A](ShopDrops& t) { t.place(A, PAGE); }, squad(A), squad(A), R::MOVED,
         Shop::Refusal::NONE, 10, 1,
         [A](ShopDrops& t) { EXPECT_EQ(t.shop->get_squad_slot(A).character->data->type, PAGE); }},
        {"two squad heroes merge and free a slot",
         [A, B](ShopDrops& t) {
             // Both heroes are already paid for, so the coins stay at 10; slots_used goes from 2
             // to 1 because B becomes empty.
             t.place(A, PAGE);
             t.place(B, PAGE);
         },
         squad(B), squad(A), R::MERGED, Shop::Refusal::NONE, 10, 1,
         [A, B](ShopDrops& t) {
             EXPECT_EQ(t.shop->get_squad_slot(B).character, nullptr);
             EXPECT_EQ(t.shop->get_squad_slot(A).character->get_experience(), 1);
         }},
        {"a shop hero on a freeze target", [](ShopDrops& t) { t.put_offer(1, PAGE); }, offer(1), target(T::FREEZE),
         R::FREEZE_TOGGLED, Shop::Refusal::NONE, 10, 0,
         [](ShopDrops& t) { EXPECT_TRUE(t.shop->offer_slots()[1].is_frozen); }},
        {"a frozen shop hero back on its place",
         [](ShopDrops& t) {
             t.put_offer(1, PAGE);
             // Frozen first, so that the drop on its own place can be seen to thaw it again.
             t.shop->freeze(1);
         },
         offer(1), offer(1), R::OWN_PLACE, Shop::Refusal::NONE, 10, 0,
         [](ShopDrops& t) { EXPECT_FALSE(t.shop->offer_slots()[1].is_frozen); }},
        {"a shop hero on another offer",
         [](ShopDrops& t) {
             // Two heroes of one type, which would merge in the squad; among the offers they do
             // not.
             t.put_offer(0, PAGE);
             t.put_offer(1, PAGE);
         },
         offer(0), offer(1), R::NOT_ALLOWED, Shop::Refusal::NONE, 10, 0, nullptr},
        {"a squad hero on the trash can", [A](ShopDrops& t) { t.place(A, PAGE); }, squad(A), target(T::TRASHCAN),
         R::NOTHING, Shop::Refusal::NONE, 10, 1,
         [A](ShopDrops& t) { EXPECT_NE(t.shop->get_squad_slot(A).character, nullptr); }},
        {"a shop hero on the trash can", [](ShopDrops& t) { t.put_offer(0, PAGE); }, offer(0), target(T::TRASHCAN),
         R::NOT_ALLOWED, Shop::Refusal::NONE, 10, 0, nullptr},
        {"a squad hero on a freeze target", [A](ShopDrops& t) { t.place(A, PAGE); }, squad(A), target(T::FREEZE),
         R::NOT_ALLOWED, Shop::Refusal::NONE, 10, 1, nullptr},
        {"the drop zone takes anything and refuses it", [](ShopDrops& t) { t.put_offer(0, PAGE); }, offer(0),
         target(T::DROPZONE), R::DROPZONE, Shop::Refusal::NONE, 10, 0,
         [](ShopDrops& t) { EXPECT_NE(t.shop->offer_slots()[0].character, nullptr); }},
        {"an empty offer is no drag", [](ShopDrops&) {}, offer(0), squad(A), R::NOT_ALLOWED, Shop::Refusal::NONE, 10, 0,
         nullptr},
        {"a discount to 0 costs nothing and is no purchase", [](ShopDrops& t) { t.put_offer(0, PAGE)->discount = 1; },
         offer(0), squad(A), R::BOUGHT, Shop::Refusal::NONE, 10, 1,
         [A](ShopDrops& t) {
             // A cost of 1 less a discount of 1 is 0, so the coins stay at 10 and the round is not
             // marked as one with a purchase. The discount is cleared as well, so the hero does
             // not take it along into the squad.
             EXPECT_EQ(t.run->manager.run().state()->last_round_with_purchase, 0);
             EXPECT_EQ(t.shop->get_squad_slot(A).character->discount, 0);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Called by hand so that each row begins with a fresh shop and full coins; gtest itself
        // runs it only once for the whole test.
        SetUp();
        c.setup(*this);
        const R result = shop->drop_data(c.source, c.target);
        EXPECT_EQ(result, c.result);
        EXPECT_EQ(shop->refusal(), c.refusal);
        EXPECT_EQ(counters().coins.get(), c.coins);
        EXPECT_EQ(counters().slots_used.get(), c.slots_used);
        // Only the rows with a reason expect a popup, and it must be the latest one, since setting
        // up may have shown others.
        if (c.refusal != Shop::Refusal::NONE) {
            EXPECT_EQ(run->presenter.popups.back(), std::string(Shop::refusal_text(c.refusal)));
        }
        if (c.check) c.check(*this);
        // Every hero that leaves the offers for the squad is counted bought, also for nothing.
        const bool bought = c.source.type == T::SHOP_CHARACTER && (result == R::BOUGHT || result == R::MERGED);
        // The rows that buy or merge from an offer all use PAGE, which is recorded under the name
        // KNIGHT. A merge of two squad heroes has a squad slot as its source and so records
        // nothing.
        EXPECT_EQ(run->taken.heroes, bought ? std::vector<std::string>{"KNIGHT"} : std::vector<std::string>{});
    }
}

// A merge adds both experiences and one more: 0 and 0 give 1, 1 and 1 give 3. The target is the
// hero that remains, so h stays valid through both merges.
TEST_F(ShopDrops, MergeCarriesExperienceStatsAndStacks) {
    const GridPos A{0, 0};
    // Two unbuffed heroes: experience 1, and one more health and attack each.
    auto h = place(A, PAGE);
    // Taken before the first merge; both later health checks count from this value.
    const int health = h->get_health();
    const int attack = h->get_attack();
    put_offer(0, PAGE);
    ASSERT_EQ(shop->drop_data(offer(0), squad(A)), R::MERGED);
    EXPECT_EQ(h->get_experience(), 1);
    EXPECT_EQ(h->get_health(), health + 1);
    EXPECT_EQ(h->get_attack(), attack + 1);

    // Experience 1 into experience 1 gives 3, level 2, with the level-up to everyone first.
    auto m = put_offer(1, PAGE, 1);
    // Lifts the offered hero above its base, so the merge has a bonus to carry: 3 of bonus plus 1
    // for the merge is 4, on top of the 1 from the first merge.
    m->change_health_by(3);
    m->change_stack(BuffStack::ARMOR, 2);
    ASSERT_EQ(shop->drop_data(offer(1), squad(A)), R::MERGED);
    EXPECT_EQ(h->get_experience(), 3);
    EXPECT_EQ(h->get_level(), 2);
    // M's health above the base (3) plus 1.
    EXPECT_EQ(h->get_health(), health + 1 + 4);
    // h had no armor of its own, so the 2 can only have come over from the offered hero.
    EXPECT_EQ(h->get_stack_amount(BuffStack::ARMOR), 2);
    bool level_up_shown = false;
    for (const auto& line : run->presenter.log)
        if (line.find("level up") != std::string::npos) level_up_shown = true;
    EXPECT_TRUE(level_up_shown);
}

// The count must move when level 3 is reached and not at the levels before: 3 and 0 give
// experience 4, still level 2, then 4 and 0 give 5, which is level 3.
TEST_F(ShopDrops, ALegendaryMergedToLevelThreeIsCountedOnce) {
    constexpr int LEGEND = 41;  // legendary, level 3 at most
    const auto counted = [&] { return run->platform.get_stat(RunStatistics::STAT_LEVEL_3_LEGENDARIES); };
    // Plenty for the purchases below, so that no drop is refused for its price.
    counters().coins.set(50);
    place(GridPos{0, 0}, LEGEND, 3);
    put_offer(0, LEGEND);
    ASSERT_EQ(shop->drop_data(offer(0), squad(GridPos{0, 0})), R::MERGED);  // experience 4: level 2
    EXPECT_EQ(counted(), 0);
    put_offer(1, LEGEND);
    ASSERT_EQ(shop->drop_data(offer(1), squad(GridPos{0, 0})), R::MERGED);  // experience 5: level 3
    EXPECT_EQ(counted(), 1);
    take_first_reward(*shop);
    // A common hero reaching level 3 is no legendary.
    place(GridPos{1, 0}, PAGE, 4);
    // Experience 4 and 0 give 5 again, so this hero does reach level 3, and only its rarity keeps
    // the count at 1.
    put_offer(2, PAGE);
    ASSERT_EQ(shop->drop_data(offer(2), squad(GridPos{1, 0})), R::MERGED);
    EXPECT_EQ(counted(), 1);
}

// Slot indices close up when a hero dies, while the grid places stay as they are. An event queued
// with a fixed index could therefore hit a neighbour, so an aimed event carries AIMED_HERO and the
// hero itself and finds the index when its turn comes.
TEST_F(ShopDrops, AimedEventsFollowTheirHeroWhenTheSquadShifts) {
    run->presenter.log.clear();
    // A held replay stops until the test releases it, which lets the test queue events in the
    // middle of a resolution.
    shop = run->make_shop(/*held=*/true);
    shop->enter();
    run->held_replay.release();  // the start of the turn
    while (run->held_replay.is_held()) run->held_replay.release();
    // A in slot 0, B in slot 1, H in slot 2 (grid columns 2, 1, 0 of row 0).
    auto a = place({2, 0}, SCOUT);
    auto b = place({1, 0}, SCOUT);
    auto h = place({0, 0}, PAGE);
    // B moves into a lower index when A dies, so its unchanged health shows that the aimed event
    // did not go to a neighbour.
    const int b_health = b->get_health();
    const int h_health = h->get_health();
    // A dies in a resolution whose replay is still running...
    shop->resolve_events({Event(Event::DEAL_DAMAGE, AttackDealDamageInfo(a->get_health()).get_serialized(), -1, 0, 0)});
    // Without a replay still running the next events would not have to wait, and the test would
    // prove nothing.
    ASSERT_TRUE(run->held_replay.is_held());
    // ...while a stat change meant for H waits behind it.
    shop->resolve_events({Event(Event::CHANGE_STATS, ChangeStatsInfo(5, 0).get_serialized(), Shop::AIMED_HERO,
                                Shop::AIMED_HERO, Shop::AIMED_HERO)},
                         {}, h);
    // One release can lead straight into the next held replay, so releasing goes on until nothing
    // is held.
    run->held_replay.release();
    while (run->held_replay.is_held()) run->held_replay.release();
    EXPECT_EQ(shop->get_squad_slot({2, 0}).character, nullptr);
    // H was at index 2 when the change was queued and at index 1 after A's death, and still gets
    // the 5 health.
    EXPECT_EQ(h->get_health(), h_health + 5);
    EXPECT_EQ(b->get_health(), b_health);

    // A hero that left the squad meanwhile gets nothing, and nothing else is hit.
    bool done = false;
    // H now sits at index 1 because A is gone. The damage equals its current health, which
    // includes the 5 gained above, so it dies.
    shop->resolve_events({Event(Event::DEAL_DAMAGE, AttackDealDamageInfo(h->get_health()).get_serialized(), -1, 1, 1)});
    shop->resolve_events(
        {Event(Event::CHANGE_STATS, ChangeStatsInfo(5, 0).get_serialized(), Shop::AIMED_HERO, Shop::AIMED_HERO,
               Shop::AIMED_HERO)},
        [&] { done = true; }, h);
    while (run->held_replay.is_held()) run->held_replay.release();
    // The callback runs even though the event found no target; whoever waits for it is not left
    // hanging.
    EXPECT_TRUE(done);
    EXPECT_EQ(b->get_health(), b_health);
    EXPECT_EQ(shop->get_squad_slot({0, 0}).character, nullptr);
}

TEST_F(ShopDrops, SellingPaysTheSellValueOnlyWhileTheShopIsOpen) {
    const GridPos A{0, 0};
    auto hero = place(A, KNIGHTLY, 2);  // uncommon level 2: 2 coins
    // Selling takes a slot index, not a grid position, hence the conversion. The sale pays 2,
    // which makes 12 coins, and gives the hero slot back.
    ASSERT_TRUE(shop->sell_character(Shop::squad_slot_index(A)));
    EXPECT_EQ(counters().coins.get(), 12);
    EXPECT_EQ(counters().slots_used.get(), 0);
    EXPECT_EQ(shop->get_squad_slot(A).character, nullptr);

    place(A, KNIGHTLY);
    run->manager.run().push_interaction_blocker();
    EXPECT_EQ(shop->why_not_sell(Shop::squad_slot_index(A)), Shop::Refusal::INTERACTION_BLOCKED);
    EXPECT_FALSE(shop->sell_character(Shop::squad_slot_index(A)));
    // Taken away again so that the next refusal can only come from the end of the turn.
    run->manager.run().pop_interaction_blocker();
    shop->set_enemy_squad(Squad{});
    shop->prepare_battle();
    // A hero still held after the end of the turn began is not sold.
    EXPECT_EQ(shop->why_not_sell(Shop::squad_slot_index(A)), Shop::Refusal::TURN_ENDED);
    EXPECT_FALSE(shop->sell_character(Shop::squad_slot_index(A)));
    // The same move to an empty place counts as MOVED during the turn; once the turn has ended a
    // hero can no longer be rearranged.
    EXPECT_EQ(shop->drop_data(squad(A), squad({1, 1})), R::NOT_ALLOWED);
}

}  // namespace
}  // namespace game
