// The run in play: start, continuation, saving and reading back through the
// files, counters announced on the way, and the shop's small queries.
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "game/battle/battle.h"
#include "game/data/squad.h"
#include "game/online/platform_manager.h"
#include "game/run/battle_file.h"
#include "game/run/deck_manager.h"
#include "game/run/game_manager.h"
#include "game/run/run_online.h"
#include "game/run/run_scenes.h"
#include "support/release_files.h"
#include "support/run_content.h"
#include "support/run_counters_tamper.h"
#include "support/run_game.h"
#include "support/run_state.h"
#include "support/temp_dir.h"

namespace game {
namespace {

using test_support::TempDir;
using Changes = std::vector<std::pair<int, int>>;

using test_support::FakeOnline;
using test_support::Game;

// The position is set twice because a hero carries permanent and battle values side by side, and
// each call writes one of the two sets. The tests here pass y = -1 for a place in the shop row and
// 0 or more for a grid cell.
std::shared_ptr<Character> hero(const GameManager& game, int type, int x, int y) {
    auto c = Character::create(game.content().get_character_data(type));
    c->set_grid_pos(GridPos{x, y}, Character::FORCE_PERMA);
    c->set_grid_pos(GridPos{x, y}, Character::FORCE_BATTLE);
    return c;
}

// The listeners are connected before the start, so the two lists record what the start itself
// announces and nothing from the set-up is missed.
TEST(GameManagerRun, StartingAtRound4SetsEveryCounterAndSavesTheRun) {
    TempDir dir;
    Game g(dir);
    Changes coins;
    Changes rounds;
    auto a = g.manager.run().counters().coins.changed.connect([&](int p, int v) { coins.emplace_back(p, v); });
    auto b = g.manager.run().counters().rounds.changed.connect([&](int p, int v) { rounds.emplace_back(p, v); });
    // Given before the start on purpose: the empty relic list checked further down then shows that
    // a start clears what an earlier run held.
    g.manager.run().set_relics({Relic{g.manager.content().get_relic_data("Coupon"), 1, 1}});
    g.manager.run().start_new_game(4);
    auto& c = g.manager.run().counters();
    EXPECT_EQ(c.coins.get(), 40);
    EXPECT_EQ(c.rounds.get(), 4);
    EXPECT_EQ(c.lives.get(), 5);
    EXPECT_EQ(c.wins.get(), 0);
    EXPECT_EQ(c.survival_rounds.get(), 0);
    EXPECT_EQ(c.slots_total.get(), 1);
    EXPECT_EQ(c.free_rerolls.get(), 0);
    EXPECT_TRUE(g.manager.run().relics().empty());
    // Each pair is one announcement, previous value first. A single {10, 40} means the counter
    // went from its initial 10 to the 40 of round 4 in one step; resetting first and raising
    // afterwards would leave two pairs and disturb the display twice.
    EXPECT_EQ(coins, (Changes{{10, 40}}));
    EXPECT_EQ(rounds, (Changes{{1, 4}}));
    // One start is counted in two places, the online statistics and the platform's own. The exact
    // comparison also shows that setting the wins to 0 told the service of no trophy.
    EXPECT_EQ(g.online.stats, std::vector<std::string>{"runs_played"});
    EXPECT_EQ(g.platform.get_stat(PlatformManager::STAT_RUNS_STARTED), 1);

    // The state carries a copy of the active deck, rebuilt by rarity.
    ASSERT_NE(g.manager.run().state(), nullptr);
    // This compares pointers, not decks: inequality means a separate Deck object, and the title on
    // the next line ties its contents to the default deck.
    EXPECT_NE(g.manager.run().state()->active_deck, g.decks->active_deck());
    EXPECT_EQ(g.manager.run().state()->active_deck->title, "Default");
    // No save was asked for in this test, so finding the file shows that the start writes the run
    // by itself.
    auto saved = g.files.load(Run::GAME_STATE_SAVE_PATH);
    ASSERT_TRUE(saved.ok());
    EXPECT_EQ(saved.data["game_round"], 4);
    EXPECT_EQ(saved.data["coins"], 40);
    EXPECT_EQ(saved.data["slots_total"], 1);
}

TEST(GameManagerRun, ALobbyRunIsNeverWrittenAndStartsWithTheLobbysLives) {
    TempDir dir;
    Game g(dir);
    // The lives of a lobby come from the online service. The value 2 differs from the 5 of an
    // ordinary start, so it cannot be mistaken for the default.
    g.online.start_lives = 2;
    g.manager.run().start_new_game(1, GameState::GameMode::CustomLobby);
    EXPECT_EQ(g.manager.run().counters().lives.get(), 2);
    EXPECT_FALSE(g.manager.run().has_last_run());
    g.manager.run().update_game_state({hero(g.manager, 1, 0, 0)}, {}, {}, {});
    // True means that nothing went wrong, not that a file was written: for a lobby run the call
    // succeeds and leaves the disk untouched, as the next line checks by looking for the file
    // directly.
    EXPECT_TRUE(g.manager.run().save_game_state());
    EXPECT_FALSE(std::filesystem::exists(dir / "last_run.save"));
}

TEST(GameManagerRun, ARunWithHeroesItemsAndRewardsIsContinuedAfterARestart) {
    TempDir dir;
    {
        // The first game lives in its own block and is destroyed before the second opens the same
        // folder, so whatever the second one knows has come through the files.
        Game g(dir);
        g.manager.run().start_new_game(3, GameState::GameMode::Ranked);
        g.manager.run().counters().coins.set(6);
        g.manager.run().counters().wins.set(1);
        // Two heroes are placed on the grid below, and the reader refuses a save with more heroes
        // than slots, so the total has to be 2 or more here.
        g.manager.run().counters().slots_total.set(3);
        g.manager.run().set_relics({Relic{g.manager.content().get_relic_data("Lucky Charm"), 3, 3}});
        // The offer belongs to the hero at 2,1, which is the type 15 hero placed below. An offer
        // whose cell holds no hero is dropped on reading, so the two positions must be changed
        // together.
        g.manager.run().set_level_up_offer({g.manager.content().get_reward("rewards/stacks/armor.json")}, GridPos{2, 1},
                                           -1, 0);
        // A copy is made because its effect is replaced on the next line; the item in the content
        // is shared by everything that looks it up.
        auto potion = std::make_shared<ShopItem>(*g.manager.content().get_shop_item("Potion", Rarity::UNCOMMON));
        potion->effect = test_support::stats_action(1, 4);
        // The lists are the heroes on the grid, the shop offers, the frozen offers and the items.
        // A null keeps an empty place, so the frozen hero of type 9 is found at index 1 again.
        // Offers and frozen offers need the same length, or the reader refuses the run.
        g.manager.run().update_game_state({hero(g.manager, 4, 0, 1), hero(g.manager, 15, 2, 1)},
                                          {hero(g.manager, 2, 0, -1), nullptr, nullptr},
                                          {nullptr, hero(g.manager, 9, 1, -1), nullptr}, {potion});
    }
    Game g(dir);
    // Asked before anything was loaded, so the answer has to come from the file on disk.
    ASSERT_TRUE(g.manager.run().has_last_run());
    std::shared_ptr<GameState> announced;
    auto connection =
        g.manager.run().last_run_loaded.connect([&](const std::shared_ptr<GameState>& s) { announced = s; });
    // Loading reads the run and announces it, but does not enter it; the counters and lists change
    // with continue_from_game_state further down.
    g.manager.run().load_last_run();
    ASSERT_NE(announced, nullptr);
    EXPECT_TRUE(g.manager.run().is_last_run_loaded());
    EXPECT_EQ(announced, g.manager.run().last_run());

    Changes slots_used;
    auto d =
        g.manager.run().counters().slots_used.changed.connect([&](int p, int v) { slots_used.emplace_back(p, v); });
    g.manager.run().continue_from_game_state(announced);
    // The saved run names no battle, so the player returns to the shop.
    EXPECT_EQ(g.scenes.calls, std::vector<std::string>{"shop"});
    EXPECT_TRUE(g.manager.run().was_continued());
    auto& c = g.manager.run().counters();
    EXPECT_EQ(c.rounds.get(), 3);
    EXPECT_EQ(c.coins.get(), 6);
    EXPECT_EQ(c.wins.get(), 1);
    EXPECT_EQ(c.slots_total.get(), 3);
    // Slots in use are derived from the restored grid: two heroes give one step from 0 to 2, and
    // the offer and the frozen hero in the shop row are not counted.
    EXPECT_EQ(slots_used, (Changes{{0, 2}}));
    ASSERT_EQ(g.manager.run().relics().size(), 1u);
    EXPECT_EQ(g.manager.run().relics()[0].amount, 3);
    ASSERT_EQ(g.manager.run().active_characters().size(), 2u);
    EXPECT_EQ(g.manager.run().active_characters()[1]->data->type, 15);
    EXPECT_EQ(g.manager.run().previous_shop_characters()[0]->data->type, 2);
    EXPECT_EQ(g.manager.run().frozen_shop_characters()[1]->data->type, 9);
    EXPECT_TRUE(g.manager.run().state()->is_ranked());
    ASSERT_EQ(g.manager.run().state()->rewards.size(), 1u);
    EXPECT_EQ(g.manager.run().state()->rewards[0]->name, "Armor");
    // The effect is held by its base type. The cast gives null for another kind of effect, which
    // the assertion catches before the modifier is read; 4 was the second argument of
    // stats_action.
    auto* stats =
        dynamic_cast<const CharacterEffectActionChangeStats*>(g.manager.run().state()->shop_items.at(0)->effect.get());
    ASSERT_NE(stats, nullptr);
    EXPECT_EQ(stats->health_modifier, 4);

    Squad squad = g.manager.run().get_current_squad();
    EXPECT_EQ(squad.game_round, 3);
    EXPECT_EQ(squad.elo, 1200);
    EXPECT_EQ(squad.player_name, "Ada");
    // Compares shared pointers, so the squad holds the same hero objects as the run and a change
    // to one of them is seen in both.
    EXPECT_EQ(squad.chars, g.manager.run().active_characters());
}

TEST(GameManagerRun, ContinuingARunWithWinsCountsNoTrophyAndTheNextWinCountsOne) {
    TempDir dir;
    {
        Game g(dir);
        g.manager.run().start_new_game(4);
        g.manager.run().counters().wins.set(3);
        g.manager.run().update_game_state({hero(g.manager, 4, 0, 1)}, {}, {}, {});
    }
    Game g(dir);
    Changes wins;
    auto a = g.manager.run().counters().wins.changed.connect([&](int p, int v) { wins.emplace_back(p, v); });
    g.manager.run().load_last_run();
    ASSERT_NE(g.manager.run().last_run(), nullptr);
    g.manager.run().continue_from_game_state(g.manager.run().last_run());
    // The heads-up display still hears the restored value.
    EXPECT_EQ(wins, (Changes{{0, 3}}));
    // The counter did rise from 0 to 3, which in play would count a trophy. A restored value must
    // reach the display without reaching the statistics, or every continuation would add wins
    // already counted.
    EXPECT_TRUE(g.online.stats.empty());
    g.manager.run().counters().wins.change_by(1);
    EXPECT_EQ(g.online.stats, std::vector<std::string>{"trophies_won"});
    // Continuing the same run again in this session, and starting a new one, count nothing more.
    g.manager.run().load_last_run();
    ASSERT_NE(g.manager.run().last_run(), nullptr);
    // Lowered to 0 so that the second continuation has to raise the counter once more; if
    // restoring counted trophies, another entry would show up in the list below.
    g.manager.run().counters().wins.set(0);
    g.manager.run().continue_from_game_state(g.manager.run().last_run());
    g.manager.run().start_new_game();
    // The one trophy is the win from 3 to 4 and the one run is the new start; neither continuation
    // left an entry.
    EXPECT_EQ(g.online.stats, (std::vector<std::string>{"trophies_won", "runs_played"}));
}

TEST(GameManagerRun, ASavedLobbyRunIsNotOfferedAndIsRemoved) {
    const std::vector<std::pair<GameState::GameMode, bool>> cases = {
        {GameState::GameMode::Casual, true},
        {GameState::GameMode::Ranked, true},
        {GameState::GameMode::CustomLobby, false},
    };
    for (const auto& [mode, offered] : cases) {
        SCOPED_TRACE(static_cast<int>(mode));
        TempDir dir;
        Game g(dir);
        g.manager.run().start_new_game(2);
        // A lobby run is never saved by the game; the file comes from elsewhere.
        test_support::change_run_state(g.manager.run(), [&](GameState& state) { state.game_mode = mode; });
        // The state is written through the file layer directly, because save_game_state writes
        // nothing for a lobby run and the third case would have no file to read.
        ASSERT_TRUE(g.files.save(Run::GAME_STATE_SAVE_PATH, g.manager.run().state()->to_dict()));
        int announced = 0;
        auto connection =
            g.manager.run().last_run_loaded.connect([&](const std::shared_ptr<GameState>&) { ++announced; });
        g.manager.run().load_last_run();
        EXPECT_EQ(announced, offered ? 1 : 0);
        EXPECT_EQ(g.manager.run().last_run() != nullptr, offered);
        // Asked after loading, this tells a removed file from one that was merely passed over: for
        // the lobby run there is nothing left to offer at the next start.
        EXPECT_EQ(g.manager.run().has_last_run(), offered);
    }
}

TEST(GameManagerRun, ContinuingGoesIntoTheSavedBattleOnlyWhenItIsTheBattleSaveAndValid) {
    enum class File { VALID, DAMAGED, NONE };
    struct Case {
        const char* name;
        std::string active_battle;
        File file;
        bool into_battle;
    };
    // The battle is entered in the first row alone, where the name is that of the battle save and
    // the file can be read. The last two rows leave a valid battle on disk, so there it is the
    // name in the state that decides.
    const std::vector<Case> cases = {
        {"saved battle", "last_battle.save", File::VALID, true},
        {"damaged battle", "last_battle.save", File::DAMAGED, false},
        {"battle file gone", "last_battle.save", File::NONE, false},
        {"no battle", "", File::VALID, false},
        {"another file", "user_data.save", File::VALID, false},
    };
    for (const auto& cs : cases) {
        SCOPED_TRACE(cs.name);
        TempDir dir;
        Game g(dir);
        if (cs.file == File::VALID) {
            Squad left;
            Squad right;
            left.chars = {hero(g.manager, 11, 0, 0)};
            right.chars = {hero(g.manager, 12, 0, 0)};
            // The helper leaves the side as created, so the heroes of the right squad are switched
            // over before the battle is resolved.
            for (auto& c : right.chars) c->is_left_side = false;
            engine::Random random(3);
            auto data = Battle::resolve_battle(left, right, random, 1);
            ASSERT_TRUE(BattleFile::save_battle_data(data, g.files).has_value());
        } else if (cs.file == File::DAMAGED) {
            // This is well-formed JSON with an empty action list, so it is the check of the
            // battle's contents that has to refuse it, not the parser.
            TempDir::write(dir / "last_battle.save", "{\"actions\":[]}\n");
        }
        // The file named in the last case really exists, so that case cannot pass merely because
        // there is nothing to open.
        TempDir::write(dir / "user_data.save", "{}\n");
        // Built by hand and handed over directly. The reader would already clear a foreign battle
        // name, so going around it shows that the continuation makes its own check.
        auto state = std::make_shared<GameState>();
        state->active_battle = cs.active_battle;
        state->shop_chars = {hero(g.manager, 2, 0, -1)};
        // Left pushed on purpose: continuing has to release blockers that are still in place, or
        // the player would arrive in a scene that takes no input.
        g.manager.run().push_interaction_blocker();
        g.manager.run().continue_from_game_state(state);
        EXPECT_EQ(g.scenes.calls, std::vector<std::string>{cs.into_battle ? "battle" : "shop"});
        EXPECT_EQ(g.manager.run().battle_data().has_value(), cs.into_battle);
        // Entering the battle does not count as a continued shop visit, and the saved offers are
        // put back on the shop path alone, hence 0 or 1 of them on the next line.
        EXPECT_EQ(g.manager.run().was_continued(), !cs.into_battle);
        EXPECT_EQ(g.manager.run().previous_shop_characters().size(), cs.into_battle ? 0u : 1u);
        EXPECT_TRUE(g.manager.run().is_interaction_enabled());
    }
}

TEST(GameManagerRun, CoinsFromEffectsEarnTheAchievementFrom75AlsoWhenTheRunIsReadBack) {
    TempDir dir;
    {
        Game g(dir);
        g.manager.run().start_new_game();
        g.manager.run().add_additional_coins(74);
        EXPECT_TRUE(g.online.achievements.empty());
        // 74 + 1 = 75 reaches the limit exactly. The total over several gains counts, not the size
        // of a single one.
        g.manager.run().add_additional_coins(1);
        EXPECT_EQ(g.online.achievements, std::vector<std::string>{"ACH_GENERATE_COIN"});
        ASSERT_TRUE(g.manager.run().save_game_state());
    }
    Game again(dir);
    again.manager.run().load_last_run();
    ASSERT_NE(again.manager.run().last_run(), nullptr);
    EXPECT_EQ(again.online.achievements, std::vector<std::string>{"ACH_GENERATE_COIN"});
}

TEST(GameManagerRun, SavesOfAnotherVersionOrDamagedAreNotOffered) {
    // Each text fails at a different stage: the first is a readable run with version 7 instead of
    // 8, the second has the right version but no lives, and the third breaks off in the middle of
    // a key.
    const std::vector<std::pair<const char*, std::string>> cases = {
        {"older version", R"({"version":7,"lives":5})"},
        {"not a run", R"({"version":8,"lives":0})"},
        {"damaged", R"({"version":8,"liv)"},
    };
    for (const auto& [name, text] : cases) {
        TempDir dir;
        TempDir::write(dir / "last_run.save", text + "\n");
        Game g(dir);
        int announced = 0;
        auto connection =
            g.manager.run().last_run_loaded.connect([&](const std::shared_ptr<GameState>&) { ++announced; });
        g.manager.run().load_last_run();
        EXPECT_EQ(announced, 0) << name;
        EXPECT_EQ(g.manager.run().last_run(), nullptr) << name;
        EXPECT_FALSE(g.manager.run().is_last_run_loaded()) << name;
    }
}

TEST(GameManagerRun, RaisingWinsCountsATrophyAndTamperingStopsUploads) {
    TempDir dir;
    Game g(dir);
    g.manager.run().start_new_game();
    // Removes the entry for the started run, so the comparison below sees nothing but trophies.
    g.online.stats.clear();
    // Of the three calls one counts: 0 to 1 is a rise, 1 to 1 changes nothing and 1 to 0 is a
    // fall.
    g.manager.run().counters().wins.set(1);
    g.manager.run().counters().wins.set(1);
    g.manager.run().counters().wins.set(0);
    EXPECT_EQ(g.online.stats, std::vector<std::string>{"trophies_won"});
    EXPECT_TRUE(g.manager.run().state()->should_upload);

    RunCountersTamper::poke(g.manager.run().counters().coins, 500);
    // The counter still hands out the poked 500 and the run goes on; what changes is the upload
    // flag of the state.
    EXPECT_EQ(g.manager.run().counters().coins.get(), 500);
    EXPECT_FALSE(g.manager.run().state()->should_upload);
    g.manager.run().save_game_state();
    // The flag is part of the save, so the run stays barred from upload after a restart as well.
    EXPECT_EQ(g.files.load(Run::GAME_STATE_SAVE_PATH).data["should_upload"], false);
    // Not even the developer panel's tick uploads it again.
    g.manager.run().set_should_upload(true);
    EXPECT_FALSE(g.manager.run().state()->should_upload);
    // A new run after tampering is not uploaded either.
    g.manager.run().start_new_game();
    EXPECT_FALSE(g.manager.run().state()->should_upload);
}

TEST(GameManagerRun, BlockersBunniesBoughtHeroesAndFreePurchases) {
    TempDir dir;
    Game g(dir);
    g.manager.run().start_new_game();
    std::vector<bool> enabled;
    auto connection = g.manager.run().interaction_enabled_changed.connect([&](bool e) { enabled.push_back(e); });
    // Blockers are counted. After two pushes and one pop input is still off, and the second pop
    // turns it on. Listeners hear the changes of the outcome alone, so four calls give two
    // announcements.
    g.manager.run().push_interaction_blocker();
    g.manager.run().push_interaction_blocker();
    g.manager.run().pop_interaction_blocker();
    EXPECT_FALSE(g.manager.run().is_interaction_enabled());
    g.manager.run().pop_interaction_blocker();
    EXPECT_EQ(enabled, (std::vector<bool>{false, true}));

    // One flag is kept for each round. Round 1 gives {true}, the first call in round 2 adds false,
    // and the second call in that round turns the entry to true although it passes false again.
    g.manager.run().add_bunny_for_round(true);
    g.manager.run().counters().rounds.set(2);
    g.manager.run().add_bunny_for_round(false);
    EXPECT_FALSE(g.manager.run().has_summoned_bunnies_every_round());
    g.manager.run().add_bunny_for_round(false);  // the entry of this round exists: it becomes true
    EXPECT_EQ(g.manager.run().state()->bunny_rounds, (std::vector<bool>{true, true}));
    EXPECT_TRUE(g.manager.run().has_summoned_bunnies_every_round());

    for (int type = 1; type <= 49; ++type) g.manager.run().add_to_bought_characters(type);
    // Buying type 49 again must not stand in for a missing hero: different types are counted, so
    // the achievement waits for the fiftieth.
    g.manager.run().add_to_bought_characters(49);
    EXPECT_TRUE(g.online.achievements.empty());
    g.manager.run().add_to_bought_characters(50);
    EXPECT_EQ(g.online.achievements, std::vector<std::string>{"ACH_BUY_ALL_HEROES"});

    EXPECT_FALSE(g.manager.run().is_next_purchase_free());
    g.manager.run().set_relics({Relic{g.manager.content().get_relic_data("Coupon"), 1, 2}});
    EXPECT_TRUE(g.manager.run().is_next_purchase_free());
    // The free purchase is used up per round. Recording one in round 2 ends it for that round, and
    // moving to round 3 brings it back without touching the relic.
    g.manager.run().record_purchase();  // in round 2
    EXPECT_FALSE(g.manager.run().is_next_purchase_free());
    g.manager.run().counters().rounds.set(3);
    EXPECT_TRUE(g.manager.run().is_next_purchase_free());
    // The address is compared: the call returns a pointer to the run's own entry, or null for a
    // relic the run does not hold.
    EXPECT_EQ(g.manager.run().get_relic(Relics::FREE_PURCHASE), &g.manager.run().relics()[0]);
    EXPECT_EQ(g.manager.run().get_relic(Relics::DISCOUNT), nullptr);

    // A relic gained again is one more of the same, carrying the round of its last gain.
    const auto charm = g.manager.content().get_relic_data("Lucky Charm");
    g.manager.run().gain_relic(charm);
    g.manager.run().counters().rounds.set(4);
    // The result refers to the entry inside the run's list. With the coupon first and the charm
    // gained in rounds 3 and 4, the list keeps two entries and the charm sits at index 1 with
    // amount 2.
    const Relic& again = g.manager.run().gain_relic(charm);
    ASSERT_EQ(g.manager.run().relics().size(), 2u);
    EXPECT_EQ(&again, &g.manager.run().relics()[1]);
    EXPECT_EQ(again.amount, 2);
    EXPECT_EQ(again.gained_in_round, 4);
}

}  // namespace
}  // namespace game
