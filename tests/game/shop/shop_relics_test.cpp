// The relic choice: what is offered, drawn without putting back, skipped or
// taken, restored with the run, and each relic's effect in the shop and in the
// battle that follows.

#include <gtest/gtest.h>

#include "game/data/events/change_stack_info.h"
#include "game/data/relics/relic_effect_action_gain_coin.h"
#include "game/data/relics/relic_effect_action_give_health.h"
#include "game/data/relics/relic_effect_action_give_reroll.h"
#include "game/resolver/resolver_fixtures.h"
#include "game/run/battle_result.h"
#include "game/shop/relic_choice.h"
#include "game/shop/shop_items.h"
#include "shop_fixture.h"
#include "support/run_state.h"

namespace game {
namespace {

using shop_test::make;
using shop_test::ShopRun;
using test_support::make_relic;
using test_support::TempDir;

// Drives a real shop through the relic choice and checks what the player, the run's counters and
// the saved run see afterwards. The fixture's open() builds a fresh run over a chosen set of relic
// records, applies a test's preparations to the run and the shop, and enters the shop, which draws
// the choice from round 2 on. Tests then skip, press a card or call gain_relic, and read the
// results from the manager, the presenter's log and the saved state. The shop works on the manager
// inside the run, so it is dropped before that run is replaced. The last test walks a table of
// relic types, each with steps for before the choice, after it and, where needed, for the battle.
constexpr int PAGE = 1;     // common
constexpr int STRONG = 45;  // legendary

// The name falls back to the type's own name, so a single relic per type needs none; tests that
// want several records of one type pass different names. Three types act through an effect object
// and get one here; for the others the type alone is enough for the behaviour tested below.
std::shared_ptr<RelicData> relic_of(Relics::Type type, std::string name = "") {
    auto relic = make_relic(name.empty() ? std::string(Relics::get_type_name(type)) : name, type);
    switch (type) {
        case Relics::BULK_UP: relic->effect = std::make_shared<RelicEffectActionGiveHealth>(); break;
        case Relics::COINS: relic->effect = std::make_shared<RelicEffectActionGainCoin>(); break;
        case Relics::FREE_REROLL: relic->effect = std::make_shared<RelicEffectActionGiveReroll>(); break;
        default: break;
    }
    return relic;
}

// Replaces the relic list of the shared shop content and leaves its heroes and items as they are,
// so the choice can draw from nothing but the records a test passes in.
ContentSet relic_content(std::vector<std::shared_ptr<const RelicData>> relics) {
    ContentSet content = shop_test::shop_content();
    content.relics = std::move(relics);
    return content;
}

// Members are destroyed in reverse order of declaration: the shop goes first, then the run it
// works on, then the directory holding the saved run. Keep dir, run and shop declared in that
// order.
class ShopRelicsTest : public ::testing::Test {
public:
    // A new round 2 (or later) over content holding these relics; the choice opens at once.
    void open(std::vector<std::shared_ptr<const RelicData>> relics, int round = 2,
              const std::function<void(ShopRelicsTest&)>& before_enter = {}) {
        // The old shop must be gone before the assignment below destroys the run whose manager it
        // uses. The directory is kept, so successive calls within one test share the same save
        // location.
        shop.reset();
        run = std::make_unique<ShopRun>(dir, relic_content(std::move(relics)));
        run->manager.run().start_new_game(round);
        // Three squad slots give the tests room to buy or receive a hero; this is set before the
        // shop is made and entered.
        run->manager.run().counters().slots_total.set(3);
        shop = run->make_shop();
        // The hook runs between making and entering the shop because entering draws the relic
        // choice. Heroes, owned relics, a losing streak or a round number set here therefore
        // already count for that draw and for the start of the turn.
        if (before_enter) before_enter(*this);
        shop->enter();
    }
    RelicChoice& choice() { return shop->relics(); }
    GameManager& game() { return run->manager; }
    // A hero the squad walks back in with: the shop puts it on its slot when it opens.
    std::shared_ptr<Character> bring(GridPos pos, std::shared_ptr<Character> hero) {
        // Side and permanent position are set before the hero joins the run, since the shop uses
        // the position to find its slot on entering. The used-slot counter is raised by hand to
        // match, so call this only from the before_enter hook.
        hero->is_left_side = true;
        hero->set_grid_pos(pos, Character::FORCE_PERMA);
        test_support::add_active_character(game().run(), hero);
        game().run().counters().slots_used.change_by(1);
        return hero;
    }
    std::shared_ptr<Character> bring(GridPos pos, int type, int experience = 0) {
        return bring(pos, make(game(), type, experience));
    }
    // A hero that gains a coin whenever its trigger fires.
    std::shared_ptr<Character> coin_maker(EffectTrigger::Trigger trigger, GridPos pos) {
        // Builds a hero whose only action is a scripted one returning a single COIN_GAIN of 1 for
        // its receiver. The coins gained thus count how often the trigger fired, which is how the
        // turn-start and turn-end relics are measured.
        fixtures::HeroRecipe recipe;
        recipe.trigger = trigger;
        recipe.actions = {fixtures::scripted(
            [](int receiver, int, int, int64_t) { return std::vector<Event>{Event(Event::COIN_GAIN, 1, receiver)}; })};
        return bring(pos, Character::create(fixtures::definition(recipe)));
    }
    // The turn ends against one hero far too strong for the squad, and the battle is fought.
    const Battle::Data& fight() {
        // Health and attack of 60 make the single enemy win against the small squads used here,
        // which the PROTECTION case relies on for its lost battle. The reference returned points
        // into the run's own battle data, so it must not outlive the run or a later battle.
        Squad enemy;
        auto foe = make(game(), STRONG, 5);
        foe->set_grid_pos({0, 1}, Character::FORCE_PERMA);
        foe->set_health(60, Character::FORCE_PERMA);
        foe->set_attack(60, Character::FORCE_PERMA);
        foe->is_left_side = false;
        enemy.chars = {foe};
        shop->set_enemy_squad(enemy);
        shop->prepare_battle();
        // A function that returns a value cannot use ASSERT_TRUE, because that macro returns
        // without one; hence the EXPECT form.
        EXPECT_TRUE(game().run().battle_data().has_value());
        return *game().run().battle_data();
    }
    int coins() { return game().run().counters().coins.get(); }

