// Every achievement and every statistic of the player's profile, each earned
// once through the code where the game earns it: the battle's result, the
// replay, the shop, the main menu's unlocks, the deck editor, the end screen.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "engine/core/scene_tree.h"
#include "game/battle/action_player.h"
#include "game/data/events/attack_deal_damage_info.h"
#include "game/data/events/change_stack_info.h"
#include "game/menu_logic/deck_creation.h"
#include "game/menu_logic/end_screen.h"
#include "game/menu_logic/level_up_unlocks.h"
#include "game/online/achievements.h"
#include "game/online/player_profile.h"
#include "game/online/profile_shop_statistics.h"
#include "game/run/battle_result.h"
#include "game/run/run_replay_bookings.h"
#include "game/shop/shop_fixture.h"
#include "menu_fixture.h"
#include "support/fake_character_display.h"
#include "support/run_state.h"

namespace game {
namespace {

using test_support::MenuGame;
using State = Battle::State;
using Mode = GameState::GameMode;
using Earned = std::vector<std::string>;

// How the run stands before its battle, and what the battle brings.
struct Before {
    // The defaults stand one battle before the goal: nine wins, and the won battle brings the
    // tenth, 9 + 1 = 10, which wins the run.
    int wins = 9;
    // Still the full number of lives, so the default battle also earns the perfect run.
    int lives = 5;
    Mode mode = Mode::Casual;
    bool survival = false;
    int survival_rounds = 0;
    // Seven heroes are too many for the rows that want a small squad; those set 3, which meets the
    // limit of six and the limit of three at once.
    int heroes = 7;
    bool bunny_every_round = false;
    State outcome = State::LEFT_WON;
};

// One battle booked by the battle's result: the achievements and statistics it earned.
struct Booked {
    Earned achievements;
    Earned stats;
};
// Puts a new run straight into the state described, builds the smallest battle record the booking
// can read, books it and returns what the fake online service received. Each call has its own
// game, so nothing carries over from one case to the next.
Booked battle(const Before& b) {
    MenuGame g;
    Run& run = g.game().run();
    run.start_new_game(6, b.mode);
    run.counters().wins.set(b.wins);
    run.counters().lives.set(b.lives);
    run.counters().survival_rounds.set(b.survival_rounds);
    // The survival flag and the bunny rounds belong to the run's state, not to its counters, so
    // they are changed through the helper. Six true entries match the game round 6 given to the
    // battle below.
    test_support::change_run_state(run, [&](GameState& state) {
        state.is_survival = b.survival;
        if (b.bunny_every_round) state.bunny_rounds.assign(6, true);
    });
    Battle::Data data;
    data.initial_left_squad.game_round = 6;
    data.actions = {Action(Action::BATTLE_RESULT, 0)};
    // Heroes fill rows of three so that no two share a cell: hero 0 stands at (0, 0), hero 3 at
    // (0, 1) and hero 6 at (0, 2). Both the permanent and the battle position are set.
    for (int i = 0; i < b.heroes; ++i) {
        auto hero = Character::create(g.game().content().get_character_data(1));
        hero->set_grid_pos(GridPos{i % 3, i / 3}, Character::FORCE_PERMA);
        hero->set_grid_pos(GridPos{i % 3, i / 3}, Character::FORCE_BATTLE);
        data.initial_left_squad.chars.push_back(hero);
    }
    data.all_chars = data.initial_left_squad.chars;
    // One total for each character, all zero, so that this list is as long as all_chars.
    data.damage_dealt_total.assign(data.all_chars.size(), 0);
    // Starting the run and changing its counters already report statistics, such as runs_played.
    // Clearing both lists here leaves only what the booking itself earns.
    g.run.online.achievements.clear();
    g.run.online.stats.clear();
    BattleResult::book(b.outcome, data, {g.game(), &g.run.online, &g.run.platform});
    return {g.run.online.achievements, g.run.online.stats};
}

// A replay of hand-made records with two heroes of the player's on the left and two enemies on
// the right, booked into a run: the achievements it earned.
Earned replay(const std::vector<Action>& actions) {
    // Every replay starts a run of its own, so counts add up within one list of actions but never
    // across calls: 34 freezes in one replay cannot help the 35 of another.
    MenuGame g;
    g.game().run().start_new_game(1);
    engine::SceneTree tree;
    test_support::FakeBurnBoard board;
    ActionPlayer player(tree, {});
    RunReplayBookings bookings(g.game(), &g.run.online);
    player.bookings = &bookings;
    player.set_burn_cells(board.list());
    // This list owns the displays while the plain pointers in the next one go to the player. Both
    // keep the same order, and that index is what the actions name: 0 and 1 are the player's
    // heroes, 2 and 3 the enemies.
    std::vector<std::unique_ptr<test_support::FakeCharacterDisplay>> displays;
    std::vector<CharacterDisplay*> list;
    for (int i = 0; i < 4; ++i) {
        displays.push_back(std::make_unique<test_support::FakeCharacterDisplay>(tree, 1.0, &board));
        displays.back()->set_side(i < 2);
        auto state = displays.back()->get_visual_state();
        state.grid_pos = {i % 2, 0};
        // Plenty of health, so that a hit of 39 or 40 stays far from killing the hero it lands on.
        state.health = 1000;
        displays.back()->set_visual_state(state);
        list.push_back(displays.back().get());
    }
    player.init_with(list, {}, actions, false);
    // Runs until no action is pending and every character has finished. The bound of 100000 steps
    // at 1/60 second, about 1667 seconds of replay time, makes a replay that never finishes fail
    // its check instead of hanging the test.
    for (int i = 0; i < 100000 && (player.has_actions_pending() || !player.are_all_character_actions_finished()); ++i) {
        tree.step(1.0 / 60);
        player.play_automatic();
    }
    return g.run.online.achievements;
}

// Copies of one action, for achievements that count over a run: 25 coins three times make the 75
// wanted.
std::vector<Action> repeated(const Action& action, int times) {
    return std::vector<Action>(static_cast<size_t>(times), action);
}

// The achievements the main menu finds after a run that took the level from 6 to 10.
Earned unlocks_after_run() {
    MenuGame g;
    // The unlocks compare the level before the run with the level now. Going from 6 to 10 passes
    // both 7 and 10, so one check finds the deck unlock and the ranked unlock together.
    g.profile.level_before_run = 6;
    g.profile.set_level(10);
    g.profile.highest_elo_before_run = 0;
    g.profile.set_elo(5000);
    // The last argument hands each text back unchanged, so no translation is needed here.
    LevelUpUnlocks::check(g.game(), g.profile, &g.run.platform, [](std::string_view t) { return std::string(t); });
    Earned earned;
    // These achievements are read back from the profile, not from the fake online service, so the
    // list is gathered by asking for each known id.
    for (std::string_view id : Achievements::ALL)
        if (g.profile.is_achieved(id)) earned.emplace_back(id);
    return earned;
}

struct NoEditorView : DeckCreation::Presenter {
    void refresh() override {}
    void show_key_spent(const CharacterData&) override {}
    void show_save_failed(const std::string&) override {}
};

// The last locked hero unlocked with a key in the deck editor.
Earned last_hero_unlocked() {
    MenuGame g;
    // There must be enough unlocks for every hero still locked, because the achievement comes only
    // with the last of them.
    g.profile.set_unlocks(5);
    NoEditorView view;
    engine::Random random(3);
    MenuContext context = g.context();
    // The context only points at this generator, so the generator is declared before the editor
    // and outlives it. The fixed seed keeps the test repeatable.
    context.random = &random;
    DeckCreation editor(context, view);
    editor.open(DeckCreation::State::CREATE);
    // Asks again for each hero whether it is locked at that moment, so heroes that are already
    // open cost nothing.
    for (const auto& hero : g.game().content().all_characters())
        if (editor.is_locked(*hero)) editor.unlock(hero);
    return g.profile.is_achieved(Achievements::UNLOCK_ALL_HEROES) ? Earned{std::string(Achievements::UNLOCK_ALL_HEROES)}
                                                                  : Earned{};
}

// A hero of the squad killed by an effect the shop plays.
Earned killed_in_the_shop() {
    test_support::TempDir dir;
    shop_test::ShopRun run(dir);
    test_support::FakeOnline online;
    // The services are set before the run starts, and the fake online service among them is the
    // one whose achievements are returned at the end.
    run.manager.run().set_services({&run.files, run.decks.get(), &run.scenes, &online, nullptr});
    run.manager.run().start_new_game(1);
    auto shop = run.make_shop(false, true, true);
    shop->enter();
    shop->get_squad_slot({0, 2}).set_new_data(shop_test::make(run.manager, 1));
    // The hero was put into the slot directly, without a purchase, so the count of used slots is
    // raised by hand to agree with the squad.
    run.manager.run().counters().slots_used.change_by(1);
    shop->debug_kill();
    return online.achievements;
}

// Every hero type of a full deck bought in one run.
Earned every_hero_bought() {
    MenuGame g;
    g.game().run().start_new_game(1);
    g.run.online.achievements.clear();
    // Hero types count from 1, so the loop includes ALL_HEROES_COUNT itself. Each type is added
    // once, and the achievement needs them all within this one run.
    for (int type = 1; type <= Run::ALL_HEROES_COUNT; ++type) g.game().run().add_to_bought_characters(type);
    return g.run.online.achievements;
}

// An action carries its details as one integer, so the hit is packed the way the replay unpacks
// it. The damage type must be set before packing, or the hit would not count as thorns.
int64_t thorns(int amount) {
    AttackDealDamageInfo hit(amount);
    hit.damage_type = AttackDealDamageInfo::THORNS;
    return hit.get_serialized();
}

bool has(const Earned& earned, std::string_view id) {
    return std::find(earned.begin(), earned.end(), id) != earned.end();
}

TEST(AchievementsWalk, EveryAchievementIsEarnedWhereTheGameEarnsIt) {
    Before perfect_small;
    perfect_small.heroes = 3;
    Before ranked;
    ranked.mode = Mode::Ranked;
    Before bunnies;
    bunnies.bunny_every_round = true;
    // Four survival rounds and fourteen wins are behind the run, so this battle brings the fifth
    // round and the fifteenth win. Fields not named keep their defaults: seven heroes and a battle
    // won by the left side.
    Before survival{.wins = 14, .lives = 5, .mode = Mode::Ranked, .survival = true, .survival_rounds = 4};
    // A win from 2 to 3 is far from the end of the run, so it shows that the first battle won does
    // not depend on winning the run.
    Before one_win{.wins = 2, .lives = 4};
    struct Row {
        std::string_view id;
        const char* earned_by;
        std::function<Earned()> earn;
    };
    // Wraps a copy of the setup in a function, so the battle is fought only when its row is
    // reached and a failure inside it carries that row's trace.
    const auto booked = [](Before b) { return [b] { return battle(b).achievements; }; };
    const Row rows[] = {
        {Achievements::FIRST_VICTORY, "the tenth win", booked(Before{})},
        {Achievements::WIN_SURVIVAL, "the last survival round won", booked(survival)},
        {Achievements::WIN_RANKED_SURVIVAL, "the last survival round of a ranked run won", booked(survival)},
        {Achievements::FIRST_BATTLE_WON, "any battle won", booked(one_win)},
        {Achievements::UNLOCK_DECKS, "level 7 passed since the run began", unlocks_after_run},
        {Achievements::UNLOCK_RANKED, "level 10 passed since the run began", unlocks_after_run},
        {Achievements::UNLOCK_ALL_HEROES, "the last locked hero unlocked", last_hero_unlocked},
        {Achievements::WIN_WITH_ONLY_6, "a run won with three heroes", booked(perfect_small)},
        {Achievements::WIN_WITH_ONLY_3, "a run won with three heroes", booked(perfect_small)},
        {Achievements::WIN_NO_ITEMS, "a run won without an item", booked(Before{})},
        {Achievements::WIN_RANKED, "a ranked run won", booked(ranked)},
        {Achievements::GET_PERFECT_RUN, "a run won with every life", booked(Before{})},
        {Achievements::WIN_WITH_SLOT_LIMIT, "a run won with one hero slot", booked(Before{})},
        {Achievements::WIN_NO_LEGENDARIES, "a run won without a legendary", booked(Before{})},
        {Achievements::WIN_NO_EPICS, "a run won without an epic", booked(Before{})},
        {Achievements::GET_FLAWLESS_RUN, "a survival won with every life", booked(survival)},
        {Achievements::TEAMKILL, "a squad hero killed in the shop", killed_in_the_shop},
        {Achievements::SPAWN_BUNNY, "a run won with a bunny every round", booked(bunnies)},
        {Achievements::POISON_OVERLOAD, "100 poison shown on an enemy",
         [] {
             return replay(
                 {Action(Action::CHANGE_STACK, ChangeStackInfo(BuffStack::POISON, 100).get_serialized(), 2, 2)});
         }},
        {Achievements::GENERATE_COIN, "75 coins from the player's heroes",
         [] { return replay(repeated(Action(Action::COIN_GAIN, 25, 0, 0), 3)); }},
        {Achievements::THORNS_DAMAGE, "a thorns hit of 40 on an enemy",
         [] { return replay({Action(Action::DEAL_DAMAGE, thorns(40), 0, 2)}); }},
        {Achievements::BUY_ALL_HEROES, "fifty hero types bought in a run", every_hero_bought},
        {Achievements::FREEZE, "35 enemies frozen in a run",
         [] { return replay(repeated(Action(Action::FREEZE, 0, 2, 2), 35)); }},
    };
    std::set<std::string_view> walked;
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.id) + " by " + row.earned_by);
        // Only the row's own id is looked for, since one battle may earn several achievements at
        // once. A failed row does not stop the rows after it.
        EXPECT_TRUE(has(row.earn(), row.id));
        walked.insert(row.id);
    }
    // Just short of each count earns nothing.
    EXPECT_FALSE(
        has(replay({Action(Action::CHANGE_STACK, ChangeStackInfo(BuffStack::POISON, 99).get_serialized(), 2, 2)}),
            Achievements::POISON_OVERLOAD));
    // Twice the amount needed, yet on index 0, so only the side of the hero can keep it from
    // counting.
    EXPECT_FALSE(
        has(replay({Action(Action::CHANGE_STACK, ChangeStackInfo(BuffStack::POISON, 200).get_serialized(), 0, 0)}),
            Achievements::POISON_OVERLOAD))
        << "poison on the player's own hero";
    EXPECT_FALSE(has(replay(repeated(Action(Action::FREEZE, 0, 2, 2), 34)), Achievements::FREEZE));
    // Two gains of 37 make 74, one coin short of 75.
    EXPECT_FALSE(has(replay(repeated(Action(Action::COIN_GAIN, 37, 0, 0), 2)), Achievements::GENERATE_COIN));
    EXPECT_FALSE(has(replay({Action(Action::DEAL_DAMAGE, thorns(39), 0, 2)}), Achievements::THORNS_DAMAGE));
    // The collections need the content's "knight" frame and "coral_reef" arena (the achievements'
    // own test), the tutorials are not built, and nothing in the game earns the level-3 legendaries.
    for (std::string_view id : Achievements::ALL) {
        // The count must match in both directions: an id in ALL without a row fails, and so does
        // one of these four exceptions once a row covers it.
        const bool elsewhere = id == Achievements::COLLECT_FRAMES || id == Achievements::COLLECT_ARENAS ||
                               id == Achievements::COMPLETE_TUTORIALS || id == Achievements::LEVEL_3_LEGENDARIES;
        EXPECT_EQ(walked.count(id), elsewhere ? 0u : 1u) << id;
    }
}

