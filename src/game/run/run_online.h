#pragma once
// What a run needs of the player's profile, the platform's achievements and
// the online lobby. The online services provide it.

#include <cstdint>
#include <string_view>

namespace game {

class Squad;

class RunOnline {
public:
    static constexpr std::string_view TROPHIES_WON = "trophies_won";
    static constexpr std::string_view RUNS_PLAYED = "runs_played";
    static constexpr std::string_view RUNS_WON = "runs_won";
    static constexpr std::string_view PERFECT_RUNS = "perfect_runs";
    static constexpr std::string_view SURVIVALS_WON = "survivals_won";
    static constexpr std::string_view FLAWLESS_RUNS = "flawless_runs";
    // Achievement ids as the platforms know them.
    static constexpr std::string_view ACHIEVEMENT_BUY_ALL_HEROES = "ACH_BUY_ALL_HEROES";
    static constexpr std::string_view ACHIEVEMENT_GENERATE_COIN = "ACH_GENERATE_COIN";
    static constexpr std::string_view ACHIEVEMENT_FREEZE = "ACH_FREEZE";
    static constexpr std::string_view ACHIEVEMENT_THORNS_DAMAGE = "ACH_THORNS_DAMAGE";
    static constexpr std::string_view ACHIEVEMENT_POISON_OVERLOAD = "ACH_POISON_OVERLOAD";
    static constexpr std::string_view ACHIEVEMENT_TEAMKILL = "ACH_TEAMKILL";
    static constexpr std::string_view ACHIEVEMENT_FIRST_BATTLE_WON = "ACH_FIRST_BATTLE_WON";
    static constexpr std::string_view ACHIEVEMENT_FIRST_VICTORY = "ACH_FIRST_VICTORY";
    static constexpr std::string_view ACHIEVEMENT_WIN_RANKED = "ACH_WIN_RANKED";
    static constexpr std::string_view ACHIEVEMENT_GET_PERFECT_RUN = "ACH_GET_PERFECT_RUN";
    static constexpr std::string_view ACHIEVEMENT_WIN_NO_ITEMS = "ACH_WIN_NO_ITEMS";
    static constexpr std::string_view ACHIEVEMENT_WIN_WITH_SLOT_LIMIT = "ACH_WIN_WITH_SLOT_LIMIT";
    static constexpr std::string_view ACHIEVEMENT_WIN_NO_LEGENDARIES = "ACH_WIN_NO_LEGENDARIES";
    static constexpr std::string_view ACHIEVEMENT_WIN_NO_EPICS = "ACH_WIN_NO_EPICS";
    static constexpr std::string_view ACHIEVEMENT_SPAWN_BUNNY = "ACH_SPAWN_BUNNY";
    static constexpr std::string_view ACHIEVEMENT_WIN_WITH_ONLY_6 = "ACH_WIN_WITH_ONLY_6";
    static constexpr std::string_view ACHIEVEMENT_WIN_WITH_ONLY_3 = "ACH_WIN_WITH_ONLY_3";
    static constexpr std::string_view ACHIEVEMENT_WIN_SURVIVAL = "ACH_WIN_SURVIVAL";
    static constexpr std::string_view ACHIEVEMENT_WIN_RANKED_SURVIVAL = "ACH_WIN_RANKED_SURVIVAL";
    static constexpr std::string_view ACHIEVEMENT_GET_FLAWLESS_RUN = "ACH_GET_FLAWLESS_RUN";

    virtual ~RunOnline() = default;

    // Adds one to a statistic of the player's profile.
    virtual void increase_player_stat(std::string_view key) = 0;
    virtual void set_achievement(std::string_view name) = 0;
    // The owner's identity on the player's squad: name, level, cosmetics, and
    // the rating when `ranked`.
    virtual void fill_player(Squad& squad, bool ranked) const = 0;
    // The lives a lobby run starts with.
    virtual int lobby_start_lives() const = 0;

    // What the result of a battle books beyond the run:
    // experience for the profile (the heads-up display's bar follows later);
    virtual void add_exp(int amount) = 0;
    // a rating change: added to the profile's rating, sent to the game server, the profile saved;
    virtual void change_elo(int change) = 0;
    // the hall-of-fame post of a perfect or flawless run, when the settings allow it (nothing for id -1);
    virtual void post_win_to_discord(int64_t squad_id) = 0;
    // the platform's happy moment of a won run or survival.
    virtual void happy_time() = 0;
};

}  // namespace game
