// The shop of an online lobby over a lobby that the test drives: the clock,
// the time-out that ends the turn once, the submission and the battle the
// lobby sends back, the player list, the life given back and the game's end.

#include <gtest/gtest.h>

#include "shop_fixture.h"

namespace game {
namespace {

using shop_test::ShopRun;
using test_support::TempDir;

// Stands in for the lobby. The getters hand out plain fields, so a test sets a field and then
// makes the shop look again through process(), enter() or an emitted signal. Nothing here reacts
// by itself: the battle, the time-out and the game's end come only when the test emits them.
class FakeShopLobby : public ShopLobby {
public:
    // -1 shows as "00:00" without urgency, while a small positive time also shows "00:00" but is
    // urgent.
    int64_t ms = -1;
    bool submitted = false;
    bool life_back = false;
    std::vector<Squad> submissions;
    std::vector<Member> members;

    int64_t get_ms_until_end_of_round() const override { return ms; }
    bool has_submitted_round() const override { return submitted; }
    bool gets_life_back() const override { return life_back; }
    // Each call is recorded, even a repeated one, so the size of the list proves how often the
    // shop submitted. The clone keeps the squad as it was at that moment, whatever the shop does
    // with its heroes later.
    void submit_round(const Squad& squad) override {
        submissions.push_back(squad.clone());
        submitted = true;
    }
    std::vector<Member> lobby_players() const override { return members; }
    // A new round's lobby; the signals keep only the live shop's connections.
    void reset() {
        ms = -1;
        submitted = false;
        life_back = false;
        submissions.clear();
        members.clear();
    }
};

ShopLobby::Member member(int64_t id, int lives, bool connected) {
    ShopLobby::Member m;
    m.player_id = id;
    m.lives = lives;
    m.is_connected_to_lobby = connected;
    return m;
}

// The lobby is declared before the run and the shop, so it is destroyed after them and the shop
// never outlives the signals and the run it uses.
class ShopLobbyTest : public ::testing::Test {
public:
    // The old shop goes before the run it reads. The lobby pointer must be set before make_shop(),
    // which copies it into the services. Lobby fields set before this call are already seen by
    // enter().
    void open(int round = 1) {
        shop.reset();
        run = std::make_unique<ShopRun>(dir);
        run->lobby = &lobby;
        run->manager.run().start_new_game(round, GameState::GameMode::CustomLobby);
        shop = run->make_shop();
        shop->enter();
    }
    // The lobby's battle of the round, fought by the host elsewhere.
    Battle::Data battle() {
        // Takes the squad from the run, so the heroes must be placed before this is called. The
        // right side stays empty and the seed is fixed, which makes the result repeatable.
        Squad left = run->manager.run().get_current_squad();
        Squad right;
        engine::Random random(3);
        return Battle::resolve_battle(left, right, random, 1);
    }
    // Matches a whole log line, not a part of one.
    bool has_line(const std::string& line) const {
        const auto& log = run->presenter.log;
        return std::find(log.begin(), log.end(), line) != log.end();
    }

