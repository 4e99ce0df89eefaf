/*
 * Answers hero lookups by scanning the definitions handed to the constructor, in their given
 * order, and keeps no other state.
 */
#include "sim_environment.h"

namespace battle_sim {

// The first match wins if two definitions share a type.
std::shared_ptr<const game::CharacterData> SimEnvironment::find(game::CharacterData::Type type) const {
    for (const auto& definition : _definitions) {
        if (definition->type == type) return definition;
    }
    return nullptr;
}

// Unlike find(), an unknown type yields the first definition, and null comes back only when there
// are none. Code that must know whether a hero exists has to call find().
std::shared_ptr<const game::CharacterData> SimEnvironment::get_character_data(game::CharacterData::Type type) const {
    auto found = find(type);
    if (found) return found;
    return _definitions.empty() ? nullptr : _definitions.front();
}

std::vector<std::shared_ptr<const game::CharacterData>> SimEnvironment::get_characters_from_rarity(
    game::Rarity::Value rarity) const {
    std::vector<std::shared_ptr<const game::CharacterData>> result;
    for (const auto& definition : _definitions) {
        if (definition->rarity == rarity) result.push_back(definition);
    }
    return result;
}

std::vector<game::CharacterData::Type> SimEnvironment::get_deck_characters(game::Rarity::Value rarity) const {
    std::vector<game::CharacterData::Type> result;
    for (const auto& definition : get_characters_from_rarity(rarity)) result.push_back(definition->type);
    return result;
}

// Every definition is a candidate, whatever its rarity. An empty list returns before random is
// touched.
game::CharacterData::Type SimEnvironment::get_random_character_for_round(engine::Random& random) const {
    if (_definitions.empty()) return game::CharacterData::INVALID;
    return random.pick(_definitions)->type;
}

}  // namespace battle_sim
