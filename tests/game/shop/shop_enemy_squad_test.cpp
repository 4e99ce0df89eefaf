// The round's opponent: from the server or built on the worker thread,
// weakened for weak players, checked, kept with the run for a restart, and
// never built here for a ranked run that cannot reach the server.

#include <chrono>
#include <thread>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "game/shop/relic_choice.h"
#include "shop_fixture.h"

namespace game {
namespace {

using shop_test::make;
using shop_test::ShopRun;
using test_support::TempDir;

// A server that answers when the test says so.
class FakeShopOnline : public ShopOnline {
public:
    // Only what is_connected() reports. Asks are recorded and kept open either way, so a test can
    // answer them while the server counts as unreachable.
    bool connected = true;
    // Each ask in order as readable text, so that one comparison covers the kind of ask, the id
    // and the ranked flag.
    std::vector<std::string> asked;
    // Filled by the random asks only; an ask by id leaves no query here.
    std::vector<SquadQuery> queries;
    std::vector<std::string> preloaded;

    bool is_connected() const override { return connected; }
    void post_squad(const Squad&, int64_t, int64_t, const std::string&, Posted posted) override {
        // Answers at once with -1, so no test has to wait for an upload. The callback may be empty
        // and is tested before the call.
        if (posted) posted(-1);
    }
    void get_squad_by_id(int64_t id, bool ranked, Got got) override {
        asked.push_back(fmt::format("id {} ranked {}", id, ranked));
        // Kept instead of answered, so the shop stays without an opponent until the test calls
        // answer().
        _pending.push_back(std::move(got));
    }
    void get_squad(const SquadQuery& query, Got got) override {
        asked.push_back(fmt::format("random ranked {}", query.ranked));
        queries.push_back(query);
        _pending.push_back(std::move(got));
    }
    void preload_squad_owner(const Squad& squad) override { preloaded.push_back(squad.external_id); }
    // Kept open: an answer may still come after the shop asked to drop it.
    void cancel_squad_requests() override { ++cancelled; }
    int cancelled = 0;
    // Every open ask gets its own copy of the squad, or none.
    void answer(const std::optional<Squad>& squad) {
        // The list is taken out before any callback runs, because a shop that gets no squad may
        // ask again from inside it. That new ask lands in the emptied list and waits for the next
        // answer, instead of changing the list during the loop.
        auto pending = std::move(_pending);
        _pending.clear();
        for (auto& got : pending) got(squad ? std::optional<Squad>(squad->clone()) : std::nullopt);
    }
    size_t open_asks() const { return _pending.size(); }

private:
    std::vector<Got> _pending;
};

// A hero reduced to plain values, so that two squads can be compared after the shop or the run
// that held them is gone. The defaulted comparison covers all four fields.
struct Hero {
    int type;
    GridPos cell;
    int health;
    int attack;
    friend bool operator==(const Hero&, const Hero&) = default;
};

// Reads the lasting cell but the battle's health and attack. The order of the heroes counts when
// two lists are compared.
std::vector<Hero> heroes_of(const Squad& squad) {
    std::vector<Hero> list;
    for (const auto& c : squad.chars)
        list.push_back({static_cast<int>(c->data->type), c->get_grid_pos(Character::FORCE_PERMA),
                        c->get_health(Character::FORCE_BATTLE), c->get_attack(Character::FORCE_BATTLE)});
    return list;
}

class ShopEnemySquad : public ::testing::Test {
public:
    // Starts a run and enters its shop. The server is handed over before the shop is made, and the
    // signal is connected before enter(), which is where the shop looks for its opponent. The
    // count in received carries on from an earlier call, so a test that opens several shops has to
    // clear it itself.
    void open(int round = 1, GameState::GameMode mode = GameState::GameMode::Casual, int level = ShopRun::EXPERIENCED,
              bool offline = false) {
        shop.reset();
        // Uses the same directory as the run before it, so a run that is built again can load what
        // the last one saved.
        run = std::make_unique<ShopRun>(dir);
        if (!offline) run->shop_online = &server;
        run->player_level = level;
        run->manager.run().start_new_game(round, mode);
        shop = run->make_shop();
        connection = shop->received_enemy_squad.connect([this] { ++received; });
        shop->enter();
        // The relic choice after the walk back: skipped, so that the turn begins.
        if (shop->relics().is_open()) shop->relics().skip();
    }
    // Frames until the opponent is there (the worker builds within a millisecond).
    bool poll_until_received() {
        // Gives up after 20000 frames with a pause of at least 50 microseconds each, so after a
        // second or more. A worker that never delivers makes the test fail instead of hang.
        for (int frame = 0; frame < 20000 && !shop->enemy_squad(); ++frame) {
            // The finished squad is picked up during a frame; sleeping alone would never make it
            // appear.
            shop->process(0.016);
            if (!shop->enemy_squad()) std::this_thread::sleep_for(std::chrono::microseconds(50));
        }
        return shop->enemy_squad().has_value();
    }
    // One hero of another player: 5 health, 2 attack, on the given cell.
    Squad server_squad(int64_t id, std::vector<GridPos> cells = {{0, 0}}) {
        Squad squad;
        squad.id = id;
        squad.player_name = "Other";
        squad.external_provider = "steam";
        squad.external_id = "76561190000000001";
        for (GridPos cell : cells) {
            auto hero = make(run->manager, 3);
            // The values are written through a snapshot, both the lasting and the battle ones, so
            // the type's own numbers do not matter and weakening starts from a known 5 and 2.
            Character::Snapshot v = hero->snapshot();
            v.perma.grid_pos = v.battle.grid_pos = cell;
            v.perma.health = v.battle.health = 5;
            v.perma.attack = v.battle.attack = 2;
            hero->restore(v);
            // The opponent stands on the right side.
            hero->is_left_side = false;
            squad.chars.push_back(hero);
        }
        return squad;
    }