    TempDir dir;
    FakeShopLobby lobby;
    std::unique_ptr<ShopRun> run;
    std::unique_ptr<Shop> shop;
};

TEST_F(ShopLobbyTest, TheClockShowsMinutesAndSecondsAndTicksOnceFromTenSecondsLeft) {
    open();
    EXPECT_EQ(run->presenter.countdown, "00:00");
    struct Case {
        int64_t ms;
        const char* text;
        bool urgent;
    };
    // Milliseconds are cut to whole seconds, and urgency begins at ten of them: 11'999 counts as
    // 11 and is calm, 10'999 counts as 10 and is urgent. 75'500 is 75 seconds, shown as 01:15.
    for (const Case& c : {Case{75'500, "01:15", false}, Case{60'000, "01:00", false}, Case{11'999, "00:11", false},
                          Case{10'999, "00:10", true}, Case{400, "00:00", true}, Case{-1, "00:00", false}}) {
        lobby.ms = c.ms;
        shop->process(0.016);
        EXPECT_EQ(run->presenter.countdown, c.text) << c.ms;
        EXPECT_EQ(run->presenter.countdown_urgent, c.urgent) << c.ms;
    }
    // Two of the steps are urgent, 10'999 and 400, yet the ticking is started once and not on
    // every frame.
    EXPECT_EQ(std::count(run->presenter.log.begin(), run->presenter.log.end(), "ticking"), 1);
}

TEST_F(ShopLobbyTest, EndingTheTurnSubmitsTheSquadAndTheLobbysBattleLeadsIntoIt) {
    open();
    ASSERT_EQ(shop->drop_data(shop_test::offer(0), shop_test::squad({0, 0})), Shop::DropResult::BOUGHT);
    const auto hero = shop->get_squad_slot({0, 0}).character;
    // With five seconds left the ticking has begun, so the walk out later has a sound to fade.
    lobby.ms = 5'000;
    shop->process(0.016);
    shop->end_turn_pressed();
    ASSERT_EQ(lobby.submissions.size(), 1u);
    ASSERT_EQ(lobby.submissions[0].chars.size(), 1u);
    EXPECT_EQ(lobby.submissions[0].chars[0]->data, hero->data);
    // Waiting for the lobby: no walk out yet, and a lobby run is never written.
    EXPECT_FALSE(has_line("walk out"));
    EXPECT_TRUE(run->scenes.calls.empty());
    EXPECT_FALSE(run->files.exists(Run::GAME_STATE_SAVE_PATH));

    // The squad is already submitted, so a late time-out must not send it again.
    lobby.round_timeout.emit();
    EXPECT_EQ(lobby.submissions.size(), 1u);
    lobby.round_results_received.emit(battle());
    EXPECT_TRUE(has_line("walk out"));
    EXPECT_TRUE(has_line("ticking fades 0.5"));
    EXPECT_TRUE(has_line("music fades"));
    EXPECT_EQ(run->scenes.calls, std::vector<std::string>{"battle"});
    ASSERT_TRUE(run->manager.run().battle_data().has_value());
    // One hero fought an empty squad, so the battle leaves a single entry, that of the hero bought
    // above.
    const auto& stats = run->manager.run().state()->last_battle_stats;
    ASSERT_EQ(stats.size(), 1u);
    EXPECT_EQ(stats[0]["char_type"], static_cast<int>(hero->data->type));
    EXPECT_FALSE(run->files.exists(Run::GAME_STATE_SAVE_PATH));
    // A second battle message changes nothing.
    lobby.round_results_received.emit(battle());
    EXPECT_EQ(run->scenes.calls.size(), 1u);
}

TEST_F(ShopLobbyTest, TheTimeOutEndsTheTurnOnceAndClosesAnOpenWarning) {
    struct Case {
        const char* name;
        // What the player is doing when the time runs out.
        std::function<void(ShopLobbyTest&)> before;
    };
    const std::vector<Case> cases{
        {"shopping", [](ShopLobbyTest&) {}},
        {"the coins-left warning open",
         [](ShopLobbyTest& t) {
             // Keeps the warning unanswered, so that the time-out arrives while it is still open.
             t.run->presenter.hold_confirmation = true;
             t.run->manager.run().counters().coins.set(4);
             t.shop->end_turn_pressed();
             EXPECT_TRUE(t.run->presenter.confirmation_open);
         }},
        {"the end of the turn under way",
         [](ShopLobbyTest& t) {
             // Its END_TURN replay is still running when the time runs out.
             t.shop->prepare_battle();
         }},
    };
    for (const Case& c : cases) {
        lobby.reset();
        open();
        // The warning needs the setting on.
        Shop::Services services{run->manager, run->random, run->presenter, run->held_replay};
        // Built by hand because make_shop() switches the warning off. The held replay lets a case
        // stop in the middle of ending the turn.
        services.lobby = &lobby;
        services.scenes = &run->scenes;
        services.unspent_resources_warning = true;
        // The shop from open() must be gone before the next one enters, or two shops would be
        // listening to the same lobby.
        shop.reset();
        shop = std::make_unique<Shop>(services);
        shop->enter();
        // Lets go of a replay that entering may have left held, before the case itself begins.
        if (run->held_replay.is_held()) run->held_replay.release();
        c.before(*this);
        lobby.round_timeout.emit();
        while (run->held_replay.is_held()) run->held_replay.release();
        EXPECT_FALSE(run->presenter.confirmation_open) << c.name;
        EXPECT_TRUE(shop->has_battle_started()) << c.name;
        // The warning's own answer after the time-out does not end the turn again.
        run->presenter.answer_confirmation.emit(true);
        // By now the turn has been asked to end by the case, two time-outs and the answered
        // warning, and still only one squad may reach the lobby.
        lobby.round_timeout.emit();
        while (run->held_replay.is_held()) run->held_replay.release();
        EXPECT_EQ(lobby.submissions.size(), 1u) << c.name;
    }
}

TEST_F(ShopLobbyTest, ABattleBeforeTheTurnEndedEndsItAndGoesStraightToTheBattle) {
    open();
    lobby.round_results_received.emit(battle());
    EXPECT_TRUE(shop->has_battle_started());
    // The battle is already decided, so no squad is sent after it.
    EXPECT_TRUE(lobby.submissions.empty());
    EXPECT_EQ(run->scenes.calls, std::vector<std::string>{"battle"});
}

TEST_F(ShopLobbyTest, ThePlayerListPutsConnectedPlayersFirstThenMostLives) {
    lobby.members = {member(1, 1, true), member(2, 5, false), member(3, 3, true), member(4, 2, false)};
    open();
    auto ids = [&] {
        std::vector<int64_t> list;
        for (const auto& m : run->presenter.lobby_players) list.push_back(m.player_id);
        return list;
    };
    // Players 3 and 1 are connected, with 3 lives and 1; players 2 and 4 are not, with 5 and 2.
    // Connection outweighs lives, so 2 comes after 1.
    EXPECT_EQ(ids(), (std::vector<int64_t>{3, 1, 2, 4}));
    lobby.members[0].lives = 4;
    lobby.members[2].is_connected_to_lobby = false;
    // The changed fields reach the presenter through this signal. Player 1 is now the only one
    // connected, and the others follow by lives: 5, 3, 2.
    lobby.game_state_updated.emit();
    EXPECT_EQ(ids(), (std::vector<int64_t>{1, 2, 3, 4}));
    EXPECT_TRUE(Shop::sort_players_by_lives(member(9, 1, true), member(8, 5, false)));
    // Equal players must compare false both ways, as the standard sorts require of a comparison.
    EXPECT_FALSE(Shop::sort_players_by_lives(member(9, 2, true), member(8, 2, true)));
}

TEST_F(ShopLobbyTest, TheLobbyGivesTheLifeBackInItsOwnRound) {
    // Off while open() enters the shop, so that the life is still to be given when the second
    // enter() comes.
    lobby.life_back = false;
    open(3);
    run->manager.run().counters().lives.set(2);
    EXPECT_FALSE(shop->gets_life_back());
    lobby.life_back = true;
    EXPECT_TRUE(shop->gets_life_back());
    shop->enter();
    EXPECT_EQ(run->manager.run().counters().lives.get(), 3);
    // The lobby still answers true here, so the refusal comes from the life having been given
    // already: 2 became 3, and it happens once in a round.
    EXPECT_FALSE(shop->gets_life_back());
}

TEST_F(ShopLobbyTest, TheLobbysLifeAtFullLivesIsShownButChangesNothing) {
    lobby.life_back = false;
    open(3);
    run->manager.run().counters().lives.set(GameManager::MAX_LIVES);
    lobby.life_back = true;
    // Drops the lines of the first enter(), so a "life back" found below comes from the second.
    run->presenter.log.clear();
    shop->enter();
    EXPECT_EQ(run->manager.run().counters().lives.get(), GameManager::MAX_LIVES);
    EXPECT_NE(std::find(run->presenter.log.begin(), run->presenter.log.end(), "life back"), run->presenter.log.end());
    // No life was added, so the run does not note one as received.
    EXPECT_FALSE(run->manager.run().state()->received_health_kit);
}

TEST_F(ShopLobbyTest, TheGamesEndLeavesForTheMainMenuOnceAndForgetsTheRun) {
    struct Case {
        const char* name;
        std::function<void(FakeShopLobby&)> end;
        bool ends;
    };
    for (const Case& c : {Case{"game finished", [](FakeShopLobby& l) { l.game_finished.emit(); }, true},
                          Case{"closed by the server", [](FakeShopLobby& l) { l.closed.emit(false); }, true},
                          Case{"closed by this player", [](FakeShopLobby& l) { l.closed.emit(true); }, false}}) {
        lobby.reset();
        open();
        // A lobby run writes no save itself, so one is put there to show that the game's end
        // removes it.
        ASSERT_TRUE(run->files.save(Run::GAME_STATE_SAVE_PATH, nlohmann::ordered_json::object()));
        c.end(lobby);
        // After a case that ended the game this is a second end, which must change nothing. After
        // the player's own closing it is the first, and the one that leaves.
        lobby.game_finished.emit();
        if (!c.ends) {
            // Only the later game end leaves.
            EXPECT_EQ(run->scenes.calls, std::vector<std::string>{"main menu"}) << c.name;
            continue;
        }
        EXPECT_EQ(std::count(run->presenter.log.begin(), run->presenter.log.end(), "lobby game end"), 1) << c.name;
        EXPECT_EQ(run->scenes.calls, std::vector<std::string>{"main menu"}) << c.name;
        EXPECT_FALSE(run->files.exists(Run::GAME_STATE_SAVE_PATH)) << c.name;
    }
}

}  // namespace
}  // namespace game
