#pragma once
// The heroes a run may offer: built-in decks come from content, custom decks
// from the player's files, the weekly deck from the server.

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "game/data/character_data.h"
#include "game/data/rarity.h"
#include "game/data/text_mark.h"

namespace game {

class Deck {
public:
    using CharacterList = std::vector<std::shared_ptr<const CharacterData>>;
    using PerRarity = std::map<Rarity::Value, CharacterList>;
    // Hero type name to unlocked flag.
    using UnlockTable = std::map<std::string, bool, std::less<>>;

    static constexpr std::string_view CATEGORY_DEFAULT = mark_text("Default");
    static constexpr std::string_view CATEGORY_CUSTOM = mark_text("Custom");
    static constexpr std::string_view CATEGORY_WEEKLY_X = mark_text("Weekly #{x}");
    // Heroes of each rarity in a complete deck (the deck editor's figure).
    static constexpr int CHARACTERS_PER_RARITY = 10;

    std::string title;
    std::string category = std::string(CATEGORY_DEFAULT);
    CharacterData::Type type = CharacterData::INVALID;  // the hero whose icon shows the deck
    CharacterList characters;
    bool is_custom = false;
    PerRarity characters_per_rarity;  // run time; rebuilt by update_per_rarity
    bool is_valid = true;             // run time; result of update_is_valid

    // Rebuilds characters_per_rarity from characters.
    void update_per_rarity() { characters_per_rarity = generate_per_rarity(characters); }
    // One entry for every rarity, each the given heroes of it in list order.
    static PerRarity generate_per_rarity(const CharacterList& characters);
    // Valid when every hero is unlocked (an empty table unlocks all) and each
    // rarity holds exactly CHARACTERS_PER_RARITY heroes.
    void update_is_valid(const UnlockTable& unlocks);
    const std::string& get_deck_category_name() const { return category; }
};

}  // namespace game
