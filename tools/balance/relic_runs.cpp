/*
 * Plays whole runs through a headless shop and tallies their battles. For each round
 * play_relic_runs builds a fresh shop, settles the relic choice, then calls shop_once until it
 * returns false or the step limit is reached, with answer_rewards closing reward choices in
 * between. Ending the turn yields the battle, whose result is counted and then booked into the run
 * held by the game manager. That run is shared state, restarted for each simulated run, so two
 * calls on one GameManager must not overlap.
 */
#include "relic_runs.h"

#include <algorithm>
#include <vector>

#include "game/battle/stats_per_round.h"
#include "game/run/battle_result.h"
#include "game/run/game_action_environment.h"
#include "game/run/run_replay_bookings.h"
#include "game/shop/headless_shop_presenter.h"
#include "game/shop/level_up_rewards_ui.h"
#include "game/shop/relic_choice.h"
#include "game/shop/shop.h"
#include "game/shop/shop_items.h"
#include "game/shop/shop_replay.h"

namespace balance {

namespace {

using game::Shop;
using game::ShopCharacterSlot;

constexpr int LAST_ROUND = 12;
constexpr int ROLLS_PER_ROUND = 3;
// Squad cells in the order the policy fills them: the front column first.
constexpr game::GridPos CELLS[] = {{0, 0}, {0, 1}, {0, 2}, {1, 0}, {1, 1}, {1, 2}, {2, 0}, {2, 1}, {2, 2}};

Shop::SlotRef squad_ref(game::GridPos pos) {
    return {ShopCharacterSlot::GAME_CHARACTER, Shop::squad_slot_index(pos)};
}
Shop::SlotRef offer_ref(int index) {
    return {ShopCharacterSlot::SHOP_CHARACTER, index};
}

// An open reward choice takes its first card, on the first hero that may have it.
void answer_rewards(Shop& shop) {
    auto& rewards = shop.level_up_rewards();
    // A card may need a hero as well, so one reward can take two passes: press the card, then pick
    // the hero. The guard of 8 ends the loop even if rewards stay open.
    for (int guard = 0; rewards.is_open() && guard < 8; ++guard) {
        if (!rewards.choosing_character()) {
            rewards.reward_button_pressed(0);
            continue;
        }
        bool taken = false;
        for (int i = 0; i < Shop::SQUAD_SLOTS && !taken; ++i) taken = rewards.character_chosen(i);
        // No squad slot accepted the card, so the choice is aborted; otherwise the next passes
        // would try the same slots again.
        if (!taken) rewards.abort();
    }
}

// One purchase, merge, slot, item or reroll; false when the policy has nothing left to do.
bool shop_once(Shop& shop, game::GameManager& game, int& rolls) {
    const int coins = game.run().counters().coins.get();
    const auto& offers = shop.offer_slots();
    // A merge first, then the dearest offer that fits.
    for (int pass = 0; pass < 2; ++pass) {
        int best = -1;
        game::GridPos where{-1, -1};
        for (int i = 0; i < static_cast<int>(offers.size()); ++i) {
            const auto& hero = offers[static_cast<size_t>(i)].character;
            if (!hero || hero->get_cost() > coins) continue;
            for (const game::GridPos cell : CELLS) {
                const auto& held = shop.get_squad_slot(cell).character;
                const bool fits =
                    pass == 0
                        ? held && held->data->type == hero->data->type && held->get_level() < held->data->max_level
                        : !held && game.run().counters().slots_used.get() < game.run().counters().slots_total.get();
                if (!fits) continue;
                // The comparison is strict, so equal costs keep the earlier offer: costs 2, 3, 3
                // choose index 1.
                if (best < 0 || hero->get_cost() > offers[static_cast<size_t>(best)].character->get_cost()) {
                    best = i;
                    where = cell;
                }
                // Only the first fitting cell counts, so a new hero goes to the front column while
                // it has room.
                break;
            }
        }
        if (best >= 0) {
            const auto result = shop.drop_data(offer_ref(best), squad_ref(where));
            // Any other result returns false, which makes the caller stop shopping for this round.
            return result == Shop::DropResult::MERGED || result == Shop::DropResult::BOUGHT;
        }
    }
    // A slot is bought only when all are in use, and only if at least one coin is left after
    // paying.
    if (game.run().counters().slots_used.get() >= game.run().counters().slots_total.get() &&
        coins >= Shop::SLOT_COST + 1 && shop.on_buy_slot())
        return true;
    const auto heroes = shop.get_current_characters();
    for (int place = 0; place < shop.items().place_count() && !heroes.empty(); ++place) {
        const auto item = shop.items().item(place);
        if (!item || item->get_prize() > coins) continue;
        for (int i = 0; i < Shop::SQUAD_SLOTS; ++i) {
            if (!shop.squad_slots()[static_cast<size_t>(i)].character) continue;
            // The item is pressed anew for each hero tried, and the first hero accepted ends the
            // step.
            shop.items().shop_item_pressed(place);
            if (shop.items().character_chosen(i)) return true;
        }
    }
    // Rerolling comes last, when no step above succeeded. Free rerolls count towards the limit of
    // 3 per round as well.
    if (rolls < ROLLS_PER_ROUND && (coins >= Shop::ROLL_COST || game.run().counters().free_rerolls.get() > 0) &&
        shop.on_roll_shop()) {
        ++rolls;
        return true;
    }
    return false;
}

}  // namespace

RelicRuns play_relic_runs(game::GameManager& game, const game::Deck& deck,
                          const std::shared_ptr<const game::RelicData>& relic, int runs, uint64_t seed) {
    RelicRuns tally;
    for (int run = 0; run < runs; ++run) {
        engine::Random random(seed + static_cast<uint64_t>(run));
        // Opponents draw from their own generator, so extra rerolls in one arm do not shift its
        // sequence. Seed 1, run 2 gives 3 for the shop and 7921 here.
        engine::Random enemies(seed * 7919 + static_cast<uint64_t>(run));
        game.run().start_new_game(1);
        game.run().use_deck(deck);
        game.run().set_should_upload(false);
        game::StatsPerRound stats;
        game::GameActionEnvironment environment(game, nullptr, stats);
        game::RunReplayBookings bookings(game, nullptr);
        game::HeadlessShopPresenter presenter;
        game::InOrderReplay replay;
        ++tally.runs;
        for (int round = 1; round <= LAST_ROUND; ++round) {
            presenter.log.clear();
            presenter.popups.clear();
            Shop::Services services{game, random, presenter, replay};
            services.environment = &environment;
            services.stats_per_round = &stats;
            services.bookings = &bookings;
            services.unspent_resources_warning = false;
            Shop shop(services);
            shop.enter();
            if (shop.relics().is_open()) {
                if (relic && round == 2) {
                    shop.relics().take_relic(relic);
                } else {
                    shop.relics().skip();
                }
            }
            answer_rewards(shop);
            int rolls = 0;
            for (int step = 0; step < 40 && shop_once(shop, game, rolls); ++step) answer_rewards(shop);
            answer_rewards(shop);
            shop.set_enemy_squad(game.create_squad_for_round(game.run().counters().rounds.get(), deck, enemies));
            shop.end_turn_pressed();
            // Without battle data there is nothing to count, so the run ends here and keeps its
            // earlier battles in the tally.
            if (!game.run().battle_data()) break;
            const auto outcome = game::BattleResult::outcome_of(game.run().battle_data()->get_result(), false);
            ++tally.battles;
            if (outcome == game::Battle::State::LEFT_WON) tally.wins += 1.0;
            if (outcome == game::Battle::State::DRAW) tally.wins += 0.5;
            const auto report = game::BattleResult::book(outcome, *game.run().battle_data(), {game});
            // Cleared only after book has read it, and before the next round, whose check for
            // battle data would otherwise take this battle for a new one.
            game.run().set_battle_data(std::nullopt);
            if (report.run_over()) break;
        }
    }
    return tally;
}

}  // namespace balance
