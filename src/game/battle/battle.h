#pragma once
// The rules side of one battle: fighting two squads to a result, and the
// record of a resolved battle with its saved dictionary form. The battle
// scene replays such a record.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/random.h"
#include "game/data/character.h"
#include "game/data/squad.h"
#include "game/resolver/action.h"
#include "game/resolver/event_resolver.h"

namespace game {

class EffectActionEnvironment;

class Battle {
public:
    // Row-0 activations before the poison cloud; the scene counts down the same.
    static constexpr int TIME_UNTIL_POISON_CLOUD = EventResolver::TIME_UNTIL_POISON_CLOUD;
    // The only file a battle is saved to (see BattleFile).
    static constexpr std::string_view BATTLE_DATA_PATH = "last_battle.save";

    // How far a battle is; an outcome is one of the last three, seen from the player.
    enum class State : int { START = 0, RUNNING = 1, DRAW = 2, LEFT_WON = 3, RIGHT_WON = 4 };

    // One resolved battle.
    struct Data {
        // Copies made before the resolution.
        Squad initial_left_squad;
        Squad initial_right_squad;
        // Left heroes, right heroes, then every summon, as the resolution left them.
        std::vector<std::shared_ptr<Character>> all_chars;
        // Ends with BATTLE_RESULT, whose data is the result.
        std::vector<Action> actions;
        // One per hero of all_chars: attack, ranged and thorns damage together.
        std::vector<int64_t> damage_dealt_total;
        // The player's own squad is the right one; the display mirrors the sides.
        bool should_switch_sides = false;
        // Not saved: the resolution hit a safety limit and the battle was called a draw.
        bool was_aborted = false;
        // Not saved: heroes of each side killed in the round once the battle is over, the round's
        // earlier deaths (from the environment) included; the caller stores them in the round's
        // statistics.
        int left_side_deaths = 0;
        int right_side_deaths = 0;

        // The right squad, or the left one when the sides are switched.
        const Squad& get_opponent_squad() const {
            return should_switch_sides ? initial_left_squad : initial_right_squad;
        }
        // 1 left won, -1 right won, 0 draw: the data of the closing BATTLE_RESULT; 0 without one.
        int64_t get_result() const;
        // The hero of all_chars[index] as the replay starts it: a squad's hero as it entered the
        // battle, a summon as the resolution made it (shown only when it is summoned).
        const Character& hero_at_start(size_t index) const;
        bool is_summon(size_t index) const {
            return index >= initial_left_squad.chars.size() + initial_right_squad.chars.size();
        }
        // Whether the hero of all_chars[index] is shown on the left.
        bool is_displayed_left(size_t index) const;
    };

    // Fights the squads' very heroes (so permanent changes stay on them), left squad first.
    // game_round is the run's round, which decides whether an effect copy is fresh.
    // environment answers the effect actions and gives the definitions of summoned heroes
    // (without it summons fail).
    static Data resolve_battle(Squad& left_squad, Squad& right_squad, engine::Random& random, int game_round,
                               EffectActionEnvironment* environment = nullptr);
    // The same on the caller's resolver, which draws from its own generator. A caller that fights
    // battle after battle keeps one resolver, whose lists then stop growing; the results are
    // those of a fresh one.
    static Data resolve_battle(Squad& left_squad, Squad& right_squad, EventResolver& resolver, int game_round,
                               EffectActionEnvironment* environment = nullptr);

    // Whether a record's payload can be shown: cells and rows on the board, known stack and damage kinds.
    static bool can_show(const Action& action);

    // Saved form, keys in the order written.
    static nlohmann::ordered_json data_to_dict(const Data& data);
    // None (with a logged line) for a dictionary that does not make a replayable battle: a
    // squad that cannot fight, an unusable hero, an action that does not fit, a list that
    // does not end with the result, a damage list of the wrong length.
    static std::optional<Data> dict_to_data(const nlohmann::json& dict, const Squad::DefinitionLookup& lookup);
};

}  // namespace game