TEST(AchievementsWalk, EveryStatisticIsCountedWhereTheGameCountsIt) {
    // The run's counters and the battle's result.
    MenuGame g;
    g.game().run().start_new_game(1);
    g.game().run().counters().wins.change_by(1);
    // Compares the whole list, so the order counts and any extra statistic fails the test.
    EXPECT_EQ(g.run.online.stats, (Earned{"runs_played", "trophies_won"}));
    EXPECT_EQ(battle(Before{}).stats, (Earned{"trophies_won", "runs_won", "perfect_runs"}));
    // Only single entries are looked up here, because a survival win may count further statistics
    // as well.
    const Booked survival = battle({.wins = 14, .lives = 5, .survival = true, .survival_rounds = 4});
    EXPECT_TRUE(has(survival.stats, "survivals_won"));
    EXPECT_TRUE(has(survival.stats, "flawless_runs"));
    EXPECT_EQ(battle({.wins = 2, .lives = 3}).stats, Earned{"trophies_won"}) << "a win inside the run";
    EXPECT_TRUE(battle({.wins = 2, .lives = 3, .outcome = State::RIGHT_WON}).stats.empty()) << "a loss";

    // Choosing survival on the end screen of a won run.
    struct NoEndView : EndScreenPresenter {
        void refresh() override {}
        void focus(EndScreen::Button) override {}
        void open_full_game_features() override {}
        void open_trade_fair_wishlist() override {}
    } view;
    MenuGame won;
    won.game().run().start_new_game(1);
    // Nine wins, so that the battle booked below is the tenth and the end screen gets the report
    // of a won run.
    won.game().run().counters().wins.set(9);
    Battle::Data data;
    data.initial_left_squad.game_round = 1;
    const auto report = BattleResult::book(State::LEFT_WON, data, {won.game(), &won.run.online, &won.run.platform});
    // Drops what the won battle counted, so that the list checked after the press holds only what
    // the press itself added.
    won.run.online.stats.clear();
    EndScreen screen(won.context(), view, report);
    screen.press(EndScreen::Button::SURVIVAL);
    EXPECT_EQ(won.run.online.stats, Earned{"survivals_played"});

    // What the shop takes, in the profile under the run's deck category and the thing's name.
    MenuGame shop;
    // The deck category is chosen before anything is bought, because the counts are stored under
    // it.
    shop.game().game_mode = GameManager::GameMode::WEEKLY;
    ProfileShopStatistics taken(shop.profile);
    const auto& hero = *shop.game().content().all_characters().front();
    // The same hero is bought twice, which shows that the table adds up to 2 rather than just
    // noting the type.
    taken.bought_hero(hero);
    taken.bought_hero(hero);
    // The lists must not be empty, as front() on an empty one is undefined.
    ASSERT_FALSE(shop.game().content().group_shop_items().empty());
    ASSERT_FALSE(shop.game().content().group_relics().empty());
    ASSERT_FALSE(shop.game().content().group_rewards().empty());
    const ShopItem& item = *shop.game().content().group_shop_items().front();
    const RelicData& relic = *shop.game().content().group_relics().front();
    const LevelUpReward& reward = *shop.game().content().group_rewards().front();
    taken.bought_item(item);
    taken.bought_relic(relic);
    taken.bought_reward(reward);
    const auto* record = shop.profile.stats_for(GameManager::GameMode::WEEKLY);
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->table(PlayerProfile::BOUGHT_HEROS)->at(std::string(hero.get_type_name())), 2);
    // Each table has its own kind of key: heroes use the type name, relics their name, items and
    // rewards the profile's reward key. A missing key makes at() throw, which fails the test too.
    EXPECT_EQ(record->table(PlayerProfile::BOUGHT_ITEMS)->at(PlayerProfile::reward_key(item)), 1);
    EXPECT_EQ(record->table(PlayerProfile::BOUGHT_RELICS)->at(relic.name), 1);
    EXPECT_EQ(record->table(PlayerProfile::BOUGHT_REWARDS)->at(PlayerProfile::reward_key(reward)), 1);
    const auto* other = shop.profile.stats_for(GameManager::GameMode::DEFAULT)->table(PlayerProfile::BOUGHT_HEROS);
    const auto kept = other->find(std::string(hero.get_type_name()));
    // A category without purchases may lack the hero's entry or hold it at zero; both mean that
    // nothing was counted there.
    EXPECT_TRUE(kept == other->end() || kept->second == 0) << "the other categories are untouched";
}

}  // namespace
}  // namespace game
