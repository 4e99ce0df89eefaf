#pragma once
// What a run needs of the player's profile, the platform's achievements and
// the online lobby. The online services provide it.

#include <string_view>

namespace game {

class Squad;

class RunOnline {
public:
    static constexpr std::string_view TROPHIES_WON = "trophies_won";
    static constexpr std::string_view RUNS_PLAYED = "runs_played";
    // Achievement ids as the platforms know them.
    static constexpr std::string_view ACHIEVEMENT_BUY_ALL_HEROES = "ACH_BUY_ALL_HEROES";
    static constexpr std::string_view ACHIEVEMENT_GENERATE_COIN = "ACH_GENERATE_COIN";
    static constexpr std::string_view ACHIEVEMENT_FREEZE = "ACH_FREEZE";
    static constexpr std::string_view ACHIEVEMENT_THORNS_DAMAGE = "ACH_THORNS_DAMAGE";

    virtual ~RunOnline() = default;

    // Adds one to a statistic of the player's profile.
    virtual void increase_player_stat(std::string_view key) = 0;
    virtual void set_achievement(std::string_view name) = 0;
    // The owner's identity on the player's squad: name, level, cosmetics, and
    // the rating when `ranked`.
    virtual void fill_player(Squad& squad, bool ranked) const = 0;
    // The lives a lobby run starts with.
    virtual int lobby_start_lives() const = 0;
};

}  // namespace game