    TempDir dir;
    // Declared before run and shop, so it is destroyed after them: a shop that closes still
    // cancels its asks here.
    FakeShopOnline server;
    std::unique_ptr<ShopRun> run;
    std::unique_ptr<Shop> shop;
    engine::Connection connection;
    // How many times the shop has announced an opponent.
    int received = 0;
};

// The hero arrives with 5 health and 2 attack. For a level 3 player it drops to 2 and 1 in round 1
// and to 3 and 1 in round 2, and is untouched by round 6; a ranked run or a level 10 player meets
// it at full strength.
TEST_F(ShopEnemySquad, TheServersSquadIsWeakenedOnlyForWeakPlayersInCasualRuns) {
    struct Case {
        const char* name;
        int level;
        GameState::GameMode mode;
        int round;
        int health;
        int attack;
    };
    const auto casual = GameState::GameMode::Casual;
    const auto ranked = GameState::GameMode::Ranked;
    for (const Case& c : {Case{"level 3, round 2", 3, casual, 2, 3, 1}, Case{"level 3, round 1", 3, casual, 1, 2, 1},
                          Case{"level 3, round 6", 3, casual, 6, 5, 2}, Case{"level 3, ranked", 3, ranked, 2, 5, 2},
                          Case{"level 10", 10, casual, 2, 5, 2}}) {
        // Clears the record before the new shop asks. The old shop closes inside open() and then
        // cancels at this same server, which adds to cancelled but not to asked.
        server = FakeShopOnline();
        received = 0;
        open(c.round, c.mode, c.level);
        // Checked with an assert because the next lines read the first ask and the first query.
        ASSERT_EQ(server.asked.size(), 1u) << c.name;
        EXPECT_EQ(server.asked[0], fmt::format("random ranked {}", c.mode == ranked)) << c.name;
        const ShopOnline::SquadQuery& q = server.queries[0];
        EXPECT_EQ(q.round, c.round) << c.name;
        // The run was only just started, so it has its 5 lives and no wins, whatever the round.
        EXPECT_EQ(q.lives, 5) << c.name;
        EXPECT_EQ(q.wins, 0) << c.name;
        EXPECT_EQ(q.deck_category, run->manager.run().state()->active_deck->get_deck_category_name()) << c.name;
        EXPECT_FALSE(shop->enemy_squad()) << c.name;
        server.answer(server_squad(7));
        ASSERT_TRUE(shop->enemy_squad()) << c.name;
        EXPECT_EQ(received, 1) << c.name;
        const Character& hero = *shop->enemy_squad()->chars.at(0);
        // Both sets of values have to be weakened alike; a change to the battle ones alone would
        // leave the lasting ones at full strength.
        for (auto mode : {Character::FORCE_PERMA, Character::FORCE_BATTLE}) {
            EXPECT_EQ(hero.get_health(mode), c.health) << c.name;
            EXPECT_EQ(hero.get_attack(mode), c.attack) << c.name;
        }
        // A server squad fixes the round's opponent by its id; nothing is stored as built here.
        EXPECT_EQ(run->manager.run().state()->opponent_squad_id, 7) << c.name;
        // The id is in the saved run too, which is what lets a continued run ask for the same
        // squad again.
        EXPECT_EQ(run->saved()["opponent_squad_id"], 7) << c.name;
        EXPECT_TRUE(run->manager.run().state()->quorvel_squad.empty()) << c.name;
        EXPECT_EQ(server.preloaded, std::vector<std::string>{"76561190000000001"}) << c.name;
        EXPECT_FALSE(shop->is_building_enemy_squad()) << c.name;
    }
}

TEST_F(ShopEnemySquad, ASquadFromTheServerThatCannotFightIsRefusedAndOneIsBuiltHere) {
    struct Case {
        const char* name;
        std::function<void(Squad&)> spoil;
    };
    // Changes the first hero through its snapshot, so a row can set values that the game itself
    // would not produce.
    const auto set = [](Squad& s, const std::function<void(Character::Snapshot&)>& change) {
        Character::Snapshot v = s.chars[0]->snapshot();
        change(v);
        s.chars[0]->restore(v);
    };
    const std::vector<Case> cases{
        {"two heroes on one cell", [&](Squad& s) { s.chars.push_back(server_squad(7).chars[0]); }},
        {"a cell off the grid", [&](Squad& s) { set(s, [](auto& v) {
                                                    // Columns run from 0 to 2, so 3 is the first one
                                                    // outside.
                                                    v.perma.grid_pos = {3, 0};
                                                }); }},
        {"no health in battle", [&](Squad& s) { set(s, [](auto& v) { v.battle.health = 0; }); }},
        {"no lasting attack", [&](Squad& s) { set(s, [](auto& v) { v.perma.attack = 0; }); }},
        {"experience 7", [&](Squad& s) { set(s, [](auto& v) { v.perma.experience = 7; }); }},
        {"a stack of nothing", [&](Squad& s) { set(s, [](auto& v) {
                                                   // An entry with an amount of 0 is refused rather
                                                   // than ignored: a stack kind that is not there must
                                                   // not be listed.
                                                   v.battle.stacks = {{BuffStack::ARMOR, 0}};
                                               }); }},
        {"one stack kind twice",
         [&](Squad& s) { set(s, [](auto& v) {
                             v.perma.stacks = {{BuffStack::ARMOR, 1}, {BuffStack::ARMOR, 2}};
                         }); }},
        {"ten heroes",
         [&](Squad& s) {
             // The grid has nine cells. i from 1 to 8 fills the eight that are still free, and i =
             // 9 wraps round to {0, 0}, where the first hero already stands.
             for (int i = 1; i < 10; ++i) s.chars.push_back(server_squad(7, {{i % 3, (i / 3) % 3}}).chars[0]);
         }},
    };
    for (const Case& c : cases) {
        server = FakeShopOnline();
        open(2);
        Squad bad = server_squad(7);
        c.spoil(bad);
        EXPECT_TRUE(Shop::enemy_squad_problem(bad).has_value()) << c.name;
        server.answer(bad);
        // The bad squad is not taken even for a moment; the shop goes straight on to building its
        // own.
        EXPECT_FALSE(shop->enemy_squad()) << c.name;
        EXPECT_TRUE(shop->is_building_enemy_squad()) << c.name;
        ASSERT_TRUE(poll_until_received()) << c.name;
        EXPECT_EQ(shop->enemy_squad()->id, -1) << c.name;
        EXPECT_EQ(shop->enemy_squad()->player_name, "Quorvel") << c.name;
        // The refused squad's id of 7 must not stay with the run, or a restart would ask for it
        // again.
        EXPECT_EQ(run->manager.run().state()->opponent_squad_id, -1) << c.name;
    }
    // The counterpart to the rows above: several heroes on separate cells, one of them in the far
    // corner, pass the check.
    EXPECT_FALSE(Shop::enemy_squad_problem(server_squad(7, {{0, 0}, {1, 0}, {2, 2}})).has_value());
}

TEST_F(ShopEnemySquad, ALocalOpponentIsKeptWithTheRunAndMetAgainAfterContinuing) {
    // Level 3 in round 2 of a casual run is where weakening applies, so weakening the same heroes
    // a second time would show in their values.
    open(2, GameState::GameMode::Casual, /*level=*/3, /*offline=*/true);
    EXPECT_TRUE(shop->is_building_enemy_squad());
    ASSERT_TRUE(poll_until_received());
    EXPECT_EQ(received, 1);
    EXPECT_FALSE(shop->is_building_enemy_squad());
    const Squad& built = *shop->enemy_squad();
    EXPECT_EQ(built.id, -1);
    EXPECT_EQ(built.external_provider, "zepl");
    // Copied into plain values here, because the shop and the run that hold the squad are both
    // destroyed further down.
    const std::vector<Hero> heroes = heroes_of(built);
    ASSERT_FALSE(heroes.empty());
    // Stored handicapped, as it fights; the saved run holds the same heroes.
    Squad stored;
    stored.chars = run->manager.run().state()->quorvel_squad;
    EXPECT_EQ(heroes_of(stored), heroes);
    EXPECT_EQ(run->saved()["quorvel_squad"].size(), heroes.size());
    // -1 stands for no squad of the server, so the continued run has to rely on the heroes it
    // saved.
    EXPECT_EQ(run->saved()["opponent_squad_id"], -1);

    // The game restarts in the same shop phase, still without a server.
    shop.reset();
    run = std::make_unique<ShopRun>(dir);
    // The same low level as before, so the second shop again has a reason to weaken its opponent.
    run->player_level = 3;
    run->manager.run().load_last_run();
    ASSERT_NE(run->manager.run().last_run(), nullptr);
    run->manager.run().continue_from_game_state(run->manager.run().last_run());
    shop = run->make_shop();
    shop->enter();
    if (shop->relics().is_open()) shop->relics().skip();
    ASSERT_TRUE(poll_until_received());
    // The same heroes with the values they were stored with: not weakened twice.
    EXPECT_EQ(heroes_of(*shop->enemy_squad()), heroes);

    // Into battle: the stored opponent only spans this shop phase.
    shop->end_turn_pressed();
    EXPECT_EQ(run->scenes.calls, std::vector<std::string>({"shop", "battle"}));
    EXPECT_TRUE(run->manager.run().state()->quorvel_squad.empty());
    EXPECT_TRUE(run->saved()["quorvel_squad"].empty());
    // An assert, since the battle data is dereferenced on the next line.
    ASSERT_TRUE(run->manager.run().battle_data().has_value());
    EXPECT_EQ(heroes_of(run->manager.run().battle_data()->initial_right_squad), heroes);
}

TEST_F(ShopEnemySquad, AContinuedRunAsksForItsFixedOpponentByIdAndBuildsWhenItIsGone) {
    open(3);
    server.answer(server_squad(41));
    ASSERT_EQ(run->manager.run().state()->opponent_squad_id, 41);
    shop.reset();
    // Replaced only once the shop is gone, so the list of asks below holds nothing but those of
    // the continued run.
    server = FakeShopOnline();
    run = std::make_unique<ShopRun>(dir);
    run->shop_online = &server;
    run->manager.run().load_last_run();
    run->manager.run().continue_from_game_state(run->manager.run().last_run());
    shop = run->make_shop();
    shop->enter();
    // One ask by id and no random one: the opponent met before the restart has priority.
    EXPECT_EQ(server.asked, std::vector<std::string>{"id 41 ranked false"});
    // The squad no longer exists: one is built here.
    server.answer(std::nullopt);
    ASSERT_TRUE(poll_until_received());
    // Without the fixed squad the run falls back to a squad built here, marked by the id -1,
    // instead of asking for another random one.
    EXPECT_EQ(shop->enemy_squad()->id, -1);
}

TEST_F(ShopEnemySquad, ARankedRunWaitsForTheServerAndNeverBuildsHere) {
    server.connected = false;
    // Level 3 in round 2 would weaken the opponent in a casual run, which gives the check for 5
    // health at the end its meaning.
    open(2, GameState::GameMode::Ranked, /*level=*/3);
    EXPECT_EQ(shop->why_not_end_turn(), Shop::Refusal::WAITING_FOR_OPPONENT);
    for (int frame = 0; frame < 5; ++frame) {
        // Each answer without a squad closes the open ask and leads to a new one: one ask from
        // entering the shop and five from the loop make 6. The last is still open and gets the
        // squad further down.
        server.answer(std::nullopt);
        shop->process(0.016);
    }
    // Asked again each time, never built here, and the turn cannot end.
    EXPECT_EQ(server.asked.size(), 6u);
    EXPECT_FALSE(shop->is_building_enemy_squad());
    EXPECT_FALSE(shop->enemy_squad());
    // Pressing the button anyway must do nothing, since the shop itself refuses and not only the
    // display.
    shop->end_turn_pressed();
    EXPECT_FALSE(shop->has_battle_started());
    EXPECT_EQ(received, 0);

    server.connected = true;
    server.answer(server_squad(9));
    ASSERT_TRUE(shop->enemy_squad());
    EXPECT_EQ(received, 1);
    // Ranked opponents fight unweakened.
    EXPECT_EQ(shop->enemy_squad()->chars[0]->get_health(Character::FORCE_BATTLE), 5);
    // The missing opponent was the only thing in the way, so the refusal goes as soon as the squad
    // is there.
    EXPECT_EQ(shop->why_not_end_turn(), Shop::Refusal::NONE);
}

TEST_F(ShopEnemySquad, AShopClosedWhileItsOpponentIsOnTheWayLeavesNothingBehind) {
    // The worker still building when the shop goes: it is waited for, and its squad goes nowhere.
    for (int round : {1, 15}) {
        open(round, GameState::GameMode::Casual, ShopRun::EXPERIENCED, /*offline=*/true);
        EXPECT_TRUE(shop->is_building_enemy_squad()) << round;
        // Closes the shop directly after the build began. The heroes being built must not reach
        // the run's state afterwards.
        shop.reset();
        EXPECT_TRUE(run->manager.run().state()->quorvel_squad.empty()) << round;
    }
    // The shop drops its ask as it goes, and an answer that comes anyway changes nothing.
    open(2);
    ASSERT_EQ(server.open_asks(), 1u);
    shop.reset();
    // The shops above ran without this server, so the one cancel belongs to the shop that just
    // closed.
    EXPECT_EQ(server.cancelled, 1);
    // The fake keeps an ask open even after a cancel, so this answer really does call back after
    // the shop is gone. Neither the announcement nor the run's opponent id may move.
    server.answer(server_squad(5));
    EXPECT_EQ(received, 0);
    EXPECT_EQ(run->manager.run().state()->opponent_squad_id, -1);
}

TEST_F(ShopEnemySquad, ALobbyRunAsksForNoOpponent) {
    open(1, GameState::GameMode::CustomLobby);
    // One frame is run as well, so that an ask or a build that only starts in process() would be
    // noticed.
    shop->process(0.016);
    EXPECT_TRUE(server.asked.empty());
    EXPECT_FALSE(shop->is_building_enemy_squad());
    EXPECT_EQ(received, 0);
}

TEST_F(ShopEnemySquad, TheDevelopersSquadIdFetchesThatSquadUnweakenedAndUnannounced) {
    open(1, GameState::GameMode::Casual, /*level=*/3);
    // No squad from the server, so the shop first has an ordinary opponent of its own, which the
    // developer's squad then replaces.
    server.answer(std::nullopt);
    ASSERT_TRUE(poll_until_received());
    // The squad built here was announced; from now on the count belongs to the developer's asks
    // alone.
    received = 0;
    // The text has to be a number from its first to its last character: nothing at all, letters,
    // trailing letters, a leading space and a decimal point are each refused.
    for (const char* text : {"", "abc", "12x", " 12", "1.5"}) EXPECT_FALSE(shop->debug_load_squad(text)) << text;
    // Still only the ask from entering the shop: refused text never reaches the server.
    EXPECT_EQ(server.asked.size(), 1u);
    // True means that the ask was sent, not that the squad exists; the unknown id further down
    // returns true as well.
    EXPECT_TRUE(shop->debug_load_squad("12"));
    EXPECT_EQ(server.asked.back(), "id 12 ranked false");
    server.answer(server_squad(12));
    ASSERT_TRUE(shop->enemy_squad());
    EXPECT_EQ(shop->enemy_squad()->id, 12);
    // A casual level 3 run in round 1 would normally cut the 5 health to 2, so the full value
    // shows that the developer's squad skips the weakening.
    EXPECT_EQ(shop->enemy_squad()->chars[0]->get_health(Character::FORCE_BATTLE), 5);
    EXPECT_EQ(received, 0);
    // An id the server does not know leaves the opponent as it was.
    EXPECT_TRUE(shop->debug_load_squad("13"));
    server.answer(std::nullopt);
    // The failed ask neither clears the current opponent nor starts a build.
    EXPECT_EQ(shop->enemy_squad()->id, 12);
}

}  // namespace
}  // namespace game
