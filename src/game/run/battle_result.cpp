/*
 * Turns the outcome of a finished battle into changes of the run and a report for the result
 * screen. The outcome is the sign of the battle's number, seen from the player; book() then works
 * in a fixed order: counters, end-of-run tests on the new counters, experience and rating,
 * deletion of a finished run, celebrations, and last the saving of a run that goes on. One flag,
 * fixed before the round counter moves, gates these writes, so a second call for the same battle
 * fills in a report but books nothing.
 */
#include "game/run/battle_result.h"

#include <cmath>

#include "engine/core/assert.h"
#include "game/run/game_manager.h"
#include "game/run/run_online.h"
#include "game/run/run_statistics.h"

namespace game {

namespace {

// Returns a pointer into the vector itself, so the caller can spend the relic in place; it holds
// only while the vector is not resized. Relics without data are passed over.
Relic* find_relic(std::vector<Relic>& relics, Relics::Type type) {
    for (Relic& relic : relics) {
        if (relic.data && relic.data->type == type) return &relic;
    }
    return nullptr;
}

// The stake factor of a won survival by the wins of the whole run; 0 for any other count.
double survival_factor(int wins) {
    switch (wins) {
        case 11: return GameManager::FIRST_SURVIVAL_WIN;
        case 12: return GameManager::SECOND_SURVIVAL_WIN;
        case 13: return GameManager::THIRD_SURVIVAL_WIN;
        case 14: return GameManager::FOURTH_SURVIVAL_WIN;
        case 15: return GameManager::FIFTH_SURVIVAL_WIN;
        default: return 0.0;
    }
}

}  // namespace

// Every state but the two wins reads as a draw, here and in result_sound, so both must be changed
// together when an outcome is added.
std::string BattleResult::result_text(Battle::State outcome) {
    if (outcome == Battle::State::LEFT_WON) return "You won";
    if (outcome == Battle::State::RIGHT_WON) return "You lost";
    return "Draw";
}

SoundEffects::Name BattleResult::result_sound(Battle::State outcome) {
    if (outcome == Battle::State::LEFT_WON) return SoundEffects::BATTLE_WIN;
    if (outcome == Battle::State::RIGHT_WON) return SoundEffects::BATTLE_LOST;
    return SoundEffects::BATTLE_DRAW;
}

// The sign is first read for the left side, then mirrored when the player fought on the right: -1
// with switched sides is RIGHT_WON first and LEFT_WON in the end. A draw is the same from both
// sides.
Battle::State BattleResult::outcome_of(int64_t battle_result, bool should_switch_sides) {
    Battle::State outcome = battle_result > 0   ? Battle::State::LEFT_WON
                            : battle_result < 0 ? Battle::State::RIGHT_WON
                                                : Battle::State::DRAW;
    if (should_switch_sides && outcome == Battle::State::LEFT_WON) return Battle::State::RIGHT_WON;
    if (should_switch_sides && outcome == Battle::State::RIGHT_WON) return Battle::State::LEFT_WON;
    return outcome;
}

std::string BattleResult::rating_text(int change, bool always_signed) {
    // std::to_string writes the minus itself, so only the plus is added: 2 gives "+2 {MMR}", -3
    // gives "-3 {MMR}", and 0 gives "+0 {MMR}" or "0 {MMR}" by always_signed.
    const std::string number =
        change > 0 || (always_signed && change == 0) ? "+" + std::to_string(change) : std::to_string(change);
    return number + " {MMR}";
}

BattleResult::Report BattleResult::book(Battle::State outcome, const Battle::Data& battle, const Services& services) {
    ENGINE_ASSERT(
        outcome == Battle::State::DRAW || outcome == Battle::State::LEFT_WON || outcome == Battle::State::RIGHT_WON,
        "an outcome is a draw, a win or a loss");
    GameManager& game = services.game;
    ENGINE_ASSERT(game.run().state() != nullptr, "a run is in play");
    Report report;
    report.outcome = outcome;
    if (!game.run().state()) return report;
    GameState& run = *game.run()._edit();
    RunOnline* online = services.online;
    RunStatistics* platform = services.platform;
    RunCounters& counters = game.run().counters();
    const Squad& own_squad = battle.should_switch_sides ? battle.initial_right_squad : battle.initial_left_squad;
    // Booking writes the next round into the run; a battle of an earlier round is shown again only.
    const bool book = own_squad.game_round >= counters.rounds.get();
    // With squad and run both in round 5 the battle is booked and the run moves to round 6; shown
    // again, 5 >= 6 fails. The flag must therefore be taken before the rounds change below.
    report.booked = book;
    const bool won = outcome == Battle::State::LEFT_WON;
    // This helper and the next do nothing for a battle booked before or without an online service,
    // so the calls below need no test of their own.
    auto achieve = [&](std::string_view id) {
        if (book && online) online->set_achievement(id);
    };
    auto count = [&](std::string_view profile_stat) {
        if (book && online) online->increase_player_stat(profile_stat);
    };

    // Round, coins, and the battle's outcome.
    Relic* protection = find_relic(game.run()._relics, Relics::PROTECTION);
    if (book) {
        if (run.is_survival) counters.survival_rounds.change_by(1);
        counters.rounds.change_by(1);
        counters.coins.change_by(GameManager::COINS_PER_ROUND + run.additional_income);
    }
    report.result_text = result_text(outcome);
    report.sounds.push_back(result_sound(outcome));
    if (outcome == Battle::State::DRAW) {
        if (book) run.losing_streak = 0;
    } else if (won) {
        if (book) {
            counters.wins.change_by(1);
            run.losing_streak = 0;
        }
        achieve(RunOnline::ACHIEVEMENT_FIRST_BATTLE_WON);
    } else {  // lost
        if (book) {
            // The protection relic keeps the life, and is spent by it here, before anything reads it.
            if (protection && protection->amount > 0) {
                protection->amount = 0;
                report.protection_used = true;
            } else {
                counters.lives.change_by(-1);
            }
            // The streak grows even when the relic kept the life.
            ++run.losing_streak;
        }
    }

    // Read after the booking, since the tests below must see this battle's win, lost life and
    // round.
    const int wins = counters.wins.get();
    const int lives = counters.lives.get();
    const int survival_rounds = counters.survival_rounds.get();
    report.survival_won = run.is_survival && survival_rounds >= game.MAX_SURVIVAL_ROUNDS;
    // Wins go on counting in survival, so reaching MAX_WINS ends only a run that is not in
    // survival yet.
    report.run_won = !run.is_survival && wins == game.MAX_WINS;
    report.game_over = lives == 0;
    const bool over = report.run_over();

    // A custom lobby ends here with its counters booked and its text and sounds set; it gets no
    // experience, rating, run celebration or saving from the steps below.
    if (run.is_custom_lobby()) {
        report.show_wins = false;
        return report;
    }
    report.show_shop_button = !over;
    report.show_survival_panel = run.is_survival && !report.survival_won;
    report.show_run_over = over;
    report.survival_rounds_left = game.MAX_SURVIVAL_ROUNDS - survival_rounds;

    const bool vandrel = game.features().has("vandrel");
    if (over) {
        report.show_final_squad = true;
        report.show_rating_panel = run.is_ranked();
        // A spent protection relic (amount 0) or the round-three health kit spoil a perfect run.
        const bool unspoilt =
            lives >= GameManager::MAX_LIVES && !(protection && protection->amount == 0) && !run.received_health_kit;
        report.is_perfect_run = unspoilt && report.run_won;
        report.is_flawless_run = unspoilt && report.survival_won;

        const int survival_wins = wins - game.MAX_WINS;
        report.exp_icons = run.is_survival ? survival_wins : wins;
        report.exp_per_icon = report.is_flawless_run ? 3 : report.is_perfect_run ? 2 : 1;
        // exp_earned is set with the grant, so a later battle of the run grants nothing while it
        // stays set. An ordinary lost run gives one point per win, a perfect one two. With 4
        // survival wins, a game over gives 4 and a won survival 3 * 4 = 12.
        if (!run.exp_earned && book) {
            int exp = wins;
            if (report.run_won) {
                exp = report.is_perfect_run ? PERFECT_EXP_FACTOR * wins : wins;
            } else if (run.is_survival) {
                exp = report.game_over ? survival_wins : SURVIVAL_EXP_FACTOR * survival_wins;
            }
            run.exp_earned = true;
            report.exp_gained = exp;
            if (online) online->add_exp(exp);
        }

        if (vandrel) {
            report.show_run_over = false;
            report.show_continue_button = true;
        }

        if (run.is_ranked() && !report.run_won) {
            int change = 0;
            if (report.survival_won) {
                change = static_cast<int>(std::floor(run.survival_elo * survival_factor(wins)));
                report.rating_text = rating_text(change, true);
            } else if (!run.is_survival) {
                // As many wins as MAX_LIVES leave the rating where it was; one fewer costs a point
                // (-1), one more earns one (+1).
                change = wins - GameManager::MAX_LIVES;
                report.rating_text = rating_text(change, false);
            } else {
                report.rating_text = rating_text(0, false);
            }
            report.rating_change = change;
            if (book && online) online->change_elo(change);
        }
    }

    // A won ordinary run is not deleted, because it may go on into survival.
    const bool run_deleted = report.survival_won || report.game_over;
    if (run_deleted && book) game.run().delete_saved_run();

    // A spotless run has its own sound, statistic, achievement, hall-of-fame post and display;
    // any other won run the plain one.
    auto celebrate = [&](bool spotless, SoundEffects::Name sound, std::string_view statistic,
                         std::string_view achievement, bool& display) {
        if (!spotless) {
            report.result_text = "You won the run!";
            report.run_won_display = true;
            report.sounds.push_back(SoundEffects::RUN_WON);
            return;
        }
        report.sounds.push_back(sound);
        count(statistic);
        achieve(achievement);
        if (book && online) online->post_win_to_discord(own_squad.id);
        display = true;
    };
    if (report.run_won) {
        report.offer_survival = true;
        if (book && online) online->happy_time();
        count(RunOnline::RUNS_WON);
        if (book && platform) platform->increment_stat(RunStatistics::STAT_RUNS_WON);
        achieve(RunOnline::ACHIEVEMENT_FIRST_VICTORY);
        if (run.is_ranked()) achieve(RunOnline::ACHIEVEMENT_WIN_RANKED);
        celebrate(report.is_perfect_run, SoundEffects::PERFECT_RUN, RunOnline::PERFECT_RUNS,
                  RunOnline::ACHIEVEMENT_GET_PERFECT_RUN, report.perfect_run_display);
        if (!run.bought_any_items) achieve(RunOnline::ACHIEVEMENT_WIN_NO_ITEMS);
        if (counters.slots_total.get() <= SLOT_LIMIT) achieve(RunOnline::ACHIEVEMENT_WIN_WITH_SLOT_LIMIT);
        if (!run.bought_legendary_heroes) achieve(RunOnline::ACHIEVEMENT_WIN_NO_LEGENDARIES);
        if (!run.bought_epic_or_legendary_heroes) achieve(RunOnline::ACHIEVEMENT_WIN_NO_EPICS);
        if (game.run().has_summoned_bunnies_every_round()) achieve(RunOnline::ACHIEVEMENT_SPAWN_BUNNY);
        // The limits are tested one by one, so a squad of 3 earns both achievements. The heroes
        // counted are those of the squad the battle started with.
        if (own_squad.chars.size() <= 6) achieve(RunOnline::ACHIEVEMENT_WIN_WITH_ONLY_6);
        if (own_squad.chars.size() <= 3) achieve(RunOnline::ACHIEVEMENT_WIN_WITH_ONLY_3);
    }
    if (report.survival_won) {
        count(RunOnline::SURVIVALS_WON);
        if (book && online) online->happy_time();
        achieve(RunOnline::ACHIEVEMENT_WIN_SURVIVAL);
        if (run.is_ranked()) achieve(RunOnline::ACHIEVEMENT_WIN_RANKED_SURVIVAL);
        celebrate(report.is_flawless_run, SoundEffects::FLAWLESS_RUN, RunOnline::FLAWLESS_RUNS,
                  RunOnline::ACHIEVEMENT_GET_FLAWLESS_RUN, report.flawless_run_display);
    }
    if (report.game_over) {
        // Set after the celebrations, so that this text wins over theirs.
        report.result_text = "Game over!";
        if (!run.is_survival && book && platform) platform->increment_stat(RunStatistics::STAT_RUNS_LOST);
    }

    // A run that goes on keeps what was booked, so that leaving now and continuing books nothing twice;
    // a finished run, once deleted, is never written again.
    if (!run_deleted && book) {
        game.run().update_game_state(run.chars, run.shop_chars, run.bench_chars, run.shop_items);
    }

    if (run_deleted) {
        report.show_full_game_features_now = !game.is_full_game();
    } else {
        // A run just won waits with this screen until the player leaves, since survival is still
        // on offer.
        report.show_full_game_features_on_leave = report.run_won && !game.is_full_game();
    }
    return report;
}

}  // namespace game
