#include "game/data/actions/character_effect_action_split_remaining_poison.h"

#include <algorithm>

#include "engine/core/log.h"
#include "game/data/character.h"
#include "game/data/character_filter.h"
#include "game/resolver/change_stack_info.h"

namespace game {

std::vector<Event> CharacterEffectActionSplitRemainingPoison::_build_events(const Run& run) const {
    const Character* target = run.target;
    if (!target) {
        engine::log::warning("actions", "a poison split without the trigger's target does nothing");
        return {prevented_event(run.receiver_id)};
    }
    const int poison = target->get_stack_amount(BuffStack::POISON);
    if (poison <= 0) return {prevented_event(run.receiver_id)};

    // Living heroes of the target's side on the four cells next to it.
    std::vector<int> neighbours;
    for (size_t i = 0; i < run.chars.size(); ++i) {
        const Character& hero = *run.chars[i];
        if (&hero == target || hero.is_left_side != target->is_left_side || hero.is_marked_dead || !hero.is_on_grid())
            continue;
        if (CharacterFilter::is_position_affected(CharacterFilter::POSITIONS_ADJACENT, hero.get_grid_pos(),
                                                  target->get_grid_pos(), run.chars, target->is_left_side, true)) {
            neighbours.push_back(static_cast<int>(i));
        }
    }
    if (neighbours.empty()) return {};

    const int total = std::clamp(_truncate(poison * multiplier), 1, MAX_VALUE);
    const int n = static_cast<int>(neighbours.size());
    std::vector<int> shares(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
        if (total > n) {
            shares[static_cast<size_t>(i)] = (total - total % n) / n + (i < total % n ? 1 : 0);
        } else {
            shares[static_cast<size_t>(i)] = i < total ? 1 : 0;
        }
    }
    run.context.random.shuffle(neighbours);
    std::erase(shares, 0);
    neighbours.resize(std::min(neighbours.size(), shares.size()));

    std::vector<Event> events;
    for (int neighbour : neighbours) {
        const size_t index = run.context.random.pick_index(shares.size());
        const ChangeStackInfo info(BuffStack::POISON, shares[index]);
        shares.erase(shares.begin() + static_cast<std::ptrdiff_t>(index));
        events.emplace_back(Event::CHANGE_STACK, info.get_serialized(), -1, run.target_id, neighbour);
    }
    return events;
}

}  // namespace game
