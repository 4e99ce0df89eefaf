#pragma once
// The game's achievements: their ids as the platforms know them (the desktop
// store uses the id itself, the mobile games services an id of their own,
// set with the build), and the conditions that earn them, kept in one place
// so that every piece of code that books an event asks the same rules.

#include <array>
#include <memory>
#include <string_view>
#include <vector>

#include "game/battle/action_player.h"
#include "game/run/battle_result.h"
#include "game/run/game_state.h"
#include "game/run/run_online.h"
#include "game/run/run_replay_bookings.h"

namespace game {

class BackgroundData;
class FrameData;

class Achievements {
public:
    static constexpr std::string_view FIRST_VICTORY = RunOnline::ACHIEVEMENT_FIRST_VICTORY;
    static constexpr std::string_view WIN_SURVIVAL = RunOnline::ACHIEVEMENT_WIN_SURVIVAL;
    static constexpr std::string_view WIN_RANKED_SURVIVAL = RunOnline::ACHIEVEMENT_WIN_RANKED_SURVIVAL;
    static constexpr std::string_view FIRST_BATTLE_WON = RunOnline::ACHIEVEMENT_FIRST_BATTLE_WON;
    static constexpr std::string_view COMPLETE_TUTORIALS = "ACH_COMPLETE_TUTORIALS";
    static constexpr std::string_view UNLOCK_DECKS = "ACH_UNLOCK_DECKS";
    static constexpr std::string_view UNLOCK_RANKED = "ACH_UNLOCK_RANKED";
    static constexpr std::string_view COLLECT_FRAMES = "ACH_COLLECT_FRAMES";
    static constexpr std::string_view COLLECT_ARENAS = "ACH_COLLECT_ARENAS";
    static constexpr std::string_view UNLOCK_ALL_HEROES = "ACH_UNLOCK_ALL_HEROES";
    static constexpr std::string_view WIN_WITH_ONLY_6 = RunOnline::ACHIEVEMENT_WIN_WITH_ONLY_6;
    static constexpr std::string_view WIN_WITH_ONLY_3 = RunOnline::ACHIEVEMENT_WIN_WITH_ONLY_3;
    static constexpr std::string_view WIN_NO_ITEMS = RunOnline::ACHIEVEMENT_WIN_NO_ITEMS;
    // Never set by the game: the store may unlock it from the statistic.
    static constexpr std::string_view LEVEL_3_LEGENDARIES = "ACH_LEVEL_3_LEGENDARIES";
    static constexpr std::string_view WIN_RANKED = RunOnline::ACHIEVEMENT_WIN_RANKED;
    static constexpr std::string_view GET_PERFECT_RUN = RunOnline::ACHIEVEMENT_GET_PERFECT_RUN;
    static constexpr std::string_view WIN_WITH_SLOT_LIMIT = RunOnline::ACHIEVEMENT_WIN_WITH_SLOT_LIMIT;
    static constexpr std::string_view WIN_NO_LEGENDARIES = RunOnline::ACHIEVEMENT_WIN_NO_LEGENDARIES;
    static constexpr std::string_view WIN_NO_EPICS = RunOnline::ACHIEVEMENT_WIN_NO_EPICS;
    static constexpr std::string_view GET_FLAWLESS_RUN = RunOnline::ACHIEVEMENT_GET_FLAWLESS_RUN;
    static constexpr std::string_view TEAMKILL = RunOnline::ACHIEVEMENT_TEAMKILL;
    static constexpr std::string_view SPAWN_BUNNY = RunOnline::ACHIEVEMENT_SPAWN_BUNNY;
    static constexpr std::string_view POISON_OVERLOAD = RunOnline::ACHIEVEMENT_POISON_OVERLOAD;
    static constexpr std::string_view GENERATE_COIN = RunOnline::ACHIEVEMENT_GENERATE_COIN;
    static constexpr std::string_view THORNS_DAMAGE = RunOnline::ACHIEVEMENT_THORNS_DAMAGE;
    static constexpr std::string_view BUY_ALL_HEROES = RunOnline::ACHIEVEMENT_BUY_ALL_HEROES;
    static constexpr std::string_view FREEZE = RunOnline::ACHIEVEMENT_FREEZE;

    static constexpr int COUNT = 27;
    // Every id, in the order the profile completes its table.
    static const std::array<std::string_view, COUNT> ALL;

    // Thresholds of the conditions counted during a run or a replay.
    static constexpr int WIN_WITH_ONLY_6_HEROES = 6;
    static constexpr int WIN_WITH_ONLY_3_HEROES = 3;
    static constexpr int WIN_WITH_SLOT_LIMIT_SLOTS = BattleResult::SLOT_LIMIT;
    static constexpr int POISON_OVERLOAD_AMOUNT = ActionPlayer::POISON_ACHIEVEMENT_AMOUNT;
    static constexpr int GENERATE_COIN_AMOUNT = GameState::GENERATE_COIN_AMOUNT;
    static constexpr int THORNS_DAMAGE_AMOUNT = ActionPlayer::THORNS_ACHIEVEMENT_DAMAGE;
    static constexpr int FREEZE_AMOUNT = RunReplayBookings::FREEZE_ACHIEVEMENT_COUNT;

    static bool is_known(std::string_view id);
    // The achievement's id on the mobile games services; empty for an unknown id.
    static std::string_view get_google_achievement_id(std::string_view id);

    // How a battle ended, as the battle result books it.
    struct BattleOutcome {
        bool battle_won = false;
        bool custom_lobby = false;
        // The wins reached the goal outside survival.
        bool run_won = false;
        // The last survival round was played.
        bool survival_won = false;
        bool ranked = false;
        bool perfect = false;
        bool flawless = false;
        bool bought_any_items = false;
        bool bought_legendary_heroes = false;
        bool bought_epic_or_legendary_heroes = false;
        bool bunnies_every_round = false;
        int slots_total = 1;
        // Heroes of the player's squad in this battle.
        int squad_size = 0;
    };
    // The achievements a battle's outcome earns, in the order they are set.
    static std::vector<std::string_view> for_battle(const BattleOutcome& outcome);

    // The profile's markers from when the last run began, and its values now,
    // as the main menu compares them after a run.
    struct UnlockProgress {
        bool full_game = true;
        int level_before_run = 1;
        int level = 1;
        int highest_elo_before_run = 0;
        int elo = 0;
    };
    // The achievements for what the run unlocked: the custom decks and ranked
    // levels passed, and a new frame or arena once the "knight" frame's rating
    // or the "coral_reef" arena's level is reached.
    static std::vector<std::string_view> for_unlocks(
        const UnlockProgress& progress, const std::vector<std::shared_ptr<const FrameData>>& frames,
        const std::vector<std::shared_ptr<const BackgroundData>>& backgrounds);

    // Conditions met by counts that grow during a run or a replay.
    static bool earns_freeze(int enemies_frozen) { return enemies_frozen >= FREEZE_AMOUNT; }
    static bool earns_generate_coin(int additional_coins) { return additional_coins >= GENERATE_COIN_AMOUNT; }
    static bool earns_thorns_damage(int damage) { return damage >= THORNS_DAMAGE_AMOUNT; }
    static bool earns_poison_overload(int poison_on_enemy) { return poison_on_enemy >= POISON_OVERLOAD_AMOUNT; }
};

}  // namespace game
