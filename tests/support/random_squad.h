#pragma once
// A seeded squad of the game's content for replay tests: three to seven
// heroes on shuffled cells, each at a random experience with as much health
// and attack added and its effect's charges for that level.

#include <memory>
#include <vector>

#include "engine/core/random.h"
#include "game/data/character.h"
#include "game/data/character_data.h"
#include "game/data/grid_pos.h"
#include "game/data/squad.h"

namespace test_support {

inline game::Squad random_squad(engine::Random& random,
                                const std::vector<std::shared_ptr<const game::CharacterData>>& characters) {
    using game::Character;
    game::Squad out;
    std::vector<game::GridPos> cells;
    for (int x = 0; x < 3; ++x)
        for (int y = 0; y < 3; ++y) cells.push_back({x, y});
    random.shuffle(cells);
    const int count = static_cast<int>(random.randi_range(3, 7));
    for (int i = 0; i < count; ++i) {
        auto hero = Character::create(random.pick(characters));
        const int experience = static_cast<int>(random.randi_range(0, 5));
        hero->set_grid_pos(cells[static_cast<size_t>(i)], Character::FORCE_PERMA);
        hero->set_experience(experience, Character::FORCE_PERMA);
        hero->change_health_by(experience, Character::FORCE_PERMA);
        hero->change_attack_by(experience, Character::FORCE_PERMA);
        if (!hero->data->effects.empty())
            hero->set_charges(
                hero->data->effects.front().get_effect_for_level(game::CharacterData::get_level(experience))->charges,
                Character::FORCE_PERMA);
        hero->reset_battle_stats(1);
        out.chars.push_back(hero);
    }
    return out;
}

}  // namespace test_support
