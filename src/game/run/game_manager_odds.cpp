// Rarity odds by round and the random draws of heroes and rarities.
#include "engine/core/log.h"
#include "game/run/game_manager.h"

namespace game {

// Round r is at index r - 1. Zeros stand only at the end of a row, so the first zero marks the
// rarity just above the best one offered; get_rarity_above_round() relies on this.
const std::array<GameManager::RarityRow, 15> GameManager::RARITY_CHANCE_PER_ROUND = {{
    {1.0, 0.0, 0.0, 0.0, 0.0},
    {1.0, 0.0, 0.0, 0.0, 0.0},
    {0.8, 0.2, 0.0, 0.0, 0.0},
    {0.7, 0.3, 0.0, 0.0, 0.0},
    {0.5, 0.35, 0.15, 0.0, 0.0},
    {0.4, 0.4, 0.2, 0.0, 0.0},
    {0.2, 0.45, 0.25, 0.1, 0.0},
    {0.15, 0.4, 0.3, 0.15, 0.0},
    {0.1, 0.3, 0.35, 0.2, 0.05},
    {0.1, 0.2, 0.4, 0.25, 0.05},
    {0.1, 0.15, 0.35, 0.3, 0.1},
    {0.1, 0.15, 0.25, 0.35, 0.15},
    {0.1, 0.15, 0.2, 0.35, 0.2},
    {0.1, 0.15, 0.2, 0.3, 0.25},
    {0.1, 0.15, 0.2, 0.25, 0.3},
}};

const GameManager::RarityRow& GameManager::get_chances_for_round(int round) {
    ENGINE_ASSERT(round >= 1, "rounds count from 1");
    // Round 1 gives index 0 and round 15 index 14; round 20 is clamped to 14 as well.
    const size_t index =
        static_cast<size_t>(std::clamp(round - 1, 0, static_cast<int>(RARITY_CHANCE_PER_ROUND.size()) - 1));
    return RARITY_CHANCE_PER_ROUND[index];
}

Rarity::Value GameManager::get_random_rarity_for_round(int round, engine::Random& random) {
    const RarityRow& row = get_chances_for_round(round);
    double total = 0.0;
    for (double weight : row) total += weight;
    // The total is summed in the same order as the walk below, so the last sum equals it exactly.
    // In round 5 an x of 0.6 passes 0.5 and stops at 0.85, the second rarity.
    const double x = random.randf_range(0.0, total);
    double sum = 0.0;
    for (int r = 0; r < Rarity::COUNT; ++r) {
        sum += row[static_cast<size_t>(r)];
        if (x <= sum) return static_cast<Rarity::Value>(r);
    }
    return Rarity::LEGENDARY;  // unreachable: the walk ends at the total
}

// Round 5 has its first zero at index 3; from round 9 on no weight is 0 and the answer is
// LEGENDARY.
Rarity::Value GameManager::get_rarity_above_round(int round) {
    const RarityRow& row = get_chances_for_round(round);
    for (int r = 0; r < Rarity::COUNT; ++r) {
        if (row[static_cast<size_t>(r)] == 0.0) return static_cast<Rarity::Value>(r);
    }
    return Rarity::LEGENDARY;
}

bool GameManager::increase_rarity_from_lucky_charm_relic(const std::vector<Relic>& owned, engine::Random& random) {
    for (const auto& relic : owned) {
        if (!relic.data || relic.data->type != Relics::HIGHER_RARITY) continue;
        // At 10 per count, 3 charms succeed on rolls 1 to 30, and 10 or more succeed on every
        // roll. Only the first matching relic is asked.
        const int64_t chance = static_cast<int64_t>(relic.amount) * Relics::LUCKY_CHARM_CHANCE;
        return random.randi_range(1, 100) <= chance;
    }
    return false;
}

std::shared_ptr<const CharacterData> GameManager::draw_character_for_round(int round, const Deck& deck,
                                                                           const std::vector<Relic>& owned,
                                                                           engine::Random& random) {
    // The lift replaces the drawn rarity whatever it was. The charm rolls only when one is owned,
    // so owning it shifts the later draws of a seeded generator.
    Rarity::Value rarity = get_random_rarity_for_round(round, random);
    if (increase_rarity_from_lucky_charm_relic(owned, random)) rarity = get_rarity_above_round(round);
    auto it = deck.characters_per_rarity.find(rarity);
    if (it == deck.characters_per_rarity.end() || it->second.empty()) {
        engine::log::warning("run", "Deck {} holds no hero of rarity {}", deck.title, static_cast<int>(rarity));
        return nullptr;
    }
    return random.pick(it->second);
}

}  // namespace game
