#pragma once
// The result of a replayed battle, booked into the run and the player's
// profile: rounds, coins with income, wins, lives and the losing streak, the
// protection relic, survival, experience, rating, statistics and
// achievements, and the end of the run. The battle scene asks for it once no
// record is left and shows the returned report on the result screen.

#include <optional>
#include <string>
#include <vector>

#include "game/battle/battle.h"
#include "game/run/sound_effects.h"

namespace game {

class GameManager;
class RunStatistics;
class RunOnline;

class BattleResult {
public:
    // Survival stake factors by wins in all, from the first survival win (11 wins) on.
    static constexpr int PERFECT_EXP_FACTOR = 2;
    static constexpr int SURVIVAL_EXP_FACTOR = 3;
    // A run won with at most this many hero slots earns its achievement.
    static constexpr int SLOT_LIMIT = 7;

    // What the result screen shows. Texts are untranslated.
    struct Report {
        Battle::State outcome = Battle::State::DRAW;
        // False when the battle had been booked before (a run continued from its result screen).
        bool booked = false;
        // "Draw", "You won", "You lost", and at the end of a run "You won the run!" or "Game over!".
        std::string result_text;
        // In the order they play.
        std::vector<SoundEffects::Name> sounds;
        // The protection relic kept the life of this lost battle and is now spent.
        bool protection_used = false;

        bool survival_won = false;
        bool run_won = false;
        bool game_over = false;
        bool run_over() const { return survival_won || run_won || game_over; }

        // Panels; a custom lobby shows only the lives.
        bool show_wins = true;
        bool show_shop_button = false;
        bool show_survival_panel = false;
        bool show_run_over = false;
        int survival_rounds_left = 0;
        // The player's squad and, in ranked runs, the rating panel at the end of a run.
        bool show_final_squad = false;
        bool show_rating_panel = false;

        bool is_perfect_run = false;
        bool is_flawless_run = false;
        // Experience granted now; 0 when none (already earned in this run).
        int exp_gained = 0;
        // The flying experience icons and the points each shows (3 flawless, 2 perfect, 1).
        int exp_icons = 0;
        int exp_per_icon = 1;
        // The rating change as the mark-up shows it ("+2 {MMR}"); empty when none is shown.
        std::string rating_text;
        std::optional<int> rating_change;

        bool offer_survival = false;
        // The celebration: perfect run, flawless survival, or a plain won run.
        bool perfect_run_display = false;
        bool flawless_run_display = false;
        bool run_won_display = false;
        // The trade-fair edition's continue button replaces the run-over area.
        bool show_continue_button = false;
        // The full-game-features screen: now, or when the player leaves for the main menu (demo builds).
        bool show_full_game_features_now = false;
        bool show_full_game_features_on_leave = false;
    };

    struct Services {
        GameManager& game;
        RunOnline* online = nullptr;
        RunStatistics* platform = nullptr;
    };

    // The outcome the last record's data gives, seen from the player.
    static Battle::State outcome_of(int64_t battle_result, bool should_switch_sides);
    // "Draw", "You won" or "You lost", and the sound that tells it.
    static std::string result_text(Battle::State outcome);
    static SoundEffects::Name result_sound(Battle::State outcome);

    // Books the outcome of `battle` into the run in play and reports what to show. A battle whose
    // player squad is of an earlier round than the run was booked before: it is reported, not booked.
    static Report book(Battle::State outcome, const Battle::Data& battle, const Services& services);

    // The rating text: the change, a blank and the rating's mark-up word.
    static std::string rating_text(int change, bool always_signed);
};

}  // namespace game
