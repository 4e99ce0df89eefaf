#pragma once
// Puts the run in play into the state a test needs: a change is made on a
// copy of the run's state or relics, which the run then takes whole.

#include <memory>
#include <utility>
#include <vector>

#include "game/data/relics/relic.h"
#include "game/run/game_state.h"
#include "game/run/run.h"

namespace test_support {

template <typename Change>
void change_run_state(game::Run& run, Change&& change) {
    game::GameState state = *run.state();
    std::forward<Change>(change)(state);
    run.replace_state(std::move(state));
}

// One more hero in the squad the next shop opens with.
inline void add_active_character(game::Run& run, std::shared_ptr<game::Character> hero) {
    game::GameState::CharacterList heroes = run.active_characters();
    heroes.push_back(std::move(hero));
    run.set_active_characters(std::move(heroes));
}

// The run owns one more relic, as it stands.
inline void add_relic(game::Run& run, game::Relic relic) {
    std::vector<game::Relic> relics = run.relics();
    relics.push_back(std::move(relic));
    run.set_relics(std::move(relics));
}

}  // namespace test_support
