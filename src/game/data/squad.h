#pragma once
// One player's team for one round with its owner's identity and progress:
// what is uploaded, fetched, exchanged in lobbies and fought.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/data/character.h"

namespace game {

class Squad {
public:
    // Most heroes a squad may hold: one per cell.
    static constexpr int MAX_CHARACTERS = GridPos::GRID_SIZE * GridPos::GRID_SIZE;

    // The definition of a hero type number; none when there is none to use.
    using DefinitionLookup = std::function<std::shared_ptr<const CharacterData>(int type)>;

    int64_t id = -1;
    int game_round = 1;
    int elo = -1;
    int wins = 0;
    int lives = 5;
    int64_t player_id = -1;
    std::string external_provider;
    std::string external_id;
    std::string player_name = "unnamed";
    int player_frame = 0;
    int player_banner_flair = 0;
    int player_name_color = 0;
    int player_avatar = 0;
    int player_level = 1;
    // Shared with their other holders (for the player's own squad, the shop's very heroes).
    std::vector<std::shared_ptr<Character>> chars;

    // Copy of every field with a clone of each hero, sharing no hero with this squad.
    Squad clone() const;

    // Dictionary form of saved battles, keys in the order written.
    nlohmann::ordered_json to_dict() const;
    // Reads a squad entering a battle: heroes put on the given side and marked in battle. A key of the
    // wrong type takes its default; heroes that cannot fight (more than 9, cells off the grid or shared,
    // experience outside 0..5, health or attack below 1, unknown stacks) refuse the whole squad.
    static std::optional<Squad> from_dict(const nlohmann::json& dict, bool is_left_side,
                                          const DefinitionLookup& lookup);

    // The wire form of uploads, downloads and lobby submissions: heroes as a list whose entries carry
    // the battle values, the stacks, the effect copy and each lasting value only where it differs.
    static nlohmann::ordered_json chars_to_wire(const std::vector<std::shared_ptr<Character>>& chars);
    static std::string chars_to_wire_text(const std::vector<std::shared_ptr<Character>>& chars);
    // Other players' heroes, on the right side, checked as a squad entering a battle is; none when
    // any hero cannot fight. An effect copy made before the round preceding current_round is dropped.
    static std::optional<std::vector<std::shared_ptr<Character>>> chars_from_wire(const nlohmann::json& list,
                                                                                  const DefinitionLookup& lookup,
                                                                                  int current_round);
    // A squad of the server's answer; "chars_json_text" that is not a JSON list counts as no heroes.
    static std::optional<Squad> from_wire(const nlohmann::json& dict, const DefinitionLookup& lookup,
                                          int current_round);
    // Why a hero from outside cannot be used: experience outside 0..5, charges below -1, or a
    // stack list (battle or permanent) with an amount below 1 or a type given twice; none when it can.
    static std::optional<std::string> hero_problem(const Character& character);
    // Why heroes cannot enter a battle as one side: more than 9, a cell off the grid (unless
    // `off_grid_allowed`, and then only (-1, -1)) or taken twice, health or attack below 1.
    // The text names the list as `name` and the hero by its place in it.
    static std::optional<std::string> side_problem(const std::vector<std::shared_ptr<Character>>& heroes,
                                                   std::string_view name, bool off_grid_allowed = false);

    // One hero's dictionary: the battle values, and each permanent value only where it differs.
    static nlohmann::ordered_json char_to_dict(const Character& character);
    // Rebuilds a hero from its definition; none (with one logged line) when the entry is unusable.
    // Cells may be (-1, -1) here, for heroes that left the grid.
    static std::shared_ptr<Character> dict_to_char(const nlohmann::json& dict, const DefinitionLookup& lookup,
                                                   const std::string& where = "char");

private:
    // What the dictionary and the wire form both start with: type, cell, battle values, stacks.
    static nlohmann::ordered_json _hero_values(const Character& character, const Character::Snapshot& values);
};

}  // namespace game
