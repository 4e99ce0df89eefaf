// Runs of the game's own content played by a seeded random player through the
// shop's rules, battles booked as the result screen books them, and the game
// restarted now and then: every file the run writes on the way reads back as
// a run, and no level-up reward ever waits for a target nobody takes.

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

#include "game/battle/battle.h"
#include "game/run/battle_result.h"
#include "game/shop/shop_items.h"
#include "shop_fixture.h"
#include "support/content_suite.h"

namespace game {
namespace {

using shop_test::offer;
using shop_test::ShopRun;
using shop_test::squad;
using test_support::TempDir;

class RandomPlayer {
public:
    RandomPlayer(const TempDir& dir, uint64_t seed) : _dir(dir), _random(seed) {
        _run = std::make_unique<ShopRun>(_dir, test_support::game_content_set());
        _run->random = engine::Random(seed * 7919 + 1);
        _run->manager.run().start_new_game(1);
        _open_shop();
    }

    // One action; false once the run is over.
    bool step(const std::string& where) {
        LevelUpRewardsUI& rewards = _shop->level_up_rewards();
        RelicChoice& relics = _shop->relics();
        if (relics.is_open()) {
            if (_random.randi_range(0, 4) == 0) {
                relics.skip();
            } else {
                relics.relic_button_pressed(static_cast<int>(_random.randi_range(0, RelicChoice::CHOICES - 1)));
            }
            return true;
        }
        if (rewards.is_open()) {
            if (rewards.choosing_character()) {
                // Some squad hero takes the waiting reward: the choice never locks the shop.
                for (int i = 0; i < Shop::SQUAD_SLOTS && rewards.choosing_character(); ++i) rewards.character_chosen(i);
                EXPECT_FALSE(rewards.choosing_character()) << where << ": a reward that no squad hero takes";
                return !rewards.choosing_character();
            }
            if (rewards.can_reroll() && _random.randi_range(0, 3) == 0) {
                rewards.reroll();
            } else {
                rewards.reward_button_pressed(static_cast<int>(_random.pick_index(rewards.current_rewards().size())));
            }
            return true;
        }
        switch (_random.randi_range(0, 9)) {
            case 0: _shop->on_roll_shop(); return true;
            case 1: _shop->freeze(static_cast<int>(_random.randi_range(0, _shop->shop_tile_count() - 1))); return true;
            case 2: _shop->on_buy_slot(); return true;
            case 3: _shop->sell_character(static_cast<int>(_random.randi_range(0, Shop::SQUAD_SLOTS - 1))); return true;
            case 4: _shop->items().freeze_item(0); return true;
            case 5: return _end_turn();
            default: {
                // Buy or merge: an offer onto a random squad place.
                const int from = static_cast<int>(_random.randi_range(0, _shop->shop_tile_count() - 1));
                const GridPos to{static_cast<int>(_random.randi_range(0, 2)),
                                 static_cast<int>(_random.randi_range(0, 2))};
                _shop->drop_data(offer(from), squad(to));
                return true;
            }
        }
    }

    // The game closed and started again on the same folder, back into the saved shop.
    void restart() {
        _shop.reset();
        _run = std::make_unique<ShopRun>(_dir, test_support::game_content_set());
        _run->manager.run().load_last_run();
        ASSERT_NE(_run->manager.run().last_run(), nullptr);
        _run->manager.run().continue_from_game_state(_run->manager.run().last_run());
        _open_shop();
    }

    // The saved run as the main menu reads it.
    GameState::ParseResult read_back() {
        auto loaded = _run->files.load(Run::GAME_STATE_SAVE_PATH);
        EXPECT_TRUE(loaded.ok());
        GameState state;
        return state.from_dict(loaded.data, _run->manager);
    }

    int round() const { return _run->manager.run().counters().rounds.get(); }

private:
    void _open_shop() {
        _shop = _run->make_shop();
        _shop->enter();
    }

    bool _end_turn() {
        if (_shop->why_not_end_turn() != Shop::Refusal::NONE) return true;
        // No server: the opponent comes from the worker thread.
        while (!_shop->enemy_squad()) {
            _shop->process(0.0);
            if (!_shop->enemy_squad()) std::this_thread::sleep_for(std::chrono::microseconds(100));
        }
        _shop->end_turn_pressed();
        GameManager& game = _run->manager;
        if (!game.run().battle_data()) return true;
        const Battle::Data& battle = *game.run().battle_data();
        const Battle::State outcome = BattleResult::outcome_of(battle.get_result(), battle.should_switch_sides);
        const BattleResult::Report report = BattleResult::book(outcome, battle, {game});
        if (report.run_over()) return false;
        _shop.reset();
        _open_shop();
        return true;
    }

    const TempDir& _dir;
    engine::Random _random;
    std::unique_ptr<ShopRun> _run;
    std::unique_ptr<Shop> _shop;
};

TEST(ShopSavedRuns, EveryFileARunWritesReadsBack) {
    constexpr int SEEDS = 8;
    constexpr int STEPS = 160;
    constexpr int RESTART_EVERY = 23;
    int rounds = 0;
    for (uint64_t seed = 1; seed <= SEEDS; ++seed) {
        TempDir dir;
        RandomPlayer player(dir, seed);
        for (int i = 0; i < STEPS; ++i) {
            const std::string where = "seed " + std::to_string(seed) + ", step " + std::to_string(i);
            ASSERT_EQ(player.read_back(), GameState::ParseResult::SUCCESS) << where;
            if (!player.step(where)) break;
            if (i % RESTART_EVERY == RESTART_EVERY - 1) {
                ASSERT_EQ(player.read_back(), GameState::ParseResult::SUCCESS) << where;
                player.restart();
            }
        }
        rounds += player.round();
    }
    // The runs got past their first shops, so later rounds' files were read too.
    EXPECT_GT(rounds, 3 * SEEDS);
}

}  // namespace
}  // namespace game
