/*
 * Splits the poison of the trigger's target among its neighbours in three steps: collect the
 * neighbours, cut the scaled poison into whole shares, then pair shares and neighbours at random.
 * The shuffle and the later picks use the run's generator, so their order and number are part of
 * the result for a given generator state.
 */
#include "game/data/actions/character_effect_action_split_remaining_poison.h"

#include <algorithm>
#include <array>
#include <span>

#include "engine/core/log.h"
#include "game/data/character.h"
#include "game/data/character_filter.h"
#include "game/data/events/change_stack_info.h"

namespace game {

void CharacterEffectActionSplitRemainingPoison::_append_events(const Run& run, std::vector<Event>& out) const {
    const Character* target = run.target;
    if (!target) {
        engine::log::warning("actions", "a poison split without the trigger's target does nothing");
        out.push_back(prevented_event(run.receiver_id));
        return;
    }
    const int poison = target->get_stack_amount(BuffStack::POISON);
    if (poison <= 0) {
        out.push_back(prevented_event(run.receiver_id));
        return;
    }

    // Living heroes of the target's side on the four cells next to it. Fixed lists: a side has
    // at most 8 other cells, and a split needs no heap memory.
    std::array<int, GridPos::GRID_SIZE * GridPos::GRID_SIZE> neighbours{};
    size_t n = 0;
    for (size_t i = 0; i < run.chars.size() && n < neighbours.size(); ++i) {
        const Character& hero = *run.chars[i];
        if (&hero == target || hero.is_left_side != target->is_left_side || hero.is_marked_dead || !hero.is_on_grid())
            continue;
        if (CharacterFilter::is_position_affected(CharacterFilter::POSITIONS_ADJACENT, hero.get_grid_pos(),
                                                  target->get_grid_pos(), run.chars, target->is_left_side, true)) {
            neighbours[n++] = static_cast<int>(i);
        }
    }
    // Without a neighbour nothing is appended, not even a prevented event, and nothing is drawn.
    if (n == 0) return;

    // At least 1 is split even when scaling leaves less: 3 poison times 0.1 truncates to 0 and is
    // raised to 1.
    const int total = std::clamp(_truncate(poison * multiplier), 1, MAX_VALUE);
    const int count = static_cast<int>(n);
    std::array<int, GridPos::GRID_SIZE * GridPos::GRID_SIZE> shares{};
    for (int i = 0; i < count; ++i) {
        if (total > count) {
            // The remainder goes to the first shares, one each: 7 over 3 neighbours gives 3, 2, 2.
            shares[static_cast<size_t>(i)] = (total - total % count) / count + (i < total % count ? 1 : 0);
        } else {
            // With no more poison than neighbours, shares are 1 until the poison runs out: 2 over
            // 3 gives 1, 1, 0.
            shares[static_cast<size_t>(i)] = i < total ? 1 : 0;
        }
    }
    run.context.random.shuffle(std::span<int>(neighbours.data(), n));
    // Dropping the zero shares keeps empty stack changes out of the events; with 1, 1, 0 two
    // shares remain, and the first two shuffled neighbours receive them.
    size_t share_count = static_cast<size_t>(std::remove(shares.begin(), shares.begin() + count, 0) - shares.begin());
    const size_t receivers = std::min(n, share_count);

    for (size_t k = 0; k < receivers; ++k) {
        // The pick covers the shares still left, so each share is handed out once.
        const size_t index = run.context.random.pick_index(share_count);
        const ChangeStackInfo info(BuffStack::POISON, shares[index]);
        // Removed keeping the order of the others, as the draws expect.
        std::copy(shares.begin() + static_cast<std::ptrdiff_t>(index + 1),
                  shares.begin() + static_cast<std::ptrdiff_t>(share_count),
                  shares.begin() + static_cast<std::ptrdiff_t>(index));
        --share_count;
        out.emplace_back(Event::CHANGE_STACK, info.get_serialized(), -1, run.target_id, neighbours[k]);
    }
}

}  // namespace game