    TempDir dir;
    std::unique_ptr<ShopRun> run;
    std::unique_ptr<Shop> shop;
};

// Each open() starts a new run, so the four situations do not influence each other: no choice in
// round 1, fewer records than cards, no possible record, and more records than cards.
TEST_F(ShopRelicsTest, OfferedDrawnWithoutPuttingBackAndBounded) {
    // Round 1 offers nothing; the turn starts at once.
    open({relic_of(Relics::COIN_BAG), relic_of(Relics::DICE_CUP)}, 1);
    EXPECT_FALSE(choice().is_open());
    EXPECT_TRUE(game().run().is_interaction_enabled());

    // Two possible records: both, once each, and the choice is saved.
    open({relic_of(Relics::COIN_BAG), relic_of(Relics::DICE_CUP)});
    ASSERT_TRUE(choice().is_open());
    ASSERT_EQ(choice().current_relics().size(), 2u);
    // With two records for up to three cards, the choice shows two cards rather than repeating
    // one. Comparing the pointers proves that a drawn record leaves the pool.
    EXPECT_NE(choice().current_relics()[0], choice().current_relics()[1]);
    EXPECT_EQ(run->saved()["relic_choice"].size(), 2u);
    // While the choice is open the rest of the shop is locked; taking a relic or skipping is what
    // releases it.
    EXPECT_FALSE(game().run().is_interaction_enabled());

    // None possible (the only one comes from round 5 on): the choice opens empty, and skipping it
    // pays its coin and starts the turn.
    auto late = relic_of(Relics::END_TURN);
    // The run is in round 2, below the record's first round of 5, so the pool is empty although
    // the content holds a relic.
    late->available_in_round = 5;
    open({late});
    ASSERT_TRUE(choice().is_open());
    EXPECT_TRUE(choice().current_relics().empty());
    EXPECT_NE(std::find(run->presenter.log.begin(), run->presenter.log.end(), "relic choice 0 cards"),
              run->presenter.log.end());
    EXPECT_FALSE(game().run().is_interaction_enabled());
    // Pressing a card that does not exist is refused and leaves the choice open, so the skip below
    // still finds it and pays.
    EXPECT_FALSE(choice().relic_button_pressed(0));
    const int before = coins();
    ASSERT_TRUE(choice().skip());
    EXPECT_EQ(coins(), before + 1);
    EXPECT_FALSE(choice().is_open());
    EXPECT_TRUE(game().run().is_interaction_enabled());

    // Many records: three distinct ones.
    std::vector<std::shared_ptr<const RelicData>> many;
    // Eight records of one type with different names: being distinct is a matter of records, not
    // of types, so three DISCOUNT relics may be offered together.
    for (int i = 0; i < 8; ++i) many.push_back(relic_of(Relics::DISCOUNT, "seal " + std::to_string(i)));
    open(many);
    ASSERT_EQ(choice().current_relics().size(), 3u);
    EXPECT_NE(choice().current_relics()[0], choice().current_relics()[1]);
    EXPECT_NE(choice().current_relics()[1], choice().current_relics()[2]);
    // Three cards need all three pairs compared; the two neighbouring checks alone would let the
    // first and last card be the same.
    EXPECT_NE(choice().current_relics()[0], choice().current_relics()[2]);
}

TEST_F(ShopRelicsTest, TheSummonedHeroIsDrawnBeforeItsCell) {
    // Seeded runs must follow the same course: first the hero, then the free cell.
    bool order_matters = false;
    // For each seed the two draws are made in the expected order, then in the opposite order, and
    // finally by the relic itself. The relic must reproduce the first result.
    for (uint64_t seed = 1; seed <= 12; ++seed) {
        SCOPED_TRACE(seed);
        auto relic = relic_of(Relics::HELP_FROM_ABOVE);
        open({relic});
        ASSERT_TRUE(choice().is_open());
        // Seeding happens after open(), so draws made while the shop was entered do not shift the
        // ones compared here.
        run->random = engine::Random(seed);
        const CharacterData::Type type = choice().get_random_char_of_higher_rarity();
        const auto cell = choice().get_random_free_pos_on_grid();
        ASSERT_TRUE(cell.has_value());
        run->random = engine::Random(seed);
        const auto cell_first = choice().get_random_free_pos_on_grid();
        const CharacterData::Type type_second = choice().get_random_char_of_higher_rarity();
        // One differing seed is enough. If both orders gave the same hero and cell for every seed,
        // the checks below would pass whichever order the relic used, and the test would prove
        // nothing.
        order_matters = order_matters || cell_first != cell || type_second != type;

        run->random = engine::Random(seed);
        // Calls gain_relic directly instead of pressing the card, with the generator freshly
        // seeded, so the summoning's draws are the first ones taken from that seed.
        choice().gain_relic(relic);
        const auto& summoned = shop->get_squad_slot(*cell).character;
        ASSERT_NE(summoned, nullptr);
        EXPECT_EQ(summoned->data->type, type);
        // Exactly one hero in the squad shows that the relic summoned once and that it went to the
        // expected cell and nowhere else.
        EXPECT_EQ(shop->get_current_characters().size(), 1u);
    }
    // The fixture has enough heroes and cells for the order to show.
    EXPECT_TRUE(order_matters);
}

TEST(RelicDescriptionTest, AnOwnedRelicShowsItsAmountsForItsCount) {
    struct Case {
        Relics::Type type;
        std::string description;
        int count;
        std::string shown;
    };
    // The amounts scale with the count where the relic stacks: DISCOUNT at count 4 shows 4 x 5 =
    // 20% while its discount stays 1, and SHOP_HEALTH at count 2 shows 2 x 2 = 4 in both places
    // its placeholder occurs. FUNDING pays once, so its owned text is a fixed one that ignores the
    // description.
    const std::vector<Case> cases = {
        {Relics::COINS, "Gain {coins_amount} coins each turn.", 3, "Gain 3 coins each turn."},
        {Relics::COINS, "Gain {coins_amount} coins each turn.", 1, "Gain 1 coins each turn."},
        {Relics::DISCOUNT, "{discount_chance}% for a discount of {discount_amount}.", 4, "20% for a discount of 1."},
        {Relics::SHOP_HEALTH, "+{health_boost_amount} and +{health_boost_amount}", 2, "+4 and +4"},
        {Relics::FUNDING, "Gain {funding_amount} coins.", 2, "Gained coins"},
    };
    for (const Case& c : cases) {
        auto relic = relic_of(c.type);
        relic->description = c.description;
        // The empty last argument means no translation: the text comes back as it is. The check
        // after the loop passes a function that adds brackets, which shows that the fixed text
        // goes through it as well.
        EXPECT_EQ(RelicChoice::describe_owned(*relic, c.count, {}), c.shown) << c.description;
    }
    // The translation is asked for the text it shows.
    auto funding = relic_of(Relics::FUNDING);
    EXPECT_EQ(
        RelicChoice::describe_owned(*funding, 1, [](std::string_view text) { return "<" + std::string(text) + ">"; }),
        "<Gained coins>");
}

// One streak record and four normal ones. With a streak the streak record takes one of the three
// cards and normal records fill the other two; the same records are then opened without a streak.
// The list is passed by copy, so it can be used twice.
TEST_F(ShopRelicsTest, ALosingStreakFillsTheStreakPoolFromTheNormalOne) {
    auto streak = relic_of(Relics::PROTECTION);
    streak->requires_losing_streak = true;
    std::vector<std::shared_ptr<const RelicData>> relics = {streak};
    for (int i = 0; i < 4; ++i) relics.push_back(relic_of(Relics::DISCOUNT, "seal " + std::to_string(i)));
    open(relics, 2, [](ShopRelicsTest& t) {
        // The streak has to be in the run state before the shop is entered, since that is when the
        // pools are built and drawn.
        test_support::change_run_state(t.game().run(), [](GameState& state) { state.losing_streak = 2; });
    });
    ASSERT_EQ(choice().current_relics().size(), 3u);
    EXPECT_EQ(std::count(choice().current_relics().begin(), choice().current_relics().end(), streak), 1);
    // Without a streak the streak record is never offered.
    open(relics);
    EXPECT_EQ(std::count(choice().current_relics().begin(), choice().current_relics().end(), streak), 0);
}

TEST_F(ShopRelicsTest, SkipGivesOneCoinAndATakenRelicIsOwnedAndSaved) {
    auto bag = relic_of(Relics::COIN_BAG);
    bag->unique = true;
    open({bag});
    // The coin count is read after the shop was entered, so only the coin paid for skipping lies
    // between the two readings.
    const int before = coins();
    ASSERT_TRUE(choice().skip());
    EXPECT_EQ(coins(), before + 1);
    EXPECT_FALSE(choice().is_open());
    EXPECT_TRUE(game().run().is_interaction_enabled());
    EXPECT_TRUE(run->saved()["relic_choice"].empty());

    // A unique relic taken is never offered again; a plain one counts up.
    auto seal = relic_of(Relics::DISCOUNT);
    open({bag, seal});
    // The order of the two cards is random, so the bag's card is looked up before it is pressed.
    ASSERT_TRUE(choice().relic_button_pressed(choice().current_relics()[0] == bag ? 0 : 1));
    ASSERT_NE(game().run().get_relic(Relics::COIN_BAG), nullptr);
    EXPECT_EQ(run->saved()["relics"].size(), 1u);
    EXPECT_TRUE(run->saved()["relic_choice"].empty());
    // The same relic is checked in four places: the run's list, the save, the row shown to the
    // player and the notice that a relic was taken. The saved choice must be empty, or a continued
    // run would offer the cards again.
    EXPECT_EQ(run->presenter.relic_row, std::vector<std::string>{"COIN_BAG x1"});
    EXPECT_EQ(run->taken.relics, std::vector<std::string>{"COIN_BAG"});
    // Uniqueness shows here: the record is refused because the run already owns it. The plain
    // DISCOUNT relic below stays possible at an amount of 2.
    EXPECT_FALSE(choice().is_relic_possible(*game().run().get_relic(Relics::COIN_BAG)->data));
    choice().gain_relic(seal);
    choice().gain_relic(seal);
    EXPECT_EQ(game().run().get_relic(Relics::DISCOUNT)->amount, 2);
    EXPECT_TRUE(choice().is_relic_possible(*seal));
}

// Six records for three cards: a choice drawn anew would most likely differ, so equal names in
// equal order show that the saved cards were restored.
TEST_F(ShopRelicsTest, AContinuedRunShowsTheSameCardsAgain) {
    std::vector<std::shared_ptr<const RelicData>> relics;
    for (int i = 0; i < 6; ++i) relics.push_back(relic_of(Relics::DISCOUNT, "seal " + std::to_string(i)));
    open(relics);
    std::vector<std::string> shown;
    for (const auto& relic : choice().current_relics()) shown.push_back(relic->name);

    shop.reset();
    // A second run over the same directory finds the save of the first. It gets the same records,
    // because the saved cards have to be found again in the content.
    run = std::make_unique<ShopRun>(dir, relic_content(relics));
    run->manager.run().load_last_run();
    ASSERT_NE(run->manager.run().last_run(), nullptr);
    // Takes the place of start_new_game, which would begin a different run; the shop is made only
    // after the state has been restored.
    run->manager.run().continue_from_game_state(run->manager.run().last_run());
    shop = run->make_shop();
    shop->enter();
    ASSERT_TRUE(choice().is_open());
    std::vector<std::string> again;
    for (const auto& relic : choice().current_relics()) again.push_back(relic->name);
    EXPECT_EQ(again, shown);
    // The presenter belongs to the new run, so its cards can only come from entering the restored
    // shop.
    EXPECT_EQ(run->presenter.relic_cards.size(), shown.size());
    // Taking one now starts the turn and leaves no pending choice.
    ASSERT_TRUE(choice().relic_button_pressed(0));
    EXPECT_TRUE(run->saved()["relic_choice"].empty());
    EXPECT_TRUE(game().run().is_interaction_enabled());
}

// A table with one row per relic type. A row's setup runs before the shop is entered, its shop
// step after the relic was taken, and its battle step on the data of a fought battle. An empty
// function means there is nothing to do or check at that point.
TEST_F(ShopRelicsTest, EachRelicInTheShopAndInBattle) {
    struct Case {
        Relics::Type type;
        // Heroes and counters before the choice opens.
        std::function<void(ShopRelicsTest&)> setup;
        // After the relic was taken and the turn began.
        std::function<void(ShopRelicsTest&)> shop;
        // The battle that ends the turn; none where the relic acts in the shop alone.
        std::function<void(ShopRelicsTest&, const Battle::Data&)> battle;
    };
    // Finds a hero of the left squad as it stood when the battle began, so the battle checks see
    // what the shop handed over rather than what the fighting left. It returns null when no hero
    // has the type.
    const auto left_hero = [](const Battle::Data& data, int type) -> const Character* {
        for (const auto& hero : data.initial_left_squad.chars)
            if (hero->data->type == type) return hero.get();
        return nullptr;
    };
    const std::vector<Case> cases = {
        {Relics::BUFFKEEPER,
         [](ShopRelicsTest& t) {
             t.bring({0, 0}, PAGE)->change_stack(BuffStack::ARMOR, 3, Character::FORCE_PERMA);
             t.bring({1, 0}, 2);
         },
         [](ShopRelicsTest& t) {
             // The sold hero carried 3 armour and one other hero is left in the squad, so that
             // hero is the only possible receiver and must end up with all 3.
             ASSERT_TRUE(t.shop->sell_character(Shop::squad_slot_index({0, 0})));
             EXPECT_EQ(t.shop->get_squad_slot({1, 0}).character->get_stack_amount(BuffStack::ARMOR), 3);
         },
         [&](ShopRelicsTest&, const Battle::Data& d) {
             ASSERT_NE(left_hero(d, 2), nullptr);
             EXPECT_EQ(left_hero(d, 2)->get_stack_amount(BuffStack::ARMOR), 3);
         }},
        {Relics::BUFF_INCREASE,
         [](ShopRelicsTest& t) {
             t.bring({0, 0}, PAGE);
         },
         [](ShopRelicsTest& t) {
             auto hero = t.shop->get_squad_slot({0, 0}).character;
             // The event carries a single number, so stack type and amount are packed into one
             // value. One armour is sent and two arrive, the second being the relic's addition.
             const int64_t armor = ChangeStackInfo(BuffStack::ARMOR, 1).get_serialized();
             t.shop->resolve_events(
                 {Event(Event::CHANGE_STACK, armor, Shop::AIMED_HERO, Shop::AIMED_HERO, Shop::AIMED_HERO)}, {}, hero);
             EXPECT_EQ(hero->get_stack_amount(BuffStack::ARMOR), 2);
         },
         [&](ShopRelicsTest&, const Battle::Data& d) {
             EXPECT_EQ(left_hero(d, PAGE)->get_stack_amount(BuffStack::ARMOR), 2);
         }},
        {Relics::BULK_UP,
         [](ShopRelicsTest& t) {
             t.bring({0, 0}, PAGE);
         },
         [](ShopRelicsTest& t) {
             auto hero = t.shop->get_squad_slot({0, 0}).character;
             // Compares with the record's base health, not with an earlier reading, because the
             // relic has already acted by the time this step runs.
             EXPECT_EQ(hero->get_health(Character::FORCE_PERMA), hero->data->health + 1);
         },
         [&](ShopRelicsTest& t, const Battle::Data& d) {
             EXPECT_EQ(left_hero(d, PAGE)->get_health(Character::FORCE_PERMA),
                       t.game().content().get_character_data(PAGE)->health + 1);
         }},
        {Relics::COIN_BAG,
         {},
         [](ShopRelicsTest& t) {
             // Seven unspent coins survive the end of the turn with this relic. The END_TURN row
             // shows the usual course, where coins left over are not carried along.
             t.game().run().counters().coins.set(7);
             t.shop->prepare_battle();
             EXPECT_EQ(t.coins(), 7);
         },
         {}},
        {Relics::COINS,
         {},
         [](ShopRelicsTest& t) {
             // Taken this round: nothing yet; from the next turn on one coin.
             const int before = t.coins();
             // Back-dates the relic to round 1 while the run is in round 2, so triggering the
             // owned relics treats it as one from an earlier turn. The list is copied, changed and
             // set back as a whole.
             std::vector<Relic> relics = t.game().run().relics();
             relics[0].gained_in_round = 1;
             t.game().run().set_relics(relics);
             t.shop->trigger_owned_relics();
             EXPECT_EQ(t.coins(), before + 1);
         },
         {}},
        {Relics::DISCOUNT,
         [](ShopRelicsTest& t) {
             // The run already owns 19 of the only relic in the content, and taking the card makes
             // 20. At 5% each that is 100%, which turns a random discount into a certain one.
             t.game().run().set_relics({Relic{t.game().content().group_relics()[0], 19, 1}});
         },
         [](ShopRelicsTest& t) {
             // A count of 20 makes every discount draw succeed.
             for (const auto& slot : t.shop->offer_slots()) EXPECT_EQ(slot.character->discount, 1);
             EXPECT_EQ(t.shop->items().item(0)->discount, 1);
         },
         {}},
        {Relics::END_TURN,
         [](ShopRelicsTest& t) {
             t.coin_maker(EffectTrigger::ON_END_OF_TURN, {0, 0});
         },
         [](ShopRelicsTest& t) {
             t.shop->prepare_battle();
             // The turn's end fires twice, once as usual and once for the relic, giving two coins.
             // The coins the turn began with are not kept, so the total is 2.
             EXPECT_EQ(t.coins(), 2);
         },
         {}},
        {Relics::FREE_PURCHASE,
         {},
         [](ShopRelicsTest& t) {
             const int before = t.coins();
             // The first purchase leaves the coins untouched and uses up the free purchase, so the
             // flag must be off afterwards.
             ASSERT_EQ(t.shop->drop_data(shop_test::offer(0), shop_test::squad({0, 0})), Shop::DropResult::BOUGHT);
             EXPECT_EQ(t.coins(), before);
             EXPECT_FALSE(t.game().run().is_next_purchase_free());
         },
         {}},
        {Relics::FUNDING,
         {},
         [](ShopRelicsTest& t) {
             // Round 2: round plus one. The choice's card says so too.
             EXPECT_EQ(t.coins(), 20 + 3);
         },
         {}},
        {Relics::SHOP_HEALTH,
         {},
         [](ShopRelicsTest& t) {
             for (const auto& slot : t.shop->offer_slots())
                 EXPECT_EQ(slot.character->get_health(Character::FORCE_PERMA), slot.character->data->health + 2);
             ASSERT_EQ(t.shop->drop_data(shop_test::offer(0), shop_test::squad({0, 0})), Shop::DropResult::BOUGHT);
         },
         [](ShopRelicsTest&, const Battle::Data& d) {
             ASSERT_EQ(d.initial_left_squad.chars.size(), 1u);
             const auto& hero = d.initial_left_squad.chars[0];
             EXPECT_EQ(hero->get_health(Character::FORCE_PERMA), hero->data->health + 2);
         }},
        {Relics::HELP_FROM_ABOVE,
         {},
         [](ShopRelicsTest& t) {
             const auto heroes = t.shop->get_current_characters();
             ASSERT_EQ(heroes.size(), 1u);
             // The summoned hero has the rarity one step above what round 2 gives, and it takes up
             // a squad slot like a bought one.
             EXPECT_EQ(heroes[0]->data->rarity, GameManager::get_rarity_above_round(2));
             EXPECT_EQ(t.game().run().counters().slots_used.get(), 1);
         },
         [](ShopRelicsTest&, const Battle::Data& d) {
             ASSERT_EQ(d.initial_left_squad.chars.size(), 1u);
             EXPECT_EQ(d.initial_left_squad.chars[0]->data->rarity, GameManager::get_rarity_above_round(2));
         }},
        {Relics::LEVEL_BOOST,
         [](ShopRelicsTest& t) {
             t.bring({0, 0}, PAGE, 1);
             t.bring({1, 0}, 2, 0);
         },
         [](ShopRelicsTest& t) {
             // The hero with less experience gets the boost: the one at 0 goes to 5, which is
             // level 3, while the one at 1 is left alone.
             EXPECT_EQ(t.shop->get_squad_slot({1, 0}).character->get_experience(Character::FORCE_PERMA), 5);
             EXPECT_EQ(t.shop->get_squad_slot({0, 0}).character->get_experience(Character::FORCE_PERMA), 1);
             // The boost is a level-up in the shop: its reward choice follows.
             EXPECT_TRUE(t.shop->level_up_rewards().is_open());
             // Closes the reward choice that the level-up opened, so that the battle step starts
             // from a shop without an open panel.
             t.shop->level_up_rewards().abort();
         },
         [&](ShopRelicsTest&, const Battle::Data& d) { EXPECT_EQ(left_hero(d, 2)->get_level(), 3); }},
        {Relics::PROTECTION,
         [](ShopRelicsTest& t) {
             t.bring({0, 0}, PAGE);
         },
         {},
         [](ShopRelicsTest& t, const Battle::Data& d) {
             // The lives are read before the battle is booked, since booking a defeat is what
             // would take one.
             const int lives = t.game().run().counters().lives.get();
             const auto outcome = BattleResult::outcome_of(d.get_result(), false);
             ASSERT_EQ(outcome, Battle::State::RIGHT_WON);
             const auto report = BattleResult::book(outcome, d, {t.game()});
             EXPECT_TRUE(report.protection_used);
             EXPECT_EQ(t.game().run().counters().lives.get(), lives);
             // A used protection stays in the run's list with an amount of 0, so owning a relic
             // has to be judged by its amount and not by finding an entry.
             EXPECT_EQ(t.game().run().get_relic(Relics::PROTECTION)->amount, 0);
         }},
        {Relics::HIGHER_RARITY,
         [](ShopRelicsTest& t) {
             // Nine owned plus the one taken make ten, the count at which the lift is certain. The
             // shop is then rolled, so the offers checked were drawn with all ten owned.
             t.game().run().set_relics({Relic{t.game().content().group_relics()[0], 9, 1}});
         },
         [](ShopRelicsTest& t) {
             // A count of 10 lifts every hero draw.
             ASSERT_TRUE(t.shop->on_roll_shop());
             for (const auto& slot : t.shop->offer_slots())
                 EXPECT_EQ(slot.character->data->rarity, GameManager::get_rarity_above_round(2));
         },
         {}},
        {Relics::SHOP_STACKS,
         {},
         [](ShopRelicsTest& t) {
             for (const auto& slot : t.shop->offer_slots()) {
                 int stacks = 0;
                 // Which stacks a hero gets is left to chance, so the amounts are summed over all
                 // kinds and only a minimum of one is required.
                 for (const auto& stack : slot.character->get_stacks(Character::FORCE_PERMA)) stacks += stack.amount;
                 EXPECT_GE(stacks, 1);
             }
         },
         {}},
        {Relics::FREE_REROLL,
         {},
         [](ShopRelicsTest& t) { EXPECT_EQ(t.game().run().counters().free_rerolls.get(), 1); },
         {}},
        {Relics::START_TURN,
         [](ShopRelicsTest& t) {
             t.coin_maker(EffectTrigger::ON_START_OF_TURN, {0, 0});
         },
         [](ShopRelicsTest& t) {
             // The turn's start fired twice: once, and once more for the relic.
             EXPECT_EQ(t.coins(), 20 + 2);
         },
         {}},
        {Relics::LOW_RARITY,
         [](ShopRelicsTest& t) { t.game().run().counters().rounds.set(15); },
         [](ShopRelicsTest& t) {
             for (int roll = 0; roll < 10; ++roll) {
                 // Coins are refilled before each roll so that paying for it never ends the loop
                 // early. Ten rolls make a lucky pass unlikely.
                 t.game().run().counters().coins.set(5);
                 ASSERT_TRUE(t.shop->on_roll_shop());
                 bool low = false;
                 for (const auto& slot : t.shop->offer_slots())
                     low = low || slot.character->data->rarity <= Rarity::UNCOMMON;
                 EXPECT_TRUE(low);
             }
         },
         {}},
        {Relics::DICE_CUP,
         {},
         [](ShopRelicsTest& t) {
             t.game().run().counters().free_rerolls.set(2);
             t.shop->prepare_battle();
             EXPECT_EQ(t.game().run().counters().free_rerolls.get(), 2);
         },
         {}},
    };
    // TYPE_COUNT less one is the number of types that need a row. A new relic type makes this fail
    // until it gets its own row.
    ASSERT_EQ(cases.size(), static_cast<size_t>(Relics::TYPE_COUNT - 1));
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(Relics::get_type_name(c.type)));
        auto relic = relic_of(c.type);
        // The relic is the only record in the content, so card 0 is certain to be the one under
        // test.
        open({relic}, 2, c.setup);
        ASSERT_TRUE(choice().is_open());
        ASSERT_TRUE(choice().relic_button_pressed(0));
        EXPECT_FALSE(choice().is_open());
        ASSERT_NE(game().run().get_relic(c.type), nullptr);
        // An ASSERT that fails inside one of these functions leaves only that function; the loop
        // goes on, and the trace names the relic type.
        if (c.shop) c.shop(*this);
        // Fighting ends the turn. Rows whose shop step calls prepare_battle itself therefore have
        // no battle step, so the turn is not ended twice.
        if (c.battle) {
            const Battle::Data& data = fight();
            c.battle(*this, data);
        }
    }
}

}  // namespace
}  // namespace game
