/*
 * Sorts a deck's heroes into lists by rarity and uses the sizes of those lists, together with the
 * unlock flags, to decide whether the deck is valid.
 */
#include "game/data/deck.h"

#include "engine/core/assert.h"

namespace game {

Deck::PerRarity Deck::generate_per_rarity(const CharacterList& characters) {
    PerRarity out;
    for (int r = Rarity::COMMON; r <= Rarity::LEGENDARY; ++r) out[static_cast<Rarity::Value>(r)];
    for (const auto& c : characters) {
        // A null hero is dropped, so ten common entries with one null count as nine and fail the
        // size test.
        if (c) out[c->rarity].push_back(c);
    }
    return out;
}

void Deck::update_is_valid(const UnlockTable& unlocks) {
    bool valid = true;
    if (!unlocks.empty()) {
        for (const auto& c : characters) {
            if (!c) {
                valid = false;
                break;
            }
            auto it = unlocks.find(c->get_type_name());
            ENGINE_ASSERT(it != unlocks.end(), "hero of a deck missing from the unlock table");
            if (it == unlocks.end() || !it->second) {
                valid = false;
                break;
            }
        }
    }
    // Groups are built here only when there are none; after changing characters, call
    // update_per_rarity first or the old groups are counted.
    if (characters_per_rarity.empty()) update_per_rarity();
    for (int r = Rarity::COMMON; r <= Rarity::LEGENDARY; ++r) {
        auto it = characters_per_rarity.find(static_cast<Rarity::Value>(r));
        const size_t size = it == characters_per_rarity.end() ? 0 : it->second.size();
        if (size != static_cast<size_t>(CHARACTERS_PER_RARITY)) valid = false;
    }
    is_valid = valid;
}

}  // namespace game
